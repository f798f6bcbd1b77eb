/*
 * Builds the benchmark cases that open the application's screens and time them on a company's
 * data. find_subjects first picks what to show from the database: a job card from the middle of
 * the style table, the busiest buyer and suppliers, the most used trim, and a document from the
 * middle of each header table. When it is given an earlier set of subjects, it picks instead the
 * document nearest the middle whose shape matches that set's. bench_cases then turns the subjects
 * into BenchCase records, each with a screen name, a content label, a time limit, an open or setup
 * step, and a show step that drives the controls. The show step returns a Shown whose callback
 * counts the rows on display; it reads controls through QPointer, so a control that has been
 * deleted counts as 0. data_rows decides which grid rows count: blank, caption and summary rows
 * are left out.
 */
#include "tools/bench_cases.h"

#include "core/app/globals.h"
#include "core/app/screen.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/data/identifier.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/print/excel.h"
#include "orders/job_card.h"
#include "packing/packing1.h"
#include "procurement/pend_regi.h"
#include "quality/doc_master.h"
#include "shared_store/production_stages.h"
#include "tools/bench_preview.h"
#include "tools/bench_user.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace bench;

namespace {

// Binds `values` to the ? placeholders in order and returns db_value's single result as text.
QString text_of(const QString& sql, const QVariantList& values = {})
{
    return db_value(sql, values).toString();
}

// Integer form with nothing bound; used for COUNT(*) and for single tran_no lookups.
int number_of(const QString& sql)
{
    return db_value(sql).toInt();
}

// The document number in the middle of a header table.
int middle_number(const QString& header)
{
    // Table names can't be bound as parameters, so the name is mapped through table_name and
    // quoted before it is joined into the SQL.
    const QString table = quoted_identifier(table_name(header));
    // Counting first lets the OFFSET land at the middle: 9 rows give offset 4, the fifth smallest
    // tran_no; 10 rows give offset 5.
    const int n = number_of("SELECT COUNT(*) FROM " + table);
    return db_value("SELECT tran_no FROM " + table + " ORDER BY tran_no LIMIT 1 OFFSET ?", {std::max(0, n / 2)})
        .toInt();
}

// The job card in the middle of the job cards of a table (that `also` has too).
// The stage whose rows carry a job type, and the stage beside the main ones
// that cloth is issued to (embroidery).
const ProductionStage& job_work_stage()
{
    // Returns the first stage, in production_stages() order, that has job_types set. The
    // BenchError thrown when none does is not caught here or in find_subjects.
    for (const ProductionStage& s : production_stages())
        if (s.job_types)
            return s;
    throw BenchError("No stage carries job types");
}

// Matches stages by address, so only references into the same storage that stage_chain points at
// are found; a copy of a stage never is.
bool on_chain(const ProductionStage& stage)
{
    const auto chain = stage_chain();
    return std::find(chain.begin(), chain.end(), &stage) != chain.end();
}

// The first stage that has a cloth_detail and is not on the main chain; a BenchError is thrown
// when there is none.
const ProductionStage& side_cloth_stage()
{
    for (const ProductionStage& s : production_stages())
        if (s.cloth_detail && !on_chain(s))
            return s;
    throw BenchError("No stage beside the main ones takes cloth");
}

// Picks the middle distinct non-empty track_key in sorted order. For example, keys A, B, C, D, E
// give n = 5 and offset 2, so C. An empty table gives offset 0 and no row.
QString middle_key(const QString& table, const QString& also = {})
{
    // With `also` set, only keys that also appear in that table's track_key column are candidates.
    const QString where =
        "track_key <> ''" + (also.isEmpty() ? QString()
                                            : " AND track_key IN (SELECT track_key FROM " +
                                                  quoted_identifier(table_name(also)) + ")");
    const QString t = quoted_identifier(table_name(table));
    const int n = number_of("SELECT COUNT(DISTINCT track_key) FROM " + t + " WHERE " + where);
    return text_of("SELECT DISTINCT track_key FROM " + t + " WHERE " + where +
                       " ORDER BY track_key LIMIT 1 OFFSET ?",
                   {n / 2});
}

// The data rows of a screen's grid: rows with something in them, less the
// caption row, blank rows and summary rows (a cell reading "Total ...",
// "Pending" or "Balance").
int data_rows(const Grid* g)
{
    // In a grid whose records carry a serial number, a row without one is a
    // totals row even when no cell of it says "Total".
    bool serials = false;
    // Row 0 is the caption row and is skipped. A single row whose first cell reads its own row
    // number (for example "3" in row 3) is enough to switch on serial mode.
    for (int r = 1; r < g->rowCount() && !serials; ++r)
        serials = !g->text(r, 0).trimmed().isEmpty() && g->text(r, 0).trimmed() == QString::number(r);
    int rows = 0;
    for (int r = 1; r < g->rowCount(); ++r) {
        // In serial mode a row with a blank first cell is dropped, even when other cells are
        // filled.
        if (serials && g->text(r, 0).trimmed().isEmpty())
            continue;
        bool filled = false, summary = false;
        // The scan stops at the first summary cell, so a summary row is never counted.
        for (int c = 0; c < g->columnCount() && !summary; ++c) {
            const QString text = g->text(r, c).trimmed();
            filled = filled || !text.isEmpty();
            // "Total" matches as a prefix ("Total Qty"), while "Pending" and "Balance" must fill
            // the whole trimmed cell; all three ignore case.
            summary = text.startsWith("Total", Qt::CaseInsensitive) || text.compare("Pending", Qt::CaseInsensitive) == 0 ||
                      text.compare("Balance", Qt::CaseInsensitive) == 0;
        }
        // The bool adds 1 or 0. For example, rows "1|A|5", "2|B|3" and " |Total|8" give serial
        // mode and a count of 2.
        rows += filled && !summary;
    }
    return rows;
}

// The count is taken each time the callback runs, not when grid_rows is called; the default grid
// is the one named "g".
Shown grid_rows(Screen* s, const QString& name = "g")
{
    QPointer<Grid> g = control_as<Grid>(s, name);
    return {[g] { return g ? data_rows(g) : 0; }};
}

// The entries of a list to choose from, less a "<Select ...>" entry.
Shown combo_entries(Screen* s, const QString& name)
{
    // For example, entries "<Select>", "A", "" and "B" count as 2. A deleted combo ends the loop
    // at once and gives 0.
    QPointer<QComboBox> box = control_as<QComboBox>(s, name);
    return {[box] {
        int n = 0;
        for (int i = 0; box && i < box->count(); ++i)
            n += !box->itemText(i).trimmed().isEmpty() && !box->itemText(i).startsWith('<');
        return n;
    }};
}

// Runs the query again each time the callback is called.
Shown counted(const QString& sql)
{
    return {[sql] { return number_of(sql); }};
}

QPushButton* button(Screen* s, const QString& name)
{
    return control_as<QPushButton>(s, name);
}

QComboBox* combo(Screen* s, const QString& name)
{
    return control_as<QComboBox>(s, name);
}

// Defers run_menu, so the menu command runs only when the case opens its screen.
std::function<Screen*()> menu(const QString& name)
{
    return [name] { return run_menu(name); };
}

// A screen that shows its content as it opens.
BenchCase opens(const QString& screen, const QString& content, const QString& command, const QString& grid)
{
    BenchCase c;
    c.screen = screen;
    c.content = content;
    c.limit_ms = ONE_DOCUMENT_MS;
    c.open = menu(command);
    c.show = [grid](Screen* s) { return grid.isEmpty() ? Shown{[] { return 0; }} : grid_rows(s, grid); };
    return c;
}

// The shape of the document, read on the company in use.
std::function<QString()> shape_of(const QString& lines, int number)
{
    // Deferred, so the shape is read against whichever company is in use when the case calls it.
    return [lines, number] { return document_shape(lines, number); };
}

// A document screen showing a stored document of the line table `lines`: its
// number typed and left with Enter (or by moving on to `next`).
BenchCase document(const QString& screen, const QString& command, const QString& lines, int number,
                   const QString& next = {})
{
    BenchCase c;
    c.screen = screen;
    c.content = QString("document %1").arg(number);
    c.limit_ms = ONE_DOCUMENT_MS;
    c.shape = shape_of(lines, number);
    c.open = menu(command);
    c.show = [number, next](Screen* s) {
        // Without `next`, the number is left with Enter through load_number; with it,
        // load_number_then moves on to that control instead.
        if (next.isEmpty())
            load_number(s, QString::number(number));
        else
            load_number_then(s, QString::number(number), next);
        // Counts the rows of grid "g" once the document has loaded.
        return grid_rows(s);
    };
    return c;
}

} // namespace

