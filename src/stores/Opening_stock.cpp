#include "stores/Opening_stock.h"

#include "shared_store/order_family.h"
#include "core/kit/enter_chain.h"
#include "core/kit/fields.h"
#include "stores/stores_form.h"
#include "core/kit/grid_fill.h"


namespace {

StockEntry::Setup opening_setup()
{
    StockEntry::Setup s;
    s.name = "Opening_stock";
    s.design_caption = "Opening Stock Entry";
    s.number_caption = "    Entry No             Date                                 ";
    s.party_caption = "Store Location or Name";
    s.parties = {"supplier", {}, {}, {}, true};  // shown trimmed
    s.job_card_shown = false;
    s.width_shown = true;
    s.item_missing_title = "item Not Defined";
    const int keep = GridColumn::KEEP_WIDTH;
    s.grid_columns = StockEntry::stock_grid_columns({800, 800, 0, 4500, keep, keep, keep, keep, 0, 3500});
    return s;
}

} // namespace

Opening_stock::Opening_stock(const HandOver& set) : StockEntry(opening_setup(), set)
{
    // Enter ends on the rate box.
    chain_->add(*number_).add(*date_).add(*party_).add(*item_).add(*quantity_).add(*rate_);
}

bool Opening_stock::tables_fit() const
{
    const FamilyMember* member = family_member(master_table());
    return member && member->group == FamilyGroup::Opening && family_member(detail_table()) == member;
}

QString Opening_stock::mode_caption() const
{
    if (mode_letter() == 'G')
        return "Opeing Stock Fabric Store";
    if (mode_letter() == 'T')
        return "Opening Stock Trims and Accessories ";
    return {};
}

// An opening line belongs to no job card; it is dated with its entry, so the
// stock registers that read lines alone can date it.
void Opening_stock::more_line_columns(Columns& line)
{
    set_column_value(line, "date", column_value(header_columns(), "tran_date"));
    if (item_->current_id() > 0)
        line.push_back({"item_id", item_->current_id()});
}
