// Every screen, opened as a user opens it, declares each of its editable
// boxes and lists to the kit, and every declared box is held to one rule:
// text that is no number ("12abc", "1e5", "1,5", "1.000,5"), a negative where
// the box takes none, a percentage outside 0-100, more decimals than its
// column keeps ("0.00001" among them), a number beyond its column's range, a
// text longer than its column and a date no calendar has are refused when
// the button that reads the box is pressed, with a message naming the box by
// its caption; the focus goes to the box with its text selected and no row
// of any table changes. Digit grouping (Western and Indian) and blanks around
// a number read as the number they write.
//
// Every screen that saves is then filled as a user fills it (the table of
// cases below: what to choose, what to type, which buttons to press; a
// screen whose stored boxes are only texts of one table, stored by one
// button, needs no row: its case is that button pressed): each declared
// number box it shows is typed, the save goes through without a word, and
// every value is read back from the row it was stored in and compared with
// the value the table writes out.

#include "core/app/globals.h"
#include "core/app/menu_table.h"
#include "core/data/paths.h"
#include "core/app/screen_host.h"
#include "core/data/identifier.h"
#include "core/kit/fields.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "monitoring/dashboard_fixture.h"
#include "orders/job_card.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/screen_table.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>
#include <map>
#include <set>

using namespace dashboard_test;
using namespace sweep_test;

namespace {

const QString JOB = "JC-2231/A";

std::vector<Opening> openings()
{
    std::vector<Opening> out = screen_openings();
    // Screens a drill-down or another screen opens.
    out.push_back({"job_card", {}, [] { return open_job_card_sheet(JOB); }});
    out.push_back({"CUST_LIST", {}, [] { return show_screen("CUST_LIST"); }});
    out.push_back({"led_list", {}, [] { return show_screen("led_list"); }});
    return out;
}

// ---------------------------------------------------------------- what the boxes take

// Boxes in which a negative number has a meaning ("screen: box"): "-5" is
// taken there and refused in every other number box.
const QSet<QString> TAKES_NEGATIVE = {
    "mnufabopen: qty",    "mnufabopen: txt_amt",     // an opening correction
    "mnutrimopen: qty",   "mnutrimopen: txt_amt",
    "mnutna: days",                                   // a step before the order date
    "skubom: rp",         "skubom: op",  "skubom: mp", // a rebate, a loss taken on the margin
    "mnucutiss: qty",     "mnucutiss: txt_amt",       // material coming back
    "mnuembspecial: qty", "mnuembspecial: txt_amt",
    "goods_iss: qty",     "goods_iss: txt_amt",
};

// Percentage boxes ("screen: box"): "150" is refused there (a negative one
// then lies between -100 and 100) and taken wherever the column holds it.
const QSet<QString> PERCENTAGES = {
    "mnusku: GSTP",
    "skubom: rp",          "skubom: op",          "skubom: mp",          "skubom: t_perc",
    "mnugrey: ext_perc",   "mnugrey: lshort",     "mnuacc: ext_perc",    "mnuacc: lshort",
    "mnudyeissus: ext_perc", "mnudyeissus: lshort", "mnuprinting: ext_perc", "mnuprinting: lshort",
    "fissmisc: ext_perc",  "fissmisc: lshort",    "mnuacciss: ext_perc", "mnuacciss: lshort",
    "mnugreyr: lno",       "mnugreyr: sperc",     "mnuuaccrec: lno",     "mnuuaccrec: sperc",
    "mnudyerec: lno",      "mnudyerec: sperc",    "mnuprinrec: lno",     "mnuprinrec: sperc",
    "mnuaccinw: lno",      "mnuaccinw: sperc",
};

// Number boxes no button reads ("screen: box"), with the reason.
const std::map<QString, QString> READ_BY_NO_BUTTON = {
    {"grnentry: tno", "the invoice's number: opened when the box is left, before any button acts; stored nowhere"},
    {"skubom: rp", "the cost roll-up is stored as the user types it"},
    {"skubom: op", "the cost roll-up is stored as the user types it"},
    {"skubom: mp", "the cost roll-up is stored as the user types it"},
};

// What the schema says a column holds, read from the server's own catalogue.
struct ColumnType {
    bool known = false;
    bool number = false;
    bool floating = false;
    int whole_digits = 0;  // digits before the point (DECIMAL(18,4): 14, INT: 10)
    int scale = 0;         // digits after it
    int chars = 0;         // characters of a text column
};

ColumnType column_type(const QString& table_column)
{
    const auto r = db_first("SELECT DATA_TYPE, NUMERIC_PRECISION, NUMERIC_SCALE, CHARACTER_MAXIMUM_LENGTH "
                            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                            "AND LOWER(TABLE_NAME) = LOWER(?) AND LOWER(COLUMN_NAME) = LOWER(?)",
                            {table_column.section('.', 0, 0), table_column.section('.', 1)});
    ColumnType c;
    if (!r)
        return c;
    c.known = true;
    const QString type = r->text(0).toLower();
    c.floating = type == "double" || type == "float";
    c.number = c.floating || type.contains("int") || type == "decimal";
    if (c.number && !c.floating) {
        c.scale = int(r->integer(2));
        c.whole_digits = int(r->integer(1)) - c.scale;
    }
    if (!c.number && !r->text(3).isEmpty() && r->integer(3) < 65535)
        c.chars = int(r->integer(3));
    return c;
}

// The texts a box's column cannot hold: one decimal more than it keeps,
// "0.00001" where it keeps fewer than five, one digit more than its range.
QStringList beyond_column(const QString& name, const QString& column)
{
    const ColumnType c = column_type(column);
    QStringList out;
    if (!c.number || c.floating)
        return out;
    out << "1." + QString(c.scale + 1, '1');
    if (c.scale < 5)
        out << "0.00001";
    if (!PERCENTAGES.contains(name))  // a percentage stops at 100
        out << QString(c.whole_digits + 1, '9');
    return out;
}

// Equal before and after a press when no row changed.
QString database_state()
{
    QStringList tables;
    for (const Row& r : db_select("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"))
        tables << "`" + r.text(0) + "`";
    QStringList sums;
    for (const Row& r : db_select("CHECKSUM TABLE " + tables.join(", ")))
        sums << r.text(0) + "=" + r.text(1);
    return sums.join(";");
}

// Shows the panels around a control that the screen shows only later (after
// Show, or for another mode): the sweep reaches every declared box.
void reveal(QWidget* w, QWidget* screen)
{
    QList<QWidget*> hidden;
    for (QWidget* p = w; p && p != screen; p = p->parentWidget())
        if (p->isHidden())
            hidden.prepend(p);
    for (QWidget* p : hidden)
        p->show();
}

void set_text_of(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* list = qobject_cast<QComboBox*>(box); list && list->isEditable())
        list->setEditText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->setPlainText(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(box))
        edit->setPlainText(text);
}

// The text a box shows, read through its field (a box never declared, told
// by its own test, shows its line's or list's text).
QString shown_text(const QWidget* box)
{
    if (const Field* f = declared_field(box))
        return f->text();
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    return {};
}

QString selected_in(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->selectedText();
    if (auto* list = qobject_cast<const QComboBox*>(box); list && list->lineEdit())
        return list->lineEdit()->selectedText();
    return shown_text(box);  // a multi-line box: the focus is what the user sees
}

// A name for the faults list: object name and caption.
QString named_box(const QWidget* box)
{
    const Field* f = declared_field(box);
    return box->objectName() + " \"" + (f ? f->caption() : QString()) + "\"";
}

struct Good {
    QString text;
    long long value;
};
const Good GOOD[] = {{"1,000", 1000}, {"1,00,000", 100000}, {" 12 ", 12}};

// ---------------------------------------------------------------- the saving screens

// A small PDF file, for a document a case files.
void write_pdf_file(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n%%EOF\n");
}

// A value a save stores: column "table.column" of the one row `where` picks
// (the case's own row when empty), and the value the row must hold, written
// out as the column holds it.
struct Stored {
    QString column;
    QString expected;
    QString where = {};
    QString box = {};  // the box or list whose value it is, where it declares no column
};

// A screen that saves, filled as a user fills it. Every declared number box
// the pressed buttons read is typed among the moves; text boxes a button
// stores that are still empty when it is pressed get a text of their own
// ("SWEEP " and the box's name, as much as the column holds) and are read back too.
struct SaveCase {
    std::string screen;
    std::vector<Move> moves;
    QString where;                // the row the document was stored in
    std::vector<Stored> stored;   // every number typed, as stored
    QStringList said = {};        // what the screen says on the way ("title / text"), nothing else
};

// The eight size boxes s1_0 .. s1_7 typed, XS first.
std::vector<Move> sizes(const QStringList& typed)
{
    std::vector<Move> out;
    for (int i = 0; i < typed.size(); ++i)
        out.push_back(type(QString("s1_%1").arg(i), typed[i]));
    return out;
}

// The size columns xs .. fs of `table` holding `values`, XS first.
std::vector<Stored> stored_sizes(const QString& table, const QStringList& values, const QString& where = {})
{
    static const QStringList columns = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"};
    std::vector<Stored> out;
    for (int i = 0; i < values.size(); ++i)
        out.push_back({table + "." + columns[i], values[i], where});
    return out;
}