namespace {

// A packing list is alike in its lines, job cards, cartons and the sizes its
// lines fill (its slip shows each); any other document in its lines.
QString shape_sql(const QString& lines)
{
    // For pack_det each line adds 1 for every size column that is not zero. For example, one line
    // with xs and m set and another with l set give "2 lines, …, 3 sizes". The same expression is
    // used in the SELECT and in the HAVING, so the shape strings compare equal.
    return lines == "pack_det" ? "CONCAT(COUNT(*), ' lines, ', COUNT(DISTINCT track_key), ' job cards, ', "
                                 "SUM(total_cartoon), ' cartons, ', "
                                 "SUM((xs <> 0) + (s <> 0) + (m <> 0) + (l <> 0) + (xl <> 0) + (xxl <> 0) + "
                                 "(xxxl <> 0) + (fs <> 0) + (xxxs <> 0)), ' sizes')"
                               : "CONCAT(COUNT(*), ' lines')";
}

// The document of `lines` of this shape nearest `around`; `around` itself
// when none has it.
int alike_number(const QString& lines, const QString& shape, int around)
{
    // Groups the line table by document and keeps those whose shape string equals `shape`. It then
    // takes the one nearest `around`, with a tie going to the lower number: around 50 with matches
    // 47 and 53 gives 47.
    const QVariant n = db_value("SELECT tran_no FROM " + quoted_identifier(table_name(lines)) +
                                    " GROUP BY tran_no HAVING " + shape_sql(lines) +
                                    " = ? ORDER BY ABS(tran_no - ?), tran_no LIMIT 1",
                                {shape, around});
    // No matching document leaves an invalid or null result, and `around` is kept.
    return n.isValid() && !n.isNull() ? n.toInt() : around;
}

} // namespace

