#include "procurement/pend_regi.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/kit/register_screen.h"
#include "core/print/excel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// What both grids show first: the header's date, number and supplier, the
// line's item and unit.
QList<GridColumn> document_and_item_columns()
{
    return {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Date", 1200, "tran_date"},
        {"Entry No", 900, "tran_no"},
        {"Code", 0},
        {"Party Name", 2500, "party"},
        {"", 0},
        {"Item", 2500, "item"},
        {"Unit", 1000, "unit"},
    };
}

// Order lines in g: the line's BOM quantity, extra percentage, ordered
// quantity, balance and delivery date beside the header's date, number,
// supplier and type.
const QList<GridColumn>& order_columns()
{
    static const QList<GridColumn> columns = document_and_item_columns() + QList<GridColumn>{
        {"Bomm Qty", 1100, "qty", CellFormat::Number},
        {"Ext Qty", 1000, "ext_perc", CellFormat::Number},
        {"Iss Qty", 1000, "tot_qty", CellFormat::Number},
        {"Type", 1500, "user_time"},
        {"Balance", 0, "balance", CellFormat::Number},
        {"Delivery Date ", 1450, "date"},
        {"Job Card", 1300, "track_code"},
        {"Remark", 3500, "remark"},
        {"", GridColumn::KEEP_WIDTH},
    };
    return columns;
}

// Receipt lines in G2: the net quantity received under "Rec Qty".
const QList<GridColumn>& receipt_columns()
{
    static const QList<GridColumn> columns = document_and_item_columns() + QList<GridColumn>{
        {"Bomm Qty", 0},
        {"Ext Qty", 0},
        {"Rec Qty", 3000, "qty", CellFormat::Number},
        {"Type", 1500, "user_time"},
        {"Balance", 0},
        {"Delivery Date ", 0},
        {"Job Card", 2500, "track_code"},
        {"Remark", 3500, "remark"},
        {"", GridColumn::KEEP_WIDTH},
    };
    return columns;
}

// Each side's columns and the source of its summed quantity.
struct Side {
    const QList<GridColumn>& columns;
    const char* summed;
};

Side side_of(PendingSide side)
{
    return side == PendingSide::Orders ? Side{order_columns(), "tot_qty"} : Side{receipt_columns(), "qty"};
}

// The pending report of a dashboard column.
struct DashboardMode {
    const char* column;
    const char* title;
    const char* order_header;
    const char* order_lines;
    const char* receipt_header;
    const char* receipt_lines;
};

const DashboardMode DASHBOARD_MODES[] = {
    {"Dye", "Dye Pending Reports", "dye_po_master", "dye_po_det", "dye_rec_master", "dye_rec_det"},
    {"Print", "Printing Pending Reports", "print_po_master", "print_po_det", "print_rec_master", "print_rec_det"},
};

RegisterLayout register_layout()
{
    using K = RegisterFilter::Kind;
    // Text typed into a filter that is none of its entries filters nothing:
    // Show refuses it, naming the list.
    return {.window_title = "Pending Reports",
            .filters = {{K::TypedList, "cmb_job", "Job Card", "Label3", 16, "Job Card"},
                        {K::TypedList, "cmb_party", "Party", "Label7", 30, "Party"},
                        {K::TypedList, "Combo1", "PRODUCT", "Label2", 30, "PRODUCT"},
                        {K::List, "sort_type", "Sort By", "Label4"},
                        {K::Buttons}},
            .excel_name = "Command2",
            .excel_caption = "Export",
            .excel_side = BarSide::Right};
}

} // namespace

pend_regi::pend_regi() : Screen("pend_regi")
{
    view_ = new RegisterScreen(this, register_layout(), [this] { show_report(); }, [this] { exit_screen(); });
    job_card_ = view_->filter("cmb_job");
    party_ = view_->filter("cmb_party");
    item_ = view_->filter("Combo1");
    sort_ = view_->filter("sort_type");

    // Under the order lines, the receipt lines with their own Export, then the totals.
    receipts_grid_ = named(new Grid, "G2");
    auto* export_receipts = make_button("Command4", "Export");
    view_->frame_layout()->addWidget(receipts_grid_, 1);
    view_->frame_layout()->addLayout(button_bar({export_receipts}, BarSide::Right));
    auto* totals = new QFrame;
    totals->setFrameShape(QFrame::Box);
    FormBuilder sums(totals);
    issued_total_ = make_label("tissue", {});
    received_total_ = make_label("trec", {});
    balance_total_ = make_label("tbal", {});
    for (auto [caption, name, value] : std::initializer_list<std::tuple<const char*, const char*, QLabel*>>{
             {"Total Qty Issue", "Label6", issued_total_},
             {"Total Qty Rec", "Label8", received_total_},
             {"Balance", "Label10", balance_total_}}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(120);
        sums.add(caption, value, 0, name);
    }
    view_->frame_layout()->addWidget(totals, 0, Qt::AlignRight);

    Grid* orders_grid = view_->grid();
    connect(view_->excel_button(), &QPushButton::clicked, this,
            guarded([orders_grid] { export_grid_to_excel(orders_grid); }));
    connect(export_receipts, &QPushButton::clicked, this,
            guarded([this] { export_grid_to_excel(receipts_grid_); }));
}