std::vector<Stored> operator+(std::vector<Stored> a, const std::vector<Stored>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const QString SUPPLIER = "Sri Balaji Knitting Mills";
const QString FABRIC = "Cotton Single Jersey 180 GSM";
const QString TRIM = "Main Label Woven";
const QString CUTTER = "Kongu Cutting Unit";
const QString EMBROIDERER = "Sakthi Embroidery Works";
const QString PO = "PO/2026-27/004512";
const QString BUYER = "Marks and Spencer Reliance India Pvt Ltd";
const QString LOCATION = BUYER + " ( Bhiwandi DC ) ";  // the buyer's despatch location, as the lists show it

// A fabric or trim order of the generic order screen: ordered Qty 1,000 with
// 12.5 % extra, L-short where the mode shows it, rate 1,00,000 (the amount
// worked out), delivered on 30/06/2026. `number` is the order it is stored under.
SaveCase order_case(const std::string& menu, const QString& stem, const QString& item, int number,
                    const QString& order_type, bool lshort)
{
    std::vector<Move> moves = {choose("Combo1", SUPPLIER)};
    if (!order_type.isEmpty())
        moves.push_back(choose("cmb_order_type", order_type));
    moves = moves + std::vector<Move>{choose("cmb_style", JOB), choose("cmb_item", item), type("ext_perc", "12.5"),
                                      type("tot_qty", "1,000")};
    std::vector<Stored> stored = {{stem + "_det.ext_perc", "12.5"}, {stem + "_det.tot_qty", "1000"},
                                  {stem + "_det.rate", "100000"}, {stem + "_det.amt", "100000000"}};
    if (lshort) {
        moves.push_back(type("lshort", " 2.5 "));
        stored.push_back({stem + "_det.lshort", "2.5"});
    }
    moves = moves + std::vector<Move>{type("rate", "1,00,000"), type("mdate", "30/06/2026"), press("okk")};
    stored = stored + std::vector<Stored>{{stem + "_master.party", SUPPLIER, {}, "Combo1"},
                                          {stem + "_det.track_code", JOB, {}, "cmb_style"},
                                          {stem + "_det.item", item, {}, "cmb_item"},
                                          {stem + "_det.date", "30/06/2026", {}, "mdate"}};
    if (!order_type.isEmpty())
        stored.push_back({stem + "_master.user_time", order_type, {}, "cmb_order_type"});
    return {menu, moves, QString("tran_no = %1").arg(number), stored};
}

// A receipt against the supplier's order: 1,000 received, L-short 2.5 and
// shrinkage 1.25 where the mode shows them, a net quantity typed over the one
// worked out, rate " 12 "; then the stored line's rate corrected to 13.75
// (its amount follows).
SaveCase receipt_case(const std::string& menu, const QString& stem, const QString& item, bool received_frame,
                      const QString& process = {})
{
    std::vector<Move> moves = {choose("Combo1", SUPPLIER)};
    if (!process.isEmpty())
        moves.push_back(choose("cmb_order", process));
    moves = moves + std::vector<Move>{choose("cmb_style", JOB), choose("cmb_item", item)};
    std::vector<Stored> stored;
    if (received_frame) {
        moves = moves + std::vector<Move>{type("mqty", "1,000"), type("lno", "2.5"), type("sperc", "1.25")};
        stored = {{stem + "_det.net_qty", "1000"}, {stem + "_det.lshort", "2.5"}, {stem + "_det.shrinkage", "1.25"}};
    }
    moves = moves + std::vector<Move>{type("qty", "987.5"), type("rate", " 12 "), press("okk"), open_row("g", 1),
                                      type("new_Rate", "13.75"), press("Command3")};
    stored = stored + std::vector<Stored>{{stem + "_det.qty", "987.5"}, {stem + "_det.rate", "13.75"},
                                          // 987.5 x 13.75 = 13578.125, rounded once to the paisa
                                          {stem + "_det.amt", "13578.13"},
                                          {stem + "_master.party", SUPPLIER, {}, "Combo1"},
                                          {stem + "_det.track_code", JOB, {}, "cmb_style"},
                                          {stem + "_det.item", item, {}, "cmb_item"}};
    if (!process.isEmpty())
        stored.push_back({stem + "_master.user_time", process, {}, "cmb_order"});
    return {menu, moves, "tran_no = 1", stored, {"Confirm Updation / Updated"}};
}

// A production stage: the job card shown, an entry of the stage's first mode
// with its challan and sizes (its rate and amount boxes are never shown).
SaveCase stage_case(const std::string& menu, const QString& table, const QString& worker,
                    const std::vector<Move>& before = {}, const std::vector<Stored>& also = {})
{
    // What the stage needs besides the job card and worker (a job work type)
    // is chosen before Show, as the user does.
    std::vector<Move> moves = std::vector<Move>{choose("cmb_Style", JOB), choose("Combo1", worker)} + before +
                              std::vector<Move>{press("Command3"), type("txt_challan", "CH-101"),
                                                type("tdate", "20/04/2026")} +
                              sizes({"10", " 12 ", "1,000", "14", "15", "16", "0", "0"}) +
                              std::vector<Move>{press("okk")};
    return {menu, moves, "challan_no = 'CH-101'",
            stored_sizes(table, {"10", "12", "1000", "14", "15", "16", "0", "0"}) +
                std::vector<Stored>{{table + ".track_code", JOB, {}, "cmb_Style"},
                                    {table + ".party", worker, {}, "Combo1"},
                                    {table + ".challan_no", "CH-101", {}, "txt_challan"},
                                    {table + ".date", "20/04/2026", {}, "tdate"}} +
                also};
}

const std::vector<SaveCase>& save_cases()
{
    static const std::vector<SaveCase> cases = {
        // Masters whose save needs a choice or a figure. (The buyer and the
        // name masters store only texts of one table by one button: their
        // case is derived from their boxes, with no row here.)
        {"mnusupp", {choose("cmb_type", "Knitting and Dyeing Units"), press("Command1")}, "name LIKE 'SWEEP %'",
         {{"sup_group.name", "Knitting and Dyeing Units", "id = (SELECT type FROM supplier WHERE name LIKE 'SWEEP %')",
           "cmb_type"}}},
        {"mnufabricee22", {choose("cmb_unit", "KGS"), choose("cmb_grp", "Knits"), press("Command3")}, "name LIKE 'SWEEP %'",
         {{"fabric.unit", "KGS", {}, "cmb_unit"}, {"fabric.categ", "Knits", {}, "cmb_grp"}}},
        {"mnutrim", {choose("cmb_unit", "PCS"), choose("cmb_grp", "Labels"), press("Command3")}, "name LIKE 'SWEEP %'",
         {{"trim.unit", "PCS", {}, "cmb_unit"}, {"trim.categ", "Labels", {}, "cmb_grp"}}},
        {"mnusetup", {press("Command8")}, "id > 0", {}, {"Software Setup Parameters / Done"}},
        {"mnusku",
         {type("my_name", "PL-2040-POLO"), choose("cmb_categ", "Tops"), choose("cmb_buyer", BUYER),
          choose("cmb_brand", "North Trail"), choose("cmb_color", "Navy"), type("GSTP", "12"), press("Command1")},
         "name = 'PL-2040-POLO'",
         {{"sku.gst_p", "12"},
          {"sku.name", "PL-2040-POLO", {}, "my_name"},
          {"sku.categ", "Tops", {}, "cmb_categ"},
          {"sku.buyer", BUYER, {}, "cmb_buyer"},
          {"sku.brand", "North Trail", {}, "cmb_brand"},
          {"sku.color", "Navy", {}, "cmb_color"}}},
        {"mnuprodu",
         {open_row("g", 1), type("cut_rate", "1,250.5"), type("st_Rate", " 12 "), type("pr_rate", "1,00,000"),
          type("pk_rate", "0.75"), press("Command1")},
         "track_code = 'JC-2231/A'",
         {{"sku.cut_rate", "1250.5"}, {"sku.st_rate", "12"}, {"sku.pr_rate", "100000"}, {"sku.pk_rate", "0.75"}},
         {"Update Confirmation / Updated"}},
        {"mnutna",
         {type("my_name", "Fabric Booking"), choose("Combo1", BUYER + " ()"),
          type("days", "-5"), type("duration", "1,000"), type("seq", " 12 "), press("Command3")},
         "name = 'Fabric Booking'",
         {{"tna.days", "-5"}, {"tna.duration", "1000"}, {"tna.seq", "12"},
          {"tna.name", "Fabric Booking", {}, "my_name"},
          {"tna.buyer_name", BUYER + " ()", {}, "Combo1"}}},
        // The bill of material: a fabric line, a trim line, the size ratio,
        // the article codes and weights, and the cost roll-up typed.
        {"skubom",
         std::vector<Move>{choose("cmb_job", JOB), press("Command4"), choose("cmb_grey", FABRIC), type("qty1", "0.35"),
          type("frate", "1,000"), type("famt", "350"), press("Command1"), choose("cmb_acc", TRIM),
          type("qty2", "2"), type("trate", "1,00,000"), type("tamt", "2,00,000"), press("Command3"),
          type("rp", "2.5"), type("op", "-1.5"), type("mp", "10"), press("Check1"), choose("cmb_spec", "Size Ratio")} +
             sizes({"1", "3", "4", "1,500", " 12 ", "6", "7", "9"}) +
             std::vector<Move>{press("Command5"), type("avg_wt", "0.21"), type("carton_wt_empty", "1,100"),
                               type("carton_wt_packed", " 12.5 "), press("Command6")},
         "track_code = 'JC-2231/A'",
         std::vector<Stored>{{"bomm.grey_qty", "0.35", "frate = 1000"},
          {"bomm.frate", "1000", "grey_qty = 0.35"},
          {"bomm.famt", "350", "grey_qty = 0.35"},
          {"bomm.trim_qty", "2", "trate = 100000"},
          {"bomm.trate", "100000", "trim_qty = 2"},
          {"bomm.tamt", "200000", "trim_qty = 2"},
          {"bomm.rej_perc", "2.5", "grey_qty = 0.35"},
          {"bomm.overhead_perc", "-1.5", "grey_qty = 0.35"},
          {"bomm.margin", "10", "grey_qty = 0.35"},
          {"bomm_sku.avg_wt", "0.21"},
          {"bomm_sku.carton_wt_empty", "1100"},
          {"bomm_sku.carton_wt_packed", "12.5"}} +
             stored_sizes("bomm_det", {"1", "3", "4", "1500", "12", "6", "7", "9"},
                          "track_code = 'JC-2231/A' AND bomm_seq = 0") +
             std::vector<Stored>{{"bomm_sku.track_code", JOB, {}, "cmb_job"},
                                 {"bomm.grey", FABRIC, "grey_qty = 0.35", "cmb_grey"},
                                 {"bomm.trim", TRIM, "trim_qty = 2", "cmb_acc"}}},
        // Opening stock: a correction may be negative.
        {"mnufabopen",
         {choose("Combo1", SUPPLIER), choose("cmb_item", FABRIC), type("qty", "-1,000.5"), type("rate", " 12 "),
          press("okk"), press("Command1")},
         "tran_no = 1",
         {{"grey_open_det.qty", "-1000.5"}, {"grey_open_det.rate", "12"},
          {"grey_open_master.party", SUPPLIER, {}, "Combo1"}, {"grey_open_det.item", FABRIC, {}, "cmb_item"}}},
        {"mnutrimopen",
         {choose("Combo1", SUPPLIER), choose("cmb_item", TRIM), type("qty", "1,00,000"), type("rate", "0.05"),
          press("okk"), press("Command1")},
         "tran_no = 1",
         {{"trim_open_det.qty", "100000"}, {"trim_open_det.rate", "0.05"},
          {"trim_open_master.party", SUPPLIER, {}, "Combo1"}, {"trim_open_det.item", TRIM, {}, "cmb_item"}}},
        // The buyer's order and its despatch instructions.
        {"mnuponew",
         std::vector<Move>{choose("Combo1", "Marks and Spencer Reliance India Pvt Ltd"), type("bno", "ZR-88121"),
                           type("bdate", "01/05/2026"), type("party_comp", "30/06/2026"),
                           type("party_exp", "15/07/2026"), choose("cmb_job", JOB), choose("cmb_color", "Navy")} +
             sizes({"1,000", " 12 ", "30", "40", "50", "60", "70", "80"}) +
             std::vector<Move>{type("txt_avg", "185.25"), press("okk"), press("Command1")},
         "tran_no = 2",
         stored_sizes("po_det", {"1000", "12", "30", "40", "50", "60", "70", "80"}) +
             std::vector<Stored>{{"po_det.rate", "185.25"},
                                 {"po_master.party", BUYER, {}, "Combo1"},
                                 {"po_master.party_no", "ZR-88121", {}, "bno"},
                                 {"po_master.party_date", "01/05/2026", {}, "bdate"},
                                 {"po_master.party_comp", "30/06/2026", {}, "party_comp"},
                                 {"po_master.party_exp", "15/07/2026", {}, "party_exp"},
                                 {"po_det.track_code", JOB, {}, "cmb_job"},
                                 {"po_det.color", "Navy", {}, "cmb_color"}}},
        {"mnudespinsp",
         std::vector<Move>{choose("cmb_Style", JOB), press("Command3"), choose("txt_pono", PO),
                           choose("Combo1", "Marks and Spencer Reliance India Pvt Ltd ( Bhiwandi DC ) "),
                           type("tdate", "10/05/2026")} +
             sizes({"60", " 12 ", "100", "90", "20", "0", "0", "0"}) + std::vector<Move>{press("okk")},
         "tran_no = 0 AND desp_date = '10/05/2026'",
         stored_sizes("po_distribution", {"60", "12", "100", "90", "20", "0", "0", "0"}) +
             std::vector<Stored>{{"po_distribution.track_code", JOB, {}, "cmb_Style"},
                                 {"po_distribution.po_no", PO, {}, "txt_pono"},
                                 {"po_distribution.party", BUYER, {}, "Combo1"},
                                 {"po_distribution.loc_name", "Bhiwandi DC", {}, "Combo1"},
                                 {"po_distribution.desp_date", "10/05/2026", {}, "tdate"}}},
        // Purchase orders and issue challans of the generic order screen.
        order_case("mnugrey", "grey_po", FABRIC, 2, "Job Card Wise", false),
        order_case("mnuacc", "trim_po", TRIM, 2, "Job Card Wise", false),
        order_case("mnudyeissus", "dye_po", FABRIC, 2, "Garment Dyeing", true),
        order_case("mnuprinting", "print_po", FABRIC, 2, "Pigment Printing", true),
        order_case("fissmisc", "grey_iss", FABRIC, 2, {}, true),
        order_case("mnuacciss", "trim_iss", TRIM, 1, {}, true),
        // Receipts against the orders.
        receipt_case("mnugreyr", "grey_rec", FABRIC, true),
        receipt_case("mnuuaccrec", "trim_rec", TRIM, false),
        receipt_case("mnudyerec", "dye_rec", FABRIC, true, "Garment Dyeing"),
        receipt_case("mnuprinrec", "print_rec", FABRIC, true, "Pigment Printing"),
        receipt_case("mnuaccinw", "trim_rec", TRIM, false),
        // Material issues to the job workers: the job card's running issue
        // (No 1, the worker's) takes the line.
        {"mnucutiss",
         {choose("Combo1", CUTTER), choose("cmb_style", JOB), choose("cmb_item_type", "Fabric"),
          choose("cmb_item", FABRIC), type("qty", "-2.5"), type("rate", "1,000"), press("okk"), press("Command1")},
         "id = (SELECT MAX(id) FROM cut_iss_det)",
         {{"cut_iss_det.qty", "-2.5"}, {"cut_iss_det.rate", "1000"},
          {"cut_iss_master.party", CUTTER, "tran_no = 1", "Combo1"}, {"cut_iss_det.track_code", JOB, {}, "cmb_style"},
          {"cut_iss_det.item", FABRIC, {}, "cmb_item"}}},
        {"mnuembspecial",
         {choose("Combo1", EMBROIDERER), choose("cmb_style", JOB), choose("cmb_item_type", "Trims"),
          choose("cmb_item", TRIM), type("qty", "1,00,000"), type("rate", " 0.5 "), type("mdate", "30/04/2026"),
          press("okk"), press("Command1")},
         "id = (SELECT MAX(id) FROM emb_iss_det)",
         {{"emb_iss_det.qty", "100000"}, {"emb_iss_det.rate", "0.5"},
          {"emb_iss_master.party", EMBROIDERER, "tran_no = 1", "Combo1"},
          {"emb_iss_det.track_code", JOB, {}, "cmb_style"}, {"emb_iss_det.item", TRIM, {}, "cmb_item"},
          {"emb_iss_det.date", "30/04/2026", {}, "mdate"}}},
        {"goods_iss",
         {choose("Combo1", "Tiruppur Fabric Store"), choose("cmb_style", JOB), choose("cmb_item", FABRIC),
          type("qty", "-7.25"),
          type("rate", "1,000"), press("okk"), press("Command1")},
         "tran_no = 2",
         {{"grey_iss_det.qty", "-7.25"}, {"grey_iss_det.rate", "1000"},
          {"grey_iss_master.party", "Tiruppur Fabric Store", {}, "Combo1"},
          {"grey_iss_det.track_code", JOB, {}, "cmb_style"}, {"grey_iss_det.item", FABRIC, {}, "cmb_item"}}},
        // The production stages.
        stage_case("mnucutting", "cutting", CUTTER),
        stage_case("mnustich", "stich", SUPPLIER),
        stage_case("mnu_qual", "checking", SUPPLIER),
        stage_case("mnupress", "press", SUPPLIER),
        stage_case("mnufinalpack", "packing", SUPPLIER),
        stage_case("mnujobiss", "job", SUPPLIER, {choose("cmb_job_type", "EMBROIDERY WORK")},
                   {{"job.type", "EMBROIDERY WORK", {}, "cmb_job_type"}}),
        stage_case("mnuebrec", "EMBROIDERY", EMBROIDERER),
        // Packing lists, the invoice and its goods received note.
        {"mnupack2",
         std::vector<Move>{choose("cmb_job", JOB), choose("Combo1", LOCATION),
                           choose("shp_cmb", LOCATION),
                           choose("cmb_border", PO), type("inv_no", "17"), type("inv_Date", "12/05/2026"),
                           type("no_cartons", "2"), press("Command6"), choose("cmb_color", "Navy"),
                           type("txt_cn1", "3"), type("txt_cn2", "4"),
                           type("txt_Carton_size", "60X40X40")} +
             sizes({"10", " 12 ", "30", "25", "20", "15", "0", "0"}) +
             std::vector<Move>{type("txt_avg", "0.25"), press("okk"), press("Command1")},
         "tran_no = 1",
         stored_sizes("pack_det", {"10", "12", "30", "25", "20", "15", "0", "0"}) +
             std::vector<Stored>{{"pack_det.st_no", "3"}, {"pack_det.fin_no", "4"}, {"pack_det.avg_wt", "0.25"},
                                 {"pack_det.track_code", JOB, {}, "cmb_job"},
                                 {"pack_master.party", LOCATION.trimmed(), {}, "Combo1"},
                                 {"pack_master.ship_name", LOCATION.trimmed(), {}, "shp_cmb"},
                                 {"pack_master.party_no", PO, {}, "cmb_border"},
                                 {"pack_master.inv_no", "17", {}, "inv_no"},
                                 {"pack_master.inv_date", "12/05/2026", {}, "inv_Date"},
                                 {"pack_master.no_cartons", "2", {}, "no_cartons"},
                                 {"pack_det.color", "Navy", {}, "cmb_color"},
                                 {"pack_det.carton_size", "60X40X40", {}, "txt_Carton_size"}}},
        {"packing1",
         {choose("cmb_job", JOB), choose("Combo1", LOCATION),
          choose("shp_cmb", LOCATION), choose("cmb_border", PO),
          type("inv_no", "18"), type("inv_Date", "12/05/2026"), type("no_cartons", "1"), press("Command6"),
          choose("cmb_color", "Navy"), type("txt_cn", "2"),
          choose("cmb_size", "M"), type("tqty", " 12 "), type("txt_avg", "0.25"), press("okk"), press("Command1")},
         "tran_no = 1",
         {{"pack_det.tot_pc", "12"}, {"pack_det.avg_wt", "0.25"},
          {"pack_det.track_code", JOB, {}, "cmb_job"},
          {"pack_master.party", LOCATION.trimmed(), {}, "Combo1"},
          {"pack_master.ship_name", LOCATION.trimmed(), {}, "shp_cmb"},
          {"pack_master.party_no", PO, {}, "cmb_border"},
          {"pack_master.inv_no", "18", {}, "inv_no"},
          {"pack_master.inv_date", "12/05/2026", {}, "inv_Date"},
          {"pack_master.no_cartons", "1", {}, "no_cartons"},
          {"pack_det.carton_no", "2", {}, "txt_cn"},
          {"pack_det.color", "Navy", {}, "cmb_color"},
          {"pack_det.size", "M", {}, "cmb_size"}}},
        {"mnuinv",
         std::vector<Move>{type("tno", "1"), type("tdate", "02/05/2026"), type("party_date", "01/04/2026"),
                           type("lr_date", "03/05/2026"), press("Command6"), choose("cmb_job", JOB),
                           choose("cmb_style", "TS-1000-CREW-NECK"), choose("cmb_color", "Navy")} +
             sizes({"1", " 12 ", "0", "0", "0", "0", "0", "0"}) +
             std::vector<Move>{type("txt_avg", "0.25"), press("okk"), press("Command1")},
         "id = (SELECT MAX(id) FROM inv_det)",
         stored_sizes("inv_det", {"1", "12", "0", "0", "0", "0", "0", "0"}) +
             std::vector<Stored>{{"inv_det.avg_wt", "0.25"},
                                 {"inv_master.tran_date", "02/05/2026", "tran_no = 1", "tdate"},
                                 {"inv_master.party_date", "01/04/2026", "tran_no = 1", "party_date"},
                                 {"inv_master.lr_date", "03/05/2026", "tran_no = 1", "lr_date"},
                                 {"inv_det.track_code", JOB, {}, "cmb_job"},
                                 {"inv_det.sku", "TS-1000-CREW-NECK", {}, "cmb_style"},
                                 {"inv_det.color", "Navy", {}, "cmb_color"}}},
        {"grnentry",
         {type("tno", "1"), open_row("g", 1), type("qty_accepted", " 46.5 "), press("Command5")},
         "tran_no = 1",
         {{"inv_det.xxxs", "46.5"}}},
        // Quality documents: texts only.
        {"doc_master",
         {choose("stk_type", "Fit Approval"), press("Command7"), choose("cmb_buyer", "Marks and Spencer Reliance India Pvt Ltd"),
          choose("cmb_order", JOB), type("txt_Date", "05/04/2026"),
          answer_file("Select Image file", "FIT_REPORT_PDF"), press("Command2"), press("Command5")},
         "doc_name LIKE 'SWEEP %'",
         {{"doc_master.grp_name", "Fit Approval", {}, "stk_type"}, {"doc_master.st_date", "05/04/2026", {}, "txt_Date"},
          {"doc_master.buyer", "Marks and Spencer Reliance India Pvt Ltd", {}, "cmb_buyer"},
          {"doc_master.track_code", JOB, {}, "cmb_order"}}},
        {"doc_issue",
         {press("Command1"), open_row("g", 1), type("txt_Date", "06/04/2026"), press("Command5")},
         "doc_id > 0",
         {{"doc_issue.issue_date", "06/04/2026", {}, "txt_Date"}}},
    };
    return cases;
}

// Screens whose inputs store nothing (the table of exceptions of
// support/screen_table.h, with the reason): the sweep checks that no box or
// list of theirs names a column.
QString stores_nothing(const std::string& screen)
{
    return screen_table::exception_reason(QString::fromStdString(screen), screen_table::Exception::StoresNothing);
}

// The case of a screen with no row of the table above, derived from its
// declared boxes where it needs no choice and no figure: every box it stores
// is a text box, stored in one table by one button (a name master). The case
// presses that button, the sweep having filled each box with its own text,
// and reads the texts back from the row holding the first of them.
std::optional<SaveCase> derived_case(QWidget* screen, const std::string& name)
{
    const QAbstractButton* button = nullptr;
    QString table;
    for (const Field* f : fields_of(screen)) {
        const QList<QAbstractButton*> buttons = f->buttons();
        if (buttons.isEmpty())
            continue;
        if (f->role() != InputRole::Text || f->column().isEmpty() || buttons.size() != 1 ||
            (button && buttons[0] != button) || (!table.isEmpty() && f->table() != table))
            return std::nullopt;
        button = buttons[0];
        table = f->table();
    }
    if (!button || button->objectName().isEmpty())
        return std::nullopt;
    return SaveCase{name, {press(button->objectName())}, {}, {}};
}

// The row a derived case stored: the one holding the text filled into its
// first box (the sweep's texts are capitals, digits, blanks and "_").
QString row_holding(const QString& column, const QString& text)
{
    static const QRegularExpression plain("^[A-Z0-9_ ]+$");
    if (!plain.match(text).hasMatch())
        return "FALSE";
    return quoted_identifier(column.section('.', 1)) + " = '" + text + "'";
}

const SaveCase* save_case(const std::string& screen)
{
    for (const SaveCase& c : save_cases())
        if (c.screen == screen)
            return &c;
    return nullptr;
}

// Boxes and lists a case types or chooses whose value no column stores,
// with the reason.
struct NotStored {
    std::string screen;
    QStringList boxes;
    QString reason;
};
const std::vector<NotStored> NOT_STORED = {
    {"skubom", {"cmb_spec"}, "chooses the kind of size row the sizes go to (the size ratio's row, read back)"},
    {"mnucutiss", {"cmb_item_type"}, "chooses which items the item list offers"},
    {"mnuembspecial", {"cmb_item_type"}, "chooses which items the item list offers"},
};

bool not_stored(const std::string& screen, const QString& box)
{
    for (const NotStored& n : NOT_STORED)
        if (n.screen == screen && n.boxes.contains(box))
            return true;
    return false;
}

// What column "table.column" holds in the rows `where` picks, for a message.
QString stored_value(const QString& table_column, const QString& where)
{
    QStringList values;
    for (const Row& r : db_select("SELECT `" + table_column.section('.', 1) + "` FROM " +
                                  table_name(table_column.section('.', 0, 0)) + " WHERE " + where))
        values << r.text(0);
    return values.join("\", \"");
}

// The text the sweep fills into the k-th empty text box a press stores (from
// 0): "SWEEP " and the box's name in capitals, or, where the column holds less, the
// count and the name cut to it; each box a text of its own, so that a text
// stored from another box shows.
QString sweep_text(const QWidget* box, int k)
{
    const Field* f = declared_field(box);
    const int chars = f ? column_type(f->column()).chars : 0;
    // In capitals: a code column (a carton size) stores what is typed so.
    const QString full = "SWEEP " + box->objectName().toUpper();
    if (chars <= 0 || full.size() <= chars)
        return full;
    return (QString::number(k) + box->objectName().toUpper()).left(chars);
}

// A value as a box stores it, to compare values of different boxes: a
// number as plain decimal text, any other text trimmed.
QString as_compared(const QString& value)
{
    if (const auto n = typed_number_text(value))
        return *n;
    return value.trimmed();
}

// What each box and list of a case is given (its last move), as compared.
QMap<QString, QString> values_entered(const std::vector<Move>& moves)
{
    QMap<QString, QString> values;
    for (const Move& m : moves)
        if ((m.kind == Move::Kind::Type || m.kind == Move::Kind::Choose) && m.control != "tno")
            values[m.control] = as_compared(m.text);
    return values;
}

// The boxes other than `except` whose value is `value` ("box \"caption\"",
// or the name of a box the screen does not show), for a message; empty when none.
QString boxes_holding(QWidget* screen, const QMap<QString, QString>& entered, const QString& value,
                      const QString& except)
{
    const QString compared = as_compared(value);
    if (compared.isEmpty() || compared == "0")
        return {};
    QStringList boxes;
    for (auto it = entered.begin(); it != entered.end(); ++it)
        if (it.key() != except && it.value() == compared) {
            QWidget* box = screen ? find_widget(screen, it.key()) : nullptr;
            boxes << (box ? box->objectName() + " \"" + box_caption(box) + "\"" : it.key());
        }
    return boxes.join(", ");
}

// ---------------------------------------------------------------- fixture

// The company the sweeps open every screen on: in use, with the documents
// the saving screens stand on and the lists the masters' saves choose from.
class SweepCompany : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        insert_company_in_use(JOB);
        insert_documents_in_use(JOB);
        // The lists the masters' saves choose from.
        db_insert("INSERT INTO unit (name) VALUES ('KGS'), ('PCS')");
        db_insert("INSERT INTO fabric_group (name) VALUES ('Knits')");
        db_insert("INSERT INTO trim_group (name) VALUES ('Labels')");
        db_insert("INSERT INTO sku_group (name) VALUES ('Tops')");
        db_insert("INSERT INTO brand (name) VALUES ('North Trail')");
        db_insert("INSERT INTO company (code, name, priority, active) VALUES ('GT', 'Garment Trail Exports', 1, 1)");
        // Style pictures in d:\erp\img: the quality document store is d:\erp, a folder per group.
        g_style_image_dir = "d:\\erp\\img";
        QDir(resolve_path("d:\\erp")).removeRecursively();
        QDir().mkpath(resolve_path("d:\\erp\\FIT"));
        dialogs.answer_any();
        main_window();
    }

    // The screen opened as the user opens it; a failure when it does not open.
    Screen* open_screen(const Opening& o)
    {
        Screen* s = nullptr;
        if (!o.menu_item.isEmpty()) {
            run_menu(o.menu_item);
            s = find_screen(find_menu_entry(o.menu_item)->screen);
        } else {
            s = o.open();
        }
        if (!s || !s->isVisible()) {
            ADD_FAILURE() << o.name << " did not open" << said_so_far();
            return nullptr;
        }
        QCoreApplication::processEvents();
        close_popups(s);
        return s;
    }

    std::string said_so_far() const
    {
        const QStringList said = said_since(dialogs, 0);
        return said.isEmpty() ? std::string() : ": said " + said.join("; ").toStdString();
    }
};

