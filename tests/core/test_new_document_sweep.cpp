// Every screen that saves numbered documents, opened as a user opens it: a
// document with every box filled, the entries its Save needs chosen (the
// table below) and a line added is saved without a word, its header read
// back under the saved number and its line under it; the next document the
// screen then shows is the one the screen opens with. No line of the last
// document stays in a grid, and no box or list keeps a value of it where the
// next Add or Save would store it unasked: the kit's table of carry-overs
// names the only values a new document keeps.

#include "core/app/screen_host.h"
#include "core/kit/carry_overs.h"
#include "core/kit/date_box.h"
#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "support/harness.h"
#include "support/screen_moves.h"
#include "support/documents.h"
#include "support/sweeps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSet>

#include <map>

using namespace sweep_test;

namespace {

// Every box (hidden ones too), every list and every grid cell.
QStringList entries_shown(QWidget* screen)
{
    // Collects one "name = value" entry per named list, box and grid row under the screen, in the
    // order findChildren returns them; two snapshots taken this way are later compared entry by
    // entry in left_over.
    QStringList state;
    // findChildren does not filter on visibility, so boxes hidden in the screen's current mode are
    // collected too.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Unnamed widgets and those whose name starts with "qt_" are skipped, as is any widget for
        // which inside_list holds, so only the screen's own named controls give entries.
        if (name.isEmpty() || name.startsWith("qt_") || inside_list(w))
            continue;
        // A list is recorded by its current text, so an entry chosen in it counts as a value the
        // screen holds.
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            state << name + " = " + list->currentText();
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // A box is recorded by its text as shown, read-only and hidden boxes included.
            state << name + " = " + box->text();
        } else if (auto* grid = qobject_cast<Grid*>(w)) {
            // Each grid row from 1 on becomes one entry; its cells are joined with "|", so a row
            // of empty cells shows only the separators, which left_over removes before judging the
            // row empty.
            for (int r = 1; r < grid->rowCount(); ++r) {  // row 0: the captions
                QStringList cells;
                for (int c = 0; c < grid->columnCount(); ++c)
                    cells << grid->text(r, c);
                // For example, row 2 of a grid named "grid1" with cells "a", "" and "b" gives
                // "grid1 row 2 = a||b".
                state << name + " row " + QString::number(r) + " = " + cells.join("|");
            }
        }
    }
    // An empty list means the screen has no named box, list or grid row.
    return state;
}

// A value the save stores: what box or list `box` was filled with, in
// column "table.column" of the document's header (under its number) or of
// the line added (the newest line under it), as the table holds it.
struct Stored {
    // The object name of the box or list the sweep filled, looked up on the screen with
    // find_widget.
    QString box;
    // Written as "table.column"; read_back requires the table part to be the screen's header or
    // line table, in any letter case.
    QString column;
    // The text the column must give back; for a numeric column it is compared with the stored
    // value after stored_number_text.
    QString expected;
};