// An opener's showing takes the mode's tables and fills the lists the first
// time, or for a job card handed over (or no longer handed over), which is
// reported at once. Coming back from another window changes nothing: the
// choices made and the report stay as they are.
void pend_regi::activate()
{
    if (activation() != Activation::Opened)
        return;
    run_guarded([this] { take_tables(); });
    const QString handed = g_track_code.trimmed();
    if (!lists_filled_ || handed != lists_job_card_)
        fill_lists();
    if (!handed.isEmpty())
        view_->run_show();
}

// The order tables from the hidden boxes and the receipt tables from the
// shared values, as the opener has just handed them over. A pair that is not
// one member of the order (or receipt) family is refused and nothing is read.
void pend_regi::take_tables()
{
    tables_.reset();
    const HandOver& set = hand_over();
    view_->title_band()->setText(set.title);
    tables_ = pending_tables(set.master_table, set.detail_table, set.pending_rec_master, set.pending_rec_detail);
}

void pend_regi::fill_lists()
{
    lists_filled_ = true;
    lists_job_card_ = g_track_code.trimmed();
    ItemCombo* sorts = sort_->list();
    sorts->clear_items();
    sorts->add_items({"ID", "Date", "Party", "Item", "Job Card"}, {});
    sorts->setCurrentIndex(0);

    // Trims in the accessories mode (an order header table beginning with "T"),
    // fabrics otherwise. The item and supplier lists hold the first entries of
    // their master, then those matching what is typed, after their "all" entry.
    const bool trims = hand_over().master_table.trimmed().toUpper().startsWith('T');
    fill_master_filter(*item_, {trims ? "trim" : "fabric"}, ALL_ITEMS);
    fill_master_filter(*party_, {"supplier"}, "< All> ");

    // A handed-over job card limits the list to itself; one the style master
    // does not hold is still offered, so its report never turns into all job
    // cards. Otherwise "< All> " comes first, then the first job cards, refilled
    // with those matching what the user types: never the whole list.
    ItemCombo* jobs = job_card_->list();
    const QString handed = g_track_code.trimmed();
    if (handed.isEmpty()) {
        fill_master_filter(*job_card_, job_card_source(), "< All> ");
        return;
    }
    keep_entries_as_typed(*job_card_);
    const int cards = fill_combo(*job_card_, pending_job_cards(handed), "track_code", "id", ComboEntry{"< All> ", 0});
    if (cards == 0)
        jobs->add_item(handed);
    jobs->setCurrentIndex(1);
}

void pend_regi::show_report()
{
    ItemCombo* jobs = job_card_->list();
    ItemCombo* parties = party_->list();
    ItemCombo* items = item_->list();
    if (refused(refuse_unlisted_among({job_card_, party_, item_})))
        return;
    if (jobs->chosen_index() == 0 && parties->chosen_index() == 0 && items->chosen_index() == 0) {
        message_box("Please Select   Parameters", "No Selection Criteria Made", Icon::Information);
        return;
    }
    if (!tables_)
        throw DbError("The pending report was opened without its tables");
    view_->show_captions(order_columns());
    fill_grid(receipts_grid_, receipt_columns(), {});

    PendingChoice choice;
    if (items->chosen_index() > 0)
        choice.item = PendingChoice::Item{item_->current_id(), items->itemText(items->chosen_index())};
    if (parties->chosen_index() > 0)
        choice.party_id = party_->current_id();
    if (jobs->chosen_index() > 0)
        choice.job_card = jobs->itemText(jobs->chosen_index());
    choice.sort = sort_->text();
    const QList<UnitSum> issued = show_side(PendingSide::Orders, view_->grid(), choice, issued_total_);
    const QList<UnitSum> received = show_side(PendingSide::Receipts, receipts_grid_, choice, received_total_);
    // The balance of each unit: issued less received.
    QList<UnitSum> balance = issued;
    add_unit_sums(balance, received, -1);
    balance_total_->setText(unit_sums_text(balance, CellFormat::Number));
}

// The side's rows with, two rows below the last, "Total <unit>" and the total
// of the summed column for each unit. No row: says so, grid left empty.
QList<UnitSum> pend_regi::show_side(PendingSide side, Grid* grid, const PendingChoice& choice, QLabel* total)
{
    total->setText(format_quantity(Decimal()));
    const Side s = side_of(side);
    const auto rows = pending_lines(*tables_, side, choice);
    if (rows->count() == 0) {
        message_box("No Record found", windowTitle(), Icon::Information);
        return {};
    }
    GridTotals totals;
    totals.after_empty_rows = 1;
    totals.summed_columns = {column_of(s.columns, s.summed)};
    totals.unit_source = "unit";
    totals.unit_column = column_of(s.columns, "unit");
    totals.caption = "Total ";
    totals.caption_column = totals.unit_column;
    fill_grid_streamed(grid, s.columns, rows, {.totals = totals});
    const QList<UnitSum> sums = sums_per_unit(*rows, s.summed, "unit");
    total->setText(unit_sums_text(sums, CellFormat::Number));
    return sums;
}

Screen* open_pending_report_for_job_card(const QString& dashboard_column, const QString& track_code)
{
    for (const DashboardMode& m : DASHBOARD_MODES) {
        if (dashboard_column != m.column)
            continue;
        g_drilldown = true;
        g_track_code = track_code;
        return show_screen("pend_regi", {.mode = m.order_header,
                                         .title = m.title,
                                         .master_table = m.order_header,
                                         .detail_table = m.order_lines,
                                         .pending_rec_master = m.receipt_header,
                                         .pending_rec_detail = m.receipt_lines});
    }
    return nullptr;
}