// Returns the shape text of one document, as computed by shape_sql over that document's lines.
QString document_shape(const QString& lines, int number)
{
    return text_of("SELECT " + shape_sql(lines) + " FROM " + quoted_identifier(table_name(lines)) +
                       " WHERE tran_no = ?",
                   {number});
}

// With `like` null every document is the middle one. Otherwise each document is the one nearest
// the middle whose shape equals the shape `like` recorded for the same line table.
BenchSubjects find_subjects(const BenchSubjects* like)
{
    BenchSubjects s;
    const int styles = number_of("SELECT COUNT(*) FROM sku");
    // The middle row of sku by id supplies the job card's track_code.
    s.job_card = text_of("SELECT track_code FROM sku ORDER BY id LIMIT 1 OFFSET ?", {styles / 2});
    // The first non-empty grey fabric, by id, in that job card's bomm rows.
    s.fabric = text_of("SELECT grey FROM bomm WHERE track_key = ? AND grey <> '' ORDER BY id LIMIT 1", {s.job_card});
    s.dye_job_card = middle_key("dye_po_det");
    const QString job_work = job_work_stage().table;
    // The job-work card comes from the table of the stage returned by job_work_stage.
    s.job_work_card = middle_key(job_work);
    // Its job type is the type of the first row, by id, with mode 'I' for that card.
    s.job_type = text_of("SELECT type FROM " + quoted_identifier(table_name(job_work)) +
                             " WHERE track_key = ? AND mode = 'I' ORDER BY id LIMIT 1",
                         {s.job_work_card});
    // The side stage's cloth_detail is passed as `also`, so the card chosen has rows in both
    // tables.
    s.embroidery_job_card = middle_key(side_cloth_stage().table, side_cloth_stage().cloth_detail);
    // The trim item with the most receipt lines; ties go to the first item in alphabetical order.
    s.trim = text_of("SELECT item FROM trim_rec_det GROUP BY item ORDER BY COUNT(*) DESC, item LIMIT 1");
    // The buyer with the most order lines across all orders.
    s.big_buyer = text_of("SELECT a.party FROM po_master a JOIN po_det b ON b.tran_no = a.tran_no "
                          "GROUP BY a.party_id, a.party ORDER BY COUNT(*) DESC LIMIT 1");
    // The same busiest-party query runs on the grey_po and trim_po master/detail pairs, writing
    // through the pointer into the matching supplier field.
    for (auto [stem, into] : {std::pair<QString, QString*>{"grey_po", &s.fabric_supplier}, {"trim_po", &s.trim_supplier}})
        *into = text_of("SELECT a.party FROM " + stem + "_master a JOIN " + stem + "_det b ON b.tran_no = a.tran_no "
                        "GROUP BY a.party_id, a.party ORDER BY COUNT(*) DESC, a.party LIMIT 1");
    // Each document from the middle of the year (the opening stock: the first).
    const struct {
        // A pointer to a BenchSubjects member lets one loop fill ten different number fields.
        int BenchSubjects::*number;
        const char* header;
        const char* lines;
    } documents[] = {{&BenchSubjects::buyer_order, "po_master", "po_det"},
                     {&BenchSubjects::fabric_order, "grey_po_master", "grey_po_det"},
                     {&BenchSubjects::trim_order, "trim_po_master", "trim_po_det"},
                     {&BenchSubjects::dye_order, "dye_po_master", "dye_po_det"},
                     {&BenchSubjects::fabric_receipt, "grey_rec_master", "grey_rec_det"},
                     {&BenchSubjects::cutting_issue, "cut_iss_master", "cut_iss_det"},
                     {&BenchSubjects::embroidery_issue, "emb_iss_master", "emb_iss_det"},
                     {&BenchSubjects::packing_list, "pack_master", "pack_det"},
                     {&BenchSubjects::invoice, "inv_master", "inv_det"},
                     {&BenchSubjects::opening_stock, "", "grey_open_det"}};
    for (const auto& d : documents) {
        // An empty header name marks the opening stock, which always takes document 1 as its
        // starting point.
        const int around = *d.header ? middle_number(d.header) : 1;
        s.*d.number = like ? alike_number(d.lines, like->shapes.value(d.lines), around) : around;
        // Shapes are stored under the line-table name, which is the key alike_number's caller
        // looks up when this set is passed back as `like`.
        s.shapes[d.lines] = document_shape(d.lines, s.*d.number);
    }
    // The trims order and the invoice with the most lines feed the print-to-PDF cases.
    s.big_order = number_of("SELECT tran_no FROM trim_po_det GROUP BY tran_no ORDER BY COUNT(*) DESC LIMIT 1");
    s.big_invoice = number_of("SELECT tran_no FROM inv_det GROUP BY tran_no ORDER BY COUNT(*) DESC LIMIT 1");
    return s;
}