// Every value each screen's document is filled with, read back: what the
// fill types (a text box's own name, a date of its own, 7) and chooses, and
// what the moves of its row type and choose. A box or list the sweep fills
// that is neither here nor in NOT_STORED fails the sweep. Where the stored
// value is not the one typed, it is what the case's choices give: an item's
// own unit, the despatch location's code and name, the cartons counted.
const std::map<std::string, std::vector<Stored>>& stored_values()
{
    // Built once, on the first call, and keyed by the screen name that read_back looks up as
    // DocumentScreen::screen; a screen with no row here has nothing read back, so every box it
    // fills then fails as unread.
    static const std::map<std::string, std::vector<Stored>> values = {
        {"mnufabopen",
         {{"tdate", "grey_open_master.tran_date", "11/04/2026"},
          {"Combo1", "grey_open_master.party", "Vijay Processors"},
          {"cmb_item", "grey_open_det.item", "Pique 220 GSM"},
          {"qty", "grey_open_det.qty", "31"},
          {"txt_unit", "grey_open_det.unit", "txt_unit"},
          {"rate", "grey_open_det.rate", "32"},
          {"txt_remark", "grey_open_det.remark", "txt_remark"}}},
        {"mnutrimopen",
         {{"tdate", "trim_open_master.tran_date", "11/04/2026"},
          {"Combo1", "trim_open_master.party", "Vijay Processors"},
          {"cmb_item", "trim_open_det.item", "Main Label Woven"},
          {"qty", "trim_open_det.qty", "31"},
          {"txt_unit", "trim_open_det.unit", "txt_unit"},
          {"rate", "trim_open_det.rate", "32"},
          {"txt_remark", "trim_open_det.remark", "txt_remark"}}},
        {"mnuponew",
         {{"tdate", "po_master.tran_date", "11/04/2026"},
          {"Combo1", "po_master.party", "Marks and Spencer Reliance India Pvt Ltd"},
          {"bno", "po_master.party_no", "bno"},
          {"bdate", "po_master.party_date", "12/04/2026"},
          {"party_comp", "po_master.party_comp", "13/04/2026"},
          {"party_exp", "po_master.party_exp", "14/04/2026"},
          {"cmb_job", "po_det.track_code", "JC-2231/A"},
          {"cmb_color", "po_det.color", "White"},
          {"s1_0", "po_det.xs", "31"},
          {"s1_1", "po_det.s", "32"},
          {"s1_2", "po_det.m", "33"},
          {"s1_3", "po_det.l", "34"},
          {"s1_4", "po_det.xl", "35"},
          {"s1_5", "po_det.xxl", "36"},
          {"s1_6", "po_det.xxxl", "37"},
          {"s1_7", "po_det.fs", "38"},
          {"txt_avg", "po_det.rate", "39"}}},
        {"mnugrey",
         {{"tdate", "grey_po_master.tran_date", "11/04/2026"},
          {"Combo1", "grey_po_master.party", "Sri Balaji Knitting Mills"},
          {"cmb_order_type", "grey_po_master.user_time", "Job Card Wise"},
          {"cmb_style", "grey_po_det.track_code", "JC-2231/A"},
          {"txt_unit", "grey_po_det.unit", "KGS"},
          {"ext_perc", "grey_po_det.ext_perc", "31"},
          {"tot_qty", "grey_po_det.tot_qty", "7"},
          {"rate", "grey_po_det.rate", "33"},
          {"mdate", "grey_po_det.date", "30/06/2026"},
          {"txt_remark", "grey_po_det.remark", "txt_remark"},
          {"cmb_item", "grey_po_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"mnuacc",
         {{"tdate", "trim_po_master.tran_date", "11/04/2026"},
          {"Combo1", "trim_po_master.party", "Sri Balaji Knitting Mills"},
          {"cmb_order_type", "trim_po_master.user_time", "Job Card Wise"},
          {"cmb_style", "trim_po_det.track_code", "JC-2231/A"},
          {"txt_unit", "trim_po_det.unit", "PCS"},
          {"ext_perc", "trim_po_det.ext_perc", "31"},
          {"tot_qty", "trim_po_det.tot_qty", "7"},
          {"rate", "trim_po_det.rate", "33"},
          {"mdate", "trim_po_det.date", "30/06/2026"},
          {"txt_remark", "trim_po_det.remark", "txt_remark"},
          {"cmb_item", "trim_po_det.item", "Main Label Woven"}}},
        {"mnudyeissus",
         {{"tdate", "dye_po_master.tran_date", "11/04/2026"},
          {"Combo1", "dye_po_master.party", "Vijay Processors"},
          {"cmb_order_type", "dye_po_master.user_time", "Pigment Printing"},
          {"cmb_style", "dye_po_det.track_code", "JC-2231/A"},
          {"txt_unit", "dye_po_det.unit", "KGS"},
          {"ext_perc", "dye_po_det.ext_perc", "31"},
          {"tot_qty", "dye_po_det.tot_qty", "7"},
          {"lshort", "dye_po_det.lshort", "33"},
          {"rate", "dye_po_det.rate", "34"},
          {"mdate", "dye_po_det.date", "30/06/2026"},
          {"txt_remark", "dye_po_det.remark", "txt_remark"},
          {"cmb_item", "dye_po_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"mnuprinting",
         {{"tdate", "print_po_master.tran_date", "11/04/2026"},
          {"Combo1", "print_po_master.party", "Vijay Processors"},
          {"cmb_order_type", "print_po_master.user_time", "Pigment Printing"},
          {"cmb_style", "print_po_det.track_code", "JC-2231/A"},
          {"txt_unit", "print_po_det.unit", "KGS"},
          {"ext_perc", "print_po_det.ext_perc", "31"},
          {"tot_qty", "print_po_det.tot_qty", "7"},
          {"lshort", "print_po_det.lshort", "33"},
          {"rate", "print_po_det.rate", "34"},
          {"mdate", "print_po_det.date", "30/06/2026"},
          {"txt_remark", "print_po_det.remark", "txt_remark"},
          {"cmb_item", "print_po_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"fissmisc",
         {{"tdate", "grey_iss_master.tran_date", "11/04/2026"},
          {"Combo1", "grey_iss_master.party", "Vijay Processors"},
          {"cmb_style", "grey_iss_det.track_code", "JC-2231/A"},
          {"txt_unit", "grey_iss_det.unit", "KGS"},
          {"ext_perc", "grey_iss_det.ext_perc", "31"},
          {"tot_qty", "grey_iss_det.tot_qty", "7"},
          {"lshort", "grey_iss_det.lshort", "33"},
          {"rate", "grey_iss_det.rate", "34"},
          {"mdate", "grey_iss_det.date", "30/06/2026"},
          {"txt_remark", "grey_iss_det.remark", "txt_remark"},
          {"cmb_item", "grey_iss_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"mnuacciss",
         {{"tdate", "trim_iss_master.tran_date", "11/04/2026"},
          {"Combo1", "trim_iss_master.party", "Vijay Processors"},
          {"cmb_style", "trim_iss_det.track_code", "JC-2231/A"},
          {"txt_unit", "trim_iss_det.unit", "PCS"},
          {"ext_perc", "trim_iss_det.ext_perc", "31"},
          {"tot_qty", "trim_iss_det.tot_qty", "7"},
          {"lshort", "trim_iss_det.lshort", "33"},
          {"rate", "trim_iss_det.rate", "34"},
          {"mdate", "trim_iss_det.date", "30/06/2026"},
          {"txt_remark", "trim_iss_det.remark", "txt_remark"},
          {"cmb_item", "trim_iss_det.item", "Main Label Woven"}}},
        {"mnugreyr",
         {{"tdate", "grey_rec_master.tran_date", "11/04/2026"},
          {"Combo1", "grey_rec_master.party", "Sri Balaji Knitting Mills"},
          {"txt_unit", "grey_rec_det.unit", "KGS"},
          {"mqty", "grey_rec_det.net_qty", "31"},
          {"lno", "grey_rec_det.lshort", "32"},
          {"sperc", "grey_rec_det.shrinkage", "33"},
          {"qty", "grey_rec_det.qty", "7"},
          {"rate", "grey_rec_det.rate", "35"},
          {"txt_remark", "grey_rec_det.remark", "txt_remark"},
          {"cmb_style", "grey_rec_det.track_code", "JC-2231/A"},
          {"cmb_item", "grey_rec_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"mnuuaccrec",
         {{"tdate", "trim_rec_master.tran_date", "11/04/2026"},
          {"Combo1", "trim_rec_master.party", "Sri Balaji Knitting Mills"},
          {"txt_unit", "trim_rec_det.unit", "PCS"},
          {"qty", "trim_rec_det.qty", "7"},
          {"rate", "trim_rec_det.rate", "32"},
          {"txt_remark", "trim_rec_det.remark", "txt_remark"},
          {"cmb_style", "trim_rec_det.track_code", "JC-2231/A"},
          {"cmb_item", "trim_rec_det.item", "Main Label Woven"}}},
        {"mnudyerec",
         {{"tdate", "dye_rec_master.tran_date", "11/04/2026"},
          {"Combo1", "dye_rec_master.party", "Sri Balaji Knitting Mills"},
          {"cmb_order", "dye_rec_master.user_time", "Pigment Printing"},
          {"txt_unit", "dye_rec_det.unit", "KGS"},
          {"mqty", "dye_rec_det.net_qty", "31"},
          {"lno", "dye_rec_det.lshort", "32"},
          {"sperc", "dye_rec_det.shrinkage", "33"},
          {"qty", "dye_rec_det.qty", "7"},
          {"rate", "dye_rec_det.rate", "35"},
          {"txt_remark", "dye_rec_det.remark", "txt_remark"},
          {"cmb_style", "dye_rec_det.track_code", "JC-2231/A"},
          {"cmb_item", "dye_rec_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"mnuprinrec",
         {{"tdate", "print_rec_master.tran_date", "11/04/2026"},
          {"Combo1", "print_rec_master.party", "Sri Balaji Knitting Mills"},
          {"cmb_order", "print_rec_master.user_time", "Pigment Printing"},
          {"txt_unit", "print_rec_det.unit", "KGS"},
          {"mqty", "print_rec_det.net_qty", "31"},
          {"lno", "print_rec_det.lshort", "32"},
          {"sperc", "print_rec_det.shrinkage", "33"},
          {"qty", "print_rec_det.qty", "7"},
          {"rate", "print_rec_det.rate", "35"},
          {"txt_remark", "print_rec_det.remark", "txt_remark"},
          {"cmb_style", "print_rec_det.track_code", "JC-2231/A"},
          {"cmb_item", "print_rec_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"mnuaccinw",
         {{"tdate", "trim_rec_master.tran_date", "11/04/2026"},
          {"Combo1", "trim_rec_master.party", "Sri Balaji Knitting Mills"},
          {"cmb_item", "trim_rec_det.item", "Main Label Woven"},
          {"txt_unit", "trim_rec_det.unit", "PCS"},
          {"qty", "trim_rec_det.qty", "7"},
          {"rate", "trim_rec_det.rate", "32"},
          {"txt_remark", "trim_rec_det.remark", "txt_remark"},
          {"cmb_style", "trim_rec_det.track_code", "JC-2231/A"}}},
        {"mnucutiss",
         {{"cmb_style", "cut_iss_det.track_code", "JC-2231/A"},
          {"Combo1", "cut_iss_master.party", "Kongu Cutting Unit"},
          {"qty", "cut_iss_det.qty", "7"},
          {"txt_unit", "cut_iss_det.unit", "KGS"},
          {"rate", "cut_iss_det.rate", "32"},
          {"txt_remark", "cut_iss_det.remark", "txt_remark"},
          {"cmb_item", "cut_iss_det.item", "Cotton Single Jersey 180 GSM"}}},
        {"mnuembspecial",
         {{"Combo1", "emb_iss_master.party", "Sakthi Embroidery Works"},
          {"cmb_style", "emb_iss_det.track_code", "JC-2231/A"},
          {"qty", "emb_iss_det.qty", "7"},
          {"txt_unit", "emb_iss_det.unit", "PCS"},
          {"rate", "emb_iss_det.rate", "32"},
          {"mdate", "emb_iss_det.date", "12/04/2026"},
          {"txt_remark", "emb_iss_det.remark", "txt_remark"},
          {"cmb_item", "emb_iss_det.item", "Main Label Woven"}}},
        {"mnupack2",
         {{"tdate", "pack_master.tran_date", "11/04/2026"},
          {"cmb_job", "pack_det.track_code", "JC-2231/A"},
          {"cmb_border", "pack_master.party_no", "PO/2026-27/004512"},
          {"transport", "pack_master.transport", "transport"},
          {"terms", "pack_master.terms", "terms"},
          {"destination", "pack_master.destination", "destination"},
          {"source", "pack_master.source", "source"},
          {"no_cartons", "pack_master.no_cartons", "2"},
          {"carton_size", "pack_master.carton_size", "carton_size"},
          {"inv_no", "pack_master.inv_no", "17"},
          {"inv_Date", "pack_master.inv_date", "12/04/2026"},
          {"pack_format", "pack_master.pack_format", "Ratio Pack"},
          {"ASN", "pack_master.asn", "ASN"},
          {"dc_code", "pack_master.dc_code", "DC-BH"},
          {"dc_name", "pack_master.dc_name", "Bhiwandi"},
          {"Combo1", "pack_master.party", "Marks and Spencer Reliance India Pvt Ltd ( Bhiwandi DC )"},
          {"shp_cmb", "pack_master.ship_name", "Marks and Spencer Reliance India Pvt Ltd ( Bhiwandi DC )"},
          {"txt_cn1", "pack_det.st_no", "1"},
          {"txt_cn2", "pack_det.fin_no", "2"},
          {"txt_Carton_size", "pack_det.carton_size", "60X40X40"},
          {"cmb_color", "pack_det.color", "Navy"},
          {"s1_2", "pack_det.m", "7"}}},
        {"packing1",
         {{"tdate", "pack_master.tran_date", "11/04/2026"},
          {"cmb_job", "pack_det.track_code", "JC-2231/A"},
          {"cmb_border", "pack_master.party_no", "PO/2026-27/004512"},
          {"transport", "pack_master.transport", "transport"},
          {"terms", "pack_master.terms", "terms"},
          {"destination", "pack_master.destination", "destination"},
          {"source", "pack_master.source", "source"},
          {"no_cartons", "pack_master.no_cartons", "1"},
          {"carton_size", "pack_master.carton_size", "carton_size"},
          {"inv_no", "pack_master.inv_no", "18"},
          {"inv_Date", "pack_master.inv_date", "12/04/2026"},
          {"pack_format", "pack_master.pack_format", "Ratio Pack"},
          {"ASN", "pack_master.asn", "ASN"},
          {"dc_code", "pack_master.dc_code", "DC-BH"},
          {"dc_name", "pack_master.dc_name", "Bhiwandi"},
          {"Combo1", "pack_master.party", "Marks and Spencer Reliance India Pvt Ltd ( Bhiwandi DC )"},
          {"shp_cmb", "pack_master.ship_name", "Marks and Spencer Reliance India Pvt Ltd ( Bhiwandi DC )"},
          {"txt_cn", "pack_det.carton_no", "1"},
          {"txt_Carton_size", "pack_det.carton_size", "60X40X40"},
          {"cmb_size", "pack_det.size", "M"},
          {"cmb_color", "pack_det.color", "Navy"},
          {"tqty", "pack_det.tot_pc", "7"}}},
        {"mnuinv",
         {{"tdate", "inv_master.tran_date", "11/04/2026"},
          {"party_date", "inv_master.party_date", "01/04/2026"},
          {"transport", "inv_master.transport", "transport"},
          {"document", "inv_master.document", "document"},
          {"eway", "inv_master.e_way", "eway"},
          {"tmode", "inv_master.tmode", "tmode"},
          {"lr_no", "inv_master.lr_no", "lr_no"},
          {"lr_date", "inv_master.lr_date", "03/05/2026"},
          {"pack_format", "inv_master.pack_format", "Ratio Pack"},
          {"cmb_job", "inv_det.track_code", "JC-2231/A"},
          {"cmb_style", "inv_det.sku", "TS-1000-CREW-NECK"},
          {"cmb_color", "inv_det.color", "Navy"},
          {"s1_2", "inv_det.m", "7"}}},
        {"goods_iss",
         {{"tdate", "grey_iss_master.tran_date", "11/04/2026"},
          {"Combo1", "grey_iss_master.party", "Tiruppur Fabric Store"},
          {"cmb_style", "grey_iss_det.track_code", "JC-2231/A"},
          {"cmb_item", "grey_iss_det.item", "Cotton Single Jersey 180 GSM"},
          {"qty", "grey_iss_det.qty", "7"},
          {"txt_unit", "grey_iss_det.unit", "KGS"},
          {"rate", "grey_iss_det.rate", "32"},
          {"txt_remark", "grey_iss_det.remark", "txt_remark"}}},
    };
    // The map is a function-local static, so the reference returned stays valid for the rest of
    // the run.
    return values;
}

// Boxes and lists the sweep fills whose value the document does not store,
// with the reason.
struct NotStored {
    // Matched exactly against DocumentScreen::screen.
    std::string screen;
    // The object names of boxes and lists that are filled but need not be read back from any
    // column.
    QStringList boxes;
    // Text for the reader of the table; not_stored decides on the screen and box alone.
    QString reason;
};
// A screen may have several rows, each excusing its own boxes; not_stored looks through all of
// them, so rows for one screen add up.
const std::vector<NotStored> NOT_STORED = {
    {"mnugreyr", {"new_remark", "new_Rate", "txt_bill"}, "the correction of a stored line, applied by its own button"},
    {"mnuuaccrec", {"new_remark", "new_Rate", "txt_bill"}, "the correction of a stored line, applied by its own button"},
    {"mnudyerec", {"new_remark", "new_Rate", "txt_bill"}, "the correction of a stored line, applied by its own button"},
    {"mnuprinrec", {"new_remark", "new_Rate", "txt_bill"}, "the correction of a stored line, applied by its own button"},
    {"mnuaccinw", {"new_remark", "new_Rate", "txt_bill"}, "the correction of a stored line, applied by its own button"},
    {"mnucutiss", {"cmb_item_type"}, "chooses which items the item list offers"},
    {"mnuembspecial", {"cmb_item_type"}, "chooses which items the item list offers"},
    {"mnucutiss", {"tdate"}, "the line joins the worker's running issue No 1, whose header keeps its first date"},
    {"mnuembspecial", {"tdate"}, "the line joins the worker's running issue No 1, whose header keeps its first date"},
    {"packing1", {"s1_0", "s1_1", "s1_2", "s1_3", "s1_4", "s1_5", "s1_6", "s1_7"},
     "the size boxes of the packing lists' shared frame; the single-carton list stores the size chosen and its pieces"},
    {"mnuinv", {"trans", "pkg"}, "the freight and packing charges go into the totals and the print, not a column"},
};

// Tells read_back whether an entered box that no Stored row checks is excused for this screen.
bool not_stored(const std::string& screen, const QString& box)
{
    // A linear scan over every row; the first row naming both the screen and the box answers true.
    for (const NotStored& n : NOT_STORED)
        if (n.screen == screen && n.boxes.contains(box))
            return true;
    // Neither the screen nor the box is listed together in any row.
    return false;
}

// Each instance of the suite is one screen opening from screen_openings; the fixture adds the
// save-and-read-back steps the three tests below share.
class NewDocumentSweep : public TwoEntrySweep, public ::testing::WithParamInterface<Opening> {
protected:
    // Runs for every parameter, so each screen opening starts from the same stored documents.
    void SetUp() override
    {
        // The base fixture is set up first, so its state is in place before documents are
        // inserted.
        TwoEntrySweep::SetUp();
        // Inserted before any test body opens a screen, so screens find them from their first
        // load.
        insert_documents_in_use(JOB);
    }

    // Fills every box, makes the moves the Save needs (the line added) and
    // saves, reads every value entered back, then starts the next document;
    // the number saved under, 0 (with the failure reported) when the Save
    // was refused, stored nothing or the screen closed on the way.
    int save_a_full_document(Screen* s, const DocumentScreen& d)
    {
        // save_filled_document fills the screen, makes the moves its Save needs and saves,
        // collecting dialogs as it goes; it returns the number saved under, the names entered and
        // the value given to each box.
        const SavedDocument saved = save_filled_document(s, d, dialogs);
        // A failure recorded earlier in the test also ends the sweep here; the 0 returned makes
        // the caller's ASSERT_GT stop the test.
        if (saved.number == 0 || ::testing::Test::HasFailure())
            return 0;
        // Done before start_next_document changes what the screen shows, and any mismatch stops
        // the sweep before the next document is started.
        read_back(s, d, saved.number, saved.entered, saved.given);
        if (::testing::Test::HasFailure())
            return 0;
        // Leaves the screen on the document that follows the saved one, as the tests compare it
        // with the screen as it opens.
        start_next_document(s, d);
        // Non-zero only when every step above recorded no failure.
        return saved.number;
    }

    // The row of `table` that holds the document's value: its header, or the
    // line added.
    QString row_of(const DocumentScreen& d, const QString& table, int number) const
    {
        // The header table is recognised with a case-insensitive match, as the table literals and
        // DocumentScreen may differ in case.
        if (table.compare(d.header, Qt::CaseInsensitive) == 0)
            return QString("tran_no = %1").arg(number);
        // Any other table is read as the line table, and its newest line (the highest id) under
        // the number is taken, so lines already stored under that number do not match; for number
        // 12 the condition is "id = (SELECT MAX(id) FROM <lines> WHERE tran_no = 12)".
        return QString("id = (SELECT MAX(id) FROM %1 WHERE tran_no = %2)").arg(table_name(d.lines)).arg(number);
    }

    // Reads the text one column holds for the document: the header row or its newest line, as
    // row_of picks it.
    QString held(const DocumentScreen& d, const QString& table_column, int number) const
    {
        // Section 0 is the table; section(1) takes everything after the first dot as the column.
        const QString table = table_column.section('.', 0, 0);
        // The column is quoted with backticks and the table goes through table_name before it is
        // built into the query.
        const Rows rows = db_select("SELECT `" + table_column.section('.', 1) + "` FROM " + table_name(table) +
                                    " WHERE " + row_of(d, table, number));
        // Exactly one row gives its first cell; any other count gives "(N rows)", so a missing
        // document shows as "(0 rows)" in the failure message instead of an empty value.
        return rows.size() == 1 ? rows[0].text(0) : QString("(%1 rows)").arg(rows.size());
    }

    // Every box and list entered is read back from the document's own rows
    // and compared with the table's literal, or named as storing nothing.
    void read_back(Screen* s, const DocumentScreen& d, int number, const QStringList& entered,
                   const QMap<QString, QString>& given)
    {
        // Every box a value of its own: lists may share an entry (the
        // company in use offers one despatch location to bill and ship to).
        QMap<QString, QStringList> by_value;
        // Only boxes with a real value count: lists are left out because two may offer the same
        // entry, and empty or "0" values are left out because many boxes hold them.
        for (auto it = given.begin(); it != given.end(); ++it)
            if (!qobject_cast<QComboBox*>(find_widget(s, it.key())) && !it.value().isEmpty() && it.value() != "0")
                by_value[it.value()] << it.key();
        // Each value may belong to one box only; otherwise a value read back could not be traced
        // to the box it came from. Two boxes both given "31" fail here with both names listed.
        for (auto it = by_value.begin(); it != by_value.end(); ++it)
            EXPECT_LT(it.value().size(), 2) << d.screen << ": " << it.value().join(", ").toStdString()
                                            << " are all given \"" << it.key().toStdString() << "\"";
        // The boxes other than `read` given `value`, for a message.
        auto given_to = [&](const QString& value, const QString& read) -> std::string {
            // The lambda matches both the trimmed raw text and the stored_number_text form, so a
            // value read from a numeric column is still traced to the box that was given it.
            const QString wanted = stored_number_text(value);
            // Collects every other box given that value, so a failure message can show which box's
            // value ended up in the column.
            QStringList boxes;
            for (auto it = given.begin(); it != given.end(); ++it)
                if (it.key() != read && !it.value().isEmpty() && it.value() != "0" &&
                    (it.value() == value.trimmed() || stored_number_text(it.value()) == wanted)) {
                    // find_widget may find no box; its name is then shown without a caption.
                    QWidget* box = find_widget(s, it.key());
                    boxes << it.key() + (box ? " \"" + box_caption(box) + "\"" : QString());
                }
            // An empty string leaves the failure message as it is when no other box holds the
            // value.
            return boxes.isEmpty() ? std::string() : ": it holds the value given to " + boxes.join(", ").toStdString();
        };
        // A screen missing from the table is checked against an empty list, so every box it fills
        // fails below as read back from no column.
        const auto found = stored_values().find(d.screen);
        // Declared before the reference so that expected can bind to it when the screen has no
        // row.
        const std::vector<Stored> none;
        const std::vector<Stored>& expected = found == stored_values().end() ? none : found->second;
        // The boxes checked against a column, used below to find filled boxes that no row covers.
        QStringList checked;
        // Each row of the table is checked in its own order; a failing row does not stop the rest.
        for (const Stored& v : expected) {
            // The table part alone, compared case-insensitively below.
            const QString table = v.column.section('.', 0, 0);
            // A column outside the header and line tables would be read by row_of as a line table
            // under a condition that does not fit it.
            EXPECT_TRUE(table.compare(d.header, Qt::CaseInsensitive) == 0 ||
                        table.compare(d.lines, Qt::CaseInsensitive) == 0)
                << d.screen << ": " << v.column.toStdString() << " is in neither the header nor the line table";
            // The box may be missing; the declared column is then empty and the check below
            // passes, but the stored value is still compared.
            QWidget* box = find_widget(s, v.box);
            const Field* f = box ? declared_field(box) : nullptr;
            // The column the screen declares for the box in its field list, if it declares one.
            const QString declared = f ? f->column() : QString();
            // A box the screen declares must be declared with the same column the table reads it
            // from, letter case aside.
            EXPECT_TRUE(declared.isEmpty() || declared.compare(v.column, Qt::CaseInsensitive) == 0)
                << d.screen << ": " << v.box.toStdString() << " is declared with " << declared.toStdString()
                << ", the table reads it from " << v.column.toStdString();
            // The stored text for the document, or "(N rows)" when its row is missing or not
            // unique.
            QString stored = held(d, v.column, number);
            // Numeric columns are compared in the form stored_number_text gives, not as the
            // database returns them.
            if (column_holds_number(v.column))
                stored = stored_number_text(stored);
            // The message names the box, its caption, the column and the document, and on a
            // mismatch adds which other box was given the value found there.
            EXPECT_EQ(stored, v.expected) << d.screen << ": " << v.box.toStdString() << " \""
                                          << (box ? box_caption(box).toStdString() : std::string()) << "\" as stored in "
                                          << v.column.toStdString() << " of document " << number
                                          << (stored == v.expected ? std::string() : given_to(stored, v.box));
            // Marked as checked even when the comparison failed, so the same box is not reported
            // again as unread.
            checked << v.box;
        }
        // Every box the fill entered must be read back by a row of the table or be excused in
        // NOT_STORED for this screen.
        for (const QString& name : entered)
            if (!checked.contains(name) && !not_stored(d.screen, name))
                ADD_FAILURE() << d.screen << ": " << name.toStdString()
                              << " is filled, but the sweep reads it back from no column";
        // The other way round: every row of the table names a box the fill actually entered.
        for (const Stored& v : expected)
            EXPECT_TRUE(entered.contains(v.box)) << d.screen << ": " << v.box.toStdString() << " is not filled";
        // Written into the test's XML report as a property of this test.
        RecordProperty("values_read_back", int(expected.size()));

        // A box the fill gave nothing (hidden on the screen's mode) holds no
        // value given to another box. A box that shares its column with a box
        // given a value, and the document number, are left out.
        QSet<QString> columns_given;
        // Lower-cased columns of every field that was given a value, so a box sharing such a
        // column is not taken for one given nothing.
        for (const Field* f : fields_of(s))
            if (given.contains(f->box()->objectName()))
                columns_given << f->column().toLower();
        // The table's columns are added too, for boxes the fill entered that the screen does not
        // declare.
        for (const Stored& v : expected)
            columns_given << v.column.toLower();
        // Second pass over the declared fields: a box given nothing must not hold, in its column,
        // a value given to another box.
        for (const Field* f : fields_of(s)) {
            const QString table = f->column().section('.', 0, 0);
            auto* line = qobject_cast<QLineEdit*>(f->box());
            const InputRole role = f->role();
            // Skipped: fields without a column, boxes given a value, read-only boxes, columns
            // shared with a box given a value, the document number box, roles other than Number,
            // Text and Date, and columns outside the document's two tables.
            if (f->column().isEmpty() || given.contains(f->box()->objectName()) || (line && line->isReadOnly()) ||
                columns_given.contains(f->column().toLower()) ||
                (role == InputRole::Number && f->number_kind() == NumberKind::DocumentNumber) ||
                (role != InputRole::Number && role != InputRole::Text && role != InputRole::Date) ||
                (table.compare(d.header, Qt::CaseInsensitive) != 0 && table.compare(d.lines, Qt::CaseInsensitive) != 0))
                continue;
            // An empty answer from given_to means the column holds no value any other box was
            // given; an empty or "0" value never matches.
            const QString held_value = held(d, f->column(), number);
            const std::string found = given_to(held_value, f->box()->objectName());
            // Reports the box, its caption, its column, the value found there and the boxes that
            // were given that value.
            EXPECT_TRUE(found.empty()) << d.screen << ": " << f->box()->objectName().toStdString() << " \""
                                       << f->caption().toStdString() << "\" (given nothing) as stored in "
                                       << f->column().toStdString() << " of document " << number << " holds \""
                                       << held_value.toStdString() << "\"" << found;
        }
    }

    // Asks information_schema for the column's data type in the current database, matching table
    // and column names regardless of case and passing them as bound values.
    static bool column_holds_number(const QString& table_column)
    {
        const QString type = db_value("SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                      "DATABASE() AND LOWER(TABLE_NAME) = LOWER(?) AND LOWER(COLUMN_NAME) = LOWER(?)",
                                      {table_column.section('.', 0, 0), table_column.section('.', 1)})
                                 .toString()
                                 .toLower();
        // Every type whose name contains "int" counts as numeric, as do decimal, double and float;
        // text and date types do not, nor does a column the query does not find, whose type is
        // empty.
        return type.contains("int") || type == "decimal" || type == "double" || type == "float";
    }
};

// The boxes and lists of the screen that the kit's table of carry-overs
// names: the values a new document keeps from the one shown before.
QSet<QString> carried(QWidget* screen)
{
    // The object names of the carry-overs on this screen, used by left_over to excuse the values a
    // new document keeps.
    QSet<QString> out;
    // Every descendant is asked, hidden ones too, so a carry-over counts wherever it sits on the
    // screen.
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (carry_over_of(w))
            out << w->objectName();
    // Empty when the screen has no carry-over, and then every value left over counts.
    return out;
}

// Entries of `now` that are not among `expected` and not empty or 0 (always
// a new document's value), the number box and the boxes `kept` left out.
QStringList left_over(const QStringList& now, const QStringList& expected, const QSet<QString>& kept)
{
    // Entries of the first snapshot that the second lacks, with values that always belong to a new
    // document left out.
    QStringList left;
    for (const QString& entry : now) {
        // The name is the text before the first " = "; the value is everything after it.
        const QString name = entry.section(" = ", 0, 0);
        // Grid separators are removed and the value trimmed, so a grid row of empty cells such as
        // " = ||" counts as empty.
        const QString value = entry.section(" = ", 1).remove('|').trimmed();
        // An entry is kept only when neither its name and value nor its empty, "0" or "0.00" value
        // is expected; "qty = 0.00" is passed over, while "qty = 31" against an opened "qty = " is
        // left over. The number box "tno" is always passed over.
        if (expected.contains(entry) || name == "tno" || value.isEmpty() || value == "0" || value == "0.00" ||
            kept.contains(name))
            continue;
        // The whole entry is kept, so the failure message shows the name and the value left over.
        left << entry;
    }
    // Empty when the first snapshot holds nothing beyond what the second shows, the carry-overs
    // aside.
    return left;
}

// Saves a full document, then compares what the screen shows next with the same screen opened
// afresh.
TEST_P(NewDocumentSweep, TheNextDocumentStartsAsTheScreenOpens)
{
    // Opens the screen as the opening describes, from a fresh start.
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    // A screen without a row in the sweep must not save numbered documents, so a screen that does
    // cannot go unchecked.
    const DocumentScreen* d = document_screen(GetParam().name);
    // Such a screen has nothing more to check here.
    if (!d) {
        EXPECT_FALSE(saves_numbered_documents(s))
            << GetParam().name << " saves numbered documents, yet the sweep has no row for it";
        return;
    }
    // The reverse: a row in the sweep must name a screen that saves numbered documents.
    ASSERT_TRUE(saves_numbered_documents(s))
        << GetParam().name << " has a row in the sweep, yet saves no numbered document";
    // Everything entered is also read back and checked inside this call.
    const int saved = save_a_full_document(s, *d);
    // Zero means the save, the read-back or the next document failed, and the failure is already
    // reported.
    ASSERT_GT(saved, 0);
    // Only for screens whose Save moves on: the number box must then leave the saved number.
    if (d->next == Next::SaveMovesOn)
        EXPECT_NE(control<QLineEdit>(s, "tno")->text(), QString::number(saved))
            << GetParam().name << ": the saved document stays under the number box after Save";
    // Taken before the screen is opened afresh, while it still shows the document that followed
    // the save.
    const QStringList after_save = entries_shown(s);
    // The carry-overs of the saved screen; their values may differ from what a fresh screen shows.
    const QSet<QString> kept = carried(s);

    // The screen as it opens is the reference the next document is measured against.
    Screen* fresh = open_afresh(GetParam());
    ASSERT_NE(fresh, nullptr);
    // Reopened after the save, so it already knows the saved document.
    const QStringList opened = entries_shown(fresh);
    // An empty snapshot would make every value after the save a failure with nothing to compare.
    ASSERT_FALSE(opened.isEmpty());
    // Entries after the save that the opened screen lacks, carry-overs excused.
    const QStringList left = left_over(after_save, opened, kept);
    // Each entry left over is listed on its own line in the failure message.
    EXPECT_TRUE(left.isEmpty()) << GetParam().name << ": after Save, left of the last document:\n  "
                                << left.join("\n  ").toStdString();
    // Written into the XML report, showing how many entries took part in the comparison.
    RecordProperty("entries_compared", int(after_save.size()));
}

// After a document is saved and shown again by its number, a number of no
// stored document shows a new document under it: the boxes as the screen
// opens, nothing of the document shown before.
TEST_P(NewDocumentSweep, ANumberOfNoStoredDocumentStartsABlankOne)
{
    // The screen is first opened to save a document, so that a stored number exists to type.
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    // A screen with no row in the sweep only has to show that it saves no numbered documents.
    const DocumentScreen* d = document_screen(GetParam().name);
    if (!d) {
        EXPECT_FALSE(saves_numbered_documents(s))
            << GetParam().name << " saves numbered documents, yet the sweep has no row for it";
        return;
    }
    // The saved document is the one shown again below by typing its number.
    const int saved = save_a_full_document(s, *d);
    ASSERT_GT(saved, 0);
    // Opened afresh, so the blank snapshot is the screen as it opens with the saved document
    // stored.
    s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr);
    // The reference for what the screen must show under a number that no document has.
    const QStringList blank = entries_shown(s);
    // The number box is typed into as a user would, and is required to exist.
    auto* number = control<QLineEdit>(s, "tno");
    ASSERT_NE(number, nullptr);

    // Becomes null when the screen is destroyed, so each step can tell whether the screen closed
    // itself.
    QPointer<Screen> live = s;
    // The saved number is typed first, so its document is shown, then 777, which no stored
    // document has (the check below requires that typing it stores none).
    for (const QString& typed : {QString::number(saved), QString("777")}) {
        // Focus is moved into the box first, so leaving it with Tab runs the screen's own handling
        // for a new number.
        screen_test::move_to(number);
        retype(number, typed);
        press_key(number, Qt::Key_Tab);
        // Lets handling queued by leaving the box run before the screen is checked.
        QCoreApplication::processEvents();
        // A screen that closed itself cannot be checked further, so the test stops here.
        ASSERT_TRUE(live) << "the screen closed on leaving the number box";
        // A message left open by the number typed is closed before the next number is typed or the
        // screen is read.
        close_popups(s);
    }
    // Typing a number and leaving its box must not store a header under it.
    EXPECT_EQ(count_rows(d->header, "tran_no = 777"), 0) << GetParam().name << ": a number typed stored a document";
    // The carry-overs are excused here, as they may still hold the saved document's values.
    const QStringList left = left_over(entries_shown(s), blank, carried(s));
    EXPECT_TRUE(left.isEmpty()) << GetParam().name << ": number 777, left of document " << saved
                                << ":\n  " << left.join("\n  ").toStdString();
}

// A document stored before this run of the screen, opened by its number and
// saved unchanged, hands nothing on: the next new document shows what the
// screen shows when it opens, the values of the carry-overs included (they
// come only from a document this run made).
TEST_P(NewDocumentSweep, AnOldDocumentSavedUnchangedHandsNothingOn)
{
    // The document saved below is stored before the screen is opened again, so the reopened screen
    // has made nothing itself.
    Screen* s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr) << GetParam().name << " did not open";
    // A screen with no row in the sweep only has to show that it saves no numbered documents.
    const DocumentScreen* d = document_screen(GetParam().name);
    if (!d) {
        EXPECT_FALSE(saves_numbered_documents(s))
            << GetParam().name << " saves numbered documents, yet the sweep has no row for it";
        return;
    }
    // Saved in an earlier opening of the screen, so for the reopened screen it is an old document.
    const int saved = save_a_full_document(s, *d);
    ASSERT_GT(saved, 0);
    // The fresh opening has made no document, so no carry-over may take a value from this run.
    s = open_afresh(GetParam());
    ASSERT_NE(s, nullptr);
    // The reference: the screen as it opens, carry-overs included.
    const QStringList blank = entries_shown(s);
    // Shows the saved document by its number, as a user opens an old one.
    open_number(s, QString::number(saved));
    // Stops unless the number box shows the number asked for.
    ASSERT_EQ(control<QLineEdit>(s, "tno")->text(), QString::number(saved));
    // Nothing is excused here: every value the old document shows counts as proof that it is
    // shown.
    const QStringList old = left_over(entries_shown(s), blank, {});
    // An empty list would mean the document was not shown, and the test below would prove nothing.
    ASSERT_FALSE(old.isEmpty()) << GetParam().name << ": document " << saved << " is not shown";

    // Guards every step after Save against a screen that closed itself.
    QPointer<Screen> live = s;
    // The headers as stored: their number and date.
    const QString stored = "SELECT CONCAT(COUNT(*), ':', COALESCE(GROUP_CONCAT(CONCAT_WS('|', tran_no, tran_date) "
                           "ORDER BY id), '')) FROM " + table_name(d->header);
    // The count of headers and their numbers and dates in id order, as "count:no|date,..."; an
    // empty table gives "0:" through COALESCE, and any added, removed or redated header changes
    // the text.
    const QString before = db_value(stored).toString();
    // Only a Save button that is shown is used, as a user would press it.
    QAbstractButton* save = shown_button(s, "Save");
    ASSERT_NE(save, nullptr) << GetParam().name << ": no Save button";
    // Saves the old document exactly as it was opened.
    save->click();
    // Lets the handling queued by the click run before anything is checked.
    QCoreApplication::processEvents();
    // A screen that closed itself on Save cannot be checked further.
    ASSERT_TRUE(live) << GetParam().name << ": the screen closed on Save";
    // A message raised by the save is closed, so the next document can be started.
    close_popups(s);
    // Saving an unchanged document must leave every header's number and date as it was.
    EXPECT_EQ(db_value(stored).toString(), before)
        << GetParam().name << ": saved unchanged, yet the headers changed";
    // Starts the next new document the way the sweep does after a save.
    start_next_document(s, *d);
    // The screen must survive starting the next document.
    ASSERT_TRUE(live);

    // No carry-over is excused, as none may take a value from a document this run did not make.
    const QStringList left = left_over(entries_shown(s), blank, {});
    EXPECT_TRUE(left.isEmpty()) << GetParam().name << ": after document " << saved
                                << " was opened and saved unchanged, left of it:\n  "
                                << left.join("\n  ").toStdString();
    // Written into the XML report: how many values the old document showed.
    RecordProperty("entries_of_the_old_document", int(old.size()));
}

// One instance of each test per screen opening, named by opening_test_name.
INSTANTIATE_TEST_SUITE_P(Screens, NewDocumentSweep, ::testing::ValuesIn(screen_openings()),
                         [](const auto& info) { return opening_test_name(info.param); });

// Every row of the table is a screen the sweep opens.
TEST(NewDocumentSweepTable, NamesOnlyScreensTheSweepOpens)
{
    // The names of all screens the sweep opens.
    QSet<std::string> opened;
    for (const Opening& o : screen_openings())
        opened << o.name;
    // A row naming a screen the sweep never opens would never be checked, so each row must name
    // one of them.
    for (const DocumentScreen& d : document_screens())
        EXPECT_TRUE(opened.contains(d.screen)) << d.screen;
}

} // namespace
