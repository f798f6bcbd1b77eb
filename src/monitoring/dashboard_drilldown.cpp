/*
 * Opens the screen of the clicked column's stage after a double click on the order dashboard. A
 * fixed table pairs each grid column with a test on the cell's text and an opener that takes the
 * caption and the job card. dashboard_drilldown records the job card in the globals first and
 * refuses rows without one. It then finds the column's entry, applies its test and runs its
 * opener.
 */
#include "monitoring/dashboard_drilldown.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "monitoring/order_status_store.h"
#include "orders/job_card.h"
#include "procurement/pend_regi.h"
#include "production/production_openers.h"
#include "quality/doc_master.h"
#include "registers/inven_regi.h"

#include <functional>

namespace {

// Which cell texts let a column open its screen (tested trimmed, upper-cased).
enum class CellTest {
    None,         // any text
    FirstLetterY, // "Y/", "Y/Y", "Y/N"
    WholeTextY,   // "Y" only ("YX" and "N" do not)
};

using Opener = std::function<Screen*(const QString& caption, const QString& track_code)>;

struct Target {
    int column;
    CellTest test;
    Opener open;
};

// The bill of material takes its job card when it opens: the job card is its
// mode, so a screen open for another job card is loaded afresh.
Screen* open_bill_of_material(const QString&, const QString& track_code)
{
    // The mode is the job card trimmed and upper-cased, so " jc7" and "JC7" open the same bill.
    return show_screen("bomm", {.mode = track_code.trimmed().toUpper()});
}

Screen* open_fabric_opening_stock(const QString&, const QString&)
{
    // Both arguments are ignored, and g_track_code is already set before this runs.
    return show_screen("Opening_stock",
                       {.mode = "grey_open_master", .master_table = "grey_open_master", .detail_table = "grey_open_det"});
}

Screen* open_job_card(const QString&, const QString& track_code)
{
    return open_job_card_sheet(track_code);
}

// A document column opens the quality documents of its group.
Opener documents_of_group(const QString& group)
{
    // The group is captured by value, so each entry keeps its own code.
    return [group](const QString&, const QString& track_code) { return open_document_master(track_code, group); };
}

const std::vector<Target>& targets()
{
    // Built once, on the first call; a column with no entry opens nothing.
    static const std::vector<Target> list = {
        {JOB_NO_COLUMN, CellTest::None, open_job_card},
        {16, CellTest::None, open_bill_of_material},
        {17, CellTest::None, documents_of_group("FIT")},
        {18, CellTest::None, documents_of_group("PP")},
        {19, CellTest::None, documents_of_group("SZ")},
        {20, CellTest::None, documents_of_group("SS")},
        {21, CellTest::None, documents_of_group("FTR")},
        {22, CellTest::None, documents_of_group("GTR")},
        {23, CellTest::None, documents_of_group("HLP")},
        {24, CellTest::FirstLetterY, open_fabric_opening_stock},
        {26, CellTest::FirstLetterY, open_pending_report_for_job_card},
        {27, CellTest::FirstLetterY, open_pending_report_for_job_card},
        {CUTTING_COLUMN, CellTest::WholeTextY, open_production_stage_for_job_card},
        {30, CellTest::None, open_production_stage_for_job_card},
        {31, CellTest::None, open_production_stage_for_job_card},
        {32, CellTest::None, documents_of_group("INS")},
        {33, CellTest::None, open_production_stage_for_job_card},
        {34, CellTest::None, open_register_for_job_card},
        {35, CellTest::None, open_register_for_job_card},
    };
    return list;
}

bool passes(CellTest test, const QString& cell)
{
    // Trimmed and upper-cased first, so " y/n" passes FirstLetterY and "y" passes WholeTextY.
    const QString text = cell.trimmed().toUpper();
    switch (test) {
    case CellTest::None: return true;
    case CellTest::FirstLetterY: return text.startsWith('Y');
    case CellTest::WholeTextY: return text == "Y";
    }
    return false;
}

} // namespace

Screen* dashboard_drilldown(const QString& job_card, const QString& cell, int column)
{
    // The globals are set before the emptiness check, so a row without a job card still overwrites
    // g_track_code, here with empty text.
    g_drilldown = true;
    g_track_code = job_card;
    if (g_track_code.trimmed().isEmpty())
        return nullptr;
    for (const Target& t : targets()) {
        if (t.column != column)
            continue;
        // The first entry for the column decides, and a failed test returns nullptr.
        if (!passes(t.test, cell))
            return nullptr;
        // The job card goes on as stored, untrimmed.
        return t.open(status_caption(column), g_track_code);
    }
    return nullptr;
}