class NumberSweep : public SweepCompany, public ::testing::WithParamInterface<Opening> {
protected:
    Screen* open_screen() { return SweepCompany::open_screen(GetParam()); }

    QString key(const QWidget* box) const
    {
        return QString::fromStdString(GetParam().name) + ": " + box->objectName();
    }

    // Presses the button with the box holding `text`; a fault when the press
    // is not refused naming the box (with `refusal` as its text, where given),
    // with the focus on it, or a row changed.
    void expect_refused(QWidget* screen, QWidget* box, QAbstractButton* button, const QString& text,
                        const QPointer<Screen>& live, QStringList& faults, const QString& refusal = {})
    {
        const QString caption = declared_field(box)->caption();
        const QString what = named_box(box) + " with \"" + text.left(40) + "\", " + button->objectName();
        set_text_of(box, text);
        const QString state = database_state();
        const size_t seen = dialogs.seen().size();
        button->click();
        QCoreApplication::processEvents();
        if (!live)
            return;
        QWidget* focused = box->window()->focusWidget();
        const QString selected = selected_in(box);
        close_popups(screen);
        if (dialogs.seen().size() == seen) {
            faults << what + ": nothing said";
        } else {
            const DialogRecord& d = dialogs.seen()[seen];
            const QString said = d.title + " / " + d.text;
            if (!said.contains(caption) || said.contains("Blank") || (!refusal.isEmpty() && d.text != refusal))
                faults << what + ": said \"" + said + "\"" +
                              (refusal.isEmpty() ? QString() : ", not \"" + refusal + "\"");
            else if ((focused != box && !box->isAncestorOf(focused)) || selected != shown_text(box))
                faults << what + ": the focus is on " + (focused ? focused->objectName() : QString("nothing")) +
                              ", \"" + selected + "\" selected, not the box with its text selected";
        }
        if (database_state() != state)
            faults << what + ": rows changed";
    }
};

