// What a box holds is what the user put there, stored by one rule and shown
// as stored:
// - a name pasted with blanks, tabs or a line break at its ends is stored
//   once, trimmed, in every name master (the duplicate check sees what the
//   save stores);
// - a text longer than its column is taken whole by the box and refused by
//   the button that stores it, naming the box and the column's length; a
//   pasted line's own line break is not stored, on a line as on a header;
// - a figure of 18 significant digits shows every digit in the grids, in a
//   column as wide as it needs;
// - a refusal names the box and says which check failed.

#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/data/column_kinds.h"
#include "core/kit/grid.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "support/harness.h"
#include "support/sweeps.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace sweep_test;

namespace {

const QString JOB = "JC-2231/A";
const QString SUPPLIER = "Sri Balaji Knitting Mills";
const QString FABRIC = "Cotton Single Jersey 180 GSM";
const QString CUTTER = "Kongu Cutting Unit";
const QString BUYER = "Marks and Spencer Reliance India Pvt Ltd";

class BoxTexts : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_company_in_use(JOB);
        insert_documents_in_use(JOB);
        db_insert("INSERT INTO unit (name) VALUES ('KGS'), ('PCS')");
        db_insert("INSERT INTO fabric_group (name) VALUES ('Knits')");
        db_insert("INSERT INTO trim_group (name) VALUES ('Labels')");
        main_window();
    }

    // The screen of a menu command, opened afresh by the command.
    Screen* open(const QString& menu)
    {
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run_menu(menu);
        const MenuEntry* entry = find_menu_entry(menu);
        Screen* s = entry ? find_screen(entry->screen) : nullptr;
        if (s)
            close_popups(s);
        return s;
    }
};

