// A figure of eighteen significant digits, the widest a DECIMAL(18,4) column
// holds, typed key by key into a screen's box and followed along its whole
// road: the stored row, the grid that lists it and its totals row, the printed
// page and the Excel export. Every place shows it digit for digit in its
// column's format; a double anywhere on the road keeps only fifteen digits
// (12345678901234.6), and a round of money shows .60 instead of .57.

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"
#include "core/print/excel.h"
#include "core/print/report.h"
#include "stores/goods_iss.h"
#include "support/harness.h"
#include "support/read_back.h"
#include "support/screen_moves.h"
#include "support/sweeps.h"
#include "support/workbooks.h"
#include "support/captured_prints.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cctype>
#include <functional>
#include <map>
#include <vector>

namespace {

// What a road showed, by the place it showed it in ("stored po_det.rate",
// "order grid Rate", "order print", ...).
using Seen = std::map<QString, QString>;

class ExactFigures;

// One screen and the box the figure is typed into, and what each place of
// its road must show. A place named "... print" is a printed page: each text
// given for it must be found on the page as a run of whole words; every
// other place is compared whole.
struct Case {
    const char* name;
    void (ExactFigures::*drive)(Seen&, const Case&);
    const char* box;    // the box the figure is typed into
    const char* typed;  // the figure, as typed key by key
    std::vector<std::pair<QString, QString>> expected;
    std::map<QString, QString> also = {};  // other boxes of the road and the figures typed into them
};

// The figure the road types into `box`: the case's own, one it names for
// the box, else `otherwise`.
QString figure_for(const Case& c, const QString& box, const QString& otherwise)
{
    if (box == c.box)
        return c.typed;
    const auto other = c.also.find(box);
    return other != c.also.end() ? other->second : otherwise;
}

// A case by its name in failure messages.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// ---- a user's moves

using screen_test::close_popup;
using screen_test::move_to;

template <class T = QWidget>
T* on(QWidget* screen, const QString& name)
{
    return screen ? control<T>(screen, name) : nullptr;
}

// Chooses an entry of a list from its drop-down, any list left open closed first and after.
void pick(QWidget* screen, const QString& list, const QString& entry)
{
    auto* combo = on<QComboBox>(screen, list);
    ASSERT_NE(combo, nullptr);
    screen_test::choose(combo, entry, screen_test::Popups::Closed);
}

// Clicks into a box and types over what it holds, key by key.
void type_into(QWidget* screen, const QString& box, const QString& text)
{
    auto* edit = on<QLineEdit>(screen, box);
    ASSERT_NE(edit, nullptr);
    move_to(edit);
    retype(edit, text);
}

void press(QWidget* screen, const QString& button)
{
    auto* b = on<QPushButton>(screen, button);
    ASSERT_NE(b, nullptr);
    press_by_key(b);
}

// Clicks a grid's cell with the mouse.
void click_cell(Grid* g, int row, int col)
{
    ASSERT_NE(g, nullptr);
    const QModelIndex index = g->model()->index(row, col);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(index).center());
}

// The first data row whose cell `col` reads `text` (trimmed); -1 when none.
int row_where(const Grid* g, int col, const QString& text)
{
    for (int r = 1; g && r < g->rowCount(); ++r)
        if (g->text(r, col).trimmed() == text)
            return r;
    return -1;
}

// The column of row `row` whose cell reads `text`; -1 when none.
int column_where(const Grid* g, int row, const QString& text)
{
    for (int c = 0; g && c < g->columnCount(); ++c)
        if (g->text(row, c) == text)
            return c;
    return -1;
}

// The column captioned `caption` (trimmed) in row 0; -1 when none.
int column_of(const Grid* g, const QString& caption)
{
    for (int c = 0; g && c < g->columnCount(); ++c)
        if (g->text(0, c).trimmed() == caption)
            return c;
    return -1;
}

// Cell (row, column captioned `caption`) into seen[place]; nothing when the row or column is missing.
void note_cell(Seen& seen, const QString& place, const Grid* g, int row, const QString& caption)
{
    const int col = column_of(g, caption);
    if (g && row > 0 && col >= 0)
        seen[place] = g->text(row, col);
}

// The row whose red "Total" cell marks it as the grid's totals row; -1 when none.
int total_row(const Grid* g)
{
    for (int r = 1; g && r < g->rowCount(); ++r)
        if (column_where(g, r, "Total") >= 0)
            return r;
    return -1;
}

// The last row of a grid that holds any text: its totals row.
int last_filled_row(const Grid* g)
{
    for (int r = g ? g->rowCount() - 1 : -1; r > 0; --r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->text(r, c).trimmed().isEmpty())
                return r;
    return -1;
}

QString stored(const QString& sql)
{
    const auto row = db_first(sql);
    return row ? row->text(0) : QString("(no row)");
}

// The sheet cell under the caption `caption` of row 1, in the sheet row that
// shows grid row `row` (the sheet holds the grid's row 0 as its row 1).
void note_sheet(Seen& seen, const QString& place, const QJsonObject& sheet, const Grid* g, int row,
                const QString& caption)
{
    const int col = column_of(g, caption);
    if (row > 0 && col >= 0)
        seen[place] = sheet[excel_cell_ref(row + 1, col + 1)].toString();
}

// ---- the test

class ExactFigures : public ErpTest, public ::testing::WithParamInterface<Case> {
public:
    void SetUp() override
    {
        ErpTest::SetUp();
        out.start();
        install_shipped_templates();
        install_fixed_templates();
        insert_masters();
    }

    // The text of the page a print rendered, blank runs single.
    QString printed(const QString& base) const
    {
        const QString pdf = out.file(base + ".pdf");
        if (!QFile::exists(pdf))
            return QString("(nothing printed as %1)").arg(base);
        return pdf_text(pdf);
    }

