// Every print template, rendered from a staging table full of long but
// realistic values, shows each amount, quantity and code whole on the page:
// none breaks inside its cell onto a second line. The longest documents still
// print: a 500-line invoice and a 60-carton packing list.

#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/read_back.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Values a code column holds at its longest in daily use, by column name.
const QHash<QString, QString>& code_values()
{
    static const QHash<QString, QString> values = {
        {"sku", "TS-1000-CREW"},    {"style", "TS-1000-CREW"},  {"track_code", "JC-2231/A"},
        {"bcode", "8901234567890"}, {"hsn", "61091000"},        {"size", "XXXL"},
        {"carton_no", "1001-1060"}, {"tran_no", "32001"},       {"inv_no", "32001"},
        {"art_xs", "8901234560011"}, {"art_s", "8901234560012"}, {"art_m", "8901234560013"},
        {"art_l", "8901234560014"}, {"art_xl", "8901234560015"}, {"art_xxl", "8901234560016"},
        {"tran_date", "31/12/2026"}, {"inv_date", "31/12/2026"}, {"party_date", "31/12/2026"},
        {"del_date", "31/12/2026"}, {"lr_date", "31/12/2026"},  {"unit", "KGS"},
    };
    return values;
}

// A large amount or quantity of a number column: decimal columns get paise.
QString number_value(const QString& type, int row)
{
    if (type.startsWith("decimal") || type.startsWith("double") || type.startsWith("float"))
        return QString::number(987654 + row) + ".75";
    if (type.startsWith("tinyint"))
        return "99";
    if (type.startsWith("smallint"))
        return QString::number(9000 + row);
    return QString::number(98760 + row);
}

// The rendered words of an HTML page: tags and entities made blanks.
QStringList html_words(const QString& html)
{
    QString text = html;
    text.replace(QRegularExpression("<[^>]*>"), " ");
    text.replace("&nbsp;", " ").replace("&amp;", "&").replace("&#x2F;", "/").replace("&#47;", "/");
    return text.simplified().split(' ', Qt::SkipEmptyParts);
}

// Amounts, quantities and codes: words with a digit, made of digits, letters and - / . only.
bool figure_or_code(const QString& word)
{
    static const QRegularExpression shape("^[A-Za-z0-9][A-Za-z0-9./-]*[A-Za-z0-9]$");
    static const QRegularExpression digit("[0-9]");
    return word.size() >= 4 && shape.match(word).hasMatch() && digit.match(word).hasMatch();
}

struct Rendered {
    QString html;
    QString pdf;   // pdftotext's text
    QString path;  // the PDF
};

class PrintFixture : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        ASSERT_TRUE(out_.isValid());
        set_report_output_folder(out_.path());
        g_report_dir = "D:\\rep";
    }
    void TearDown() override
    {
        set_report_output_folder({});
        ErpTest::TearDown();
    }

    // Fills this connection's copy of the template's staging table with `rows`
    // rows of long values and renders the template.
    Rendered render(const QString& base, int rows)
    {
        const QByteArray tmpl = read_bytes(source_dir() + "/reports/" + base + ".rpt");
        write_drive_file("D:\\rep\\" + base + ".rpt", tmpl);
        const auto declared = QRegularExpression("<!--\\s*staging\\s*:\\s*([A-Za-z0-9_]+)\\s*-->")
                                  .match(QString::fromUtf8(tmpl));
        const QString table = ensure_private_staging(declared.hasMatch() ? declared.captured(1) : "bill");
        db_exec("DELETE FROM " + table);
        const Rows columns = db_select("SHOW COLUMNS FROM " + table);
        for (int r = 0; r < rows; ++r) {
            QStringList names;
            QVariantList values;
            for (const Row& c : columns) {
                const QString name = c.text("Field");
                const QString type = c.text("Type").toLower();
                if (c.text("Extra").contains("auto_increment"))
                    continue;
                QString value;
                if (code_values().contains(name.toLower()))
                    value = code_values().value(name.toLower());
                else if (type.contains("int") || type.startsWith("decimal") || type.startsWith("double") ||
                         type.startsWith("float"))
                    value = number_value(type, r);
                else
                    value = "Tiruppur";
                const QRegularExpression length("\\((\\d+)\\)");
                if (const auto m = length.match(type); m.hasMatch() && !type.contains("int"))
                    value = value.left(m.captured(1).toInt());
                names << "`" + name + "`";
                values << value;
            }
            db_insert("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" +
                          QStringList(names.size(), "?").join(", ") + ")",
                      values);
        }
        run_report(report_template_path(base));
        Rendered out;
        out.html = QString::fromUtf8(read_bytes(out_.filePath(base + ".html")));
        out.path = out_.filePath(base + ".pdf");
        out.pdf = pdf_text(out.path);
        return out;
    }

    QTemporaryDir out_;
};

class PrintFit : public PrintFixture, public ::testing::WithParamInterface<QString> {};

TEST_P(PrintFit, EveryAmountAndCodeStaysWholeInItsCell)
{
    const Rendered page = render(GetParam(), 3);
    ASSERT_FALSE(page.pdf.isEmpty());
    QStringList broken;
    for (const QString& word : html_words(page.html))
        if (figure_or_code(word) && !page.pdf.contains(word))
            broken << word;
    broken.removeDuplicates();
    EXPECT_TRUE(broken.isEmpty()) << GetParam().toStdString() << ": broken inside their cells: "
                                  << broken.join(", ").toStdString() << "\n"
                                  << page.pdf.left(3000).toStdString();
}

std::vector<QString> templates()
{
    std::vector<QString> bases;
    for (const QString& file : QDir(source_dir() + "/reports").entryList({"*.rpt"}, QDir::Files, QDir::Name))
        bases.push_back(file.chopped(4));
    return bases;
}

INSTANTIATE_TEST_SUITE_P(Templates, PrintFit, ::testing::ValuesIn(templates()),
                         [](const auto& info) { return info.param.toStdString(); });

// The longest documents print whole: every line reaches the PDF, the last
// one included, over as many pages as they need.
TEST_F(PrintFixture, A500LineInvoiceAndA60CartonPackingListPrint)
{
    struct Case {
        QString base;
        int rows;
        QString first_row_value, last_row_value;  // numbers only the first and the last row hold
    };
    for (const Case& c : {Case{"inv", 500, "987654.75", "988153.75"}, Case{"pack2", 60, "98760", "98819"}}) {
        SCOPED_TRACE(c.base.toStdString());
        const Rendered page = render(c.base, c.rows);
        EXPECT_TRUE(page.pdf.contains(c.first_row_value));
        EXPECT_TRUE(page.pdf.contains(c.last_row_value));
    }
}

} // namespace
