#include "stores/goods_iss.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "shared_store/order_family.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/fields.h"
#include "core/kit/guarded.h"
#include "core/print/report.h"
#include "shared_store/stage_order_lines.h"
#include "core/print/staging.h"
#include "stores/stores_form.h"

#include <QPushButton>

namespace {

StockEntry::Setup issue_setup()
{
    StockEntry::Setup s;
    s.name = "goods_iss";
    s.design_caption = "Goods Issue Module";
    s.number_caption = "Issue No  Date                                 ";
    s.party_caption = "Supplier";
    s.parties = {"supplier", {}, {}, 1};
    s.party_from_list = true;  // the header stores the supplier's id
    s.job_card_shown = true;
    s.width_shown = false;
    s.item_missing_title = "Item Not Defined";
    const int keep = GridColumn::KEEP_WIDTH;
    s.grid_columns = StockEntry::stock_grid_columns({800, 800, 1500, 1500, keep, keep, keep, keep, 0, 1500});
    return s;
}

} // namespace

void open_goods_issue_challan()
{
    show_screen("goods_iss",
                {.mode = "grey_iss_master", .master_table = "grey_iss_master", .detail_table = "grey_iss_det"});
}

goods_iss::goods_iss(const HandOver& set) : StockEntry(issue_setup(), set)
{
    // Enter ends on the job card box.
    chain_->add(*number_).add(*date_).add(*party_).add(*job_card_);
    connect(print_button_, &QPushButton::clicked, this, guarded([this] { print(); }));
}

bool goods_iss::tables_fit() const
{
    const FamilyMember* member = family_member(master_table());
    return member && (member->stem == "grey_iss" || member->stem == "trim_iss") &&
           family_member(detail_table()) == member;
}

QString goods_iss::mode_caption() const
{
    switch (mode_letter().unicode()) {
    case 'G': return "Fabric Issue Module";
    case 'P': return "Printed Cloth Issue Module";
    case 'D': return "Dyed Cloth Issue Module";
    case 'T': return "Trims and Accessories Issue Module";
    default: return {};
    }
}

// The quantity issued is also the challan line's issued quantity (tot_qty),
// which is what the stock registers and the summary take out of the store.
void goods_iss::more_line_columns(Columns& line)
{
    set_column_value(line, "tot_qty", column_value(line, "qty"));
}

// The challan of the issue in the number box, as stored: nothing is saved first.
void goods_iss::print()
{
    clear_staging();
    if (stage_order_lines(g_company_code, number(), master_table(), detail_table()) == 0) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return;
    }
    stage_doc_name(mode_letter() == 'T' ? "Stock Outward Challan(Accessories)" : "Stock Outward Challan(Fabric) ");
    run_report("c:\\zalvo\\bill\\stkout.rpt");
}