// Every editable box and list of the screen is declared; a declared column
// exists, every number box names the column it is stored in, and a text box
// takes a pasted text whole (the buttons refuse what its column cannot hold).
TEST_P(NumberSweep, EveryInputIsDeclaredWithItsColumn)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QStringList faults;
    for (QWidget* box : undeclared_inputs(s))
        faults << box->objectName() + " (" + box->metaObject()->className() + ") is not declared";
    int inputs = 0;
    for (QWidget* box : editable_inputs(s)) {
        ++inputs;
        const Field* f = declared_field(box);
        if (!f)
            continue;  // told above
        const InputRole role = f->role();
        const QString column = f->column();
        if (role == InputRole::Number && !f->column_given() && !box->isHidden())  // hidden: a box kept empty
            faults << named_box(box) + " names no column";
        const ColumnType shape = column.isEmpty() ? ColumnType{} : column_type(column);
        if (!column.isEmpty() && !shape.known)
            faults << named_box(box) + ": no column " + column;
        if ((role == InputRole::Number || role == InputRole::Text || role == InputRole::Date) &&
            f->caption().trimmed().isEmpty())
            faults << box->objectName() + " has no caption";
        QLineEdit* line = qobject_cast<QLineEdit*>(box);
        if (auto* list = qobject_cast<QComboBox*>(box))
            line = list->lineEdit();
        if (role == InputRole::Text && shape.chars > 0 && line && line->maxLength() <= shape.chars)
            faults << named_box(box) + QString(" cuts a pasted text at %1 characters, the length of %2")
                                           .arg(line->maxLength())
                                           .arg(column);
    }
    EXPECT_GT(inputs, 0) << GetParam().name << ": no input looked at";
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// No box opens holding a blank: a code or name clicked into and typed is
// the text typed, never the typed text after a blank the screen put there.
TEST_P(NumberSweep, NoBoxOpensHoldingABlank)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QStringList faults;
    int looked_at = 0;
    for (QWidget* box : editable_inputs(s)) {
        ++looked_at;
        const QString text = shown_text(box);
        if (!text.isEmpty() && text.trimmed().isEmpty())
            faults << named_box(box) + " opens holding \"" + text + "\"";
    }
    EXPECT_GT(looked_at, 0) << GetParam().name << ": no input looked at";
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

