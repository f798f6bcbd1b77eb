#include "core/data/db.h"
#include "core/data/statement_gate.h"
#include "core/app/globals.h"
#include "core/print/report.h"
#include "core/print/report_page_view.h"
#include "core/print/report_preview.h"
#include "core/print/staging.h"
#include "support/harness.h"
#include "support/read_back.h"
#include "support/refused_statement.h"
#include "support/captured_prints.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

// The report engine: templates from the report folder, the rows of this
// connection's staging table, rendered to PDF and HTML and read back.

namespace {

QString read_file(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// The text of a PDF, one entry per page.
QStringList pdf_pages(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void write_file(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text.toUtf8());
}

// Copies a template of reports/ into the test drives as <windows folder>\<name>.
void stage_item(const QString& item, const QString& qty, const QString& rate, const QString& amt)
{
    db_exec("INSERT INTO " + ensure_private_staging("bill") +
                " (tran_no, tran_date, item, unit, qty, rate, amt) VALUES (12, '01/04/2017', ?, 'MTR', ?, ?, ?)",
            {item, qty, rate, amt});
}

bool is_header_line(const QString& line)
{
    const QStringList words = line.simplified().split(' ');
    return words == QStringList{"Item", "Unit", "Qty", "Rate", "Amount"};
}

} // namespace

class Report : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        out.start();
        install_template(g_report_dir, "sample_list.rpt");
    }
    QString output(const QString& name) const { return out.file(name); }

    // The text `source`, a template of the report folder, prints for two lines.
    QString two_lines_printed(const QString& name, const QString& source)
    {
        write_drive_file("c:\\rep\\" + name + ".rpt", source.toUtf8());
        g_report_dir = "c:\\rep";
        const QString bill = ensure_private_staging("bill");
        db_exec("INSERT INTO " + bill + " (item, unit, qty, rate, amt) VALUES ('a', 'KG', 24, 0.25, 0)");
        db_exec("INSERT INTO " + bill + " (item, unit, qty, rate, amt) VALUES ('b', 'MTR', 3, 1.5, 4.5)");
        run_report(report_template_path(g_report_dir, name));
        QTextDocument doc;
        doc.setHtml(read_file(output(name + ".html")));
        return doc.toPlainText();
    }

    CapturedPrints out;
};

TEST_F(Report, TemplateOfTheReportFolderIsFoundThroughTheDriveMapping)
{
    const QString doc_mode = "acc_chn";
    EXPECT_EQ(report_template_path(g_report_dir, doc_mode), "D:\\rep\\acc_chn.rpt");
    write_drive_file("D:\\rep\\acc_chn.rpt", "<p>Challan {{doc_name}} {{tran_no}}</p>");
    clear_staging();
    stage_item("Thread", "1", "2", "2");
    stage_doc_name("Job Order Challan(Accessories)");

    run_report(report_template_path(g_report_dir, doc_mode));

    const QString html = read_file(output("acc_chn.html"));
    EXPECT_EQ(html, "<p>Challan Job Order Challan(Accessories) 12</p>");
    const QStringList pages = pdf_pages(output("acc_chn.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Challan Job Order Challan(Accessories) 12"));
}