    // The same page as its document reads, cell by cell (a text that wraps
    // beside another cell on paper reads whole).
    QString printed_document(const QString& base) const
    {
        const QString html = out.file(base + ".html");
        if (!QFile::exists(html))
            return QString("(nothing printed as %1)").arg(base);
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(read_bytes(html)));
        return doc.toPlainText();
    }

    // The company, a buyer, a colour, a style, a supplier, items and the
    // orders the receipts and the purchase orders stand on.
    static void insert_masters()
    {
        g_company_code = "KK";
        db_insert("INSERT INTO company (code, name, address1, city, state, st_code, tin, active) VALUES "
                  "('KK', 'Kelmora Knits', '14 Mill Road', 'Tiruppur', 'Tamil Nadu', '33', '33AAACK1234F1Z5', 1)");
        db_insert("INSERT INTO buyer (name, type) VALUES ('Alpha Stores', 0)");
        db_insert("INSERT INTO color (name) VALUES ('Red')");
        db_insert("INSERT INTO sku_group (name) VALUES ('Tops')");
        db_insert("INSERT INTO brand (name) VALUES ('House')");
        db_insert("INSERT INTO sku (name, track_code, buyer, detail, color, hsncode) "
                  "VALUES ('ST-10', 'JC1', 'Alpha Stores', 'Polo tee', 'Red', '6105')");
        db_insert("INSERT INTO supplier (name, add1, city, state, tel, gstin) VALUES "
                  "('Sri Ganesh Textiles', '12 Mill Street', 'Erode', 'Tamil Nadu', '0424 225566', '33AABCS9999K1Z2')");
        db_insert("INSERT INTO print_type (name) VALUES ('Reactive Dyeing')");
        const qlonglong fabric = db_insert("INSERT INTO fabric (name, unit, width) VALUES ('Cotton Twill', 'MTR', '58')");
        db_insert("INSERT INTO `trim` (name, unit) VALUES ('Button 4 Hole', 'PCS')");
        db_insert("INSERT INTO bomm (sku, track_code, grey, grey_id, grey_qty, uom) "
                  "VALUES ('ST-10', 'JC1', 'Cotton Twill', ?, '1.25', 'MTR')",
                  {fabric});
        db_insert("INSERT INTO bomm (sku, track_code, `trim`, trim_qty, uom) "
                  "VALUES ('ST-10', 'JC1', 'Button 4 Hole', '1', 'PCS')");
    }

    // ---- the roads

    // The buyer order: one piece of size M at the typed price, added and listed
    // with its amount and the order's totals; then the order register.
    void buyer_order(Seen& seen, const Case& c)
    {
        run_menu("mnuponew");
        QWidget* s = find_screen("poform");
        ASSERT_NE(s, nullptr);
        pick(s, "Combo1", "Alpha Stores");
        type_into(s, "bno", "PO-778");
        type_into(s, "bdate", "05/04/2026");
        type_into(s, "party_comp", "15/06/2026");
        type_into(s, "party_exp", "30/06/2026");
        pick(s, "Combo1", "Alpha Stores");
        pick(s, "cmb_style", "ST-10");
        pick(s, "cmb_color", "Red");
        type_into(s, "s1_2", figure_for(c, "s1_2", "1"));
        type_into(s, "txt_avg", figure_for(c, "txt_avg", "1"));
        press(s, "okk");
        dialogs.verify();

        seen["stored po_det.rate"] = stored("SELECT rate FROM po_det");
        seen["stored po_det.amt"] = stored("SELECT amt FROM po_det");
        const Grid* g = on<Grid>(s, "g");
        const int line = row_where(g, 2, "ST-10");
        note_cell(seen, "order grid Rate", g, line, "Rate");
        note_cell(seen, "order grid Amt", g, line, "Amt");
        note_cell(seen, "order grid totals Amt", g, total_row(g), "Amt");

        run_menu("mnuordreg");
        QWidget* r = find_screen("buyer_po_regi");
        ASSERT_NE(r, nullptr);
        press(r, "Command1");
        const Grid* rg = on<Grid>(r, "g");
        const int listed = row_where(rg, 6, "ST-10");
        note_cell(seen, "register grid Rate", rg, listed, "Rate");
        note_cell(seen, "register grid Amt", rg, listed, "Amt");
    }

    // The purchase order of a store, or a job order or issue challan of the
    // same screen, opened by its menu command: a line of job card JC1's item
    // with the typed order quantity and rate, its lines grid, the printed
    // order with its totals, then the order register and its export where
    // the mode has one.
    struct Store {
        const char* menu;
        const char* lines;  // the table of the order's lines
        const char* item;
        const char* print;  // the template the order prints through
        const char* register_menu;  // none: the mode has no register
        const char* order_type = "Job Card Wise";  // the order type or process chosen; none: the mode has no list
    };
    void purchase_order(Seen& seen, const Case& c, const Store& store)
    {
        run_menu(store.menu);
        QWidget* s = find_screen("grey_poform");
        ASSERT_NE(s, nullptr);
        pick(s, "Combo1", "Sri Ganesh Textiles");
        if (store.order_type)
            pick(s, "cmb_order_type", store.order_type);
        type_into(s, "tdate", "14/12/2026");
        pick(s, "cmb_style", "JC1");
        move_to(on(s, "cmb_item"));
        close_popup();
        pick(s, "cmb_item", store.item);
        type_into(s, "ext_perc", "0");
        type_into(s, "tot_qty", figure_for(c, "tot_qty", "1"));
        type_into(s, "rate", figure_for(c, "rate", "1"));
        type_into(s, "mdate", "20/01/2027");
        type_into(s, "txt_remark", "exact");
        press(s, "okk");
        dialogs.verify();

        for (const char* column : {"tot_qty", "rate", "amt"})
            seen[QString("stored %1.%2").arg(store.lines, column)] =
                stored(QString("SELECT %1 FROM %2").arg(column, store.lines));
        const Grid* g = on<Grid>(s, "g");
        const int line = row_where(g, 3, store.item);
        note_cell(seen, "order grid Total Qty", g, line, "Total Qty");
        note_cell(seen, "order grid Rate", g, line, "Rate");
        note_cell(seen, "order grid Amt", g, line, "Amt");

        press(s, "Command4");
        dialogs.verify();
        seen["order print"] = printed(store.print);

        if (store.register_menu)
            document_register(seen, store.register_menu, store.item);
    }

    // A register of documents (inven_regi), opened by its command and shown:
    // the item's line (its quantity, rate and amount) in the grid and in the export.
    void document_register(Seen& seen, const char* menu, const char* item)
    {
        CapturedWorkbooks capture;
        run_menu(menu);
        QWidget* r = find_screen("inven_regi");
        ASSERT_NE(r, nullptr);
        press(r, "Command1");
        const Grid* rg = on<Grid>(r, "g");
        const int listed = row_where(rg, 6, item);
        note_cell(seen, "register grid Tot Qty", rg, listed, "Tot Qty");
        note_cell(seen, "register grid Rate", rg, listed, "Rate");
        note_cell(seen, "register grid Amt", rg, listed, "Amt");
        press(r, "Command2");
        if (capture.paths().size() == 1u) {
            const QJsonObject sheet = read_workbook(capture.paths()[0]);
            note_sheet(seen, "exported Tot Qty", sheet, rg, listed, "Tot Qty");
            note_sheet(seen, "exported Rate", sheet, rg, listed, "Rate");
            note_sheet(seen, "exported Amt", sheet, rg, listed, "Amt");
        }
    }

    // The opening stock of a store: a line of its item at the typed
    // quantity and rate, saved, then the opening stock register and its export.
    struct Opening {
        const char* menu;
        const char* lines;
        const char* item;
        const char* register_menu;
    };
    void opening_stock(Seen& seen, const Case& c, const Opening& o)
    {
        run_menu(o.menu);
        QWidget* s = find_screen("Opening_stock");
        ASSERT_NE(s, nullptr);
        pick(s, "Combo1", "Sri Ganesh Textiles");
        pick(s, "cmb_item", o.item);
        type_into(s, "qty", figure_for(c, "qty", "1"));
        type_into(s, "rate", figure_for(c, "rate", "1"));
        press(s, "okk");
        press(s, "Command1");
        dialogs.verify();
        for (const char* column : {"qty", "rate", "amt"})
            seen[QString("stored %1.%2").arg(o.lines, column)] =
                stored(QString("SELECT %1 FROM %2").arg(column, o.lines));
        document_register(seen, o.register_menu, o.item);
    }
    void fabric_opening_stock(Seen& seen, const Case& c)
    {
        opening_stock(seen, c, {"mnufabopen", "grey_open_det", "Cotton Twill", "fabricopen"});
    }
    void trims_opening_stock(Seen& seen, const Case& c)
    {
        opening_stock(seen, c, {"mnutrimopen", "trim_open_det", "Button 4 Hole", "trimopen"});
    }

    // A material issue to a job worker: an item of job card JC1 issued at
    // the typed quantity and rate, saved, its printed challan with its
    // totals, then the issue register and its export.
    struct Issue {
        const char* menu;
        const char* screen;
        const char* worker;
        int worker_group;
        const char* item_type;
        const char* item;
        const char* lines;
        const char* register_menu;
    };
    void material_issue(Seen& seen, const Case& c, const Issue& i)
    {
        // The worker, and the buyer's order line of the job card the issue is made for.
        db_insert("INSERT INTO supplier (name, type) VALUES (?, ?)", {QString(i.worker), i.worker_group});
        db_insert("INSERT INTO po_master (tran_no, party_no, party_date) VALUES (1, 'PO-778', '05/04/2026')");
        db_insert("INSERT INTO po_det (tran_no, sku, track_code, color, m, tot_pc, rate) "
                  "VALUES (1, 'ST-10', 'JC1', 'Red', 1, 1, 1)");
        run_menu(i.menu);
        QWidget* s = find_screen(i.screen);
        ASSERT_NE(s, nullptr);
        pick(s, "Combo1", i.worker);
        pick(s, "cmb_style", "JC1");
        pick(s, "cmb_item_type", i.item_type);
        pick(s, "cmb_item", i.item);
        type_into(s, "qty", figure_for(c, "qty", "1"));
        type_into(s, "rate", figure_for(c, "rate", "1"));
        if (on<QLineEdit>(s, "mdate") && on<QLineEdit>(s, "mdate")->isVisible())
            type_into(s, "mdate", "20/01/2027");
        press(s, "okk");
        press(s, "Command1");
        dialogs.verify();
        for (const char* column : {"qty", "rate", "amt"})
            seen[QString("stored %1.%2").arg(i.lines, column)] =
                stored(QString("SELECT %1 FROM %2").arg(column, i.lines));
        const Grid* g = on<Grid>(s, "g");
        const int line = row_where(g, 3, i.item);
        note_cell(seen, "issue grid Rate", g, line, "Rate");
        note_cell(seen, "issue grid Amt", g, line, "Amt");
        press(s, "Command4");
        dialogs.verify();
        seen["challan print"] = printed("stkout");
        document_register(seen, i.register_menu, i.item);
    }
    void cutting_issue(Seen& seen, const Case& c)
    {
        material_issue(seen, c, {"mnucutiss", "cut_iss", "Kongu Cutting Unit", 4, "Fabric", "Cotton Twill",
                                 "cut_iss_det", "mnucutregi"});
    }
    // The fabric store's issue challan, opened as its opener opens it: the
    // fabric of job card JC1 issued at the typed quantity and rate, saved,
    // its lines grid and its printed challan with its totals.
    void store_issue(Seen& seen, const Case& c)
    {
        db_insert("INSERT INTO supplier (name, type) VALUES ('Lakshmi Fabric Stores', 1)");
        open_goods_issue_challan();
        QWidget* s = find_screen("goods_iss");
        ASSERT_NE(s, nullptr);
        pick(s, "Combo1", "Lakshmi Fabric Stores");
        pick(s, "cmb_style", "JC1");
        pick(s, "cmb_item", "Cotton Twill");
        type_into(s, "qty", figure_for(c, "qty", "1"));
        type_into(s, "rate", figure_for(c, "rate", "1"));
        press(s, "okk");
        const Grid* g = on<Grid>(s, "g");
        const int line = row_where(g, 3, "Cotton Twill");
        note_cell(seen, "issue grid Rate", g, line, "Rate");
        note_cell(seen, "issue grid Amt", g, line, "Amt");
        press(s, "Command1");
        dialogs.verify();
        for (const char* column : {"qty", "rate", "amt"})
            seen[QString("stored grey_iss_det.%1").arg(column)] =
                stored(QString("SELECT %1 FROM grey_iss_det").arg(column));
        // Save starts the next challan: the one saved is opened again by its number and printed.
        type_into(s, "tno", stored("SELECT MAX(tran_no) FROM grey_iss_master"));
        press_key(on(s, "tno"), Qt::Key_Return);
        press(s, "Command4");
        dialogs.verify();
        seen["challan print"] = printed("stkout");
    }
    void embroidery_issue(Seen& seen, const Case& c)
    {
        material_issue(seen, c, {"mnuembspecial", "emb_cut_iss", "Sakthi Embroidery Works", 6, "Trims",
                                 "Button 4 Hole", "emb_iss_det", "mnuempreg"});
    }
    void fabric_order(Seen& seen, const Case& c)
    {
        purchase_order(seen, c, {"mnugrey", "grey_po_det", "Cotton Twill", "grey_po", "fab_regi"});
    }
    void trims_order(Seen& seen, const Case& c)
    {
        purchase_order(seen, c, {"mnuacc", "trim_po_det", "Button 4 Hole", "acc_po", "mnupopend"});
    }
    void dye_job_order(Seen& seen, const Case& c)
    {
        purchase_order(seen, c, {"mnudyeissus", "dye_po_det", "Cotton Twill", "prn_chn", "mnudyei", "Reactive Dyeing"});
    }
    void printing_job_order(Seen& seen, const Case& c)
    {
        purchase_order(seen, c,
                       {"mnuprinting", "print_po_det", "Cotton Twill", "prn_chn", "printjobiss", "Reactive Dyeing"});
    }
    void fabric_misc_issue(Seen& seen, const Case& c)
    {
        purchase_order(seen, c, {"fissmisc", "grey_iss_det", "Cotton Twill", "grey_chn", nullptr, nullptr});
    }
    void trims_misc_issue(Seen& seen, const Case& c)
    {
        purchase_order(seen, c, {"mnuacciss", "trim_iss_det", "Button 4 Hole", "acc_chn", nullptr, nullptr});
    }

    // A goods receipt of the order it is received against: the typed net
    // quantity of the ordered item at the typed rate (else 1), added; the
    // rate typed into the correction panel for its line applied by Update
    // Remark; its lines grid and printed challan with its totals, the
    // purchase register of its mode and its export; the trims receipt goes
    // on to the trims stock register (grid, totals, print) and the stock
    // summary (grid, totals, export).
    struct Receipt {
        const char* menu;
        const char* orders;  // the stem of the orders it is received against
        const char* item;
        const char* unit;
        const char* lines;
        const char* print;
        const char* register_menu;
        const char* process = nullptr;  // the process chosen as its type; none: the mode lists none
        bool stock = false;             // on to the trims stock register and stock summary
    };
    void goods_receipt(Seen& seen, const Case& c, const Receipt& r)
    {
        const QVariant supplier = db_value("SELECT id FROM supplier WHERE name = 'Sri Ganesh Textiles'");
        db_insert(QString("INSERT INTO %1_master (tran_no, tran_date, party, party_id) "
                          "VALUES (1, '01/12/2026', 'Sri Ganesh Textiles', ?)")
                      .arg(r.orders),
                  {supplier});
        db_insert(QString("INSERT INTO %1_det (tran_no, sku, track_code, item, unit, qty, tot_qty) "
                          "VALUES (1, 'JC1', 'JC1', ?, ?, 8, 8)")
                      .arg(r.orders),
                  {QString(r.item), QString(r.unit)});
        run_menu(r.menu);
        QWidget* s = find_screen("goods_rcv");
        ASSERT_NE(s, nullptr);
        pick(s, "Combo1", "Sri Ganesh Textiles");
        if (r.process)
            pick(s, "cmb_order", r.process);
        pick(s, "cmb_style", "JC1");
        pick(s, "cmb_item", r.item);
        type_into(s, "qty", figure_for(c, "qty", "1"));
        type_into(s, "rate", figure_for(c, "rate", "1"));
        press(s, "okk");
        dialogs.verify();
        auto* g = on<Grid>(s, "g");
        const int line = row_where(g, 3, r.item);
        if (const QString corrected = figure_for(c, "new_Rate", {}); !corrected.isEmpty() && line > 0) {
            click_cell(g, line, 3);
            type_into(s, "new_Rate", corrected);
            dialogs.expect_message("Confirm Updation", "Updated", Icon::Information);
            press(s, "Command3");
            dialogs.verify();
        }

        for (const char* column : {"qty", "rate", "amt"})
            seen[QString("stored %1.%2").arg(r.lines, column)] =
                stored(QString("SELECT %1 FROM %2").arg(column, r.lines));
        note_cell(seen, "receipt grid Net Qty", g, line, "Net Qty");
        note_cell(seen, "receipt grid Rate", g, line, "Rate");
        note_cell(seen, "receipt grid Amt", g, line, "Amt");
        press(s, "Command4");
        dialogs.verify();
        seen["receipt print"] = printed(r.print);
        document_register(seen, r.register_menu, r.item);
        if (r.stock)
            stock_places(seen);
    }
    void trims_receipt(Seen& seen, const Case& c)
    {
        goods_receipt(seen, c, {"mnuuaccrec", "trim_po", "Button 4 Hole", "PCS", "trim_rec_det", "trim_in",
                                "pregitrims", nullptr, true});
    }
    void trims_misc_inward(Seen& seen, const Case& c)
    {
        goods_receipt(seen, c, {"mnuaccinw", "grey_iss", "Button 4 Hole", "PCS", "trim_rec_det", "trim_in",
                                "pregitrims"});
    }
    void fabric_receipt(Seen& seen, const Case& c)
    {
        goods_receipt(seen, c, {"mnugreyr", "grey_po", "Cotton Twill", "MTR", "grey_rec_det", "pur_in",
                                "purregigrey"});
    }
    void dye_receipt(Seen& seen, const Case& c)
    {
        goods_receipt(seen, c, {"mnudyerec", "dye_po", "Cotton Twill", "MTR", "dye_rec_det", "dye_in",
                                "mnudyejober", "Reactive Dyeing"});
    }
    void printing_receipt(Seen& seen, const Case& c)
    {
        goods_receipt(seen, c, {"mnuprinrec", "print_po", "Cotton Twill", "MTR", "print_rec_det", "print_in",
                                "printerrec", "Reactive Dyeing"});
    }

    // The production rates of style ST-10: the style picked from the list
    // (Enter on its row), the typed rate saved by Update, stored and listed
    // again. The rates are shown nowhere else.
    void production_rates(Seen& seen, const Case& c)
    {
        static const std::map<QString, std::pair<QString, QString>> rates = {
            {"cut_rate", {"cut_rate", "Cuting Rate"}},
            {"st_Rate", {"st_rate", "Stich Rate"}},
            {"pr_rate", {"pr_rate", "Press Rate"}},
            {"pk_rate", {"pk_rate", "Pack Rate"}},
        };
        const auto& [column, caption] = rates.at(c.box);
        run_menu("mnuprodu");
        QWidget* s = find_screen("skurate");
        ASSERT_NE(s, nullptr);
        auto* g = on<Grid>(s, "g");
        click_cell(g, row_where(g, 2, "ST-10"), 2);
        press_key(g, Qt::Key_Return);
        type_into(s, c.box, c.typed);
        dialogs.expect_message("Update Confirmation", "Updated", Icon::Information);
        press(s, "Command1");
        dialogs.verify();
        seen["stored sku." + column] = stored("SELECT " + column + " FROM sku WHERE name = 'ST-10'");
        note_cell(seen, "rates grid " + caption, g, row_where(g, 2, "ST-10"), caption);
    }

    // The bill of material of job card JC1: a line of its fabric (or trim)
    // of quantity 1 at the typed rate (else 1), the amount worked out (or
    // typed over), added; its grid line and totals, the production cost, and
    // the printed bill with its production cost.
    void bill_of_material(Seen& seen, const Case& c)
    {
        const bool fabric = QString(c.box).startsWith('f');
        const QString rate = fabric ? "frate" : "trate", amt = fabric ? "famt" : "tamt";
        const char* item = fabric ? "Cotton Twill" : "Button 4 Hole";
        run_menu("skubom");
        QWidget* s = find_screen("bomm");
        ASSERT_NE(s, nullptr);
        pick(s, "cmb_job", "JC1");
        press(s, "Command4");
        pick(s, fabric ? "cmb_grey" : "cmb_acc", item);
        type_into(s, fabric ? "qty1" : "qty2", "1");
        type_into(s, rate, figure_for(c, rate, "1"));
        if (c.box == amt)
            type_into(s, amt, c.typed);
        press(s, fabric ? "Command1" : "Command3");
        dialogs.verify();

        // The line added is the job card's last: its bill already holds a line of the buttons.
        const QString last = " FROM bomm ORDER BY id DESC LIMIT 1";
        seen["stored bomm." + rate] = stored("SELECT " + rate + last);
        seen["stored bomm." + amt] = stored("SELECT " + amt + last);
        const Grid* g = on<Grid>(s, fabric ? "g1" : "g2");
        int line = -1;
        for (int r = 1; g && r < g->rowCount(); ++r)
            if (g->text(r, 1).trimmed() == item)
                line = r;
        note_cell(seen, "bom grid Rate", g, line, "Rate");
        note_cell(seen, "bom grid Amt", g, line, "Amt");
        note_cell(seen, "bom grid totals Amt", g, last_filled_row(g), "Amt");
        if (auto* cost = on<QLabel>(s, "prod_cost"))
            seen["Production Cost"] = cost->text();
        press(s, "Command7");
        dialogs.verify();
        seen["bom print"] = printed("bomm");
    }

    // The trims stock register of the buttons (grid, totals, print) and the
    // stock summary (grid, totals, export).
    void stock_places(Seen& seen)
    {
        run_menu("mnustcoktrims");
        QWidget* reg = find_screen("stock_register_trim");
        ASSERT_NE(reg, nullptr);
        pick(reg, "Combo1", "Button 4 Hole");
        press(reg, "Command1");
        const Grid* rg = on<Grid>(reg, "g");
        note_cell(seen, "stock register Inward", rg, row_where(rg, 1, "1"), "Inward");
        note_cell(seen, "stock register Balance", rg, row_where(rg, 1, "1"), "Balance");
        note_cell(seen, "stock register totals Inward", rg, last_filled_row(rg), "Inward");
        // "&Print All" and "&Print" share Alt+P: the mouse is the user's way to Print.
        click(on<QPushButton>(reg, "Command5"));
        dialogs.verify();
        seen["register print"] = printed("stock_regi");

        CapturedWorkbooks capture;
        run_menu("mnustockSumm");
        QWidget* sum = find_screen("Store_summary");
        ASSERT_NE(sum, nullptr);
        press(sum, "Command1");
        const Grid* sg = on<Grid>(sum, "g");
        const int item = row_where(sg, 1, "Button 4 Hole");
        note_cell(seen, "stock summary Pur.", sg, item, "Pur.");
        note_cell(seen, "stock summary Balance", sg, item, "Balance");
        const int totals = last_filled_row(sg);
        note_cell(seen, "stock summary totals Pur.", sg, totals, "Pur.");
        press(sum, "cmd_excel");
        if (capture.paths().size() == 1u) {
            const QJsonObject sheet = read_workbook(capture.paths()[0]);
            note_sheet(seen, "exported Pur.", sheet, sg, item, "Pur.");
            note_sheet(seen, "exported totals Pur.", sheet, sg, totals, "Pur.");
        }
    }

    // The packing list: one carton of one piece of size M at the typed average
    // weight, so its net weight is the figure and its gross weight the figure
    // and the empty carton's 0.8; the lines grid and its totals, the printed
    // list, and the packing slip converted for Excel and exported.
    void packing_list(Seen& seen, const Case& c)
    {
        db_exec("UPDATE company SET ser_Tax_no = 'KK/'");
        for (const char* location : {"Head Office", "North DC"})
            db_insert("INSERT INTO buyer (name, loc_name, detail_3, detail_4, add1, city, pin, state, st_code, gstin) "
                      "VALUES ('ZEN RETAIL', ?, 'DC-N', 'Delhi North', 'ZEN Street', 'Chennai', '600001', "
                      "'Tamil Nadu', '33', '33AAAZEN')",
                      {location});
        db_insert("INSERT INTO sku (name, track_code, color, detail, hsncode) "
                  "VALUES ('ST-20', 'JC20', 'NAVY', 'ST-20 tee', '6109')");
        db_insert("INSERT INTO bomm_sku (sku, track_code, avg_wt, carton_wt_empty, m) "
                  "VALUES ('ST-20', 'JC20', '0.25', '0.8', 'A20-M')");
        db_insert("INSERT INTO po_distribution (track_code, party_id, po_no, desp_date, m) VALUES "
                  "('JC20', (SELECT id FROM buyer WHERE loc_name = 'North DC'), 'PO-1', '15/01/2027', 10)");
        // The order line the list packs from.
        db_insert("INSERT INTO po_master (tran_no, party_no, party_date) VALUES (1, 'PO-1', '02/01/2027')");
        db_insert("INSERT INTO po_det (tran_no, sku, track_code, color, m, tot_pc, rate) "
                  "VALUES (1, 'ST-20', 'JC20', 'NAVY', 10, 10, 1)");

        run_menu("mnupack2");
        QWidget* s = find_screen("packing2");
        ASSERT_NE(s, nullptr);
        screen_test::switch_to(s);
        pick(s, "cmb_job", "JC20");
        move_to(on(s, "Combo1"));  // leaving the job card fills the party lists
        pick(s, "Combo1", "ZEN RETAIL ( North DC ) ");
        pick(s, "shp_cmb", "ZEN RETAIL ( North DC ) ");
        move_to(on(s, "cmb_border"));  // leaving the ship-to fills the PO list
        pick(s, "cmb_border", "PO-1");
        type_into(s, "inv_no", "41");
        press(s, "Command6");
        pick(s, "cmb_color", "NAVY");
        type_into(s, "txt_cn1", "1");
        type_into(s, "txt_cn2", "1");
        type_into(s, "txt_Carton_size", "60x40x40");
        type_into(s, "s1_2", "1");
        type_into(s, c.box, c.typed);
        press(s, "okk");
        dialogs.verify();

        seen["stored pack_det.avg_wt"] = stored("SELECT avg_wt FROM pack_det");
        seen["stored pack_det.net_wt"] = stored("SELECT net_wt FROM pack_det");
        seen["stored pack_det.gross_wt"] = stored("SELECT gross_wt FROM pack_det");
        const Grid* g = on<Grid>(s, "g");
        const int line = row_where(g, 0, "1");
        note_cell(seen, "list grid Avg", g, line, "Avg");
        note_cell(seen, "list grid Net", g, line, "Net");
        note_cell(seen, "list grid Gross", g, line, "Gross");
        // The list's totals row adds cartons and pieces only: weights are totalled on the slip below.

        press(s, "Command4");
        dialogs.verify();
        seen["list print"] = printed("pack2");

        CapturedWorkbooks capture;
        press(s, "Command7");
        QWidget* slip = find_screen("pack_Excel");
        ASSERT_NE(slip, nullptr);
        const Grid* sg = on<Grid>(slip, "g");
        press(slip, "Command1");
        const QJsonObject sheet = capture.paths().size() == 1u ? read_workbook(capture.paths()[0]) : QJsonObject();
        // The slip's captions stand over its line; its totals row, marked
        // "Total", follows the lines.
        auto row_from = [sg](int from, const std::function<bool(int)>& wanted) {
            for (int r = from; sg && r < sg->rowCount(); ++r)
                if (wanted(r))
                    return r;
            return -1;
        };
        for (const QString& caption : {QString("Net Wt"), QString("Gross Wt")}) {
            const int head = row_from(0, [&](int r) { return column_where(sg, r, caption) >= 0; });
            if (head < 0)
                continue;
            const int c = column_where(sg, head, caption);
            const int first = row_from(head + 1, [&](int r) { return !sg->text(r, c).isEmpty(); });
            const int total = row_from(head + 1, [&](int r) { return column_where(sg, r, "Total") >= 0; });
            for (const auto& [place, r] : {std::pair{QString("slip grid "), first},
                                           std::pair{QString("slip grid totals "), total}}) {
                if (r < 0)
                    continue;
                seen[place + caption] = sg->text(r, c);
                seen[QString(place).replace("slip grid", "exported") + caption] =
                    sheet[excel_cell_ref(r + 1, c + 1)].toString();
            }
        }
    }

    // The tax invoice: the buyer order typed above gives the price of job card
    // JC1 in Red; a packing list of invoice 7 packs one piece of it, and the
    // invoice screen loads it, lists it with its taxable amount and totals,
    // and prints it. Typed into the Freight box, the figure goes with Packing
    // Charges of 17 digits to the totals, the page and the words.
    void tax_invoice(Seen& seen, const Case& c)
    {
        Seen order;
        buyer_order(order, c);
        close_all_screens();
        db_exec("UPDATE sku SET gst_p = 5, eancode = '8901' WHERE track_code = 'JC1'");
        int party[2] = {};
        for (int i = 0; i < 2; ++i)
            party[i] = int(db_insert("INSERT INTO buyer (name, loc_name, detail_3, detail_4, add1, city, state, "
                                     "st_code, gstin) VALUES ('ACME', ?, 'DC-CH', 'Chennai Depot', 'ACME Street', "
                                     "'Chennai', 'Karnataka', '29', '29AAAACME')",
                                     {i == 0 ? "Head Office" : "Chennai DC"}));
        db_insert("INSERT INTO pack_master (tran_no, tran_date, party_id, ship_id, style, inv_no, party, ship_name, "
                  "party_no, dc_code, dc_name, transport, pack_format, no_cartons) VALUES (1, '10/01/2027', ?, ?, 2, "
                  "'7', 'ACME (Head Office)', 'ACME (Chennai DC)', 'PO-778', 'DC-CH', 'Chennai Depot', 'Blue Dart', "
                  "'Carton Pack', 1)",
                  {party[0], party[1]});
        db_insert("INSERT INTO pack_det (tran_no, sku, track_code, color, m, tot_pc, total_cartoon, st_no, fin_no, "
                  "carton_no, carton_size, avg_wt, rate, net_wt, gross_wt, empty_wt) VALUES (1, 'ST-10', 'JC1', "
                  "'Red', 1, 1, 1, 1, 1, '1', '60X40X40', 0.25, 0.25, 0.25, 1.05, 0.8)");

        run_menu("mnuinv");
        QWidget* s = find_screen("invoice");
        ASSERT_NE(s, nullptr);
        dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", "7");
        dialogs.expect_message("Invoice Prepared", "Invoice Prepared", Icon::Information);
        click(on<QPushButton>(s, "Command3"));
        dialogs.verify();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run_menu("mnuinv");
        s = find_screen("invoice");
        ASSERT_NE(s, nullptr);
        type_into(s, "tno", "7");
        press_key(on(s, "tno"), Qt::Key_Return);
        for (const char* charge : {"trans", "pkg"})
            if (const QString figure = figure_for(c, charge, {}); !figure.isEmpty())
                type_into(s, charge, figure);

        seen["stored inv_det.rate"] = stored("SELECT rate FROM inv_det");
        seen["stored inv_det.amt"] = stored("SELECT amt FROM inv_det");
        const Grid* g = on<Grid>(s, "g");
        const int line = row_where(g, 2, "ST-10");
        note_cell(seen, "invoice grid Rate", g, line, "Rate");
        note_cell(seen, "invoice grid Taxable Amt", g, line, "Taxable Amt");
        note_cell(seen, "invoice grid IGST Amt", g, line, "IGST Amt");
        note_cell(seen, "invoice grid totals Taxable Amt", g, total_row(g), "Taxable Amt");
        for (const auto& [box, caption] : {std::pair{"gamt", "Total Taxable Amt"}, std::pair{"igst", "IGST"},
                                           std::pair{"trans", "Freight"}, std::pair{"pkg", "Packing Charges"},
                                           std::pair{"net", "Net Amount"}})
            if (auto* shown = on<QLineEdit>(s, box))
                seen[QString("invoice ") + caption] = shown->text();

        press(s, "Command4");
        dialogs.verify();
        seen["invoice print"] = printed("inv");
        seen["invoice words print"] = printed_document("inv");

        // The order register lists the order line the price came from.
        run_menu("mnuordreg");
        QWidget* r = find_screen("buyer_po_regi");
        ASSERT_NE(r, nullptr);
        press(r, "Command1");
        const Grid* rg = on<Grid>(r, "g");
        note_cell(seen, "order register Rate", rg, row_where(rg, 6, "ST-10"), "Rate");
    }

    CapturedPrints out;
};