// The line edit of a box (a typing list's own).
QLineEdit* line_of(QWidget* box)
{
    if (auto* list = qobject_cast<QComboBox*>(box))
        return list->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

// Pastes the text over the box's text, as a user does: all selected, Ctrl+V.
void paste(QWidget* box, const QString& text)
{
    QLineEdit* line = line_of(box);
    ASSERT_NE(line, nullptr);
    QApplication::clipboard()->setText(text);
    focus_on(line);
    line->selectAll();
    press_key(line, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(line->text(), text) << "the box takes the pasted text whole";
}

// The characters a text column holds, from the server's catalogue.
int column_chars(const QString& table, const QString& column)
{
    return first_text("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE "
                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
                      {table, column})
        .toInt();
}

// ---------------------------------------------------------------- one trimming rule

// Every kind of column stores a text without the line break a paste brings
// at either end; codes, names, numbers and dates without any blank, tab or
// line break around them, free text keeping its other blanks.
TEST(OneTrimmingRule, NoTextIsStoredWithALineBreakAtItsEnds)
{
    struct Case {
        ColumnKind kind;
        QString typed, stored;
    };
    const Case cases[] = {
        {ColumnKind::Text, "Deliver in two lots\n", "Deliver in two lots"},
        {ColumnKind::Text, "Deliver in two lots \r\n", "Deliver in two lots"},
        {ColumnKind::Text, "\n\t first lot", "first lot"},
        {ColumnKind::Text, "  indented\n", "  indented"},
        {ColumnKind::Text, " Bay 3 ", " Bay 3 "},  // free text without a line break: as typed
        {ColumnKind::Text, "line one\nline two", "line one\nline two"},
        {ColumnKind::Text, "\n", ""},
        {ColumnKind::Name, "\tNimbus \r\n", "Nimbus"},
        {ColumnKind::Code, " CH-101\n", "CH-101"},
        {ColumnKind::Date, "01/04/2026\n", "01/04/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(stored_as(c.kind, c.typed).toString(), c.stored);
    }
}

// ---------------------------------------------------------------- names

struct NameMaster {
    const char* menu;
    const char* table;
    std::vector<Move> before;  // what the save needs besides the name
};

TEST_F(BoxTexts, ANamePastedWithBlanksTabsOrALineBreakAtItsEndsIsStoredOnceInEveryNameMaster)
{
    const NameMaster masters[] = {
        {"mnusupgrp", "sup_group", {}},
        {"mnucateg", "sku_group", {}},
        {"brandmaster", "brand", {}},
        {"mnucolor", "color", {}},
        {"mnuunit", "unit", {}},
        {"mnujob", "job_type", {}},
        {"mnudyeoritd", "print_type", {}},
        {"fgroup", "fabric_group", {}},
        {"tfroup", "trim_group", {}},
        {"mnuinstype", "ins_type", {}},
        {"mnufabricee22", "fabric", {choose("cmb_unit", "KGS"), choose("cmb_grp", "Knits")}},
        {"mnutrim", "trim", {choose("cmb_unit", "PCS"), choose("cmb_grp", "Labels")}},
        {"mnutna", "tna", {choose("Combo1", BUYER + " ()")}},
    };
    // The first is stored; each other is the same name, refused.
    const QStringList pasted = {"Nimbus\n", "Nimbus\r\n", "\tNimbus", "  Nimbus \t\n", "NIMBUS\n", "\nnimbus  "};
    for (const NameMaster& m : masters) {
        SCOPED_TRACE(m.menu);
        Screen* s = open(m.menu);
        ASSERT_NE(s, nullptr);
        for (int k = 0; k < pasted.size(); ++k) {
            SCOPED_TRACE(pasted[k].toStdString());
            ASSERT_TRUE(make_moves(s, m.before, dialogs));
            paste(control<QLineEdit>(s, "my_name"), pasted[k]);
            if (k > 0)
                dialogs.expect_message("Duplicate Entry", "Entry Already Exist", Icon::Information);
            click(control<QPushButton>(s, "Command3"));
            dialogs.verify();
        }
        EXPECT_EQ(count_rows(m.table, "UPPER(TRIM(name)) LIKE '%NIMBUS%'"), 1) << "stored once";
        EXPECT_EQ(count_rows(m.table, "name = BINARY 'Nimbus'"), 1) << "stored trimmed";
    }
}

// ---------------------------------------------------------------- texts that do not fit

struct LongText {
    const char* what;
    const char* menu;
    std::vector<Move> before;  // the entry filled but for the box
    const char* box;
    const char* button;
    const char* caption;
    const char* table;
    const char* column;
    const char* fits;    // pasted after the refusal
    const char* stored;  // what the column then holds
};

TEST_F(BoxTexts, ATextLongerThanItsColumnIsTakenWholeAndRefusedNamingTheBoxAndTheLength)
{
    const std::vector<Move> fabric_line = {choose("Combo1", SUPPLIER), choose("cmb_order_type", "Job Card Wise"),
                                           choose("cmb_style", JOB), choose("cmb_item", FABRIC),
                                           type("tot_qty", "100"), type("rate", "10"), type("mdate", "30/06/2026")};
    const std::vector<Move> cutting_entry = {choose("cmb_Style", JOB), choose("Combo1", CUTTER), press("Command3"),
                                             type("tdate", "20/04/2026"), type("s1_0", "10")};
    const LongText cases[] = {
        {"an order line's remark", "mnugrey", fabric_line, "txt_remark", "okk", "Remark (If Any)", "grey_po_det",
         "remark", "Deliver in two lots\n", "Deliver in two lots"},
        {"a stage entry's challan", "mnucutting", cutting_entry, "txt_challan", "okk", "Challan No", "cutting",
         "challan_no", "CH-101\r\n", "CH-101"},
        {"a stage entry's remark", "mnucutting", cutting_entry + std::vector<Move>{type("txt_challan", "CH-102")},
         "txt_remark", "okk", "Remark", "cutting", "remark",
         "first lot\n", "first lot"},
        {"a master's name", "mnucolor", {}, "my_name", "Command3", "Name", "color", "name", "Sea Green\n",
         "Sea Green"},
    };
    for (const LongText& c : cases) {
        SCOPED_TRACE(c.what);
        const int chars = column_chars(c.table, c.column);
        ASSERT_GT(chars, 0);
        Screen* s = open(c.menu);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(make_moves(s, c.before, dialogs));
        QWidget* box = find_widget(s, c.box);
        ASSERT_NE(box, nullptr);
        const int rows = count_rows(c.table);

        for (const int length : {chars + 1, 300}) {
            paste(box, QString(length, 'W'));
            dialogs.expect_message(QString("Invalid ") + c.caption,
                                   QString("%1 takes at most %2 characters").arg(c.caption).arg(chars),
                                   Icon::Information);
            click(control<QAbstractButton>(s, c.button));
            dialogs.verify();
            EXPECT_EQ(count_rows(c.table), rows) << "nothing stored";
            EXPECT_EQ(line_of(box)->text().size(), length) << "the box keeps the text";
            QWidget* focused = s->focusWidget();
            EXPECT_TRUE(focused == box || box->isAncestorOf(focused)) << "the focus goes to the box";
        }

        // Two lines in a one-line box.
        paste(box, "two\nlines");
        dialogs.expect_message(QString("Invalid ") + c.caption, QString(c.caption) + " takes a single line",
                               Icon::Information);
        click(control<QAbstractButton>(s, c.button));
        dialogs.verify();
        EXPECT_EQ(count_rows(c.table), rows) << "nothing stored";

        // A pasted line's own line break is not stored.
        paste(box, c.fits);
        click(control<QAbstractButton>(s, c.button));
        dialogs.verify();
        EXPECT_EQ(count_rows(c.table, QString("`%1` = BINARY ?").arg(c.column), {QString(c.stored)}), 1);
        EXPECT_EQ(count_rows(c.table, QString("`%1` LIKE '%\\n%' OR `%1` LIKE '%\\r%'").arg(c.column)), 0);
    }
}

// ---------------------------------------------------------------- figures

// Whether the grid shows the cell whole: its column is as wide as the text
// the delegate draws inside the style's margins.
bool shows_whole(Grid* g, int row, int col)
{
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    return !g->isColumnHidden(col) &&
           g->columnWidth(col) - 2 * margin >= QFontMetricsF(g->font()).horizontalAdvance(g->text(row, col));
}

// The first data row of the grid whose cell in `col` holds `text`; -1 when none.
int row_showing(Grid* g, int col, const QString& text)
{
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->text(r, col) == text)
            return r;
    return -1;
}

const QString BIG = "12345678901234.5678";  // 18 significant digits, as DECIMAL(18,4) holds them

TEST_F(BoxTexts, AFigureOfEighteenDigitsIsShownWithEveryDigitInAColumnWideEnough)
{
    // The fabric order of the job card under Previous Issues, and its total.
    db_exec("UPDATE grey_po_det SET tot_qty = ?", {BIG});
    Screen* s = open("mnugrey");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(make_moves(s, {choose("Combo1", SUPPLIER), choose("cmb_order_type", "Job Card Wise"),
                               choose("cmb_style", JOB)},
                           dialogs));
    Grid* issues = control<Grid>(s, "g2");
    ASSERT_NE(issues, nullptr);
    const int issued = row_showing(issues, 10, BIG);
    ASSERT_GT(issued, 0) << "Previous Issues shows " << issues->text(1, 10).toStdString();
    EXPECT_TRUE(shows_whole(issues, issued, 10));
    int total = -1;
    for (int r = issued + 1; r < issues->rowCount() && total < 0; ++r)
        if (issues->text(r, 7).startsWith("Total"))
            total = r;
    ASSERT_GT(total, issued);
    EXPECT_EQ(issues->text(total, 10), BIG);
    EXPECT_TRUE(shows_whole(issues, total, 10));

    // An order line typed with the figure: the order's line grid.
    ASSERT_TRUE(make_moves(s, {choose("cmb_item", FABRIC), type("tot_qty", BIG), type("rate", "0.0001"),
                               type("mdate", "30/06/2026"), press("okk")},
                           dialogs));
    dialogs.verify();
    Grid* lines = control<Grid>(s, "g");
    const int line = row_showing(lines, 7, BIG);
    ASSERT_GT(line, 0) << "the line grid shows " << lines->text(1, 7).toStdString();
    EXPECT_TRUE(shows_whole(lines, line, 7));
    const int amount = 9;
    EXPECT_EQ(lines->text(line, amount), "1234567890.12");
    EXPECT_TRUE(shows_whole(lines, line, amount));

    // The order dashboard: a size of 100000 and one of 18 digits, and the line's total.
    db_exec("UPDATE po_det SET xs = 100000, s = ?, m = 0, l = 0, xl = 0, xxl = 0, xxxl = 0, fs = 0, xxs = 0", {BIG});
    Screen* board = open("mnuordermon");
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(make_moves(board, {choose("cmb_buyer", BUYER), press("Command1")}, dialogs));
    dialogs.verify();
    Grid* g = control<Grid>(board, "g");
    const int row = row_showing(g, 4, "100000");
    ASSERT_GT(row, 0) << "the dashboard shows " << g->text(1, 4).toStdString();
    EXPECT_TRUE(shows_whole(g, row, 4));
    EXPECT_EQ(g->text(row, 5), BIG);
    EXPECT_TRUE(shows_whole(g, row, 5));
    int total_column = -1;
    for (int c = 6; c < g->columnCount() && total_column < 0; ++c)
        if (g->text(0, c).trimmed().compare("Total", Qt::CaseInsensitive) == 0)
            total_column = c;
    ASSERT_GT(total_column, 0);
    EXPECT_EQ(g->text(row, total_column), "12345679001234.5678");
    EXPECT_TRUE(shows_whole(g, row, total_column));
}

// ---------------------------------------------------------------- refusals

struct Refused {
    const char* what;
    const char* menu;
    const char* emptied;       // a table emptied first, or nullptr
    std::vector<Move> moves;   // the last one is what is refused
    const char* title;
    const char* text;
    const char* box;           // the box the focus goes to; nullptr: the screen does not open
};

TEST_F(BoxTexts, EveryRefusalNamesTheBoxAndWhatIsWrong)
{
    const Refused cases[] = {
        {"a party the register's list does not hold", "fab_regi", nullptr,
         {type("cmb_party", "Nobody Mills"), press("Command1")}, "Invalid Party",
         "Party Nobody Mills is not in the list", "cmb_party"},
        {"a day count that is no number", "mnutna_anal", nullptr,
         {choose("cmb_buyer", BUYER), type("cmb_days", "abc"), press("Command1")}, "Invalid Next Days",
         "Next Days must be a whole number from 1 to 31", "cmb_days"},
        {"a year that is none", "mnuordermon", nullptr,
         {choose("cmb_buyer", BUYER), type("cyear", "20x6"), press("Command1")}, "Invalid Year",
         "Year must be a year of four digits", "cyear"},
        {"a bill of material line without a quantity", "skubom", nullptr,
         {choose("cmb_job", JOB), press("Command4"), choose("cmb_grey", FABRIC), press("Command1")}, "Invalid Qty",
         "Qty is empty",
         "qty1"},
        {"a bill of material line of no quantity", "skubom", nullptr,
         {choose("cmb_job", JOB), press("Command4"), choose("cmb_grey", FABRIC), type("qty1", "0"), press("Command1")},
         "Invalid Qty",
         "Qty must be more than 0", "qty1"},
        {"a dyeing order without a process", "mnudyeissus", "print_type", {}, "Process Not Defined",
         "Please Define Process", nullptr},
        {"a cutting receive without a job-work type", "mnucutting", "job_type", {}, "Job Work Not Defined",
         "Please Enter Job work Master", nullptr},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.emptied) {
            db_exec(QString("DELETE FROM `%1`").arg(c.emptied));
            dialogs.expect_message(c.title, c.text, Icon::Information);
        }
        Screen* s = open(c.menu);
        if (!c.box) {
            dialogs.verify();
            EXPECT_EQ(s, nullptr) << "told, and not opened half-filled";
            continue;
        }
        ASSERT_NE(s, nullptr);
        const int rows = count_rows("bomm");
        std::vector<Move> moves = c.moves;
        const Move last = moves.back();
        moves.pop_back();
        ASSERT_TRUE(make_moves(s, moves, dialogs));
        dialogs.expect_message(c.title, c.text, Icon::Information);
        click(control<QAbstractButton>(s, last.control));
        dialogs.verify();
        QWidget* box = find_widget(s, c.box);
        QWidget* focused = s->focusWidget();
        EXPECT_TRUE(focused == box || (box && box->isAncestorOf(focused)))
            << "the focus is on " << (focused ? focused->objectName().toStdString() : "nothing");
        EXPECT_EQ(count_rows("bomm"), rows);
    }
}

// Every refusal names its box: every box and list a button checks (a number,
// a text stored in a column, a date, a list of fixed entries that takes
// typing, a master list that refuses text no entry has) has a caption the
// kit names it by, and a master list's refusal says it.
class EveryBoxHasACaption : public TwoEntrySweep, public ::testing::WithParamInterface<Opening> {};

TEST_P(EveryBoxHasACaption, EveryBoxAButtonChecksIsNamedInItsRefusal)
{
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    QStringList unnamed;
    int checked = 0;
    for (const Field* f : fields_of(s)) {
        const auto* list = qobject_cast<const QComboBox*>(f->box());
        const bool refusable =
            (f->role() == InputRole::Number && !f->buttons().isEmpty()) ||
            (f->role() == InputRole::Text && !f->column().isEmpty() && !f->buttons().isEmpty()) ||
            (f->role() == InputRole::Date && !f->buttons().isEmpty()) ||
            (f->role() == InputRole::FixedList && list && list->isEditable()) ||
            (f->role() == InputRole::MasterList && qobject_cast<const ItemCombo*>(f->box()) &&
             qobject_cast<const ItemCombo*>(f->box())->is_master());
        if (!refusable)
            continue;
        ++checked;
        const QString caption = box_caption(f->box());
        if (caption.isEmpty()) {
            unnamed << f->box()->objectName() + ": no caption";
            continue;
        }
        if (const auto* master = qobject_cast<const ItemCombo*>(f->box()); master && master->is_master() &&
            !(master->refusal_text() + " " + master->refusal_title()).contains(caption, Qt::CaseInsensitive))
            unnamed << f->box()->objectName() + ": refused as \"" + master->refusal_text() + "\" / \"" +
                           master->refusal_title() + "\", not naming \"" + caption + "\"";
    }
    EXPECT_TRUE(unnamed.isEmpty()) << GetParam().name << ": boxes a refusal does not name:\n  "
                                   << unnamed.join("\n  ").toStdString();
    RecordProperty("boxes_checked", checked);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryBoxHasACaption, ::testing::ValuesIn(screen_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

} // namespace
