#include "procurement/pend_regi.h"

#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "shared_store/order_family.h"
#include "core/data/register_query.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/print/excel.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Order lines in g: the line's BOM quantity, extra percentage, ordered
// quantity, balance and delivery date beside the header's date, number,
// supplier and type.
const QList<GridColumn>& order_columns()
{
    static const QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Date", 1200, "tran_date"},
        {"Entry No", 900, "tran_no"},
        {"Code", 0},
        {"Party Name", 2500, "party"},
        {"", 0},
        {"Item", 2500, "item"},
        {"Unit", 1000, "unit"},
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

// Receipt lines in G2: the net quantity received in column 10.
const QList<GridColumn>& receipt_columns()
{
    static const QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Date", 1200, "tran_date"},
        {"Entry No", 900, "tran_no"},
        {"Code", 0},
        {"Party Name", 2500, "party"},
        {"", 0},
        {"Item", 2500, "item"},
        {"Unit", 1000, "unit"},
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

const int TOTAL_CAPTION_COLUMN = 7;
const int TOTAL_COLUMN = 10;

// The family member whose header and line tables the opener named; both must
// belong to one member of the expected group, else nothing is read.
const FamilyMember& member_of(const QString& header, const QString& lines, FamilyGroup group)
{
    const FamilyMember& m = family_member_of(header);
    if (m.header.compare(header.trimmed(), Qt::CaseInsensitive) != 0 ||
        m.lines.compare(lines.trimmed(), Qt::CaseInsensitive) != 0 || m.group != group)
        throw DbError(QString("Unknown table: %1 / %2").arg(header, lines));
    return m;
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

} // namespace

pend_regi::pend_regi() : Screen("pend_regi")
{
    setWindowTitle("Pending Reports");

    title_label = make_title_band("Label1", {});
    txt_master = named(new QLineEdit, "txt_master");
    txt_detail = named(new QLineEdit, "txt_detail");
    txt_master->hide();
    txt_detail->hide();

    job_card_label = named(new QLabel("Job Card"), "Label3");
    cmb_job = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_job");
    size_combo_by_length(cmb_job, 16);
    party_label = named(new QLabel("Party"), "Label7");
    cmb_party = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
    size_combo_by_length(cmb_party, 30);
    item_label = named(new QLabel("PRODUCT"), "Label2");
    item_list = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(item_list, 30);
    sort_label = named(new QLabel("Sort By"), "Label4");
    sort_type = named(new ItemCombo, "sort_type");
    show_button = make_button("Command1", "&Show");
    exit_button = make_button("Command3", "E&xit");
    for (QWidget* w : std::initializer_list<QWidget*>{txt_master, txt_detail, cmb_job, cmb_party, item_list, sort_type})
        declare_filter(w);  // what the report shows
    // Text typed into a filter that is none of its entries filters nothing:
    // Show refuses it, naming the list.
    cmb_job->set_master("Job Card");
    cmb_party->set_master("Party");
    item_list->set_master("PRODUCT");

    auto* main = new QVBoxLayout(this);
    main->addWidget(title_label);
    auto* choice = new QGridLayout;
    int col = 0;
    for (auto [label, box] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {job_card_label, cmb_job}, {party_label, cmb_party}, {item_label, item_list}, {sort_label, sort_type}}) {
        choice->addWidget(label, 0, col);
        choice->addWidget(box, 1, col++);
    }
    choice->addWidget(show_button, 1, col++);
    choice->addWidget(exit_button, 1, col++);
    choice->addWidget(txt_master, 1, col++);
    choice->addWidget(txt_detail, 1, col++);
    choice->setColumnStretch(col, 1);
    main->addLayout(choice);

    chg_frame = named(new QFrame, "chg_frame");
    chg_frame->setFrameShape(QFrame::StyledPanel);
    g = named(new Grid, "g");
    G2 = named(new Grid, "G2");
    export_orders_button = make_button("Command2", "Export");
    export_receipts_button = make_button("Command4", "Export");
    issued_label = make_label("Label6", "Total Qty Issue");
    received_label = make_label("Label8", "Total Qty Rec");
    balance_label = make_label("Label10", "Balance");
    tissue = make_label("tissue", {});
    trec = make_label("trec", {});
    tbal = make_label("tbal", {});
    auto* frame = new QGridLayout(chg_frame);
    frame->addWidget(g, 0, 0, 1, 2);
    frame->addWidget(export_orders_button, 1, 1, Qt::AlignRight);
    frame->addWidget(G2, 2, 0, 1, 2);
    frame->addWidget(export_receipts_button, 3, 1, Qt::AlignRight);
    auto* totals = new QFrame;
    totals->setFrameShape(QFrame::Box);
    auto* sums = new QGridLayout(totals);
    int row = 0;
    for (auto [caption, value] : std::initializer_list<std::pair<QLabel*, QLabel*>>{
             {issued_label, tissue}, {received_label, trec}, {balance_label, tbal}}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(120);
        sums->addWidget(caption, row, 0);
        sums->addWidget(value, row++, 1);
    }
    frame->addWidget(totals, 4, 1, Qt::AlignRight);
    frame->setRowStretch(0, 1);
    frame->setRowStretch(2, 1);
    chg_frame->hide();
    main->addWidget(chg_frame, 1);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_report(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(export_orders_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
    connect(export_receipts_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(G2); }));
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
        show_report();
}

// The order tables from the hidden boxes and the receipt tables from the
// shared values, as the opener has just handed them over. A pair that is not
// one member of the order (or receipt) family is refused and nothing is read.
void pend_regi::take_tables()
{
    order_header_.clear();
    order_lines_.clear();
    receipt_header_.clear();
    receipt_lines_.clear();
    const FamilyMember& orders = member_of(txt_master->text(), txt_detail->text(), FamilyGroup::Order);
    const FamilyMember& receipts = member_of(g_pending_rec_master, g_pending_rec_detail, FamilyGroup::Receipt);
    order_header_ = table_name(orders.header);
    order_lines_ = table_name(orders.lines);
    receipt_header_ = table_name(receipts.header);
    receipt_lines_ = table_name(receipts.lines);
}

void pend_regi::fill_lists()
{
    lists_filled_ = true;
    lists_job_card_ = g_track_code.trimmed();
    sort_type->clear();
    sort_type->addItems({"ID", "Date", "Party", "Item", "Job Card"});
    sort_type->setCurrentIndex(0);

    // Trims in the accessories mode (an order header table beginning with "T"),
    // fabrics otherwise. The item and supplier lists hold the first entries of
    // their master, then those matching what is typed, after their "all" entry.
    const bool trims = txt_master->text().trimmed().toUpper().startsWith('T');
    fill_master_filter(item_list, {trims ? "trim" : "fabric"}, ALL_ITEMS);
    fill_master_filter(cmb_party, {"supplier"}, "< All> ");

    // A handed-over job card limits the list to itself; one the style master
    // does not hold is still offered, so its report never turns into all job
    // cards. Otherwise "< All> " comes first, then the first job cards, refilled
    // with those matching what the user types: never the whole list.
    const QString handed = g_track_code.trimmed();
    if (handed.isEmpty()) {
        fill_master_filter(cmb_job, job_card_source(), "< All> ");
        return;
    }
    keep_entries_as_typed(cmb_job);
    const int cards = fill_combo_from(cmb_job,
                                      "SELECT id, track_code FROM sku WHERE track_code > '' AND "
                                      "track_key = UPPER(TRIM(?)) ORDER BY track_code",
                                      {handed}, "track_code", "id", ComboEntry{"< All> ", 0});
    if (cards == 0)
        cmb_job->add_item(handed);
    cmb_job->setCurrentIndex(1);
}

void pend_regi::show_report()
{
    if (refused(refuse_unlisted_among({cmb_job, cmb_party, item_list})))
        return;
    if (cmb_job->chosen_index() == 0 && cmb_party->chosen_index() == 0 && item_list->chosen_index() == 0) {
        message_box("Please Select   Parameters", "No Selection Criteria Made", Icon::Information);
        return;
    }
    if (order_header_.isEmpty() || receipt_header_.isEmpty())
        throw DbError("The pending report was opened without its tables");
    setup_pending_grids();
    fill_pending_orders();
    fill_pending_receipts();
    // The balance of each unit: issued less received.
    QList<UnitSum> balance = issued_;
    add_unit_sums(balance, received_, -1);
    tbal->setText(unit_sums_text(balance, CellFormat::Number));
}

void pend_regi::setup_pending_grids()
{
    fill_grid(g, order_columns(), {});
    fill_grid(G2, receipt_columns(), {});
    chg_frame->show();
}

namespace {

// The lines of `lines` joined with their headers in `header`, narrowed by the
// chosen filters and sorted as chosen.
std::shared_ptr<const RowSet> read_report_lines(const QString& header, const QString& lines, const QString& line_columns,
                       const ItemCombo* job, const ItemCombo* party, const ItemCombo* item, const QString& sort)
{
    RegisterQuery q{.header = header, .lines = lines,
                    .columns = "a.tran_date, a.tran_no, a.party, a.user_time, " + line_columns};
    if (item->chosen_index() > 0)
        q.item = RegisterQuery::Item{item->current_id(), item->itemText(item->chosen_index())};
    if (party->chosen_index() > 0)
        q.party_id = party->current_id();
    if (job->chosen_index() > 0)
        q.job_card = job->itemText(job->chosen_index());
    q.sort = register_sort_of(sort, RegisterSort::None);
    q.party_by_id = true;
    return read_register(q);
}

// Lists the rows in the grid with, two rows below the last, "Total <unit>" and
// the total of column 10 for each unit; returns those totals. No row: says
// so, grid left empty.
QList<UnitSum> list_with_total(Grid* grid, const QList<GridColumn>& columns, std::shared_ptr<const RowSet> rows,
                               const QString& summed)
{
    if (rows->count() == 0) {
        message_box("No Record found", "", Icon::Information);
        return {};
    }
    GridTotals totals;
    totals.after_empty_rows = 1;
    totals.summed_columns = {TOTAL_COLUMN};
    totals.unit_source = "unit";
    totals.unit_column = TOTAL_CAPTION_COLUMN;
    totals.caption = "Total ";
    totals.caption_column = TOTAL_CAPTION_COLUMN;
    fill_grid_streamed(grid, columns, rows, {.totals = totals});
    return sums_per_unit(*rows, summed, "unit");
}

} // namespace

void pend_regi::fill_pending_orders()
{
    issued_.clear();
    tissue->setText(format_quantity(Decimal()));
    const auto rows = read_report_lines(
        order_header_, order_lines_,
        "b.item, b.unit, b.qty, b.ext_perc, b.tot_qty, b.balance, b.date, b.track_code, b.remark", cmb_job,
        cmb_party, item_list, sort_type->currentText());
    issued_ = list_with_total(g, order_columns(), rows, "tot_qty");
    tissue->setText(unit_sums_text(issued_, CellFormat::Number));
}

void pend_regi::fill_pending_receipts()
{
    received_.clear();
    trec->setText(format_quantity(Decimal()));
    const auto rows = read_report_lines(receipt_header_, receipt_lines_,
                                        "b.item, b.unit, b.qty, b.track_code, b.remark", cmb_job, cmb_party,
                                        item_list, sort_type->currentText());
    received_ = list_with_total(G2, receipt_columns(), rows, "qty");
    trec->setText(unit_sums_text(received_, CellFormat::Number));
}

Screen* open_pending_report_for_job_card(const QString& dashboard_column, const QString& track_code)
{
    for (const DashboardMode& m : DASHBOARD_MODES) {
        if (dashboard_column != m.column)
            continue;
        g_drilldown = true;
        g_track_code = track_code;
        Screen* s = open_screen("pend_regi", m.order_header);
        if (!s)
            return nullptr;
        set_screen_control(s, "Label1", m.title);
        set_screen_control(s, "txt_master", m.order_header);
        set_screen_control(s, "txt_detail", m.order_lines);
        g_pending_rec_master = m.receipt_header;
        g_pending_rec_detail = m.receipt_lines;
        return show_screen("pend_regi", m.order_header);
    }
    return nullptr;
}