TEST_P(NumberSweep, EveryNumberBoxRefusesWhatIsNoNumberAndNamesIt)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QPointer<Screen> live = s;
    QStringList faults;
    int presses = 0, boxes = 0;
    for (QLineEdit* box : number_boxes(s)) {
        if (!live)
            break;
        const QString name = key(box);
        const QString what = named_box(box);
        reveal(box, s);
        if (!box->isEnabled() || box->isReadOnly())
            continue;  // a figure the screen works out: nothing to type
        const QString before_text = box->text();
        const Field& field = *declared_field(box);
        const QString column = field.column();
        const ColumnType shape = column.isEmpty() ? ColumnType{} : column_type(column);
        const bool percentage = PERCENTAGES.contains(name);

        // Grouped digits and blanks read as the number they write; a negative
        // is taken where it has a meaning; 150 is taken by every box but a
        // percentage (and a column too small for it).
        std::vector<Good> good(std::begin(GOOD), std::end(GOOD));
        good.push_back({"150", 150});
        if (TAKES_NEGATIVE.contains(name))
            good.push_back({"-5", -5});
        for (const Good& g : good) {
            const int digits = int(QString::number(qAbs(g.value)).size());
            if (g.text.size() > box->maxLength() || (percentage && qAbs(g.value) > 100) ||
                (shape.number && !shape.floating && digits > shape.whole_digits))
                continue;  // cannot be typed into the box, or refused for its size
            box->setText(g.text);
            const auto refusal = field.refusal();
            EXPECT_FALSE(refusal) << what.toStdString() << ": \"" << g.text.toStdString() << "\" refused: "
                                  << (refusal ? refusal->text.toStdString() : std::string());
            EXPECT_EQ(field.number(), Decimal(g.value)) << what.toStdString() << ": \"" << g.text.toStdString() << "\"";
        }

        QStringList bad = {"12abc", "1e5", "1,5", "1.000,5"};
        if (!TAKES_NEGATIVE.contains(name))
            bad << "-5";
        if (percentage)
            bad << "150";
        bad << beyond_column(name, column);
        int buttons = 0;
        for (QAbstractButton* button : field.buttons()) {
            reveal(button, s);
            if (!button->isEnabled())
                continue;
            ++buttons;
            for (const QString& text : bad) {
                if (text.size() > box->maxLength())
                    continue;
                expect_refused(s, box, button, text, live, faults);
                ++presses;
                if (!live)
                    break;
            }
            if (!live)
                break;
        }
        boxes += buttons > 0;
        if (buttons == 0 && !READ_BY_NO_BUTTON.count(name))
            faults << what + ": no enabled button reads it";
        if (buttons > 0 && READ_BY_NO_BUTTON.count(name))
            faults << what + ": read by a button, yet named among the boxes no button reads";
        if (live)
            box->setText(before_text);
    }
    RecordProperty("boxes", boxes);
    RecordProperty("presses", presses);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// Every money box the user types into ("screen: box"), with the largest
// figure it takes and one paisa beyond it: an amount takes paise, within its
// column (DECIMAL(18,4): 99999999999999.99); freight and packing charges,
// stored nowhere, within the printed invoice's columns (no line: the whole
// Net Amount is theirs). An amount stored nowhere has no largest figure: only
// its paise are held.
struct MoneyLimit {
    QString largest;  // empty: no largest figure
    QString beyond;
};
const MoneyLimit STORED_NOWHERE = {};
const std::map<QString, MoneyLimit> MONEY_BOXES = {
    {"mnucutting: txt_amt", STORED_NOWHERE},
    {"mnustich: txt_amt", STORED_NOWHERE},
    {"mnu_qual: txt_amt", STORED_NOWHERE},
    {"mnupress: txt_amt", STORED_NOWHERE},
    {"mnufinalpack: txt_amt", STORED_NOWHERE},
    {"mnujobiss: txt_amt", STORED_NOWHERE},
    {"mnuebrec: txt_amt", STORED_NOWHERE},
    {"mnuinv: trans", {"99999999999999.99", "100000000000000.00"}},
    {"mnuinv: pkg", {"99999999999999.99", "100000000000000"}},
    {"skubom: famt", {"99999999999999.99", "100000000000000"}},
    {"skubom: tamt", {"99999999999999.99", "100000000000000"}},
};

// Every money box takes the largest figure of its column to the paisa; one
// paisa beyond it and a tenth of a paisa are refused by the box at every
// button that reads it, Print among them, naming the box and what it takes.
TEST_P(NumberSweep, EveryMoneyBoxTakesItsLargestFigureAndRefusesOneBeyond)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QPointer<Screen> live = s;
    QStringList faults;
    QSet<QString> found;
    int presses = 0;
    for (QLineEdit* box : number_boxes(s)) {
        if (!live)
            break;
        const Field& field = *declared_field(box);
        if (field.number_kind() != NumberKind::Money)
            continue;
        reveal(box, s);
        if (!box->isEnabled() || box->isReadOnly())
            continue;  // an amount the screen works out: nothing to type
        const QString name = key(box);
        const auto limit = MONEY_BOXES.find(name);
        if (limit == MONEY_BOXES.end()) {
            faults << name + ": a money box the table does not name";
            continue;
        }
        found << name;
        const QString caption = field.caption();
        const QString before_text = box->text();
        for (QAbstractButton* button : field.buttons()) {
            reveal(button, s);
            if (!button->isEnabled())
                continue;
            if (limit->second.largest.isEmpty()) {
                expect_refused(s, box, button, "0.001", live, faults, caption + " takes at most 2 decimals");
                ++presses;
                if (!live)
                    break;
                continue;
            }
            // The largest figure: whatever the press says, nothing of this box.
            set_text_of(box, limit->second.largest);
            const size_t seen = dialogs.seen().size();
            button->click();
            QCoreApplication::processEvents();
            if (!live)
                break;
            close_popups(s);
            for (size_t i = seen; i < dialogs.seen().size(); ++i)
                if (dialogs.seen()[i].text.startsWith(caption + " "))
                    faults << named_box(box) + " with " + limit->second.largest + ", " + button->objectName() +
                                  ": said \"" + dialogs.seen()[i].text + "\"";
            expect_refused(s, box, button, limit->second.beyond, live, faults,
                           caption + " cannot be more than " + limit->second.largest);
            if (live)
                expect_refused(s, box, button, "0.001", live, faults, caption + " takes at most 2 decimals");
            presses += 3;
            if (!live)
                break;
        }
        if (live)
            set_text_of(box, before_text);
    }
    for (const auto& [name, limit] : MONEY_BOXES)
        if (name.startsWith(QString::fromStdString(GetParam().name) + ": ") && !found.contains(name))
            faults << name + ": named in the table, yet no money box the user types into";
    RecordProperty("money boxes", int(found.size()));
    RecordProperty("presses", presses);
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// A text longer than its column and a date no calendar has are refused by
// the buttons that store the box, naming it.
TEST_P(NumberSweep, EveryTextAndDateBoxRefusesWhatItsColumnCannotHold)
{
    Screen* s = open_screen();
    if (!s)
        return;
    QPointer<Screen> live = s;
    QStringList faults;
    for (QWidget* box : editable_inputs(s)) {
        if (!live)
            break;
        const Field* f = declared_field(box);
        const InputRole role = f ? f->role() : InputRole::None;
        if (role != InputRole::Text && role != InputRole::Date)
            continue;
        reveal(box, s);
        if (!box->isEnabled())
            continue;
        const QString before_text = f->text();
        QString bad;
        if (role == InputRole::Date) {
            bad = "31/02/2026";
        } else {
            const int chars = column_type(f->column()).chars;
            if (chars <= 0)
                continue;
            bad = QString(chars + 1, 'W');
        }
        for (QAbstractButton* button : f->buttons()) {
            reveal(button, s);
            if (button->isEnabled())
                expect_refused(s, box, button, bad, live, faults);
            if (!live)
                break;
        }
        if (live)
            set_text_of(box, before_text);
    }
    EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n  " << faults.join("\n  ").toStdString();
}

