// Every print template, rendered from a staging table full of long but
// realistic values, shows each amount, quantity, code and word whole on the page:
// none breaks inside its cell onto a second line. The longest documents still
// print: a 500-line invoice and a 60-carton packing list.

#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/print/report.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/read_back.h"
#include "support/captured_prints.h"

#include <QDir>
#include <QProcess>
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
        {"del_date", "31/12/2026"}, {"eancode", "8901234567890"}, {"pcode", "P-TS1000-CRW"}, {"lr_date", "31/12/2026"},  {"unit", "Mtrs"},
    };
    return values;
}

// Values a text column holds at its longest in daily use: names, addresses,
// items and remarks of several words, which squeeze every column beside them.
QString text_value(const QString& name)
{
    static const QHash<QString, QString> values = {
        {"item", "Cotton Single Jersey 30s Combed Compact"},
        {"description", "Crew Neck Half Sleeve Tee with Pocket"},
        {"detail", "Crew Neck Half Sleeve Tee with Pocket"},
        {"remark", "Return before the dyeing lot closes"},
        {"color", "Navy Blue Melange"},
        {"name", "Sri Lakshmi Knit Garments Private Limited"},
        {"comp_name", "Kelmora Knits Private Limited"},
        {"desp_pname", "Sri Lakshmi Knit Garments Private Limited"},
    };
    if (values.contains(name))
        return values.value(name);
    if (name.contains("add"))
        return "No. 14, Kamaraj Road, Near Old Bus Stand";
    return "Tiruppur Knit Garments";
}

// A number column's value at the long end of daily use: piece counts are
// whole, rates, weights and percentages have their own sizes, and every other
// amount or quantity runs to lakhs with paise.
QString number_value(const QString& name, const QString& type, int row)
{
    static const QRegularExpression pieces("^(ord_)?(xs|s|m|l|xl|xxl|xxxl|fs)$|^tot_qty$");
    static const QRegularExpression weight("_wt$");
    static const QRegularExpression percent("_p$|^ext_qty$");
    // A line is charged either IGST or CGST and SGST; these lines are a supply
    // within the State, which takes the most columns.
    if (name == "igst_p" || name == "igst_amt")
        return "0";
    if (type.startsWith("decimal") || type.startsWith("double") || type.startsWith("float")) {
        if (pieces.match(name).hasMatch())
            return QString::number(12480 + row);
        if (weight.match(name).hasMatch())
            return QString::number(1234 + row) + ".565";
        if (percent.match(name).hasMatch())
            return "18.5";
        if (name == "rate")
            return QString::number(1249 + row) + ".75";
        return QString::number(987654 + row) + ".75";
    }
    if (type.startsWith("tinyint"))
        return "99";
    if (type.startsWith("smallint"))
        return QString::number(9000 + row);
    return QString::number(98760 + row);
}

// The words a cell must keep whole: amounts, quantities and codes (runs of
// digits, letters and - / .) and plain words, four characters or longer.
QStringList whole_words(const QString& text)
{
    static const QRegularExpression run("[A-Za-z0-9][A-Za-z0-9./-]*[A-Za-z0-9]");
    QStringList found;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured();
        if (word.size() >= 4)
            found << word;
    }
    return found;
}

// The rendered text of an HTML page: tags and entities made blanks.
QString html_text(const QString& html)
{
    QString text = html;
    text.remove(QRegularExpression("<head>.*</head>", QRegularExpression::DotMatchesEverythingOption));
    text.replace(QRegularExpression("<[^>]*>"), " ");
    return text.replace("&nbsp;", " ").replace("&amp;", "&").replace("&#x2F;", "/").replace("&#47;", "/");
}

// The words and figures of the page that the PDF does not show whole as
// often as the page holds them (a figure broken in one cell but whole in
// another is still broken).
QStringList broken_figures(const QString& html, const QString& pdf)
{
    QHash<QString, int> printed;
    for (const QString& word : whole_words(pdf))
        ++printed[word];
    QHash<QString, int> meant;
    for (const QString& word : whole_words(html_text(html)))
        ++meant[word];
    QStringList broken;
    for (auto it = meant.cbegin(); it != meant.cend(); ++it)
        if (printed.value(it.key()) < it.value())
            broken << it.key();
    broken.sort();
    return broken;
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
        out_.start();
    }

    // Fills this connection's copy of the template's staging table with `rows`
    // rows of long values and renders the template.
    Rendered render(const QString& base, int rows)
    {
        const QByteArray tmpl = read_bytes(source_dir() + "/reports/" + base + ".rpt");
        write_drive_file("D:\\rep\\" + base + ".rpt", tmpl);
        const auto declared = QRegularExpression("<!--\\s*staging\\s*:\\s*([A-Za-z0-9_]+)\\s*-->")
                                  .match(QString::fromUtf8(tmpl));
        const QString staging = declared.hasMatch() ? declared.captured(1) : "bill";
        add_staging_table(staging);  // as the screen that prints it does
        const QString table = ensure_private_staging(staging);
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
                    value = number_value(name.toLower(), type, r);
                else
                    value = text_value(name.toLower());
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
        run_report(report_template_path(g_report_dir, base));
        Rendered out;
        out.html = QString::fromUtf8(read_bytes(out_.file(base + ".html")));
        out.path = out_.file(base + ".pdf");
        out.pdf = pdf_text(out.path);
        return out;
    }

    CapturedPrints out_;
};

class PrintFit : public PrintFixture, public ::testing::WithParamInterface<QString> {};

TEST_P(PrintFit, EveryAmountAndCodeStaysWholeInItsCell)
{
    const Rendered page = render(GetParam(), 3);
    ASSERT_FALSE(page.pdf.isEmpty());
    const QStringList broken = broken_figures(page.html, page.pdf);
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

// The number of pages of a PDF, as pdfinfo reads it.
int pdf_pages(const QString& path)
{
    QProcess p;
    p.start("pdfinfo", {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return 0;
    const auto pages = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The longest documents print whole: every line reaches the PDF, the last
// one included, with its figures unbroken, and a line takes no more room on a
// page than it needs (at least `per_page` lines to a page of each copy).
TEST_F(PrintFixture, A500LineInvoiceAndA60CartonPackingListPrint)
{
    struct Case {
        QString base;
        int rows;
        QString first_row_value, last_row_value;  // numbers only the first and the last row hold
        int per_page;
        int copies;
    };
    for (const Case& c :
         // An invoice line's description of several words takes up to three lines.
         {Case{"inv", 500, "987654.75", "988153.75", 15, 3}, Case{"pack2", 60, "98760", "98819", 10, 1}}) {
        SCOPED_TRACE(c.base.toStdString());
        const Rendered page = render(c.base, c.rows);
        EXPECT_TRUE(page.pdf.contains(c.first_row_value));
        EXPECT_TRUE(page.pdf.contains(c.last_row_value));
        EXPECT_EQ(broken_figures(page.html, page.pdf), QStringList());
        const int pages = pdf_pages(page.path);
        EXPECT_GT(pages, 0);
        EXPECT_EQ(pages % c.copies, 0);
        EXPECT_LE(pages / c.copies, c.rows / c.per_page + 1);
    }
}

} // namespace
