/*
 * Shows buyer order lines as a register. The constructor builds a RegisterScreen from the column
 * and filter layout and hands it the Show and Exit callbacks, then looks up the two filters by
 * name. load fills the party list with an "All" entry of id 0 ahead of the main buyers, and fills
 * the sort choices. show_lines refuses a typed party that is not in the list. It narrows to one
 * buyer only when a real entry is chosen, and reads the lines through the tables named in the
 * hand-over.
 */
#include "orders/buyer_po_regi.h"

#include "core/kit/combo_fill.h"
#include "core/kit/fields.h"
#include "core/kit/item_combo.h"
#include "core/kit/refusals.h"
#include "core/kit/register_screen.h"
#include "orders/buyer_po_regi_store.h"
#include "shared_store/master_lists.h"

#include <QLabel>

namespace {

const QList<GridColumn>& register_columns()
{
    // Columns of width 0 are hidden; Unit is computed, so every row shows "Pc" whatever its data.
    static const QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Date", 1200, "tran_date"},
        {"Entry No", 900, "tran_no"},
        {"Code", 0},
        {"Party Name", 3500, "party"},
        {"", 1500},
        {"Item", 2500, "sku"},
        {"Unit", 1000, {}, CellFormat::Text, [](const Row&) { return QStringLiteral("Pc"); }},
        {"Qty", 1000, "tot_pc", CellFormat::Number},
        {"", 0},
        {"", 0},
        {"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Rate},
        {"Amt", GridColumn::KEEP_WIDTH, "amt", CellFormat::Amount},
        {"Job Card", GridColumn::KEEP_WIDTH, "track_code"},
        {"", GridColumn::KEEP_WIDTH},
    };
    return columns;
}

RegisterLayout register_layout()
{
    using K = RegisterFilter::Kind;
    return {.window_title = "Inventory Register",
            .filters = {
                // A buyer typed that is none of the entries filters nothing: Show refuses it.
                {K::TypedList, "cmb_party", "Party", "Label7", 30, "Party"},
                {K::Buttons},
                {K::List, "stk_sort", "Sorting By", "Label3"},
            }};
}

} // namespace

buyer_po_regi::buyer_po_regi() : Screen("buyer_po_regi")
{
    // Created first, because the filter lookups below need the filters it built from the layout.
    view_ = new RegisterScreen(this, register_layout(), [this] { show_lines(); }, [this] { exit_screen(); });
    party_ = view_->filter("cmb_party");
    sort_ = view_->filter("stk_sort");
}

bool buyer_po_regi::load()
{
    view_->title_band()->setText(hand_over().title);
    fill_combo(*party_, main_buyers_by_name(), "name", "id", ComboEntry{"< All> ", 0});
    sort_->list()->add_items({"Entry No", "Date", "Job Card"}, {});
    // Defaults to sorting by entry number, the first choice.
    sort_->list()->setCurrentIndex(0);
    return true;
}

// The lines of the orders numbered above 0 (an order without lines, and lines
// without an order, are not listed), filtered and sorted as chosen.
void buyer_po_regi::show_lines()
{
    if (refused(refuse_unlisted(*party_)))
        return;
    std::optional<int> party;
    // Index 0 is the "All" entry, which leaves party empty so that no buyer filter applies.
    if (party_->list()->chosen_index() > 0)
        party = party_->current_id();
    // Two empty rows follow the lines when there are any; none are added when the result is empty.
    view_->show_rows(register_columns(),
                     buyer_order_lines(hand_over().master_table, hand_over().detail_table, party, sort_->text()),
                     {.empty_rows = 2, .empty_rows_when_none = 0}, "Material Issue");
}
