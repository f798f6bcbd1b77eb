// Paper a job worker signs: every print of the order and challan screens and
// of the production stage screens, each reached by its menu command (or its
// opener) on a company in use, prints on each line the quantity that line
// stores as sent, received or ordered (never the bill of material's), and
// beside it a Rate and an Amount such that Qty x Rate = Amount to the paisa.
// The document is made as a user makes it: every box filled, the line added,
// saved, then opened by its number and printed (a stage row: its row in the
// grid and P). The rendered page is read back; its Qty, Rate and Amount
// columns are found by their captions.

#include "core/app/screen_host.h"
#include "core/data/decimal.h"
#include "core/kit/grid.h"
#include "support/captured_prints.h"
#include "support/documents.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/screen_moves.h"
#include "support/screen_table.h"
#include "support/sweeps.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace sweep_test;

namespace {

// The screens whose prints this sweep reads: the order and challan family
// and the production stages.
const QSet<QString> PRINTING_SCREENS = {"grey_poform", "goods_rcv", "cut_iss", "emb_cut_iss",
                                        "goods_iss",   "prod_process", "Opening_stock"};

// One print: the opening, the template it renders, where the document's line
// keeps what it sends (receives, orders), and the quantity the user types
// (a literal, read back from the page and from the table).
struct PrintCase {
    std::string opening;
    QString report;
    QString lines_table;
    QString sent_column;
    // A stage row is typed into the stage screen (in the mode it opens on)
    // for a worker, after the moves the stage needs before Show, and printed
    // from its grid; a document is made by the screen's row of the document table.
    bool stage_row = false;
    QString worker = {};
    std::vector<Move> before_show = {};
};

void PrintTo(const PrintCase& c, std::ostream* os)
{
    *os << c.opening;
}

// The quantity every case types as what the line sends.
const QString SENT = "7";
// The stage workers of the company in use.
const QString CUTTER = "Kongu Cutting Unit";
const QString EMBROIDERER = "Sakthi Embroidery Works";

const std::vector<PrintCase>& print_cases()
{
    static const std::vector<PrintCase> cases = {
        // Orders and issue challans: qty is the bill of material's, tot_qty what is ordered or sent.
        {"mnugrey", "grey_po", "grey_po_det", "tot_qty"},
        {"mnuacc", "acc_po", "trim_po_det", "tot_qty"},
        {"mnudyeissus", "prn_chn", "dye_po_det", "tot_qty"},
        {"mnuprinting", "prn_chn", "print_po_det", "tot_qty"},
        {"fissmisc", "grey_chn", "grey_iss_det", "tot_qty"},
        {"mnuacciss", "acc_chn", "trim_iss_det", "tot_qty"},
        // Receipts and material issues: qty is what came in or went out.
        {"mnugreyr", "pur_in", "grey_rec_det", "qty"},
        {"mnuuaccrec", "trim_in", "trim_rec_det", "qty"},
        {"mnudyerec", "dye_in", "dye_rec_det", "qty"},
        {"mnuprinrec", "print_in", "print_rec_det", "qty"},
        {"mnuaccinw", "trim_in", "trim_rec_det", "qty"},
        {"mnucutiss", "stkout", "cut_iss_det", "qty"},
        {"mnuembspecial", "stkout", "emb_iss_det", "qty"},
        {"goods_iss", "stkout", "grey_iss_det", "qty"},
        // The stages: the row's pieces.
        {"mnucutting", "job", "cutting", "tot_pc", true, CUTTER},
        {"mnustich", "job", "stich", "tot_pc", true, SUPPLIER},
        {"mnu_qual", "job", "checking", "tot_pc", true, SUPPLIER},
        {"mnupress", "job", "press", "tot_pc", true, SUPPLIER},
        {"mnufinalpack", "job", "packing", "tot_pc", true, SUPPLIER},
        {"mnujobiss", "job", "job", "tot_pc", true, SUPPLIER, {choose("cmb_job_type", "EMBROIDERY WORK")}},
        {"mnuebrec", "job", "EMBROIDERY", "tot_pc", true, EMBROIDERER},
    };
    return cases;
}

// Openings of those screens that print nothing, with the reason.
const QMap<std::string, QString>& prints_nothing()
{
    static const QMap<std::string, QString> skipped = {
        {"mnufabopen", "opening stock has no challan: its Print button prints nothing"},
        {"mnutrimopen", "opening stock has no challan: its Print button prints nothing"},
    };
    return skipped;
}

// The cells of a row of an HTML table, their text without tags and entities.
QStringList cells_of(const QString& row, const QString& cell_tag)
{
    static const QRegularExpression tags("<[^>]*>");
    QStringList cells;
    const QRegularExpression cell("<" + cell_tag + "\\b[^>]*>(.*?)</" + cell_tag + ">",
                                  QRegularExpression::DotMatchesEverythingOption);
    for (auto it = cell.globalMatch(row); it.hasNext();) {
        QString text = it.next().captured(1);
        text.remove(tags);
        text.replace("&nbsp;", " ").replace("&amp;", "&");
        cells << text.trimmed();
    }
    return cells;
}

// A printed line: its Qty, Rate and Amount as the page shows them.
struct PrintedLine {
    QString qty;
    QString rate;
    QString amount;
};

// The quantity captions of the line tables: what a line sends, receives or
// orders ("BOM Qty" is the bill of material's and is not one of them).
const QStringList QTY_CAPTIONS = {"Qty", "Order Qty", "Net Qty", "Total Pcs"};

// The lines of the page's table that has a quantity, a Rate and an Amount
// column: every row with a cell for each caption (totals span columns).
std::vector<PrintedLine> printed_lines(const QString& html, QString* failure)
{
    static const QRegularExpression table("<table\\b.*?</table>", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row("<tr\\b.*?</tr>", QRegularExpression::DotMatchesEverythingOption);
    for (auto t = table.globalMatch(html); t.hasNext();) {
        const QString text = t.next().captured(0);
        QStringList captions;
        std::vector<QStringList> rows;
        for (auto r = row.globalMatch(text); r.hasNext();) {
            const QString tr = r.next().captured(0);
            if (tr.contains("<th"))
                captions = cells_of(tr, "th");
            else
                rows.push_back(cells_of(tr, "td"));
        }
        qsizetype qty = -1;
        for (const QString& c : QTY_CAPTIONS)
            if (captions.contains(c))
                qty = captions.indexOf(c);
        const qsizetype rate = captions.indexOf("Rate");
        const qsizetype amount = captions.indexOf("Amount");
        if (qty < 0)
            continue;
        if (rate < 0 || amount < 0) {
            *failure = "the lines' table has no Rate or Amount beside its quantity: " + captions.join(" | ");
            return {};
        }
        std::vector<PrintedLine> lines;
        for (const QStringList& cells : rows)
            if (cells.size() == captions.size())
                lines.push_back({cells[qty], cells[rate], cells[amount]});
        return lines;
    }
    *failure = "no table of the page has a quantity column";
    return {};
}

// A printed figure ("1,105.50") as a decimal; nullopt for text that is no figure.
std::optional<Decimal> printed_figure(QString text)
{
    return Decimal::from_text(text.remove(','));
}

class PrintedLinesSweep : public TwoEntrySweep, public ::testing::WithParamInterface<PrintCase> {
protected:
    void SetUp() override
    {
        TwoEntrySweep::SetUp();
        insert_documents_in_use(JOB);
        out.start();
        install_shipped_templates();
    }

    const Opening* opening() const
    {
        static const std::vector<Opening> openings = screen_openings();
        for (const Opening& o : openings)
            if (o.name == GetParam().opening)
                return &o;
        return nullptr;
    }

    // The document made and printed; what its lines store as sent, in line
    // order (the line made last), nullopt (with the failure told) when no
    // document was stored or printed.
    std::optional<std::vector<Decimal>> make_and_print(Screen* s)
    {
        const PrintCase& c = GetParam();
        if (c.stage_row)
            return stage_row_printed(s);
        const DocumentScreen* d = document_screen(c.opening);
        if (!d) {
            ADD_FAILURE() << c.opening << " has no row in the document table";
            return std::nullopt;
        }
        const SavedDocument saved = save_filled_document(s, *d, dialogs);
        if (saved.number == 0)
            return std::nullopt;
        open_number(s, QString::number(saved.number));
        QAbstractButton* print = shown_button(s, "Print");
        if (!print) {
            ADD_FAILURE() << "no Print button shown";
            return std::nullopt;
        }
        press_by_key(print);
        std::vector<Decimal> sent;
        for (const Row& r : db_select("SELECT " + c.sent_column + " FROM " + c.lines_table +
                                          " WHERE tran_no = ? ORDER BY id",
                                      {saved.number}))
            sent.push_back(r.decimal(0));
        return sent;
    }

    // A stage row typed into the stage screen (its pieces: SENT of size M)
    // and printed with P on its row of the grid, the question answered Yes.
    std::optional<std::vector<Decimal>> stage_row_printed(Screen* s)
    {
        const PrintCase& c = GetParam();
        const std::vector<Move> moves = std::vector<Move>{choose("cmb_Style", JOB), choose("Combo1", c.worker)} +
                                        c.before_show +
                                        std::vector<Move>{press("Command3"), type("s1_2", SENT), press("okk")};
        if (!make_moves(s, moves, dialogs))
            return std::nullopt;
        const auto row = db_first("SELECT id, mode, " + c.sent_column + " FROM " + table_name(c.lines_table) +
                                  " WHERE mode IN ('I', 'R') ORDER BY id DESC LIMIT 1");
        if (!row) {
            ADD_FAILURE() << "the Add stored no issue or receive in " << c.lines_table.toStdString() << "; said "
                          << said_since(dialogs, 0).join("; ").toStdString();
            return std::nullopt;
        }
        // An issue row is in the issue grid, a receive row in the receive grid.
        auto* grid = control<Grid>(s, row->text("mode") == "I" ? "g" : "g2");
        if (!grid) {
            ADD_FAILURE() << "no grid for the row";
            return std::nullopt;
        }
        int at = -1;
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->id_at(r) == row->integer("id"))
                at = r;
        if (at < 0) {
            QStringList ids;
            for (int r = 1; r < grid->rowCount(); ++r)
                ids << QString::number(grid->id_at(r)) + ":" + grid->text(r, 1) + "/" + grid->text(r, 2);
            ADD_FAILURE() << "row " << row->integer("id") << " (" << row->text("mode").toStdString()
                          << ") is not in the grid: " << ids.join(", ").toStdString() << "; said "
                          << said_since(dialogs, 0).join("; ").toStdString();
            return std::nullopt;
        }
        focus_on(grid);
        grid->setCurrentCell(at, 3);
        press_key(grid, Qt::Key_P);
        return std::vector<Decimal>{row->decimal(c.sent_column)};
    }

    // The one page rendered since the capture began.
    QString rendered_page()
    {
        const QStringList pages = QDir(out.path()).entryList({"*.html"});
        if (pages.size() != 1) {
            ADD_FAILURE() << "pages rendered: " << pages.join(", ").toStdString() << "; said "
                          << said_since(dialogs, 0).join("; ").toStdString();
            return {};
        }
        EXPECT_EQ(pages.front(), GetParam().report + ".html");
        QFile f(out.file(pages.front()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    CapturedPrints out;
};

TEST_P(PrintedLinesSweep, EachLinePrintsWhatItSentAndQtyTimesRateIsTheAmount)
{
    const Opening* o = opening();
    ASSERT_NE(o, nullptr) << GetParam().opening << " is no opening of the program";
    Screen* s = open_afresh(*o);
    ASSERT_NE(s, nullptr) << GetParam().opening << " did not open";
    const std::optional<std::vector<Decimal>> stored = make_and_print(s);
    ASSERT_TRUE(stored.has_value());
    ASSERT_FALSE(stored->empty());
    EXPECT_EQ(stored->back(), *Decimal::from_text(SENT)) << "the line made stores what the user typed";

    const QString page = rendered_page();
    ASSERT_FALSE(page.isEmpty());
    QString failure;
    const std::vector<PrintedLine> lines = printed_lines(page, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_EQ(lines.size(), stored->size()) << "each line stored printed once";
    EXPECT_EQ(lines.back().qty, SENT) << "the line made prints what it sent";
    for (size_t i = 0; i < lines.size(); ++i) {
        const PrintedLine& l = lines[i];
        SCOPED_TRACE(QString("line %1: %2 | %3 | %4").arg(i + 1).arg(l.qty, l.rate, l.amount).toStdString());
        const auto qty = printed_figure(l.qty);
        const auto rate = printed_figure(l.rate);
        const auto amount = printed_figure(l.amount);
        ASSERT_TRUE(qty && rate && amount) << "every figure printed";
        EXPECT_EQ(*qty, (*stored)[i]) << "the printed Qty is what the line stores as sent";
        // To the paisa: the amount printed lies within half a paisa of Qty x Rate printed.
        const Decimal off = *qty * *rate - *amount;
        EXPECT_LT(off.is_negative() ? -off : off, *Decimal::from_text("0.005"))
            << "printed Qty x Rate = " << (*qty * *rate).text().toStdString();
        EXPECT_EQ(amount->text(2), QString(l.amount).remove(QLatin1Char(','))) << "an amount prints its two decimals";
    }
}

INSTANTIATE_TEST_SUITE_P(Prints, PrintedLinesSweep, ::testing::ValuesIn(print_cases()),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return info.param.opening; });

// Every opening of those screens has its case, or is named as printing nothing.
TEST(PrintedLinesSweepTable, EveryMenuCommandOfTheOrderAndStageScreensIsSwept)
{
    QStringList missing, stale;
    QSet<std::string> covered;
    for (const PrintCase& c : print_cases())
        covered << c.opening;
    int family = 0;
    for (const Opening& o : screen_openings()) {
        if (!PRINTING_SCREENS.contains(screen_table::screen_of(QString::fromStdString(o.name))))
            continue;
        ++family;
        if (!covered.contains(o.name) && !prints_nothing().contains(o.name))
            missing << QString::fromStdString(o.name);
        covered.remove(o.name);
    }
    for (const std::string& name : covered)
        stale << QString::fromStdString(name);
    EXPECT_TRUE(missing.isEmpty()) << "not swept: " << missing.join(", ").toStdString();
    EXPECT_TRUE(stale.isEmpty()) << "no such opening: " << stale.join(", ").toStdString();
    EXPECT_EQ(family, int(print_cases().size() + prints_nothing().size()));
}

} // namespace