// Every screen that saves stores what was typed: the case's moves made, no
// word said but the case's own, and each number read back from its row and
// compared with the table's literal; each text box filled by the sweep holds
// its text. A screen that is no case must store nothing at all.
TEST_P(NumberSweep, WhatIsStoredIsTheNumberTyped)
{
    Screen* s = open_screen();
    if (!s)
        return;
    const std::string screen = GetParam().name;
    const SaveCase* c = save_case(screen);
    const std::optional<SaveCase> derived = derived_case(s, screen);
    if (c && derived && c->moves.size() == 1 && c->moves[0].control == derived->moves[0].control &&
        c->stored.empty() && c->said.isEmpty())
        ADD_FAILURE() << screen << ": its row of the table of cases is the case its boxes give: drop the row";
    if (!c && derived && stores_nothing(screen).isEmpty())
        c = &*derived;
    if (!c) {
        const QString reason = stores_nothing(screen);
        ASSERT_FALSE(reason.isEmpty()) << screen << " is neither a saving case nor named as storing nothing";
        QStringList stored;
        for (const Field* f : fields_of(s))
            if (!f->column().isEmpty() && editable_inputs(s).contains(f->box()))
                stored << named_box(f->box()) + " stores " + f->column();
        EXPECT_TRUE(stored.isEmpty()) << screen << " is named as storing nothing ("
                                      << reason.toStdString()
                                      << "), yet:\n  " << stored.join("\n  ").toStdString();
        return;
    }
    ASSERT_TRUE(stores_nothing(screen).isEmpty()) << screen << " is a saving case and named as storing nothing";

    // A file to file where a case files one.
    QTemporaryDir files;
    std::vector<Move> moves = c->moves;
    for (Move& m : moves)
        if (m.kind == Move::Kind::File) {
            m.text = files.filePath("fit_report.pdf");
            write_pdf_file(m.text);
        }

    QStringList typed;  // the boxes the moves type
    for (const Move& m : moves)
        if (m.kind == Move::Kind::Type)
            typed << m.control;
    struct Filled {
        QString column;
        QString text;
        QString box;
    };
    QList<Filled> filled;
    QStringList faults;
    // Before each press: every number box the button reads was typed, and
    // every empty text box it stores gets its text.
    auto before_press = [&](QAbstractButton* b) {
        for (QLineEdit* box : number_boxes(s))
            if (const Field* f = declared_field(box); f->stored_by(b) && box->isVisible() && box->isEnabled() &&
                !box->isReadOnly() && !f->column().isEmpty() && box->objectName() != "tno" &&
                !typed.contains(box->objectName()))
                faults << named_box(box) + " is read by " + b->objectName() + " and not typed by the case";
        for (QWidget* box : editable_inputs(s)) {
            const Field* f = declared_field(box);
            if (!f || f->role() != InputRole::Text || f->column().isEmpty() || !f->stored_by(b) ||
                !box->isVisible() || !box->isEnabled() || !f->text().trimmed().isEmpty())
                continue;
            set_text_of(box, sweep_text(box, int(filled.size())));
            filled.push_back({f->column(), f->text(), box->objectName()});
        }
    };
    const size_t said_before = dialogs.seen().size();
    ASSERT_TRUE(make_moves(s, moves, dialogs, before_press)) << screen;
    EXPECT_EQ(said_since(dialogs, said_before), c->said) << screen << ": what the screen said";
    EXPECT_TRUE(faults.isEmpty()) << screen << ":\n  " << faults.join("\n  ").toStdString();
    // A derived case reads its texts from the row holding the first.
    SaveCase found;
    if (derived && c == &*derived) {
        ASSERT_FALSE(filled.isEmpty()) << screen << ": the sweep filled no text box of the case its boxes give";
        found = *derived;
        found.where = row_holding(filled.front().column, filled.front().text);
        c = &found;
    }

    // What every box was given, typed, chosen or filled: a value found in
    // the wrong column is named with the box it was given to.
    QMap<QString, QString> given = values_entered(moves);
    for (const Filled& f : filled)
        given[f.box] = as_compared(f.text);
    auto found_in = [&](const QString& value, const QString& read_box) -> std::string {
        const QString boxes = boxes_holding(s, given, value, read_box);
        return boxes.isEmpty() ? std::string() : ": it holds the value given to " + boxes.toStdString();
    };
    // The row of `table` the case reads: its own, or the one its values of that table name.
    auto row_of = [&](const QString& table) {
        QString where = c->where;
        for (const Stored& v : c->stored)
            if (!v.where.isEmpty() && v.column.section('.', 0, 0).compare(table, Qt::CaseInsensitive) == 0)
                where = v.where;
        return where;
    };

    // Every number box the screen shows for typing was typed.
    for (QLineEdit* box : number_boxes(s))
        if (box->isVisibleTo(s) && box->isEnabled() && !box->isReadOnly() && !declared_field(box)->column().isEmpty() &&
            box->objectName() != "tno" && !typed.contains(box->objectName()))
            ADD_FAILURE() << screen << ": " << named_box(box).toStdString() << " is shown, stores "
                          << declared_field(box)->column().toStdString() << " and is not typed by the case";

    // Every value typed or chosen into a box that names a column, and every
    // text the sweep filled, is read back: the case names its column with the
    // value it must hold.
    QSet<QString> columns_checked;
    for (const Stored& v : c->stored)
        columns_checked << v.column.toLower();
    QStringList entered;  // the boxes and lists the moves type or choose, and those filled
    for (const Move& m : moves)
        if ((m.kind == Move::Kind::Type || m.kind == Move::Kind::Choose) && m.control != "tno" &&
            !entered.contains(m.control))
            entered << m.control;
    QSet<QString> boxes_checked;
    for (const Stored& v : c->stored)
        if (!v.box.isEmpty())
            boxes_checked << v.box;
    for (const QString& name : entered) {
        QWidget* box = find_widget(s, name);
        const Field* f = box ? declared_field(box) : nullptr;
        const QString column = f ? f->column() : QString();
        if (boxes_checked.contains(name) || (!column.isEmpty() && columns_checked.contains(column.toLower())) ||
            not_stored(screen, name))
            continue;
        ADD_FAILURE() << screen << ": " << (box ? named_box(box) : name).toStdString()
                      << " is typed or chosen, but read back from no column"
                      << (column.isEmpty() ? std::string()
                                           : " (" + column.toStdString() + " where " + c->where.toStdString() +
                                                 " holds \"" + stored_value(column, c->where).toStdString() + "\")");
    }
    // Each text the sweep filled holds its text in the case's own row of its
    // table: where the case reads its other values of that table from.
    for (const Filled& f : filled) {
        const QString table = f.column.section('.', 0, 0), column = f.column.section('.', 1);
        const QString where = row_of(table);
        const Rows rows = db_select("SELECT `" + column + "` FROM " + table_name(table) + " WHERE " + where);
        if (rows.size() != 1)
            ADD_FAILURE() << screen << ": " << rows.size() << " rows of " << table.toStdString() << " where "
                          << where.toStdString() << " to read \"" << f.text.toStdString() << "\" back from";
        else
            EXPECT_EQ(rows[0].text(0), f.text)
                << screen << ": " << named_box(find_widget(s, f.box)).toStdString() << " filled, read from "
                << f.column.toStdString() << " where " << where.toStdString()
                << found_in(rows[0].text(0), f.box);
    }

    int checked = 0, numbers = 0;
    for (const Stored& v : c->stored) {
        const QString table = v.column.section('.', 0, 0), column = v.column.section('.', 1);
        const QString where = v.where.isEmpty() ? c->where : v.where;
        const Rows rows = db_select("SELECT `" + column + "` FROM " + table_name(table) + " WHERE " + where);
        if (rows.size() != 1) {
            ADD_FAILURE() << screen << ": " << rows.size() << " rows of " << table.toStdString() << " where "
                          << where.toStdString() << ", one expected";
            continue;
        }
        const bool number = column_type(v.column).number;
        numbers += number;
        // The box read: the one the value names, else the box declared with its column.
        QString read_box = v.box;
        for (const Field* f : fields_of(s))
            if (read_box.isEmpty() && f->column().compare(v.column, Qt::CaseInsensitive) == 0 &&
                given.contains(f->box()->objectName()))
                read_box = f->box()->objectName();
        const QString held = number ? stored_number_text(rows[0].text(0)) : rows[0].text(0);
        EXPECT_EQ(held, v.expected) << screen << ": "
                                    << (read_box.isEmpty() ? std::string()
                                                           : named_box(find_widget(s, read_box)).toStdString() +
                                                                 " read from ")
                                    << v.column.toStdString() << " where " << where.toStdString()
                                    << (held == v.expected ? std::string() : found_in(held, read_box));
        ++checked;
    }
    // A box the case gives nothing (hidden on this screen's mode, or left
    // empty) holds no value given to another box. A box that shares its
    // column with a box given a value (a correction of the stored line, a
    // box of another mode) and the document number are left out.
    QSet<QString> columns_given;
    for (const Field* f : fields_of(s))
        if (given.contains(f->box()->objectName()))
            columns_given << f->column().toLower();
    for (const Stored& v : c->stored)
        if (given.contains(v.box))
            columns_given << v.column.toLower();
    int untouched = 0;
    for (const Field* f : fields_of(s)) {
        QWidget* box = f->box();
        const InputRole role = f->role();
        auto* line = qobject_cast<QLineEdit*>(box);
        if (f->column().isEmpty() || given.contains(box->objectName()) || (line && line->isReadOnly()) ||
            columns_given.contains(f->column().toLower()) ||
            (role == InputRole::Number && f->number_kind() == NumberKind::DocumentNumber) ||
            (role != InputRole::Number && role != InputRole::Text && role != InputRole::Date))
            continue;
        const QString table = f->column().section('.', 0, 0);
        bool read = false;
        for (const Stored& v : c->stored)
            read = read || v.column.section('.', 0, 0).compare(table, Qt::CaseInsensitive) == 0;
        if (!read)
            continue;
        const QString where = row_of(table);
        const Rows rows = db_select("SELECT `" + f->column().section('.', 1) + "` FROM " + table_name(table) +
                                    " WHERE " + where);
        if (rows.size() != 1)
            continue;
        ++untouched;
        const QString boxes = boxes_holding(s, given, rows[0].text(0), box->objectName());
        EXPECT_TRUE(boxes.isEmpty()) << screen << ": " << named_box(box).toStdString()
                                     << (box->isVisibleTo(s) ? " (given nothing)" : " (not shown)") << ", read from "
                                     << f->column().toStdString() << " where " << where.toStdString() << ", holds \""
                                     << rows[0].text(0).toStdString() << "\", the value given to "
                                     << boxes.toStdString();
    }
    RecordProperty("untouched", untouched);
    // What this screen proved: every value of its case and every text filled.
    EXPECT_EQ(checked, int(c->stored.size())) << screen;
    EXPECT_GT(checked + int(filled.size()), 0) << screen << ": a saving screen that stored nothing";
    RecordProperty("numbers", numbers);
    RecordProperty("texts", checked - numbers + int(filled.size()));
}