// Whether `page` holds `words` as a run of whole words (blank runs single).
bool holds_words(const QString& page, const QString& words)
{
    const QString pattern = "(^|\\s)" + QRegularExpression::escape(words) + "($|\\s)";
    return QRegularExpression(pattern).match(page.simplified()).hasMatch();
}

// The lines of a page that show the leading digits of the figure `expected`
// shows (its longest run of digits), for a failure message.
QString figure_lines(const QString& page, const QString& expected)
{
    QString digits;
    for (const auto& m : QRegularExpression("\\d+").globalMatch(expected))
        if (m.captured().size() > digits.size())
            digits = m.captured();
    QStringList lines;
    for (const QString& line : page.split('\n'))
        if (line.contains(digits.left(10)))
            lines << line.simplified();
    return lines.isEmpty() ? "(no line shows the figure)\n" + page.left(2000) : lines.join("\n");
}

// The eighteen digits typed as a rate at quantity 1, and its amount to the
// paisa, as an amount column stores it (rounded once).
const char* const RATE = "12345678901234.5678";
const char* const AMOUNT = "12345678901234.57";
const char* const STORED_AMOUNT = "12345678901234.5700";

// The road of a rate of a document's line at quantity 1: its line stored
// (`lines`), the screen's lines grid ("<screen> grid"), its page ("<screen>
// print": the line and its totals, as given) and, where the mode has one, the
// document register and its export.
std::vector<std::pair<QString, QString>> rate_road(const QString& lines, const QString& screen, const QString& line,
                                                   const QString& totals, bool listed)
{
    std::vector<std::pair<QString, QString>> road = {{"stored " + lines + ".rate", RATE},
                                                     {"stored " + lines + ".amt", STORED_AMOUNT},
                                                     {screen + " grid Rate", RATE},
                                                     {screen + " grid Amt", AMOUNT},
                                                     {screen + " print", line},
                                                     {screen + " print", totals}};
    if (listed)
        road.insert(road.end(), {{"register grid Rate", RATE},
                                 {"register grid Amt", AMOUNT},
                                 {"exported Rate", RATE},
                                 {"exported Amt", AMOUNT}});
    return road;
}