std::vector<BenchCase> bench_cases(const BenchSubjects& s)
{
    const QString jc = s.job_card;
    std::vector<BenchCase> cases;

    // ---- masters
    {
        // The supplier list shows every supplier: it grows with the master,
        // held to the bound of a register, as the item masters below.
        BenchCase c = opens("Ledger + led_list", "every supplier, then one", "mnusupp", "");
        // A limit of 1000 ms, against ONE_DOCUMENT_MS for the other cases.
        c.limit_ms = 1000;
        c.show = [](Screen* s) {
            // Command3 opens a separate led_list screen, which is then looked up by name.
            click(button(s, "Command3"));
            Screen* list = find_screen("led_list");
            if (!list)
                throw BenchError("View All showed no supplier list");
            Grid* g = control_as<Grid>(list, "grid");
            // Double-clicks column 2 of the middle data row, then counts the rows of the list's
            // grid rather than the ledger's.
            double_click(g, g->data_rows() / 2, 2);
            return grid_rows(list, "grid");
        };
        cases.push_back(c);
    }
    cases.push_back(opens("sku_group (colours)", "the colour list", "mnucolor", "g"));
    // The item and style masters list every record as they open: held to
    // their floor, and to the bound of a register.
    for (const auto& [screen, content, command] :
         {std::tuple<QString, QString, QString>{"fabric", "every fabric", "mnufabricee22"},
          {"fabric (trims)", "every trim", "mnutrim"},
          {"skumaster", "every style", "mnusku"},
          {"skurate", "every style with its rates", "mnuprodu"}}) {
        BenchCase c = opens(screen, content, command, "g");
        c.limit_ms = 1000;
        cases.push_back(c);
    }
    {
        BenchCase c = opens("tna", "the steps of the big buyer", "mnutna", "");
        // The combo entry is chosen by the buyer's name followed by " ()".
        const QString buyer = s.big_buyer + " ()";
        c.show = [buyer](Screen* s) {
            choose(combo(s, "Combo1"), buyer);
            return grid_rows(s);
        };
        cases.push_back(c);
    }
    {
        BenchCase c = opens("bomm", jc + ": lines, order, size plan", "skubom", "");
        c.show = [jc](Screen* s) {
            choose(combo(s, "cmb_job"), jc);
            click(button(s, "Command4"));
            // The lines grid and the size-plan grid are counted together.
            return grid_rows(s, "g1") + grid_rows(s, "g2");
        };
        cases.push_back(c);
    }

    // ---- buyer orders
    cases.push_back(document("poform", "mnuponew", "po_det", s.buyer_order, "Combo1"));
    {
        BenchCase c = opens("buyer_po_regi", "every order line of the year", "mnuordreg", "");
        c.limit_ms = 1000;
        c.show = [](Screen* s) {
            click(button(s, "Command1"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }
    {
        BenchCase c = opens("po_dist", jc + ": despatch lines", "mnudespinsp", "");
        // Its menu command hands nothing over: the screen takes the job card
        // an earlier drill-down left. Opened as after the order dashboard's
        // Exit, whatever case ran before, it lists the job cards as typed.
        c.open = [] {
            // These globals are cleared before run_menu, so the screen starts without a job card
            // handed over by an earlier case.
            g_track_code.clear();
            g_drilldown = false;
            return run_menu("mnudespinsp");
        };
        c.show = [jc](Screen* s) {
            // The job card is chosen, then Command3 fills grid "g".
            choose(combo(s, "cmb_Style"), jc);
            click(button(s, "Command3"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }

    {
        BenchCase c = opens("job_card (sheet)", jc + ": order, size plan, issue lines", "", "");
        c.open = [jc] {
            // Opens the sheet directly for the job card, with no menu command; a null screen ends
            // the case with a BenchError.
            Screen* s = open_job_card_sheet(jc);
            if (!s)
                throw BenchError("The job card sheet did not open");
            return s;
        };
        c.show = [](Screen* s) { return grid_rows(s, "tgrid"); };
        cases.push_back(c);
    }

    // ---- pending orders of the busiest supplier over the whole year
    for (const auto& [command, stem, receipt, supplier] :
         {std::tuple<QString, QString, QString, QString>{"Feb_pending", "grey_po", "grey_rec", s.fabric_supplier},
          std::tuple<QString, QString, QString, QString>{"mnu_acc_pend", "trim_po", "trim_rec", s.trim_supplier}}) {
        const QString party = "'" + QString(supplier).replace("'", "''") + "'";
        BenchCase c = opens("pend_regi (" + stem + ")", supplier + ": the year's orders and receipts", command, "");
        c.limit_ms = 1000;
        // The orders grid and grid "G2" are counted together.
        c.show = [supplier](Screen* s) {
            choose(combo(s, "cmb_party"), supplier);
            click(button(s, "Command1"));
            return grid_rows(s) + grid_rows(s, "G2");
        };
        cases.push_back(c);
    }
    {
        const QString dye = s.dye_job_card;
        BenchCase c = opens("pend_regi (dye, one job card)", dye + ": from the dashboard's Dye column", "", "");
        c.open = [dye] {
            // Opens the report as the dashboard's Dye column does, for the dye job card only.
            Screen* s = open_pending_report_for_job_card("Dye", dye);
            if (!s)
                throw BenchError("The pending report did not open");
            return s;
        };
        c.show = [](Screen* s) { return grid_rows(s) + grid_rows(s, "G2"); };
        cases.push_back(c);
    }

    // ---- orders, receipts, issues
    cases.push_back(document("grey_poform (fabric PO)", "mnugrey", "grey_po_det", s.fabric_order));
    cases.push_back(document("grey_poform (trims PO)", "mnuacc", "trim_po_det", s.trim_order));
    cases.push_back(document("grey_poform (dye order)", "mnudyeissus", "dye_po_det", s.dye_order));
    cases.push_back(document("goods_rcv (fabric)", "mnugreyr", "grey_rec_det", s.fabric_receipt, "Combo1"));
    // "rate" is the control the opening-stock screen moves on to after the number.
    cases.push_back(document("Opening_stock (fabric)", "mnufabopen", "grey_open_det", s.opening_stock, "rate"));
    cases.push_back(document("cut_iss", "mnucutiss", "cut_iss_det", s.cutting_issue, "Command4"));
    {
        BenchCase c = opens("cut_iss (job card list)", "every job card, as the list is visited", "", "");
        c.limit_ms = 1000;
        // The screen comes from setup, and show only moves focus into cmb_style.
        c.setup = [] { return run_menu("mnucutiss"); };
        c.show = [](Screen* s) {
            focus_on(combo(s, "cmb_style"));
            return combo_entries(s, "cmb_style");
        };
        cases.push_back(c);
    }
    cases.push_back(document("emb_cut_iss", "mnuembspecial", "emb_iss_det", s.embroidery_issue, "Command4"));

    // ---- production stages
    for (const ProductionStage& st : production_stages()) {
        // Stages without an entry command name, or marked entry_hidden, get no case.
        if (!st.entry.name || st.entry_hidden)
            continue;
        // Each stage on a job card that went through it; job work of its kind.
        const QString table = st.table;
        // Stages with job types use the job-work card, stages on the main chain use the main job
        // card, and the others use the embroidery card.
        const QString card = st.job_types ? s.job_work_card : on_chain(st) ? jc : s.embroidery_job_card;
        const QString type = st.job_types ? s.job_type : QString();
        BenchCase c = opens(QString("prod_process (%1)").arg(table),
                            card + (type.isEmpty() ? "" : " " + type) + ": issues, receipts, balance", st.entry.name, "");
        c.show = [card, type](Screen* s) {
            choose(combo(s, "cmb_Style"), card);
            if (!type.isEmpty())
                choose(combo(s, "cmb_job_type"), type);
            click(button(s, "Command3"));
            // The issue grid "g" and grid "g2" are counted together.
            return grid_rows(s, "g") + grid_rows(s, "g2");
        };
        cases.push_back(c);
    }

    // ---- despatch and billing
    cases.push_back(document("packing2", "mnupack2", "pack_det", s.packing_list, "inv_no"));
    {
        BenchCase c;
        c.screen = "pack_Excel";
        c.content = QString("packing list %1 as a slip").arg(s.packing_list);
        c.limit_ms = ONE_DOCUMENT_MS;
        const int n = s.packing_list;
        c.shape = shape_of("pack_det", n);
        // Setup loads the packing list on packing2, and show presses Command7 on it.
        c.setup = [n] {
            Screen* s = run_menu("mnupack2");
            load_number_then(s, QString::number(n), "inv_no");
            return s;
        };
        c.show = [](Screen* s) {
            click(button(s, "Command7"));
            // The slip opens as a separate screen named pack_Excel, and its grid is the one
            // counted.
            Screen* slip = find_screen("pack_Excel");
            if (!slip)
                throw BenchError("Convert to Excel showed no packing slip");
            return grid_rows(slip);
        };
        cases.push_back(c);
    }
    {
        // No menu command shows it; its opener does.
        auto open_single = []() -> Screen* {
            Screen* s = open_single_carton_packing_list();
            if (!s)
                throw BenchError("The single-carton packing list did not open");
            return s;
        };
        BenchCase c = opens("packing1", "a new single-carton list", "", "");
        c.open = open_single;
        c.show = [](Screen* s) {
            // Reports 1 once the new list's number field tno holds text, and 0 otherwise or after
            // the field is deleted.
            QPointer<QLineEdit> number = control_as<QLineEdit>(s, "tno");
            return Shown{[number] { return number && !number->text().isEmpty() ? 1 : 0; }};
        };
        cases.push_back(c);

        // The job card list is read when the user comes to it.
        BenchCase list = opens("packing1 (job card list)", "every job card, as the list is visited", "", "");
        list.limit_ms = 1000;
        // The same opener serves as this case's setup, so show only moves focus into cmb_job.
        list.setup = open_single;
        list.show = [](Screen* s) {
            focus_on(combo(s, "cmb_job"));
            return combo_entries(s, "cmb_job");
        };
        cases.push_back(list);
    }
    cases.push_back(document("invoice", "mnuinv", "inv_det", s.invoice));
    // Loads the invoice number on the GRN screen and keeps the invoice's shape.
    cases.push_back(document("grn_form", "grnentry", "inv_det", s.invoice));

    // ---- stock registers and summary over the whole year
    for (const auto& [command, item, screen] :
         {std::tuple<QString, QString, QString>{"mnustockregi", s.fabric, "stock_register_fabric"},
          std::tuple<QString, QString, QString>{"mnustcoktrims", s.trim, "stock_register_trim"}}) {
        BenchCase c = opens(screen, item + ": the year's movements", command, "");
        c.limit_ms = 1000;
        c.show = [item](Screen* s) {
            // The item is retyped into Combo1 after it takes focus, and then Command1 runs the
            // register.
            auto* box = combo(s, "Combo1");
            focus_on(box);
            retype(box, item);
            click(button(s, "Command1"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }
    {
        BenchCase c = opens("Store_summary", "every fabric over the year", "mnustockSumm", "");
        c.limit_ms = 1000;
        c.show = [](Screen* s) {
            click(button(s, "Command1"));
            // The listed items carry their serial number; the totals rows under them none.
            QPointer<Grid> g = control_as<Grid>(s, "g");
            return Shown{[g] {
                int rows = 0;
                for (int r = 1; g && r < g->rowCount(); ++r)
                    rows += !g->text(r, 0).isEmpty();
                return rows;
            }};
        };
        cases.push_back(c);
    }

    // ---- production register and job card summary
    {
        BenchCase c = opens("prod_register (stich)", "every stitching row of the year", "mnustichregi", "");
        c.limit_ms = 1000;
        c.show = [](Screen* s) {
            // "All" takes every mode before Command3 runs the register.
            choose(combo(s, "cmb_mode"), "All");
            click(button(s, "Command3"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }
    {
        BenchCase c = opens("Job_card_summary", jc + ": order to acceptance", "Jobcardsummary", "");
        c.show = [jc](Screen* s) {
            choose(combo(s, "cmb_Style"), jc);
            click(button(s, "Command3"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }

    // ---- document registers over the whole year
    for (const auto& [command, stem] : {std::pair<QString, QString>{"fab_regi", "grey_po"},
                                        std::pair<QString, QString>{"mnupackr", "pack"},
                                        std::pair<QString, QString>{"dd", "inv"}}) {
        BenchCase c = opens("inven_regi (" + stem + ")", "every document of the year", command, "");
        c.limit_ms = 1000;
        c.show = [](Screen* s) {
            // The three registers run alike: Command1 fills grid "g", whose rows are counted.
            click(button(s, "Command1"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }
    {
        BenchCase c = opens("setup", "the setup parameters", "mnusetup", "");
        c.show = [](Screen* s) {
            QPointer<QLineEdit> prefix = control_as<QLineEdit>(s, "prefix");
            // Reports 1 once the prefix field shows text, and 0 otherwise.
            return Shown{[prefix] { return prefix && !prefix->text().isEmpty() ? 1 : 0; }};
        };
        cases.push_back(c);
    }

    // ---- quality documents (opened from the order dashboard's document columns)
    {
        BenchCase c = opens("doc_master", jc + ": every document", "", "g");
        c.open = [jc] {
            // The job card and "FIT" are passed to open_document_master; a null screen raises a
            // BenchError.
            Screen* s = open_document_master(jc, "FIT");
            if (!s)
                throw BenchError("The quality document screen did not open");
            return s;
        };
        c.show = [](Screen* s) {
            // "<All>" is chosen in stk_type before Command1 lists the documents.
            choose(combo(s, "stk_type"), "<All>");
            click(button(s, "Command1"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }
    {
        BenchCase c = opens("doc_issue", "every document of the year", "", "g");
        c.limit_ms = 1000;
        c.open = [] {
            // Shown by screen name through show_screen instead of a menu command.
            Screen* s = show_screen("doc_issue");
            if (!s)
                throw BenchError("The document issue screen did not open");
            return s;
        };
        c.show = [](Screen* s) {
            click(button(s, "Command1"));
            return grid_rows(s);
        };
        cases.push_back(c);
    }

    // ---- export and prints
    {
        BenchCase c;
        c.screen = "Excel export";
        c.content = "2,000 rows x 20 columns";
        c.limit_ms = 500;
        c.floor = Floor::None;  // no rows are read
        // The shared_ptr keeps the grid alive in every copy of the setup and show lambdas.
        auto grid = std::make_shared<Grid>();  // freed with the cases
        c.setup = [grid]() -> Screen* {
            // The grid is filled only on the first setup; later runs reuse the same rows.
            if (grid->data_rows() == 0) {
                QList<GridColumn> columns;
                const QStringList names = {"tran_no", "sku", "color", "xs", "s", "m", "l", "xl", "xxl", "xxxl",
                                           "fs", "rate", "tot_pc", "amt", "track_code", "po_date", "party_no",
                                           "xxs", "xxxs", "id"};
                for (const QString& n : names)
                    columns.append(GridColumn{n, 1000, n});
                // LIMIT 1999 plus the caption row gives the 2,000 grid rows named in content, when
                // po_det has that many rows.
                fill_grid(grid.get(), columns, db_select("SELECT " + names.join(", ") + " FROM po_det ORDER BY id LIMIT 1999"));
            }
            // No screen is opened, so show ignores the Screen it receives.
            return nullptr;
        };
        c.show = [grid](Screen*) {
            export_grid_to_excel(grid.get());
            // Counts the exported grid's own data rows.
            return Shown{[grid] { return data_rows(grid.get()); }};
        };
        cases.push_back(c);
    }
    {
        BenchCase c;
        c.screen = "Order print to PDF";
        c.content = QString("trims order %1").arg(s.big_order);
        c.limit_ms = 500;
        // Floor::OwnStatements, against Floor::None for the Excel export case.
        c.floor = Floor::OwnStatements;
        const int n = s.big_order;
        c.shape = shape_of("trim_po_det", n);
        c.setup = [n] {
            Screen* s = run_menu("mnuacc");
            load_number(s, QString::number(n));
            return s;
        };
        c.show = [](Screen* s) {
            click(button(s, "Command4"));
            // After Command4, the callback counts the rows in the bill table.
            return counted("SELECT COUNT(*) FROM bill");
        };
        cases.push_back(c);
    }
    {
        BenchCase c;
        c.screen = "Invoice print to PDF";
        c.content = QString("invoice %1").arg(s.big_invoice);
        c.limit_ms = 500;
        c.floor = Floor::OwnStatements;
        const int n = s.big_invoice;
        c.shape = shape_of("inv_det", n);
        c.setup = [n] {
            Screen* s = run_menu("mnuinv");
            load_number(s, QString::number(n));
            return s;
        };
        c.show = [](Screen* s) {
            click(button(s, "Command4"));
            return counted("SELECT COUNT(*) FROM bill");
        };
        cases.push_back(c);
    }
    // The preview cases are appended between the print cases and the monitoring cases.
    add_preview_cases(cases, s);
    // ---- monitoring
    {
        const QString buyer = s.big_buyer;
        BenchCase c = opens("order_dashboard", buyer + ": every order line with its status", "mnuordermon", "");
        c.limit_ms = 1000;
        c.show = [buyer](Screen* s) {
            QComboBox* b = combo(s, "cmb_buyer");
            focus_on(b);
            // The buyer is typed into the combo's line edit, and focus then passes to cmb_order
            // and cmb_job in turn before Command1.
            retype(b->lineEdit(), buyer);
            focus_on(combo(s, "cmb_order"));
            focus_on(combo(s, "cmb_job"));
            click(button(s, "Command1"));
            return grid_rows(s);
        };
        cases.push_back(c);

        BenchCase t = opens("tna_view", buyer + ": the steps due in the next 4 days", "mnutna_anal", "");
        t.show = [buyer](Screen* s) {
            choose(combo(s, "cmb_buyer"), buyer);
            // The day count is set as edit text rather than chosen from the list.
            combo(s, "cmb_days")->setEditText("4");
            click(button(s, "Command1"));
            return grid_rows(s);
        };
        cases.push_back(t);
    }
    // Returned in the order the cases were pushed.
    return cases;
}