INSTANTIATE_TEST_SUITE_P(Screens, NumberSweep, ::testing::ValuesIn(openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

// ---------------------------------------------------------------- long figures

// Figures of 16, 17 and 18 significant digits and the very limit of a
// DECIMAL(18,4) column, the limits of a DECIMAL(20,2) and an INT column:
// each is stored digit for digit, never through a double (which keeps 15).
const QString D16 = "123456789012.3456";
const QString D17 = "1234567890123.4567";
const QString D18 = "12345678901234.5678";
const QString D_MAX = "99999999999999.9999";
const QString N16 = "12345678901234.56";     // DECIMAL(20,2)
const QString N_MAX = "999999999999999999.99";
const QString I_MAX = "2147483647";          // INT
// An amount is rounded once to the paisa: the largest a DECIMAL(18,4) amount
// column takes, and the largest rate whose amount of one piece is that.
const QString A_MAX = "99999999999999.99";
const QString R_FOR_A_MAX = "99999999999999.9949";
const QString I_MIN = "-2147483648";

// A saving case made again with long figures typed into some of its number
// boxes (the rest typed as the case types them), and every figure stored
// that follows from them, as the table holds it.
struct LongCase {
    std::string name;                      // the test's name
    std::string screen;                    // the saving case made again
    std::map<QString, QString> typed;      // box -> the long figure typed in it
    std::vector<Stored> stored;            // the rows read back (the case's own row when `where` is empty)
    QStringList setup = {};                // statements run before the screen opens (room for the figures)
};

inline void PrintTo(const LongCase& c, std::ostream* os)
{
    *os << c.name;
}

// The eight size boxes typed with `values` (XS first, the rest "0").
std::map<QString, QString> long_sizes(const QStringList& values, std::map<QString, QString> also = {})
{
    for (int i = 0; i < 8; ++i)
        also[QString("s1_%1").arg(i)] = i < values.size() ? values[i] : "0";
    return also;
}

std::vector<Stored> stored_eight(const QString& table, const QStringList& values, const QString& where = {})
{
    QStringList all = values;
    while (all.size() < 8)
        all << "0";
    return stored_sizes(table, all, where);
}

// The sum of D16, D17 and D18 (a document's total of them).
const QString D_SUM = "13703703580370.3701";

std::vector<LongCase> long_cases()
{
    std::vector<LongCase> out = {
        {"mnuprodu", "mnuprodu",
         {{"cut_rate", D16}, {"st_Rate", D17}, {"pr_rate", D18}, {"pk_rate", D_MAX}},
         {{"sku.cut_rate", D16}, {"sku.st_rate", D17}, {"sku.pr_rate", D18}, {"sku.pk_rate", D_MAX}}},
        {"mnutna", "mnutna",
         {{"days", I_MIN}, {"duration", I_MAX}, {"seq", I_MAX}},
         {{"tna.days", I_MIN}, {"tna.duration", I_MAX}, {"tna.seq", I_MAX}}},
        {"skubom", "skubom",
         long_sizes({D16, D17, D18},
                    {{"qty1", "1"}, {"frate", D16}, {"famt", "123456789012.35"}, {"qty2", "1"}, {"trate", D17},
                     {"tamt", "1234567890123.46"},
                     {"avg_wt", D_MAX}, {"carton_wt_empty", D18}, {"carton_wt_packed", D17}}),
         std::vector<Stored>{{"bomm.grey_qty", "1", "frate > 0"},
                             {"bomm.frate", D16, "frate > 0"},
                             {"bomm.famt", "123456789012.35", "frate > 0"},
                             {"bomm.trim_qty", "1", "trate > 0"},
                             {"bomm.trate", D17, "trate > 0"},
                             {"bomm.tamt", "1234567890123.46", "trate > 0"},
                             {"bomm_sku.avg_wt", D_MAX},
                             {"bomm_sku.carton_wt_empty", D18},
                             {"bomm_sku.carton_wt_packed", D17}} +
             stored_eight("bomm_det", {D16, D17, D18}, "track_code = 'JC-2231/A' AND bomm_seq = 0")},
        // The roll-up of the job card's cost adds the two lines' amounts and
        // its percentages: the lines' amounts stay within what it can hold.
        {"skubom_limit", "skubom",
         long_sizes({D_MAX}, {{"qty1", D_MAX}, {"frate", "0.0001"}, {"famt", "1"}, {"qty2", "1"}, {"trate", D18},
                              {"tamt", "12345678901234.57"}, {"avg_wt", D16}, {"carton_wt_empty", D17},
                              {"carton_wt_packed", D_MAX}}),
         std::vector<Stored>{{"bomm.grey_qty", D_MAX, "frate = 0.0001"},
                             {"bomm.frate", "0.0001", "grey_qty = " + D_MAX},
                             {"bomm.famt", "1", "grey_qty = " + D_MAX},
                             {"bomm.trim_qty", "1", "trate = " + D18},
                             {"bomm.trate", D18, "trim_qty = 1 AND tamt = 12345678901234.57"},
                             {"bomm.tamt", "12345678901234.57", "trate = " + D18},
                             {"bomm.prod_cost", "12345678901235.57", "trate = " + D18},
                             {"bomm_sku.avg_wt", D16},
                             {"bomm_sku.carton_wt_empty", D17},
                             {"bomm_sku.carton_wt_packed", D_MAX}} +
             stored_eight("bomm_det", {D_MAX}, "track_code = 'JC-2231/A' AND bomm_seq = 0")},
        {"mnuponew", "mnuponew", long_sizes({D16, D17, D18}, {{"txt_avg", "1"}}),
         stored_eight("po_det", {D16, D17, D18}) +
             std::vector<Stored>{{"po_det.rate", "1"}, {"po_det.amt", "13703703580370.37"}}},
        {"mnuponew_limit", "mnuponew", long_sizes({"1"}, {{"txt_avg", R_FOR_A_MAX}}),
         stored_eight("po_det", {"1"}) + std::vector<Stored>{{"po_det.rate", R_FOR_A_MAX}, {"po_det.amt", A_MAX}}},
        // Despatched against an order made large enough, nothing despatched yet.
        {"mnudespinsp", "mnudespinsp", long_sizes({D16, D17, D18}),
         stored_eight("po_distribution", {D16, D17, D18}) + std::vector<Stored>{{"po_distribution.tot_pc", D_SUM}},
         {"UPDATE po_det SET xs = " + D_MAX + ", s = " + D_MAX + ", m = " + D_MAX, "DELETE FROM po_distribution"}},
        {"mnudespinsp_limit", "mnudespinsp", long_sizes({D_MAX}),
         stored_eight("po_distribution", {D_MAX}) + std::vector<Stored>{{"po_distribution.tot_pc", D_MAX}},
         {"UPDATE po_det SET xs = " + D_MAX, "DELETE FROM po_distribution"}},
    };
    // Two documents of a quantity and a rate, each long in turn (the amount
    // worked out from them is then the long figure, rounded once to the paisa).
    struct QtyRate {
        std::string screen;
        QString table;
    };
    for (const QtyRate& q : std::vector<QtyRate>{{"mnufabopen", "grey_open_det"}, {"mnutrimopen", "trim_open_det"},
                                                 {"mnucutiss", "cut_iss_det"}, {"mnuembspecial", "emb_iss_det"},
                                                 {"goods_iss", "grey_iss_det"}}) {
        out.push_back({q.screen, q.screen, {{"qty", D18}, {"rate", "1"}},
                       {{q.table + ".qty", D18}, {q.table + ".rate", "1"}, {q.table + ".amt", "12345678901234.57"}}});
        out.push_back({q.screen + "_limit", q.screen, {{"qty", "1"}, {"rate", R_FOR_A_MAX}},
                       {{q.table + ".qty", "1"}, {q.table + ".rate", R_FOR_A_MAX}, {q.table + ".amt", A_MAX}}});
    }
    // The orders: an ordered quantity, then a rate, long; the amount follows.
    struct Order {
        std::string screen;
        QString stem;
    };
    for (const Order& o : std::vector<Order>{{"mnugrey", "grey_po"}, {"mnuacc", "trim_po"},
                                             {"mnudyeissus", "dye_po"}, {"mnuprinting", "print_po"},
                                             {"fissmisc", "grey_iss"}, {"mnuacciss", "trim_iss"}}) {
        out.push_back({o.screen, o.screen, {{"tot_qty", D17}, {"rate", "1"}},
                       {{o.stem + "_det.tot_qty", D17}, {o.stem + "_det.rate", "1"},
                        {o.stem + "_det.amt", "1234567890123.46"}}});
        out.push_back({o.screen + "_limit", o.screen, {{"tot_qty", "1"}, {"rate", R_FOR_A_MAX}},
                       {{o.stem + "_det.tot_qty", "1"}, {o.stem + "_det.rate", R_FOR_A_MAX},
                        {o.stem + "_det.amt", A_MAX}}});
    }
    // The receipts: the received quantity (DECIMAL(20,2)), the quantity and
    // the corrected rate; the amount follows.
    struct Receipt {
        std::string screen;
        QString stem;
        bool received_frame;
    };
    for (const Receipt& r : std::vector<Receipt>{{"mnugreyr", "grey_rec", true}, {"mnuuaccrec", "trim_rec", false},
                                                 {"mnudyerec", "dye_rec", true}, {"mnuprinrec", "print_rec", true},
                                                 {"mnuaccinw", "trim_rec", false}}) {
        LongCase l{r.screen, r.screen, {{"qty", D16}, {"rate", "1"}, {"new_Rate", "1"}},
                   {{r.stem + "_det.qty", D16}, {r.stem + "_det.rate", "1"}, {r.stem + "_det.amt", "123456789012.35"}}};
        LongCase m{r.screen + "_limit", r.screen, {{"qty", R_FOR_A_MAX}, {"rate", "1"}, {"new_Rate", "1"}},
                   {{r.stem + "_det.qty", R_FOR_A_MAX}, {r.stem + "_det.rate", "1"}, {r.stem + "_det.amt", A_MAX}}};
        if (r.received_frame) {
            l.typed["mqty"] = N16;
            l.stored.push_back({r.stem + "_det.net_qty", N16});
            m.typed["mqty"] = N_MAX;
            m.stored.push_back({r.stem + "_det.net_qty", N_MAX});
        }
        out.push_back(l);
        out.push_back(m);
    }
    // The production stages: sizes, and their total.
    struct Stage {
        std::string screen;
        QString table;
    };
    for (const Stage& st : std::vector<Stage>{{"mnucutting", "cutting"}, {"mnustich", "stich"},
                                              {"mnu_qual", "checking"}, {"mnupress", "press"},
                                              {"mnufinalpack", "packing"}, {"mnujobiss", "job"},
                                              {"mnuebrec", "EMBROIDERY"}}) {
        out.push_back({st.screen, st.screen, long_sizes({D16, D17, D18}),
                       stored_eight(st.table, {D16, D17, D18}) + std::vector<Stored>{{st.table + ".tot_pc", D_SUM}}});
        out.push_back({st.screen + "_limit", st.screen, long_sizes({D_MAX}),
                       stored_eight(st.table, {D_MAX}) + std::vector<Stored>{{st.table + ".tot_pc", D_MAX}}});
    }
    // Packing lists: whole pieces (INT sizes, two cartons of them packed
    // against a despatch instruction made large enough), weights to the limit.
    const QStringList room_to_pack = {"UPDATE po_det SET xs = " + D_MAX,
                                      "UPDATE po_distribution SET xs = " + D_MAX};
    out.push_back({"mnupack2", "mnupack2", long_sizes({"1"}, {{"txt_avg", D18}}),
                   stored_eight("pack_det", {"1"}) + std::vector<Stored>{{"pack_det.avg_wt", D18}}});
    out.push_back({"mnupack2_limit", "mnupack2", long_sizes({I_MAX}, {{"txt_avg", "1"}}),
                   stored_eight("pack_det", {I_MAX}) +
                       std::vector<Stored>{{"pack_det.avg_wt", "1"}, {"pack_det.tot_pc", I_MAX}},
                   room_to_pack});
    out.push_back({"packing1", "packing1", {{"tqty", "1"}, {"txt_avg", D18}},
                   {{"pack_det.tot_pc", "1"}, {"pack_det.avg_wt", D18}, {"pack_det.gross_wt", D18}}});
    out.push_back({"packing1_limit", "packing1", {{"tqty", "1"}, {"txt_avg", D_MAX}},
                   {{"pack_det.tot_pc", "1"}, {"pack_det.avg_wt", D_MAX}, {"pack_det.gross_wt", D_MAX}}});
    // The invoice: sizes and weight; the amount at the order's 185.50 a
    // piece, in paise. (Its limit is the amount's: pieces of 14 whole digits
    // at 185.50 are beyond it.) The pieces are ordered and sent to the
    // invoice's ship-to party.
    out.push_back({"mnuinv", "mnuinv", long_sizes({D16}, {{"txt_avg", "1"}}),
                   stored_eight("inv_det", {D16}) +
                       std::vector<Stored>{{"inv_det.tot_pc", D16}, {"inv_det.avg_wt", "1"}, {"inv_det.net_wt", D16},
                                           {"inv_det.amt", "22901234361790.11"}},
                   room_to_pack});
    out.push_back({"mnuinv_weight", "mnuinv", long_sizes({"1"}, {{"txt_avg", D18}}),
                   stored_eight("inv_det", {"1"}) +
                       std::vector<Stored>{{"inv_det.avg_wt", D18}, {"inv_det.net_wt", D18}}});
    out.push_back({"grnentry", "grnentry", {{"qty_accepted", D18}}, {{"inv_det.xxxs", D18}},
                   {"UPDATE inv_det SET tot_pc = " + D_MAX}});
    return out;
}

class LongFigureSweep : public SweepCompany, public ::testing::WithParamInterface<LongCase> {};

// A saving screen made to store figures of 16 to 18 significant digits and
// its columns' very limits: each stored digit for digit (read from its row
// as text and compared with the table's literal), no word said but the case's own.
TEST_P(LongFigureSweep, LongFiguresAreStoredDigitForDigit)
{
    const LongCase& l = GetParam();
    const SaveCase* c = save_case(l.screen);
    ASSERT_TRUE(c) << l.screen << " is no saving case";
    for (const QString& statement : l.setup)
        db_exec(statement);
    const Opening* opening = nullptr;
    static const std::vector<Opening> all = openings();
    for (const Opening& o : all)
        if (o.name == l.screen)
            opening = &o;
    ASSERT_TRUE(opening) << l.screen << " is opened by no command";
    Screen* s = open_screen(*opening);
    ASSERT_TRUE(s);

    QTemporaryDir files;
    std::vector<Move> moves = c->moves;
    std::set<QString> used;
    for (Move& m : moves) {
        if (m.kind == Move::Kind::Type && l.typed.count(m.control)) {
            m.text = l.typed.at(m.control);
            used.insert(m.control);
        }
        if (m.kind == Move::Kind::File) {
            m.text = files.filePath("fit_report.pdf");
            write_pdf_file(m.text);
        }
    }
    for (const auto& [box, text] : l.typed)
        EXPECT_TRUE(used.count(box)) << l.name << ": the case types no box " << box.toStdString();
    // Every box typed long is read back from its column.
    QSet<QString> columns_checked;
    for (const Stored& v : l.stored)
        columns_checked << v.column.toLower();
    for (const auto& [name, text] : l.typed)
        if (auto* box = qobject_cast<QLineEdit*>(find_widget(s, name)); box && declared_field(box) &&
                                                                        !declared_field(box)->column().isEmpty())
            EXPECT_TRUE(columns_checked.contains(declared_field(box)->column().toLower()))
                << l.name << ": " << name.toStdString() << " is typed, but "
                << declared_field(box)->column().toStdString() << " is not read back";

    // Text boxes a button stores that are still empty get a text, as in the case.
    int filled_texts = 0;
    auto before_press = [&](QAbstractButton* b) {
        for (QWidget* box : editable_inputs(s)) {
            const Field* f = declared_field(box);
            if (!f || f->role() != InputRole::Text || f->column().isEmpty() || !f->stored_by(b) ||
                !box->isVisible() || !box->isEnabled() || !f->text().trimmed().isEmpty())
                continue;
            set_text_of(box, sweep_text(box, filled_texts++));
        }
    };
    const size_t said_before = dialogs.seen().size();
    ASSERT_TRUE(make_moves(s, moves, dialogs, before_press)) << l.name;
    EXPECT_EQ(said_since(dialogs, said_before), c->said) << l.name << ": what the screen said";

    int checked = 0;
    for (const Stored& v : l.stored) {
        const QString table = v.column.section('.', 0, 0), column = v.column.section('.', 1);
        const QString where = v.where.isEmpty() ? c->where : v.where;
        const Rows rows = db_select("SELECT `" + column + "` FROM " + table_name(table) + " WHERE " + where);
        if (rows.size() != 1) {
            ADD_FAILURE() << l.name << ": " << rows.size() << " rows of " << table.toStdString() << " where "
                          << where.toStdString() << ", one expected";
            continue;
        }
        EXPECT_EQ(stored_number_text(rows[0].text(0)), v.expected)
            << l.name << ": " << v.column.toStdString() << " where " << where.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0) << l.name << ": nothing read back";
    RecordProperty("numbers", checked);
}

INSTANTIATE_TEST_SUITE_P(Screens, LongFigureSweep, ::testing::ValuesIn(long_cases()),
                         [](const auto& info) { return info.param.name; });

// Every saving case that types a number box is made again with long figures.
TEST(NumberSweepTables, EverySavingScreenWithNumberBoxesStoresLongFigures)
{
    QSet<QString> long_screens;
    for (const LongCase& l : long_cases())
        long_screens << QString::fromStdString(l.screen);
    // Their only number box is a percentage (0-100): no long figure fits it.
    const QSet<QString> percentages_only = {"mnusku"};
    for (const SaveCase& c : save_cases()) {
        // Numbers stored: values read back by their box's own column (texts,
        // dates and list entries name their box).
        bool numbers = false;
        for (const Stored& v : c.stored)
            numbers = numbers || v.box.isEmpty();
        bool types = false;
        for (const Move& m : c.moves)
            types = types || m.kind == Move::Kind::Type;
        const QString screen = QString::fromStdString(c.screen);
        if (types && numbers && !percentages_only.contains(screen))
            EXPECT_TRUE(long_screens.contains(screen)) << c.screen << " stores numbers and has no long case";
    }
}

// Lists of a case that choose the same entry, with the reason: the company
// in use offers no other.
struct SameEntry {
    std::string screen;
    QStringList lists;
    QString reason;
};
const std::vector<SameEntry> SAME_ENTRY = {
    {"mnupack2", {"Combo1", "shp_cmb"}, "the buyer has one despatch location: the list is billed to and shipped to it"},
    {"packing1", {"Combo1", "shp_cmb"}, "the buyer has one despatch location: the list is billed to and shipped to it"},
};

// Every box and list of a case is given a value no other box or list of
// the case gets (figures as the box reads them, dates, texts and entries),
// so a column stored from the wrong box holds a value the case reads as
// wrong. A size or quantity typed as 0 (nothing) may repeat.
TEST(NumberSweepTables, EveryBoxOfACaseIsGivenAValueOfItsOwn)
{
    for (const SaveCase& c : save_cases()) {
        const QMap<QString, QString> given = values_entered(c.moves);
        QMap<QString, QStringList> by_value;
        for (auto it = given.begin(); it != given.end(); ++it)
            if (it.value() != "0" && !it.value().isEmpty())
                by_value[it.value()] << it.key();
        for (auto it = by_value.begin(); it != by_value.end(); ++it) {
            if (it.value().size() < 2)
                continue;
            bool named = false;
            for (const SameEntry& e : SAME_ENTRY)
                named = named || (e.screen == c.screen && QSet<QString>(e.lists.begin(), e.lists.end()) ==
                                                               QSet<QString>(it.value().begin(), it.value().end()));
            EXPECT_TRUE(named) << c.screen << ": " << it.value().join(", ").toStdString() << " are all given \""
                               << it.key().toStdString() << "\"";
        }
    }
}

// Every case and every screen named as storing nothing is a screen the sweep opens.
TEST(NumberSweepTables, NameOnlyScreensTheSweepOpens)
{
    QSet<QString> opened, screens;
    for (const Opening& o : openings()) {
        opened << QString::fromStdString(o.name);
        screens << screen_table::screen_of(QString::fromStdString(o.name));
    }
    for (const SaveCase& c : save_cases())
        EXPECT_TRUE(opened.contains(QString::fromStdString(c.screen))) << c.screen;
    int stores_nothing = 0;
    for (const screen_table::ScreenException& x : screen_table::screen_exceptions())
        if (x.kind == screen_table::Exception::StoresNothing) {
            ++stores_nothing;
            EXPECT_TRUE(screens.contains(x.screen)) << x.screen.toStdString();
        }
    EXPECT_GT(stores_nothing, 0);
    for (const QString& box : TAKES_NEGATIVE + PERCENTAGES)
        EXPECT_TRUE(opened.contains(box.section(':', 0, 0))) << box.toStdString();
}

} // namespace