// The road of a bill of material's line at quantity 1: the eighteen digits
// typed as its rate, or its amount to the paisa typed over the amount of rate 1.
std::vector<std::pair<QString, QString>> bom_road(const QString& rate, const QString& amt, const QString& item,
                                                  bool amount_typed)
{
    const QString stored_rate = amount_typed ? "1.0000" : RATE, shown_rate = amount_typed ? "1.00" : RATE;
    return {{"stored bomm." + rate, stored_rate},
            {"stored bomm." + amt, STORED_AMOUNT},
            {"bom grid Rate", shown_rate},
            {"bom grid Amt", AMOUNT},
            {"bom grid totals Amt", AMOUNT},
            {"Production Cost", AMOUNT},
            {"bom print", item + " 1 " + shown_rate + " " + AMOUNT},
            {"bom print", QString("Production Cost ") + AMOUNT}};
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"buyer order, Price",
         &ExactFigures::buyer_order,
         "txt_avg",
         "12345678901234.5678",
         {{"stored po_det.rate", "12345678901234.5678"},
          {"stored po_det.amt", "12345678901234.5700"},
          {"order grid Rate", "12345678901234.5678"},
          {"order grid Amt", "12345678901234.57"},
          {"order grid totals Amt", "12345678901234.57"},
          {"register grid Rate", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"}}},
        {"fabric purchase order, Rate",
         &ExactFigures::fabric_order,
         "rate",
         "12345678901234.5678",
         {{"stored grey_po_det.rate", "12345678901234.5678"},
          {"stored grey_po_det.amt", "12345678901234.5700"},
          {"order grid Rate", "12345678901234.5678"},
          {"order grid Amt", "12345678901234.57"},
          {"order print", "Cotton Twill MTR 0 0 1 12345678901234.5678 12345678901234.57 20/01/2027 exact"},
          {"order print", "Total MTR 1 12345678901234.57"},
          {"register grid Rate", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Rate", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        {"fabric purchase order, Order Qty",
         &ExactFigures::fabric_order,
         "tot_qty",
         "12345678901234.5678",
         {{"stored grey_po_det.tot_qty", "12345678901234.5678"},
          {"stored grey_po_det.amt", "12345678901234.5700"},
          {"order grid Total Qty", "12345678901234.5678"},
          {"order grid Amt", "12345678901234.57"},
          {"order print", "Cotton Twill MTR 0 0 12345678901234.5678 1.00 12345678901234.57 20/01/2027 exact"},
          {"order print", "Total MTR 12345678901234.5678 12345678901234.57"},
          {"register grid Tot Qty", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Tot Qty", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        {"trims purchase order, Rate",
         &ExactFigures::trims_order,
         "rate",
         "12345678901234.5678",
         {{"stored trim_po_det.rate", "12345678901234.5678"},
          {"stored trim_po_det.amt", "12345678901234.5700"},
          {"order grid Rate", "12345678901234.5678"},
          {"order grid Amt", "12345678901234.57"},
          {"order print", "Button 4 Hole PCS 0 0 1 12345678901234.5678 12345678901234.57 20/01/2027 exact"},
          {"order print", "Total PCS 1 12345678901234.57"},
          {"register grid Rate", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Rate", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        {"trims purchase order, Order Qty",
         &ExactFigures::trims_order,
         "tot_qty",
         "12345678901234.5678",
         {{"stored trim_po_det.tot_qty", "12345678901234.5678"},
          {"stored trim_po_det.amt", "12345678901234.5700"},
          {"order grid Total Qty", "12345678901234.5678"},
          {"order grid Amt", "12345678901234.57"},
          {"order print", "Button 4 Hole PCS 0 0 12345678901234.5678 1.00 12345678901234.57 20/01/2027 exact"},
          {"order print", "Total PCS 12345678901234.5678 12345678901234.57"},
          {"register grid Tot Qty", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Tot Qty", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        {"trims receipt, Net Qty",
         &ExactFigures::trims_receipt,
         "qty",
         "12345678901234.5678",
         {{"stored trim_rec_det.qty", "12345678901234.5678"},
          {"stored trim_rec_det.amt", "12345678901234.5700"},
          {"receipt grid Net Qty", "12345678901234.5678"},
          {"receipt grid Amt", "12345678901234.57"},
          {"receipt print", "JC1 Polo tee Button 4 Hole PCS 12345678901234.5678 1.00 12345678901234.57"},
          {"receipt print", "Total PCS 12345678901234.5678 12345678901234.57"},
          {"stock register Inward", "12345678901234.5678"},
          {"stock register Balance", "12345678901234.5678"},
          {"stock register totals Inward", "12345678901234.5678"},
          {"register print", "Sri Ganesh TextilesJC1 12345678901234.5678 12345678901234.5678"},
          {"register print", "Total 0 12345678901234.5678 0 12345678901234.5678"},
          {"stock summary Pur.", "12345678901234.5678"},
          {"stock summary Balance", "12345678901234.5678"},
          {"stock summary totals Pur.", "12345678901234.5678"},
          {"exported Pur.", "12345678901234.5678"},
          {"exported totals Pur.", "12345678901234.5678"}}},
        {"packing list, Avg Wt",
         &ExactFigures::packing_list,
         "txt_avg",
         "12345678901234.5678",
         {{"stored pack_det.avg_wt", "12345678901234.5678"},
          {"stored pack_det.net_wt", "12345678901234.5678"},
          {"stored pack_det.gross_wt", "12345678901235.3678"},
          {"list grid Avg", "12345678901234.5678"},
          {"list grid Net", "12345678901234.5678"},
          {"list grid Gross", "12345678901235.3678"},
          {"list print", "1-1 12345678901234.5678 12345678901235.3678"},
          {"slip grid Net Wt", "12345678901234.5678"},
          {"slip grid Gross Wt", "12345678901235.3678"},
          {"slip grid totals Net Wt", "12345678901234.5678"},
          {"slip grid totals Gross Wt", "12345678901235.3678"},
          {"exported Net Wt", "12345678901234.5678"},
          {"exported Gross Wt", "12345678901235.3678"},
          {"exported totals Net Wt", "12345678901234.5678"},
          {"exported totals Gross Wt", "12345678901235.3678"}}},
        {"tax invoice, Price of the buyer order",
         &ExactFigures::tax_invoice,
         "txt_avg",
         "12345678901234.5678",
         {{"stored inv_det.rate", "12345678901234.5678"},
          {"stored inv_det.amt", "12345678901234.5700"},  // an invoice amount is stored to the paisa
          {"invoice grid Rate", "12345678901234.5678"},
          {"invoice grid Taxable Amt", "12345678901234.57"},
          {"invoice grid IGST Amt", "617283945061.73"},
          {"invoice grid totals Taxable Amt", "12345678901234.57"},
          {"invoice Total Taxable Amt", "12345678901234.57"},
          {"invoice IGST", "617283945061.73"},
          {"invoice Net Amount", "12962962846296.30"},
          {"invoice print", "Red M 1 PCS 12345678901234.5678 12345678901234.57 5.00 617283945061.73 12962962846296.30"},
          {"invoice print", "Total 1 PCS 12345678901234.57 617283945061.73 12962962846296.30"},
          {"invoice print", "Total Taxable Amt 12345678901234.57"}}},
        {"tax invoice, a Price of 0.0001",
         &ExactFigures::tax_invoice,
         "txt_avg",
         "0.0001",
         {{"stored inv_det.rate", "0.0001"},
          {"stored inv_det.amt", "0.0000"},
          {"invoice grid Rate", "0.0001"},
          {"invoice grid Taxable Amt", "0.00"},
          {"invoice Total Taxable Amt", "0.00"},
          {"invoice Net Amount", "0.00"},
          {"invoice print", "Red M 1 PCS 0.0001 0.00 5.00 0.00 0.00"},
          {"invoice print", "Net Amount 0.00"},
          {"order register Rate", "0.0001"}}},
        // Freight and Packing Charges of 16 and 17 significant digits: a double
        // keeps the freight to 87654321098765.44.
        {"tax invoice, Freight and Packing Charges",
         &ExactFigures::tax_invoice,
         "trans",
         "87654321098765.43",
         {{"invoice Freight", "87654321098765.43"},
          {"invoice Packing Charges", "1234567890123.46"},
          {"invoice Total Taxable Amt", "1.00"},
          {"invoice IGST", "0.05"},
          {"invoice Net Amount", "88888888988889.94"},
          {"invoice print", "Freight 87654321098765.43"},
          {"invoice print", "Packing Charges 1234567890123.46"},
          {"invoice print", "Net Amount 88888888988889.94"},
          {"invoice words print", "Rs. Eighty Eight Lac Eighty Eight Thousand Eight Hundred Eighty Eight Crores Eighty "
                                  "Nine Lac Eighty Eight Thousand Eight Hundred Eighty Nine And Paise Ninety Four Only"},
          {"invoice words print", "Rs. And Paise Five Only"}},
         {{"pkg", "1234567890123.46"}}},
        // The Freight at its very limit to the paisa, on an invoice of a
        // price of 0.0001 (nothing taxable): a double prints it as
        // 99999999999999.98.
        {"tax invoice, Freight to the last paisa",
         &ExactFigures::tax_invoice,
         "trans",
         "99999999999999.99",
         {{"invoice Freight", "99999999999999.99"},
          {"invoice Total Taxable Amt", "0.00"},
          {"invoice Net Amount", "99999999999999.99"},
          {"invoice print", "Freight 99999999999999.99"},
          {"invoice print", "Net Amount 99999999999999.99"}},
         {{"txt_avg", "0.0001"}}},
        // Packing Charges of 16 significant digits, to the paisa (the box takes no more).
        {"tax invoice, Packing Charges of sixteen digits",
         &ExactFigures::tax_invoice,
         "pkg",
         "12345678901234.57",
         {{"invoice Packing Charges", "12345678901234.57"},
          {"invoice Net Amount", "12345678901234.57"},
          {"invoice print", "Packing Charges 12345678901234.57"},
          {"invoice print", "Net Amount 12345678901234.57"}},
         {{"txt_avg", "0.0001"}}},
        {"fabric opening stock, Rate",
         &ExactFigures::fabric_opening_stock,
         "rate",
         "12345678901234.5678",
         {{"stored grey_open_det.rate", "12345678901234.5678"},
          {"stored grey_open_det.amt", "12345678901234.5700"},
          {"register grid Rate", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Rate", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        {"trims opening stock, Rate",
         &ExactFigures::trims_opening_stock,
         "rate",
         "12345678901234.5678",
         {{"stored trim_open_det.rate", "12345678901234.5678"},
          {"stored trim_open_det.amt", "12345678901234.5700"},
          {"register grid Rate", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Rate", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        {"cutting issue, Rate",
         &ExactFigures::cutting_issue,
         "rate",
         "12345678901234.5678",
         {{"stored cut_iss_det.rate", "12345678901234.5678"},
          {"stored cut_iss_det.amt", "12345678901234.5700"},
          {"issue grid Rate", "12345678901234.5678"},
          {"issue grid Amt", "12345678901234.57"},
          {"challan print", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57"},
          {"challan print", "Total MTR 1 12345678901234.57"},
          {"register grid Rate", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Rate", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        // One rounding: an amount is the exact product rounded once to the
        // paisa, never first to the four decimals of its column (150.75 x
        // 7.3333 = 1105.494975 is 1105.49, not 1105.4950 and then 1105.50).
        {"cutting issue, an amount a hundredth of a paisa below a half",
         &ExactFigures::cutting_issue,
         "rate",
         "150.75",
         {{"stored cut_iss_det.qty", "7.3333"},
          {"stored cut_iss_det.amt", "1105.4900"},
          {"issue grid Rate", "150.75"},
          {"issue grid Amt", "1105.49"},
          {"challan print", "JC1 Polo tee Cotton Twill MTR 7.3333 150.75 1105.49"},
          {"challan print", "Total MTR 7.3333 1105.49"},
          {"register grid Rate", "150.75"},
          {"register grid Amt", "1105.49"},
          {"exported Rate", "150.75"},
          {"exported Amt", "1105.49"}},
         {{"qty", "7.3333"}}},
        {"cutting issue, an amount of exactly half a paisa",
         &ExactFigures::cutting_issue,
         "rate",
         "0.002",
         {{"stored cut_iss_det.amt", "0.0100"},
          {"issue grid Rate", "0.002"},
          {"issue grid Amt", "0.01"},
          {"challan print", "JC1 Polo tee Cotton Twill MTR 2.5 0.002 0.01"},
          {"challan print", "Total MTR 2.5 0.01"},
          {"register grid Amt", "0.01"},
          {"exported Amt", "0.01"}},
         {{"qty", "2.5"}}},
        {"cutting issue, an amount a thousandth of a paisa below half a paisa",
         &ExactFigures::cutting_issue,
         "rate",
         "0.0499",
         {{"stored cut_iss_det.amt", "0.0000"},
          {"issue grid Amt", "0.00"},
          {"challan print", "JC1 Polo tee Cotton Twill MTR 0.1 0.0499 0.00"},
          {"challan print", "Total MTR 0.1 0.00"},
          {"register grid Amt", "0.00"},
          {"exported Amt", "0.00"}},
         {{"qty", "0.1"}}},
        // A return (an opening correction taken off) rounds its half away from zero.
        {"fabric opening stock, a return a hundredth of a paisa below a half",
         &ExactFigures::fabric_opening_stock,
         "qty",
         "-7.3333",
         {{"stored grey_open_det.amt", "-1105.4900"},
          {"register grid Amt", "-1105.49"},
          {"exported Amt", "-1105.49"}},
         {{"rate", "150.75"}}},
        {"fabric opening stock, a return of exactly half a paisa",
         &ExactFigures::fabric_opening_stock,
         "qty",
         "-2.5",
         {{"stored grey_open_det.amt", "-0.0100"},
          {"register grid Amt", "-0.01"},
          {"exported Amt", "-0.01"}},
         {{"rate", "0.002"}}},
        {"embroidery issue, Rate",
         &ExactFigures::embroidery_issue,
         "rate",
         "12345678901234.5678",
         {{"stored emb_iss_det.rate", "12345678901234.5678"},
          {"stored emb_iss_det.amt", "12345678901234.5700"},
          {"issue grid Rate", "12345678901234.5678"},
          {"issue grid Amt", "12345678901234.57"},
          {"challan print", "JC1 Polo tee Button 4 Hole PCS 1 12345678901234.5678 12345678901234.57"},
          {"challan print", "Total PCS 1 12345678901234.57"},
          {"register grid Rate", "12345678901234.5678"},
          {"register grid Amt", "12345678901234.57"},
          {"exported Rate", "12345678901234.5678"},
          {"exported Amt", "12345678901234.57"}}},
        {"fabric store issue, Rate",
         &ExactFigures::store_issue,
         "rate",
         "12345678901234.5678",
         {{"stored grey_iss_det.rate", "12345678901234.5678"},
          {"stored grey_iss_det.amt", "12345678901234.5700"},
          {"issue grid Rate", "12345678901234.5678"},
          {"issue grid Amt", "12345678901234.57"},
          {"challan print", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57"},
          {"challan print", "Total MTR 1 12345678901234.57"}}},
        {"trims receipt, Rate",
         &ExactFigures::trims_receipt,
         "rate",
         RATE,
         rate_road("trim_rec_det", "receipt", "JC1 Polo tee Button 4 Hole PCS 1 12345678901234.5678 12345678901234.57",
                   "Total PCS 1 12345678901234.57", true)},
        {"trims receipt, corrected Rate",
         &ExactFigures::trims_receipt,
         "new_Rate",
         RATE,
         rate_road("trim_rec_det", "receipt", "JC1 Polo tee Button 4 Hole PCS 1 12345678901234.5678 12345678901234.57", "Total PCS 1 12345678901234.57", true)},
        {"trims misc inward, Rate",
         &ExactFigures::trims_misc_inward,
         "rate",
         RATE,
         rate_road("trim_rec_det", "receipt", "JC1 Polo tee Button 4 Hole PCS 1 12345678901234.5678 12345678901234.57", "Total PCS 1 12345678901234.57", true)},
        {"trims misc inward, corrected Rate",
         &ExactFigures::trims_misc_inward,
         "new_Rate",
         RATE,
         rate_road("trim_rec_det", "receipt", "JC1 Polo tee Button 4 Hole PCS 1 12345678901234.5678 12345678901234.57", "Total PCS 1 12345678901234.57", true)},
        {"fabric receipt, Rate",
         &ExactFigures::fabric_receipt,
         "rate",
         RATE,
         rate_road("grey_rec_det", "receipt", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57", "Total MTR 1 12345678901234.57", true)},
        {"fabric receipt, corrected Rate",
         &ExactFigures::fabric_receipt,
         "new_Rate",
         RATE,
         rate_road("grey_rec_det", "receipt", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57", "Total MTR 1 12345678901234.57", true)},
        {"dye receipt, Rate",
         &ExactFigures::dye_receipt,
         "rate",
         RATE,
         rate_road("dye_rec_det", "receipt", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57", "Total MTR 1 12345678901234.57", true)},
        {"dye receipt, corrected Rate",
         &ExactFigures::dye_receipt,
         "new_Rate",
         RATE,
         rate_road("dye_rec_det", "receipt", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57", "Total MTR 1 12345678901234.57", true)},
        {"printing receipt, Rate",
         &ExactFigures::printing_receipt,
         "rate",
         RATE,
         rate_road("print_rec_det", "receipt", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57", "Total MTR 1 12345678901234.57", true)},
        {"printing receipt, corrected Rate",
         &ExactFigures::printing_receipt,
         "new_Rate",
         RATE,
         rate_road("print_rec_det", "receipt", "JC1 Polo tee Cotton Twill MTR 1 12345678901234.5678 12345678901234.57", "Total MTR 1 12345678901234.57", true)},
        {"dye job order, Rate",
         &ExactFigures::dye_job_order,
         "rate",
         RATE,
         rate_road("dye_po_det", "order", "JC1 Cotton Twill MTR 1 12345678901234.5678 12345678901234.57 20/01/2027",
                   "Total MTR 1 12345678901234.57", true)},
        {"printing job order, Rate",
         &ExactFigures::printing_job_order,
         "rate",
         RATE,
         rate_road("print_po_det", "order", "JC1 Cotton Twill MTR 1 12345678901234.5678 12345678901234.57 20/01/2027",
                   "Total MTR 1 12345678901234.57", true)},
        // An issue challan prints the quantity issued (1), as its amount is of
        // it; the bill of material's quantity (0: job card JC1 has no pieces
        // ordered) is not on the challan.
        {"fabric misc issue, Rate",
         &ExactFigures::fabric_misc_issue,
         "rate",
         RATE,
         rate_road("grey_iss_det", "order", "JC1 Cotton Twill MTR 1 12345678901234.5678 12345678901234.57 20/01/2027",
                   "Total MTR 1 12345678901234.57", false)},
        {"trims misc issue, Rate",
         &ExactFigures::trims_misc_issue,
         "rate",
         RATE,
         rate_road("trim_iss_det", "order", "JC1 Button 4 Hole PCS 1 12345678901234.5678 12345678901234.57 20/01/2027",
                   "Total PCS 1 12345678901234.57", false)},
        {"production rates, Cuting Rate",
         &ExactFigures::production_rates,
         "cut_rate",
         RATE,
         {{"stored sku.cut_rate", RATE}, {"rates grid Cuting Rate", RATE}}},
        {"production rates, Stich Rate",
         &ExactFigures::production_rates,
         "st_Rate",
         RATE,
         {{"stored sku.st_rate", RATE}, {"rates grid Stich Rate", RATE}}},
        {"production rates, Press Rate",
         &ExactFigures::production_rates,
         "pr_rate",
         RATE,
         {{"stored sku.pr_rate", RATE}, {"rates grid Press Rate", RATE}}},
        {"production rates, Pack Rate",
         &ExactFigures::production_rates,
         "pk_rate",
         RATE,
         {{"stored sku.pk_rate", RATE}, {"rates grid Pack Rate", RATE}}},
        {"bill of material, fabric Rate",
         &ExactFigures::bill_of_material,
         "frate",
         RATE,
         bom_road("frate", "famt", "Cotton Twill MTR", false)},
        {"bill of material, fabric Amt",
         &ExactFigures::bill_of_material,
         "famt",
         AMOUNT,
         bom_road("frate", "famt", "Cotton Twill MTR", true)},
        {"bill of material, trims Rate",
         &ExactFigures::bill_of_material,
         "trate",
         RATE,
         bom_road("trate", "tamt", "Button 4 Hole PCS", false)},
        {"bill of material, trims Amt",
         &ExactFigures::bill_of_material,
         "tamt",
         AMOUNT,
         bom_road("trate", "tamt", "Button 4 Hole PCS", true)},
    };
    return table;
}

} // namespace

// Each road of the table with a database, screens and prints of its own.
TEST_P(ExactFigures, EighteenDigitsTravelTheRoadDigitForDigit)
{
    const Case& c = GetParam();
    Seen seen;
    (this->*c.drive)(seen, c);
    dialogs.verify();
    for (const auto& [place, expected] : c.expected) {
        const auto shown = seen.find(place);
        if (shown == seen.end()) {
            ADD_FAILURE() << c.name << ", " << place.toStdString() << ": the road never reached this place";
            continue;
        }
        if (place.endsWith(" print")) {
            EXPECT_TRUE(holds_words(shown->second, expected))
                << c.name << ", " << place.toStdString() << ": the page does not show \"" << expected.toStdString()
                << "\"; its lines with the figure:\n"
                << figure_lines(shown->second, expected).toStdString();
        } else {
            EXPECT_EQ(shown->second, expected) << c.name << ", " << place.toStdString();
        }
    }
}

// Two order lines of one job card, colour and order whose prices differ at
// the seventeenth significant digit are two prices (a double holds them as
// one): the invoice import takes neither. Lines of one price give it digit
// for digit.
using ExactRates = ExactFigures;

TEST_F(ExactRates, PricesDifferingAtTheSeventeenthDigitAreTwo)
{
    db_insert("INSERT INTO po_master (tran_no, party_no, party_date) VALUES (1, 'PO-778', '05/04/2026')");
    for (const char* rate : {"1234567890123.4567", "1234567890123.4568"})
        db_insert("INSERT INTO po_det (tran_no, sku, track_code, color, m, tot_pc, rate) "
                  "VALUES (1, 'ST-10', 'JC1', 'Red', 1, 1, ?)",
                  {QString(rate)});
    const qlonglong acme = db_insert("INSERT INTO buyer (name, loc_name, add1, city, state, st_code, gstin) "
                                     "VALUES ('ACME', 'Chennai DC', 'ACME Street', 'Chennai', 'Karnataka', '29', "
                                     "'29AAAACME')");
    db_insert("INSERT INTO pack_master (tran_no, tran_date, party_id, ship_id, style, inv_no, party_no) "
              "VALUES (1, '10/01/2027', ?, ?, 2, '7', 'PO-778')",
              {acme, acme});
    db_insert("INSERT INTO pack_det (tran_no, sku, track_code, color, m, tot_pc, total_cartoon, st_no, fin_no) "
              "VALUES (1, 'ST-10', 'JC1', 'Red', 1, 1, 1, 1, 1)");

    const auto import = [this](const QString& title, const QString& text) {
        close_all_screens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run_menu("mnuinv");
        QWidget* s = find_screen("invoice");
        ASSERT_NE(s, nullptr);
        dialogs.expect_input("Load Invoice From Packing List", "Please Enter the Invoice No to Import from Packing List", "7");
        dialogs.expect_message(title, text, Icon::Information);
        click(on<QPushButton>(s, "Command3"));
        dialogs.verify();
    };
    import("Rate not Defined",
           "Order Lines of Job Card JC1 Color Red in Order PO-778 have different Rates. Nothing is saved.");
    EXPECT_EQ(count_rows("inv_det"), 0);

    db_exec("UPDATE po_det SET rate = '1234567890123.4567'");
    import("Invoice Prepared", "Invoice Prepared");
    EXPECT_EQ(stored("SELECT CONCAT(rate, ' ', amt) FROM inv_det"), "1234567890123.4567 1234567890123.4600");
}

// Every box that takes a rate, an amount or a percentage, on every screen a
// command opens ("menu item: box"), and where its figure is proven exact:
// the case of the table above that carries it along its road, or the test
// that refuses it beyond its column naming the box.
namespace {

struct MoneyBox {
    const char* screen;
    const char* box;
    const char* proven;  // a case of the table above (and "; " where else it goes), or the other test and what it proves
};
const char* const NUMBER_SWEEP_REFUSED =
    "core_test_number_sweep: a percentage, refused beyond its column's decimals and over 100, naming the box";
const char* const PROPOSES_SIZES =
    "stores nothing: it proposes the size boxes, each stored and refused as its column says (core_test_number_sweep)";
const char* const NEVER_SHOWN = "never shown: the stage screens keep their rate and amount boxes hidden, empty";

// An amount box (txt_amt) is worked out from the quantity and rate: it goes
// the road of its rate.
const std::vector<MoneyBox>& money_boxes()
{
    static const std::vector<MoneyBox> table = {
        {"mnuponew", "txt_avg", "buyer order, Price"},
        {"mnuponew", "txt_amt", "buyer order, Price"},
        {"mnugrey", "rate", "fabric purchase order, Rate"},
        {"mnugrey", "txt_amt", "fabric purchase order, Rate"},
        {"mnugrey", "ext_perc", NUMBER_SWEEP_REFUSED},
        {"mnugrey", "lshort", NUMBER_SWEEP_REFUSED},
        {"mnuacc", "rate", "trims purchase order, Rate"},
        {"mnuacc", "txt_amt", "trims purchase order, Rate"},
        {"mnuacc", "ext_perc", NUMBER_SWEEP_REFUSED},
        {"mnuacc", "lshort", NUMBER_SWEEP_REFUSED},
        {"mnudyeissus", "rate", "dye job order, Rate"},
        {"mnudyeissus", "txt_amt", "dye job order, Rate"},
        {"mnudyeissus", "ext_perc", NUMBER_SWEEP_REFUSED},
        {"mnudyeissus", "lshort", NUMBER_SWEEP_REFUSED},
        {"mnuprinting", "rate", "printing job order, Rate"},
        {"mnuprinting", "txt_amt", "printing job order, Rate"},
        {"mnuprinting", "ext_perc", NUMBER_SWEEP_REFUSED},
        {"mnuprinting", "lshort", NUMBER_SWEEP_REFUSED},
        {"fissmisc", "rate", "fabric misc issue, Rate"},
        {"fissmisc", "txt_amt", "fabric misc issue, Rate"},
        {"fissmisc", "ext_perc", NUMBER_SWEEP_REFUSED},
        {"fissmisc", "lshort", NUMBER_SWEEP_REFUSED},
        {"mnuacciss", "rate", "trims misc issue, Rate"},
        {"mnuacciss", "txt_amt", "trims misc issue, Rate"},
        {"mnuacciss", "ext_perc", NUMBER_SWEEP_REFUSED},
        {"mnuacciss", "lshort", NUMBER_SWEEP_REFUSED},
        {"mnuuaccrec", "rate", "trims receipt, Rate"},
        {"mnuuaccrec", "txt_amt", "trims receipt, Rate"},
        {"mnuuaccrec", "new_Rate", "trims receipt, corrected Rate"},
        {"mnuuaccrec", "lno", NUMBER_SWEEP_REFUSED},
        {"mnuuaccrec", "sperc", NUMBER_SWEEP_REFUSED},
        {"mnuaccinw", "rate", "trims misc inward, Rate"},
        {"mnuaccinw", "txt_amt", "trims misc inward, Rate"},
        {"mnuaccinw", "new_Rate", "trims misc inward, corrected Rate"},
        {"mnuaccinw", "lno", NUMBER_SWEEP_REFUSED},
        {"mnuaccinw", "sperc", NUMBER_SWEEP_REFUSED},
        {"mnugreyr", "rate", "fabric receipt, Rate"},
        {"mnugreyr", "txt_amt", "fabric receipt, Rate"},
        {"mnugreyr", "new_Rate", "fabric receipt, corrected Rate"},
        {"mnugreyr", "lno", NUMBER_SWEEP_REFUSED},
        {"mnugreyr", "sperc", NUMBER_SWEEP_REFUSED},
        {"mnudyerec", "rate", "dye receipt, Rate"},
        {"mnudyerec", "txt_amt", "dye receipt, Rate"},
        {"mnudyerec", "new_Rate", "dye receipt, corrected Rate"},
        {"mnudyerec", "lno", NUMBER_SWEEP_REFUSED},
        {"mnudyerec", "sperc", NUMBER_SWEEP_REFUSED},
        {"mnuprinrec", "rate", "printing receipt, Rate"},
        {"mnuprinrec", "txt_amt", "printing receipt, Rate"},
        {"mnuprinrec", "new_Rate", "printing receipt, corrected Rate"},
        {"mnuprinrec", "lno", NUMBER_SWEEP_REFUSED},
        {"mnuprinrec", "sperc", NUMBER_SWEEP_REFUSED},
        {"mnufabopen", "rate", "fabric opening stock, Rate"},
        {"mnufabopen", "txt_amt", "fabric opening stock, Rate"},
        {"mnutrimopen", "rate", "trims opening stock, Rate"},
        {"mnutrimopen", "txt_amt", "trims opening stock, Rate"},
        {"mnucutiss", "rate", "cutting issue, Rate"},
        {"mnucutiss", "txt_amt", "cutting issue, Rate"},
        {"mnuembspecial", "rate", "embroidery issue, Rate"},
        {"mnuembspecial", "txt_amt", "embroidery issue, Rate"},
        {"goods_iss", "rate", "fabric store issue, Rate"},
        {"goods_iss", "txt_amt", "fabric store issue, Rate"},
        {"mnuprodu", "cut_rate",
         "production rates, Cuting Rate; stored and shown only: the Production Rate screen's list of styles"},
        {"mnuprodu", "st_Rate",
         "production rates, Stich Rate; stored and shown only: the Production Rate screen's list of styles"},
        {"mnuprodu", "pr_rate",
         "production rates, Press Rate; stored and shown only: the Production Rate screen's list of styles"},
        {"mnuprodu", "pk_rate",
         "production rates, Pack Rate; stored and shown only: the Production Rate screen's list of styles"},
        {"skubom", "frate", "bill of material, fabric Rate"},
        {"skubom", "famt", "bill of material, fabric Amt"},
        {"skubom", "trate", "bill of material, trims Rate"},
        {"skubom", "tamt", "bill of material, trims Amt"},
        {"skubom", "rp", NUMBER_SWEEP_REFUSED},
        {"skubom", "op", NUMBER_SWEEP_REFUSED},
        {"skubom", "mp", NUMBER_SWEEP_REFUSED},
        {"skubom", "t_perc", PROPOSES_SIZES},
        {"mnusku", "GSTP", NUMBER_SWEEP_REFUSED},
        {"mnucutting", "txt_avg", NEVER_SHOWN},
        {"mnucutting", "txt_amt", NEVER_SHOWN},
        {"mnustich", "txt_avg", NEVER_SHOWN},
        {"mnustich", "txt_amt", NEVER_SHOWN},
        {"mnu_qual", "txt_avg", NEVER_SHOWN},
        {"mnu_qual", "txt_amt", NEVER_SHOWN},
        {"mnupress", "txt_avg", NEVER_SHOWN},
        {"mnupress", "txt_amt", NEVER_SHOWN},
        {"mnufinalpack", "txt_avg", NEVER_SHOWN},
        {"mnufinalpack", "txt_amt", NEVER_SHOWN},
        {"mnujobiss", "txt_avg", NEVER_SHOWN},
        {"mnujobiss", "txt_amt", NEVER_SHOWN},
        {"mnuebrec", "txt_avg", NEVER_SHOWN},
        {"mnuebrec", "txt_amt", NEVER_SHOWN},
        {"mnuinv", "trans", "tax invoice, Freight to the last paisa"},
        {"mnuinv", "pkg", "tax invoice, Packing Charges of sixteen digits"},
    };
    return table;
}

} // namespace

TEST_F(ExactRates, EveryMoneyBoxIsOnARoad)
{
    QSet<QString> cases_named;
    for (const Case& c : cases())
        cases_named << c.name;
    QSet<QString> named, found;
    for (const MoneyBox& m : money_boxes()) {
        named << QString(m.screen) + ": " + m.box;
        const QString proven = m.proven;
        EXPECT_TRUE(cases_named.contains(proven.section("; ", 0, 0)) || proven == NUMBER_SWEEP_REFUSED ||
                    proven == PROPOSES_SIZES || proven == NEVER_SHOWN)
            << m.screen << ": " << m.box << " is proven by \"" << m.proven << "\", no case of the table";
    }
    // Every screen opened on a company in use, whatever it says on the way.
    sweep_test::insert_company_in_use("JC-2231/A");
    sweep_test::insert_documents_in_use("JC-2231/A");
    dialogs.answer_any();
    main_window();
    QStringList faults;
    for (const sweep_test::Opening& o : sweep_test::screen_openings()) {
        Screen* s = sweep_test::open_afresh(o);
        if (!s) {
            faults << QString::fromStdString(o.name) + " did not open";
            continue;
        }
        for (const Field* f : fields_of(s)) {
            const NumberKind kind = f->number_kind();
            if (f->role() != InputRole::Number ||
                (kind != NumberKind::Rate && kind != NumberKind::Money && kind != NumberKind::Percentage))
                continue;
            const QString key = QString::fromStdString(o.name) + ": " + f->box()->objectName();
            found << key;
            for (const MoneyBox& m : money_boxes())
                if (key == QString(m.screen) + ": " + m.box && QString(m.proven) == NEVER_SHOWN &&
                    f->box()->isVisibleTo(s))
                    faults << key + " is named as never shown, yet shows";
            if (!named.contains(key))
                faults << key + " \"" + f->caption() + "\" (" + (f->column().isEmpty() ? "no column" : f->column()) +
                              ") is on no road";
        }
        close_all_screens();
    }
    for (const QString& key : named)
        if (!found.contains(key))
            faults << key + " is named, yet no screen shows it";
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roads, ExactFigures, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // "buyer order, Price" -> BuyerOrderPrice
                             std::string id;
                             bool word_start = true;
                             for (const char ch : std::string(info.param.name)) {
                                 const auto c = static_cast<unsigned char>(ch);
                                 if (std::isalnum(c))
                                     id += word_start ? char(std::toupper(c)) : ch;
                                 word_start = !std::isalnum(c);
                             }
                             return id;
                         });