TEST_F(Report, StampsReachTheRowsStagedBeforeThemAndTheStatementsAfterThem)
{
    write_drive_file("D:\\rep\\stamps.rpt",
                     "{{#rows}}<p>{{item}}|{{doc_name}}|{{name}}|{{remark}}|{{detail}}</p>{{/rows}}");
    clear_staging();
    stage_item("First", "1", "2", "2");
    stage_doc_name("Challan");
    stamp({{"name", "Kovai Retail"}, {"remark", "early"}});
    stamp({{"remark", "late"}});
    // A statement reading stamped columns sees them; a row staged after the
    // stamps has none of them.
    db_exec("UPDATE " + ensure_private_staging("bill") + " SET detail = CONCAT(doc_name, ' for ', name, ' ', remark)");
    stage_item("Second", "1", "2", "2");

    run_report("D:\\rep\\stamps.rpt");

    const QString html = read_file(output("stamps.html"));
    EXPECT_EQ(html, "<p>First|Challan|Kovai Retail|late|Challan for Kovai Retail late</p>"
                    "<p>Second||||</p>");
    const QStringList pages = pdf_pages(output("stamps.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("First|Challan|Kovai Retail|late|Challan for Kovai Retail late"));
}

// Stamps held together are written in one UPDATE when written, the later
// value of a column winning, on the rows staged by then; held stamps never
// written are dropped.
TEST_F(Report, HeldStampsAreWrittenTogetherOnceOrNotAtAll)
{
    write_drive_file("D:\\rep\\held.rpt", "{{#rows}}<p>{{item}}|{{doc_name}}|{{name}}|{{remark}}</p>{{/rows}}");
    int updates = 0;
    set_statement_gate([&updates](const QString& sql) { updates += sql.startsWith("UPDATE bill SET"); });
    clear_staging();
    {
        HeldStamps held;
        stage_item("First", "1", "2", "2");
        stage_doc_name("Challan");
        stamp({{"name", "Kovai Retail"}, {"remark", "early"}});
        stamp({{"remark", "late"}});
        EXPECT_EQ(updates, 0) << "nothing is written while held";
        stage_item("Second", "1", "2", "2");
        held.write();
        EXPECT_EQ(updates, 1);
    }
    run_report("D:\\rep\\held.rpt");
    EXPECT_EQ(read_file(output("held.html")),
              "<p>First|Challan|Kovai Retail|late</p><p>Second|Challan|Kovai Retail|late</p>");

    clear_staging();
    stage_item("Zip", "1", "2", "2");
    {
        HeldStamps held;
        stamp({{"remark", "never"}});
    }
    stamp({{"name", "Kovai Retail"}});
    set_statement_gate({});
    EXPECT_EQ(updates, 2) << "the stamp made after is written at once";
    run_report("D:\\rep\\held.rpt");
    EXPECT_EQ(read_file(output("held.html")), "<p>Zip||Kovai Retail|</p>");
}

TEST_F(Report, AStampThatCannotBeWrittenThrowsAndStampsNothing)
{
    write_drive_file("D:\\rep\\kept.rpt", "{{#rows}}<p>{{item}}|{{doc_name}}|{{remark}}</p>{{/rows}}");
    struct Case {
        const char* what;
        Stamp values;
        bool refused_by_gate;  // else the server refuses it
    };
    const std::vector<Case> cases = {
        {"the write fails", {{"remark", "lost"}, {"doc_name", "lost"}}, true},
        {"a column the table lacks", {{"remark", "lost"}, {"no_such_column", "x"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_staging();
        stage_item("Belt", "1", "2", "2");
        stage_doc_name("Challan");
        {
            std::optional<RefusedStatement> refused;
            if (c.refused_by_gate)
                refused.emplace("UPDATE bill SET", "refused once");
            EXPECT_THROW(stamp(c.values), DbError);
            EXPECT_EQ(refused && refused->refused(), c.refused_by_gate);
        }
        // Nothing of the failed stamp is kept for a later statement to write.
        run_report("D:\\rep\\kept.rpt");
        EXPECT_EQ(read_file(output("kept.html")), "<p>Belt|Challan|</p>");
        clear_staging();
        stage_item("Zip", "1", "2", "2");
        stamp({{"remark", "kept"}});
        run_report("D:\\rep\\kept.rpt");
        EXPECT_EQ(read_file(output("kept.html")), "<p>Zip||kept</p>");
    }
}

TEST_F(Report, LongDocumentRepeatsTheHeaderRowOnEveryPageAndTotalsOnceAtTheEnd)
{
    clear_staging();
    for (int i = 1; i <= 130; ++i)
        stage_item(QString("Fabric %1").arg(i, 3, 10, QChar('0')), "0.1", "10.25", QString("1.%1").arg(i % 10));
    stage_doc_name("Purchase Order ");

    run_report(report_template_path(g_report_dir, "sample_list"));

    const QStringList pages = pdf_pages(output("sample_list.pdf"));
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        int headers = 0;
        for (const QString& line : pages[p].split('\n'))
            if (is_header_line(line))
                ++headers;
        EXPECT_EQ(headers, 1) << "page " << p + 1;
    }
    const QString all = pages.join('\f');
    EXPECT_EQ(all.count("Purchase Order"), 1);
    EXPECT_EQ(all.count("Total"), 1);
    EXPECT_TRUE(pages.last().contains("Total"));
    // Lines in insertion order, the totals after the last one.
    int last = -1;
    for (int i = 1; i <= 130; ++i) {
        const int at = all.indexOf(QString("Fabric %1").arg(i, 3, 10, QChar('0')));
        ASSERT_GT(at, last) << "line " << i;
        last = at;
    }
    EXPECT_GT(all.indexOf("Total"), last);

    // Exact totals: 130 x 0.1 and 13 x (1.0 + 1.1 + ... + 1.9).
    QString total_line;
    for (const QString& line : pages.last().split('\n'))
        if (line.contains("Total"))
            total_line = line.simplified();
    EXPECT_EQ(total_line, "Total MTR 13.0000 188.5000");
}

TEST_F(Report, MissingTemplateIsReportedAndTheStagingTableKept)
{
    clear_staging();
    stage_item("Zip", "5", "1", "5");
    stage_doc_name("Goods Receipt challan");
    dialogs.expect_message("Print", "Report template not found: D:\\rep\\pur_in.rpt", Icon::Error);

    run_report(report_template_path(g_report_dir, "pur_in"));

    // The staged rows stay as stamped, for the next print that reads them.
    EXPECT_EQ(count_rows("bill"), 1);
    EXPECT_EQ(first_text("SELECT doc_name FROM " + ensure_private_staging("bill")), "Goods Receipt challan");
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Report, PrintsOfTwoWorkstationsNeverMix)
{
    clear_staging();
    stage_item("Ours A", "1", "1", "1");
    stage_item("Ours B", "2", "1", "2");
    stage_doc_name("Tax Invoice");

    QSqlDatabase other = open_workstation("report_other");
    const QSqlDatabase ours = g_connection;
    g_connection = other;
    clear_staging();
    stage_item("Theirs", "7", "1", "7");
    stage_doc_name("Packing List");
    run_report(report_template_path(g_report_dir, "sample_list"));
    g_connection = ours;
    const QString theirs = read_file(output("sample_list.html"));

    run_report(report_template_path(g_report_dir, "sample_list"));
    const QString mine = read_file(output("sample_list.html"));

    EXPECT_TRUE(theirs.contains("Theirs"));
    EXPECT_TRUE(theirs.contains("Packing List"));
    EXPECT_TRUE(theirs.contains("<b>7.0000</b>"));
    EXPECT_FALSE(theirs.contains("Ours"));
    EXPECT_FALSE(theirs.contains("Tax Invoice"));

    EXPECT_TRUE(mine.contains("Ours A"));
    EXPECT_TRUE(mine.contains("Ours B"));
    EXPECT_TRUE(mine.contains("Tax Invoice"));
    EXPECT_TRUE(mine.contains("<b>3.0000</b>"));
    EXPECT_FALSE(mine.contains("Theirs"));
    EXPECT_FALSE(mine.contains("Packing List"));

    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("report_other");
}

TEST_F(Report, HeadingDeclaredStagingTableSumsAndEscaping)
{
    // A scratch table of its own, declared by the template; it has no row key,
    // so rows come in the order they were inserted.
    db_exec("CREATE TABLE IF NOT EXISTS test_scratch (txt VARCHAR(50) NOT NULL DEFAULT '', "
            "qty DECIMAL(18,4) NOT NULL DEFAULT 0, n INT NOT NULL DEFAULT 0) ENGINE=InnoDB");
    refresh_table_names();
    add_staging_table("test_scratch");  // as a screen with a staging table of its own does
    write_drive_file("c:\\tobrin\\stock_regi.rpt",
                     "<!-- staging: test_scratch -->\n"
                     "<p>{{mcap}}</p><p>first={{txt}}</p>"
                     "{{#rows}}<p>row {{txt}} {{qty}} {{n}}</p>{{/rows}}"
                     "<p>sums {{sum.qty}} {{sum.n}} [{{sum.txt}}]</p>");
    const QString table = ensure_private_staging("test_scratch");
    const std::vector<std::tuple<QString, QString, int>> lines = {{"b<&>", "0.1", 2}, {"a", "0.2", 3}, {"c", "0.3", 4}};
    for (const auto& [txt, qty, n] : lines)
        db_exec("INSERT INTO " + table + " (txt, qty, n) VALUES (?, ?, ?)", {txt, qty, n});

    const QString heading = report_heading_from_to("01/04/2017", "31/03/'18");
    EXPECT_EQ(heading, "mcap = 'From 01/04/2017 to 31/03/''18'");
    EXPECT_EQ(report_heading_from_to("01/04/2017", "31/03/2018"), "mcap = 'From 01/04/2017 to 31/03/2018'");

    run_report("c:\\tobrin\\stock_regi.rpt", heading);

    const QString html = read_file(output("stock_regi.html"));
    QTextDocument doc;
    doc.setHtml(html);
    EXPECT_EQ(doc.toPlainText(),
              "From 01/04/2017 to 31/03/'18\nfirst=b<&>\nrow b<&> 0.1000 2\nrow a 0.2000 3\n"
              "row c 0.3000 4\nsums 0.6000 9 []");
    EXPECT_TRUE(html.contains("b&lt;&amp;&gt;"));
    EXPECT_EQ(count_rows("bill"), 0) << "nothing is staged in bill";
}

// A template that names a real table is refused: the print would hide the
// table behind this connection's private copy for the rest of the session.
TEST_F(Report, ATemplateMayReadOnlyAStagingTable)
{
    db_exec("INSERT INTO buyer (name) VALUES ('Acme')");
    write_drive_file("c:\\rep\\sneaky.rpt", "<!-- staging: buyer -->\n{{#rows}}<p>{{name}}</p>{{/rows}}");
    const QString path = "c:\\rep\\sneaky.rpt";
    dialogs.expect_message("Print", "Report template " + path + " names buyer, which is no staging table",
                           Icon::Error);
    run_report(path);
    dialogs.verify();
    EXPECT_FALSE(QFile::exists(output("sneaky.html")));
    const auto shape = db_first("SHOW CREATE TABLE buyer");
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->text(1).startsWith("CREATE TEMPORARY", Qt::CaseInsensitive));
    EXPECT_EQ(count_rows("buyer"), 1) << "the real table stays in sight";

    for (const char* staging : {"bill", "BOMM_BILL"})
        EXPECT_TRUE(is_staging_table(staging)) << staging;
    EXPECT_FALSE(is_staging_table("sku"));
}

TEST_F(Report, PreviewFitsTheDesktopAndProposesAFolderThatExists)
{
    ReportPreview preview("<h1>Bill of Material</h1>", "Bill of Material");
    preview.show();
    QCoreApplication::processEvents();
    const QRect desktop = preview.screen()->availableGeometry();
    EXPECT_LE(preview.frameGeometry().width(), desktop.width());
    EXPECT_LE(preview.frameGeometry().height(), desktop.height());
    preview.hide();

    // The documents folder where it exists, else the home folder.
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString documents = config.filePath("My Documents");
    write_file(config.filePath("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + documents + "\"\n");
    const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    EXPECT_EQ(suggested_pdf_path("Tax Invoice 7"), QDir(QDir::homePath()).filePath("Tax Invoice 7.pdf"));
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(suggested_pdf_path("Tax Invoice 7"), QDir(documents).filePath("Tax Invoice 7.pdf"));
    dialogs.expect_save_file("Save as PDF", "");
    EXPECT_FALSE(preview.save_as_pdf());
    ASSERT_FALSE(dialogs.seen().empty());
    EXPECT_EQ(dialogs.seen().back().initial, QDir(documents).filePath("Bill of Material.pdf"));
    // A template's own name, or a title with path characters, proposes a plain file name there.
    EXPECT_EQ(suggested_pdf_path("bomm.rpt"), QDir(documents).filePath("bomm.pdf"));
    EXPECT_EQ(suggested_pdf_path("../Job/Card: 7"), QDir(documents).filePath("Job Card 7.pdf"));
    if (old_config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old_config);
}

TEST_F(Report, NumberColumnsAlsoComeWithTwoDecimals)
{
    write_drive_file("c:\\rep\\two.rpt",
                     "<p>top {{fmt.qty}} {{fmt.rate}}</p>"
                     "{{#rows}}<p>row {{fmt.qty}} {{fmt.amt}} [{{fmt.item}}]</p>{{/rows}}"
                     "<p>total {{sum_fmt.amt}}</p>");
    g_report_dir = "c:\\rep";
    const QString bill = ensure_private_staging("bill");
    db_exec("INSERT INTO " + bill + " (item, qty, rate, amt) VALUES ('a', 0.5, 2.675, -0.005)");
    db_exec("INSERT INTO " + bill + " (item, qty, rate, amt) VALUES ('b', 1234, 1, 10.125)");
    run_report(report_template_path(g_report_dir, "two"));
    QTextDocument doc;
    doc.setHtml(read_file(output("two.html")));
    EXPECT_EQ(doc.toPlainText(), "top 0.50 2.68\nrow 0.50 -0.01 []\nrow 1234.00 10.13 []\ntotal 10.12");
}

TEST_F(Report, NumberColumnsAlsoComeInPlainForm)
{
    write_drive_file("c:\\rep\\plain.rpt",
                     "<p>top {{num.qty}} {{num.rate}} {{num.st_no}}</p>"
                     "{{#rows}}<p>row {{num.qty}} {{num.gross_wt}} [{{num.item}}]</p>{{/rows}}"
                     "<p>total {{sum_num.qty}} {{sum_num.gross_wt}}</p>");
    g_report_dir = "c:\\rep";
    const QString bill = ensure_private_staging("bill");
    db_exec("INSERT INTO " + bill + " (item, qty, rate, gross_wt, st_no) VALUES ('a', 24, 0.25, 27.2, 4)");
    db_exec("INSERT INTO " + bill + " (item, qty, rate, gross_wt, st_no) VALUES ('b', 0, 1, -0.1, 5)");
    run_report(report_template_path(g_report_dir, "plain"));
    QTextDocument doc;
    doc.setHtml(read_file(output("plain.html")));
    EXPECT_EQ(doc.toPlainText(), "top 24 0.25 4\nrow 24 27.2 []\nrow 0 -0.1 []\ntotal 24 27.1");
}

// A price prints with the decimals it holds and never fewer than the two of
// the amounts beside it, in each row and at top level.
TEST_F(Report, PriceColumnsComeWithTheirOwnDecimalsAndAtLeastTwo)
{
    write_drive_file("c:\\rep\\price.rpt",
                     "<p>top {{price.rate}}</p>{{#rows}}<p>row {{price.rate}} {{fmt.amt}}</p>{{/rows}}");
    g_report_dir = "c:\\rep";
    const QString bill = ensure_private_staging("bill");
    for (const char* rate : {"275.5", "250", "0.0001", "12.125", "99999999999999.9999", "0"})
        db_exec("INSERT INTO " + bill + " (item, rate, amt) VALUES ('a', ?, 1)", {QString(rate)});
    run_report(report_template_path(g_report_dir, "price"));
    QTextDocument doc;
    doc.setHtml(read_file(output("price.html")));
    EXPECT_EQ(doc.toPlainText(), "top 275.50\nrow 275.50 1.00\nrow 250.00 1.00\nrow 0.0001 1.00\nrow 12.125 1.00\n"
                                 "row 99999999999999.9999 1.00\nrow 0.00 1.00");
}

// A figure of 18 significant digits prints digit for digit as stored, in every
// form and in its total; the two-decimal form rounds halves away from zero on
// the exact figure, carrying into the whole part where it must.
TEST_F(Report, EighteenDigitFiguresPrintExactlyInEveryFormAndTotal)
{
    write_drive_file("c:\\rep\\long.rpt",
                     "{{#rows}}<p>{{amt}}|{{fmt.amt}}|{{num.amt}}</p>{{/rows}}"
                     "<p>{{sum.amt}}|{{sum_fmt.amt}}|{{sum_num.amt}}</p>");
    g_report_dir = "c:\\rep";
    const QString bill = ensure_private_staging("bill");
    for (const char* amt : {"12345678901234.5678", "0.005", "99999999999999.995"})
        db_exec("INSERT INTO " + bill + " (item, amt) VALUES ('a', ?)", {QString(amt)});
    run_report(report_template_path(g_report_dir, "long"));
    QTextDocument doc;
    doc.setHtml(read_file(output("long.html")));
    EXPECT_EQ(doc.toPlainText(), "12345678901234.5678|12345678901234.57|12345678901234.5678\n"
                                 "0.0050|0.01|0.005\n"
                                 "99999999999999.9950|100000000000000.00|99999999999999.995\n"
                                 "112345678901234.5678|112345678901234.57|112345678901234.5678");
}

// A line carries only the columns its template names; every form of tag
// still reads the line's own value, never the first line's.
TEST_F(Report, EveryFormOfTagReadsTheLinesOwnValue)
{
    EXPECT_EQ(two_lines_printed("tags", "{{#rows}}<p>{{{item}}} {{&unit}} {{ qty }} {{num.rate}} {{fmt.amt}} "
                                        "{{#nz.amt}}paid{{/nz.amt}}{{^nz.amt}}free{{/nz.amt}}</p>{{/rows}}"),
              "a KG 24.0000 0.25 0.00 free\nb MTR 3.0000 1.5 4.50 paid");
}

// Each section over the lines reads the line's own values, however its tags
// are spaced; outside them a name reads the first line.
TEST_F(Report, EverySectionOverTheLinesReadsTheLinesOwnValues)
{
    EXPECT_EQ(two_lines_printed("sections", "<h1>{{item}} {{fmt.amt}}</h1>{{# rows }}<p>{{ item }}</p>{{/ rows }}"
                                            "{{#rows}}<p>{{fmt.amt}} {{unit}}</p>{{/rows}}<p>{{unit}}</p>"),
              "a 0.00\na\nb\n0.00 KG\n4.50 MTR\nKG");
}

TEST_F(Report, ZeroFlagsAndTheLastRow)
{
    write_drive_file("c:\\rep\\flags.rpt",
                     "{{#rows}}<p>row {{item}} [{{#nz.qty}}{{qty}}{{/nz.qty}}] "
                     "[{{^nz.amt}}none{{/nz.amt}}]</p>{{/rows}}"
                     "<p>last {{last.item}} {{last.amt}}</p>");
    g_report_dir = "c:\\rep";
    const QString bill = ensure_private_staging("bill");
    db_exec("INSERT INTO " + bill + " (item, qty, amt) VALUES ('a', 0, 0)");
    db_exec("INSERT INTO " + bill + " (item, qty, amt) VALUES ('b', -0.0001, 3)");
    db_exec("INSERT INTO " + bill + " (item, qty, amt) VALUES ('c', 2, 0.5)");
    run_report(report_template_path(g_report_dir, "flags"));
    QTextDocument doc;
    doc.setHtml(read_file(output("flags.html")));
    EXPECT_EQ(doc.toPlainText(), "row a [] [none]\nrow b [-0.0001] []\nrow c [2.0000] []\nlast c 0.5000");
}

TEST_F(Report, PreviewSavesThePagesAsPdf)
{
    ReportPreview preview("<h1>Packing List</h1><p>Carton 1 of 4</p>", "Packing List");
    auto* pages_shown = preview.findChild<ReportPageView*>("preview");
    ASSERT_NE(pages_shown, nullptr);
    EXPECT_EQ(pages_shown->page_count(), 1);
    EXPECT_EQ(preview.windowTitle(), "Packing List");
    const QString path = output("saved.pdf");

    dialogs.expect_save_file("Save as PDF", path);
    EXPECT_TRUE(preview.save_as_pdf());
    const QStringList pages = pdf_pages(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Packing List"));
    EXPECT_TRUE(pages[0].contains("Carton 1 of 4"));

    // An existing file is replaced only when the user says so.
    const QString again = output("saved");  // the extension is added
    const QString replace = "Do you want to replace it?";
    dialogs.expect_save_file("Save as PDF", again);
    dialogs.answer_no("Save as PDF", QDir::toNativeSeparators(path) + " already exists. " + replace);
    EXPECT_FALSE(preview.save_as_pdf());
    dialogs.expect_save_file("Save as PDF", path);
    dialogs.answer_yes("Save as PDF", QDir::toNativeSeparators(path) + " already exists. " + replace);
    EXPECT_TRUE(preview.save_as_pdf());
    dialogs.verify();

    dialogs.expect_save_file("Save as PDF", "");
    EXPECT_FALSE(preview.save_as_pdf());

    const QString unwritable = output("no_such_folder/saved.pdf");
    dialogs.expect_save_file("Save as PDF", unwritable);
    dialogs.expect_message("Print", "The PDF could not be written: " + unwritable, Icon::Error);
    EXPECT_FALSE(preview.save_as_pdf());
    EXPECT_FALSE(QFile::exists(unwritable));
}

// Pages across are shorter than the view: the view scrolled to its end shows
// the last page, and its label says so; the keys page back and forth through
// the last pages.
TEST_F(Report, PagesAcrossReachTheirLastPageWhenScrolledToTheEnd)
{
    QString html = "<!-- page: landscape -->\n<!-- copies: ORIGINAL | DUPLICATE -->\n<h1>Stock List</h1>";
    for (int i = 1; i <= 200; ++i)
        html += QString("<p>Line %1 of the stock list</p>").arg(i);
    ReportPreview preview(html, "Stock List");
    auto* view = preview.findChild<ReportPageView*>("preview");
    ASSERT_NE(view, nullptr);
    auto* page = preview.findChild<QLabel*>("lbl_page");
    ASSERT_NE(page, nullptr);
    preview.show();
    QCoreApplication::processEvents();
    const int pages = view->page_count();
    ASSERT_GE(pages, 6);
    const QSize one = QSize(view->viewport()->width(), view->viewport()->width() * 210 / 297);
    ASSERT_LT(one.height(), view->viewport()->height()) << "a page across is shorter than the view";

    struct Step {
        Qt::Key key;
        int shown;  // the page the label names, from 1
    };
    const std::vector<Step> steps = {
        {Qt::Key_End, pages},          {Qt::Key_PageUp, pages - 1}, {Qt::Key_PageUp, pages - 2},
        {Qt::Key_PageDown, pages - 1}, {Qt::Key_PageDown, pages},   {Qt::Key_PageDown, pages},
        {Qt::Key_Home, 1},             {Qt::Key_PageDown, 2},
    };
    for (const Step& step : steps) {
        press_key(view, step.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->text(), QString("Page %1 of %2").arg(step.shown).arg(pages)) << "after key " << step.key;
        EXPECT_EQ(view->current_page(), step.shown - 1);
    }
    // Dragged to the bottom as with the scroll bar: the last page.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(page->text(), QString("Page %1 of %1").arg(pages));
}

// A long print shows its first page without drawing the others: each page is
// drawn when the user pages to it, and it is the page the PDF prints.
TEST_F(Report, PreviewDrawsOnlyThePagesInSight)
{
    QString html = "<!-- copies: ORIGINAL | DUPLICATE -->\n<h1>Stock List</h1>";
    for (int i = 1; i <= 400; ++i)
        html += QString("<p>Line %1 of the stock list</p>").arg(i);
    ReportPreview preview(html, "Stock List");
    auto* view = preview.findChild<ReportPageView*>("preview");
    ASSERT_NE(view, nullptr);
    auto* page = preview.findChild<QLabel*>("lbl_page");
    ASSERT_NE(page, nullptr);
    const int pages = view->page_count();
    ASSERT_GE(pages, 20) << "two copies of a list of several pages";
    EXPECT_EQ(pages % 2, 0);
    preview.show();
    QCoreApplication::processEvents();
    EXPECT_GE(view->pages_drawn(), 1);
    EXPECT_LE(view->pages_drawn(), 2) << "only the pages in sight are drawn";
    EXPECT_EQ(page->text(), QString("Page 1 of %1").arg(pages));
    EXPECT_EQ(QApplication::focusWidget(), view) << "the keys page at once";

    // Page Down, End and Home move a page at a time, to the last and back.
    const int drawn = view->pages_drawn();
    press_key(view, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->current_page(), 1);
    EXPECT_EQ(page->text(), QString("Page 2 of %1").arg(pages));
    EXPECT_LE(view->pages_drawn(), drawn + 2);
    press_key(view, Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->current_page(), pages - 1);
    EXPECT_EQ(page->text(), QString("Page %1 of %1").arg(pages));
    press_key(view, Qt::Key_Home);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->current_page(), 0);
    EXPECT_LE(view->pages_drawn(), 8) << "of " << pages << " pages";

    // What is shown is the page printed: the first page holds the heading
    // and the copy, in black on white.
    const QImage shown = view->viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 64;
    EXPECT_GT(dark, 100) << "text on the page in sight";
    const QString path = output("stock.pdf");
    dialogs.expect_save_file("Save as PDF", path);
    EXPECT_TRUE(preview.save_as_pdf());
    const QStringList printed = pdf_pages(path);
    ASSERT_EQ(printed.size(), pages);
    EXPECT_TRUE(printed[0].contains("Stock List"));
    EXPECT_TRUE(printed[0].contains("ORIGINAL"));
    EXPECT_TRUE(printed[pages / 2].contains("DUPLICATE"));
    EXPECT_TRUE(printed[pages - 1].contains("Line 400 of the stock list"));
}

// Words of the Indian scripts keep their letters in a PDF's text, in bold or
// not, in a long table's lines (most of them drawn apart from the laid-out
// rows), in every copy; Latin text beside them too.
TEST_F(Report, WordsOfTheIndianScriptsKeepTheirLettersInThePdfText)
{
    write_drive_file("c:\\rep\\scripts.rpt",
                     "<!-- copies: ORIGINAL | DUPLICATE -->\n"
                     "<html><body><h1>Colours</h1>"
                     "<table border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr><th>Item</th><th>Unit</th></tr></thead>"
                     "<tbody>{{#rows}}<tr><td>{{item}}</td><td><b>{{unit}}</b></td></tr>{{/rows}}</tbody></table>"
                     "<p>Total</p></body></html>");
    g_report_dir = "c:\\rep";
    const QStringList words = {
        QString::fromUtf8("சிவப்பு நிறம்"),   // Tamil: vowel signs, pulli, conjoined u
        QString::fromUtf8("தடித்த எழுத்து"),  // Tamil, doubled consonants
        QString::fromUtf8("नीला रंग"),        // Devanagari
        QString::fromUtf8("ಕೆಂಪು"),           // Kannada
        QString("Navy Blue"),
    };
    const QString bill = ensure_private_staging("bill");
    for (int i = 0; i < 60; ++i)
        db_exec("INSERT INTO " + bill + " (item, unit) VALUES (?, ?)",
                {words[i % words.size()], i % 2 ? words[(i + 1) % words.size()] : QString("PCS")});
    run_report(report_template_path(g_report_dir, "scripts"));
    const QString text = pdf_text(output("scripts.pdf"));
    // Each word is the item of 12 lines and the unit of 6, in both copies.
    for (const QString& word : words)
        EXPECT_EQ(text.count(word), 2 * 18) << word.toStdString() << "\n" << text.toStdString();
}

TEST_F(Report, QuantitiesOfDifferentUnitsAreTotalledEachOnItsOwn)
{
    write_drive_file("c:\\rep\\units.rpt",
                     "{{#unit_totals}}<p>[{{unit}}] {{sum_fmt.qty}} {{sum_fmt.amt}}</p>{{/unit_totals}}"
                     "{{#mixed_units}}<p>mixed {{sum_fmt.amt}}</p>{{/mixed_units}}");
    g_report_dir = "c:\\rep";
    struct Line {
        QString unit, qty, amt;
    };
    struct Case {
        QList<Line> lines;
        QString printed;
    };
    const std::vector<Case> cases = {
        {{{"KG", "135", "100"}, {"PCS", "600", "20"}, {"PCS", "1000", "30"}},
         "[KG] 135.00 100.00\n[PCS] 1600.00 50.00\nmixed 150.00"},
        // Compared trimmed and in any letter case; shown as first written; in order of first appearance.
        {{{" pcs", "2", "1"}, {"MTR", "1.5", "2"}, {"PCS ", "3", "4"}, {"", "7", "0"}},
         "[pcs] 5.00 5.00\n[MTR] 1.50 2.00\n[] 7.00 0.00\nmixed 7.00"},
        {{{"MTR", "12.5", "500"}, {"mtr", "100", "50"}}, "[MTR] 112.50 550.00"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed.toStdString());
        clear_staging();
        for (const Line& l : c.lines)
            db_exec("INSERT INTO " + ensure_private_staging("bill") + " (unit, qty, amt) VALUES (?, ?, ?)",
                    {l.unit, l.qty, l.amt});
        run_report(report_template_path(g_report_dir, "units"));
        QTextDocument doc;
        doc.setHtml(read_file(output("units.html")));
        EXPECT_EQ(doc.toPlainText(), c.printed);
    }
}

// A template that names a group column gets one entry per value of it, in
// the order the values first appear (compared trimmed, in any letter case):
// the group's first row and the totals of its rows, wherever they stand.
TEST_F(Report, RowsGroupedByAColumnEachWithItsFirstRowAndTotals)
{
    write_drive_file("c:\\rep\\groups.rpt",
                     "<!-- group: item -->{{#groups}}<p>[{{item}}] {{unit}} {{num.rate}} {{sum_num.qty}} "
                     "{{sum_fmt.amt}}</p>{{/groups}}<p>all {{sum_num.qty}}</p>");
    write_drive_file("c:\\rep\\plain.rpt", "{{#groups}}<p>[{{item}}]</p>{{/groups}}<p>none</p>");
    g_report_dir = "c:\\rep";
    struct Line {
        QString item, unit, qty, rate, amt;
    };
    const QList<Line> lines = {{"JC10", "PCS", "12", "0.25", "3"},
                               {"JC30", "KG", "5", "1.5", "7.5"},
                               {" jc10 ", "MTR", "8", "9", "1"},
                               {"JC10", "PCS", "1", "0", "0"}};
    for (const Line& l : lines)
        db_exec("INSERT INTO " + ensure_private_staging("bill") + " (item, unit, qty, rate, amt) VALUES (?, ?, ?, ?, ?)",
                {l.item, l.unit, l.qty, l.rate, l.amt});
    run_report(report_template_path(g_report_dir, "groups"));
    QTextDocument doc;
    doc.setHtml(read_file(output("groups.html")));
    EXPECT_EQ(doc.toPlainText(), "[JC10] PCS 0.25 21 4.00\n[JC30] KG 1.5 5 7.50\nall 26");

    // Without a group column there are no groups.
    run_report(report_template_path(g_report_dir, "plain"));
    doc.setHtml(read_file(output("plain.html")));
    EXPECT_EQ(doc.toPlainText(), "none");
}

// Pages break only between rows: the header rows repeat on every page, a
// row marked keep stays with the row before it, and the last lines stay with
// the totals and everything after the table. The preview shows the same
// pages as the PDF.
// A carton list whose cartons each keep three lines of codes with them,
// its totals kept with the last carton, and two paragraphs after the table.
void write_carton_list_template()
{
    write_drive_file("c:\\rep\\keep.rpt",
                     "<html><body><h1>Carton List</h1>"
                     "<table border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr><th>Carton Caption</th></tr></thead>"
                     "<tbody>{{#rows}}<tr><td>Carton {{item}}</td></tr>"
                     "<tr class=\"keep\"><td>Codes {{item}}<br>second line<br>third line</td></tr>{{/rows}}"
                     "<tr class=\"keep\"><td>Total Cartons</td></tr></tbody></table>"
                     "<p>Words of the total</p><p>Authorised Signatory</p></body></html>");
    g_report_dir = "c:\\rep";
}

TEST_F(Report, PagesKeepRowsTogetherAndThePreviewBreaksAsThePdf)
{
    write_carton_list_template();
    for (int rows : {1, 17, 18, 19, 20, 40}) {
        SCOPED_TRACE(rows);
        clear_staging();
        for (int i = 1; i <= rows; ++i)
            db_exec("INSERT INTO " + ensure_private_staging("bill") + " (item) VALUES (?)", {QString("C%1").arg(i)});
        run_report(report_template_path(g_report_dir, "keep"));
        const QStringList pages = pdf_pages(output("keep.pdf"));
        ASSERT_FALSE(pages.isEmpty());
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_TRUE(pages[p].contains("Carton Caption")) << "the header row on every page";
            EXPECT_EQ(pages[p].contains("Carton List"), p == 0);
            for (int i = 1; i <= rows; ++i)
                EXPECT_EQ(pages[p].contains(QString("Codes C%1\n").arg(i)), pages[p].contains(QString("Carton C%1\n").arg(i)))
                    << "carton " << i << " and its codes on one page\n" << pages[p].right(300).toStdString();
        }
        const QString& last = pages.last();
        EXPECT_TRUE(last.contains(QString("Carton C%1\n").arg(rows))) << "the last line with the totals";
        for (const char* part : {"Total Cartons", "Words of the total", "Authorised Signatory"})
            EXPECT_TRUE(last.contains(part)) << part;
        if (rows == 1)
            EXPECT_EQ(pages.size(), 1);

        ReportPreview preview(read_file(output("keep.html")), "Carton List");
        auto* shown = preview.findChild<ReportPageView*>("preview");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->page_count(), pages.size());
    }
}

// A page holds every carton that fits on it: with one carton more than the
// first page holds, only that last carton goes with the totals to the next page.
TEST_F(Report, APageHoldsEveryCartonThatFitsOnIt)
{
    write_carton_list_template();
    auto first_page_cartons = [this](int rows) {
        clear_staging();
        for (int i = 1; i <= rows; ++i)
            db_exec("INSERT INTO " + ensure_private_staging("bill") + " (item) VALUES (?)", {QString("C%1").arg(i)});
        run_report(report_template_path(g_report_dir, "keep"));
        const QStringList pages = pdf_pages(output("keep.pdf"));
        return pages.isEmpty() ? 0 : int(pages[0].count(QRegularExpression("Carton C\\d+\n")));
    };
    const int full = first_page_cartons(40);
    ASSERT_GT(full, 2);
    EXPECT_EQ(first_page_cartons(full + 1), full);
    EXPECT_EQ(first_page_cartons(full + 2), full);
}

// A template's copies print whole one after another, each page marked.
TEST_F(Report, EachCopyPrintsWholeAndMarked)
{
    write_drive_file("c:\\rep\\copies.rpt",
                     "<!-- copies: ORIGINAL FOR RECIPIENT | DUPLICATE FOR TRANSPORTER -->"
                     "<html><body><p>Challan {{tran_no}}</p></body></html>");
    g_report_dir = "c:\\rep";
    db_exec("INSERT INTO " + ensure_private_staging("bill") + " (tran_no) VALUES (12)");
    run_report(report_template_path(g_report_dir, "copies"));
    const QStringList pages = pdf_pages(output("copies.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("ORIGINAL FOR RECIPIENT"));
    EXPECT_FALSE(pages[0].contains("DUPLICATE"));
    EXPECT_TRUE(pages[1].contains("DUPLICATE FOR TRANSPORTER"));
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains("Challan 12"));
}

// A document over several pages: each page after a copy's first repeats what
// the template declares of the document (its number and date) at its top,
// and every page carries its number within its copy. A template that
// declares neither prints neither.
TEST_F(Report, ContinuationPagesNameTheDocumentAndEveryPageItsNumber)
{
    const QString table = "<html><body><h1>Challan {{tran_no}} of {{tran_date}}</h1>"
                          "<table border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr><th>Item</th></tr></thead>"
                          "<tbody>{{#rows}}<tr><td>{{item}}</td></tr>{{/rows}}</tbody></table></body></html>";
    write_drive_file("c:\\rep\\numbered.rpt",
                     ("<!-- copies: FIRST COPY | SECOND COPY -->\n"
                      "<!-- continued: Challan No: {{tran_no}} &nbsp;&nbsp; Date: {{tran_date}} -->\n"
                      "<!-- page numbers -->\n" + table).toUtf8());
    write_drive_file("c:\\rep\\plain.rpt", table.toUtf8());
    g_report_dir = "c:\\rep";
    for (int i = 1; i <= 120; ++i)
        db_exec("INSERT INTO " + ensure_private_staging("bill") + " (tran_no, tran_date, item) VALUES (12, '01/04/2017', ?)",
                {QString("Line %1").arg(i, 3, 10, QChar('0'))});
    run_report(report_template_path(g_report_dir, "numbered"));
    run_report(report_template_path(g_report_dir, "plain"));

    const QStringList pages = pdf_pages(output("numbered.pdf"));
    ASSERT_EQ(pages.size() % 2, 0);
    const int per_copy = int(pages.size()) / 2;
    ASSERT_GT(per_copy, 1);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QString page = pages[i].simplified();
        const int number = i % per_copy + 1;
        EXPECT_TRUE(page.contains(QString("Page %1 of %2").arg(number).arg(per_copy))) << page.toStdString();
        EXPECT_EQ(page.contains("Challan No: 12 Date: 01/04/2017"), number > 1) << page.toStdString();
        EXPECT_EQ(page.contains("Challan 12 of 01/04/2017"), number == 1) << page.toStdString();
        EXPECT_TRUE(page.contains(i < per_copy ? "FIRST COPY" : "SECOND COPY")) << page.toStdString();
    }
    const QStringList plain = pdf_pages(output("plain.pdf"));
    ASSERT_EQ(plain.size(), per_copy) << "the same pages, one copy";
    for (const QString& page : plain) {
        EXPECT_FALSE(page.contains("Page ")) << page.toStdString();
        EXPECT_FALSE(page.contains("Challan No:")) << page.toStdString();
    }
}

// The same long table twice: lines.rpt as a table of plain rows, and
// rowwise.rpt, where each row has to be laid out on its own (a row with a
// class of its own). Short and long items (a long one wraps), units left
// empty, the widest unit halfway down, letters the page escapes, and one the
// reader takes as a mark of its own.
void stage_long_table(int lines)
{
    const QString page =
        "<!-- copies: FIRST COPY | SECOND COPY -->"
        "<html><head><style>td.n { white-space: nowrap; }</style></head><body><h1>Line List</h1>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead>"
        "<tr><th>Item</th><th>Unit</th><th align=\"right\">Qty</th><th align=\"right\">Amount</th></tr></thead><tbody>"
        "{{#rows}}<tr%1><td>{{item}}</td><td class=\"n\">{{unit}}</td><td class=\"n\" align=\"right\">{{num.qty}}</td>"
        "<td class=\"n\" align=\"right\">{{fmt.amt}}</td></tr>{{/rows}}"
        "<tr class=\"keep\"><td colspan=\"2\"><b>Total</b></td><td class=\"n\" align=\"right\">{{sum_num.qty}}</td>"
        "<td class=\"n\" align=\"right\">{{sum_fmt.amt}}</td></tr></tbody></table>"
        "<p>Authorised Signatory</p></body></html>";
    write_drive_file("c:\\rep\\lines.rpt", page.arg("").toUtf8());
    write_drive_file("c:\\rep\\rowwise.rpt", page.arg(" class=\"own\"").toUtf8());
    g_report_dir = "c:\\rep";
    for (int i = 1; i <= lines; ++i) {
        QString item = QString("L%1 Cotton Jersey").arg(i, 3, 10, QChar('0'));
        if (i % 7 == 0)
            item += " combed compact yarn, dyed to the buyer's shade card and washed soft" +
                    QString(" with a long remark").repeated(i % 3 + 1);
        if (i % 11 == 0)
            item += " R&D <sample>";
        db_exec("INSERT INTO " + ensure_private_staging("bill") + " (item, unit, qty, amt) VALUES (?, ?, ?, ?)",
                {item, i == 150 ? QString("BUNDLES OF TEN") : i % 5 == 0 ? QString() : QString("MTR"),
                 QString::number(i), QString("%1.50").arg(i * 10)});
    }
    run_report(report_template_path(g_report_dir, "lines"));
    run_report(report_template_path(g_report_dir, "rowwise"));
}

// A long table reads, page by page, exactly as the same table does when each
// of its rows has to be laid out on its own: rows of plain text are set line
// by line beside the laid-out ones, and the pages break at the same rows,
// headers repeated, every line once per copy in order, the total after the
// last line.
TEST_F(Report, ALongTableBreaksAndReadsAsWhenEveryRowIsLaidOut)
{
    const int lines = 300;
    stage_long_table(lines);
    const QStringList pages = pdf_pages(output("lines.pdf"));
    EXPECT_EQ(pages, pdf_pages(output("rowwise.pdf")));

    ASSERT_EQ(pages.size() % 2, 0);
    const int per_copy = pages.size() / 2;
    EXPECT_GE(per_copy, 5);
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        int next = 1;
        for (int p = copy * per_copy; p < (copy + 1) * per_copy; ++p) {
            SCOPED_TRACE(p);
            EXPECT_TRUE(pages[p].contains(copy == 0 ? "FIRST COPY" : "SECOND COPY"));
            EXPECT_TRUE(pages[p].contains(QRegularExpression("Item +Unit +Qty +Amount"))) << "the header row";
            for (const QString& text : pages[p].split('\n')) {
                const auto line = QRegularExpression("^\\s*L(\\d{3}) ").match(text);
                if (line.hasMatch())
                    EXPECT_EQ(line.captured(1).toInt(), next++) << "every line once, in order";
            }
        }
        EXPECT_EQ(next, lines + 1);
        const QString& last = pages[(copy + 1) * per_copy - 1];
        EXPECT_GT(last.indexOf("Total"), last.indexOf(QString("L%1").arg(lines)));
        EXPECT_TRUE(last.contains("45150")) << "the total of the quantities";
        EXPECT_TRUE(last.contains("Authorised Signatory"));
    }
}

// A long table's plain rows are drawn light: a border that continues down
// the rows is one line for the run, a row's border one line across, the
// text of the rows one text object per font; far less than the same table
// drawn row by row.
TEST_F(Report, ALongTableIsDrawnLight)
{
    stage_long_table(300);
    const QList<QByteArray> plain = pdf_page_drawings(output("lines.pdf"));
    const QList<QByteArray> rowwise = pdf_page_drawings(output("rowwise.pdf"));
    ASSERT_EQ(plain.size(), rowwise.size());
    ASSERT_GE(plain.size(), 10);
    static const QRegularExpression rectangle("\\bre\\b"), text("\\bBT\\b");
    auto count = [](const QByteArray& drawing, const QRegularExpression& what) {
        return int(QString::fromLatin1(drawing).count(what));
    };
    for (int p = 1; p < plain.size() - 1; ++p) {  // pages full of rows
        SCOPED_TRACE(p);
        // (every seventh line wraps and is laid out: the runs of plain rows are short)
        EXPECT_LT(3 * count(plain[p], rectangle), 2 * count(rowwise[p], rectangle));
        EXPECT_LT(2 * count(plain[p], text), count(rowwise[p], text));
        EXPECT_LT(9 * plain[p].size(), 5 * rowwise[p].size());
    }
}
