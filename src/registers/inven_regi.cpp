#include "registers/inven_regi.h"

#include "core/app/globals.h"
#include "core/app/password.h"
#include "core/app/screen_host.h"
#include "core/app/startup.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/refusals.h"
#include "core/kit/register_screen.h"
#include "core/print/excel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int DEFAULT_WIDTH = -1;  // the grid's own default width

// Caption, width and query source of each grid column per kind: order,
// line, invoice, packing (the order of RegisterKind).
struct RegisterColumn {
    const char* captions[4];
    int widths[4];
    const char* sources[4];
    CellFormat format = CellFormat::Text;
};

const char* const REMARK = "Remark           ";  // the word and eleven blanks

const RegisterColumn REGISTER_COLUMNS[] = {
    {{"Sno", "Sno", "Sno", "Sno"}, {800, 800, 800, 800}, {"", "", "", ""}, CellFormat::Serial},
    {{"Date", "Date", "Date", "Date"}, {1200, 1200, 1200, 1200}, {"tran_date", "tran_date", "tran_date", "tran_date"}},
    {{"Tram No", "Tram No", "Tram No", "Tram No"}, {900, 900, 900, 900}, {"tran_no", "tran_no", "tran_no", "tran_no"}},
    {{"Code", "Code", "Code", "Code"}, {0, 0, 0, 0}, {"", "", "", ""}},
    {{"Party Name", "Party Name", "Party Name", "Party Name"}, {2500, 2500, 2500, 2500}, {"party", "party", "party", "party"}},
    {{"", "", "", "Inv No"}, {800, 800, 0, 800}, {"", "", "", "inv_no"}},
    {{"Item", "Item", "", "Inv Date"}, {2500, 2500, 0, 2500}, {"item", "item", "", "inv_date"}},
    {{"Unit", "Unit", "", ""}, {1000, 1000, 0, 0}, {"unit", "unit", "", ""}},
    {{"Bomm Qty", "Qty", "", ""}, {1100, 1000, 0, 0}, {"qty", "qty", "", ""}, CellFormat::Number},
    {{"Ext Qty", "", "", ""}, {1000, 0, 0, 0}, {"ext_perc", "", "", ""}, CellFormat::Number},
    {{"Tot Qty", "", "", ""}, {DEFAULT_WIDTH, 0, 0, 0}, {"tot_qty", "", "", ""}, CellFormat::Number},
    {{"Rate", "Rate", "", ""}, {DEFAULT_WIDTH, DEFAULT_WIDTH, 0, 0}, {"rate", "rate", "", ""}, CellFormat::Rate},
    {{"Amt", "Amt", "", ""}, {DEFAULT_WIDTH, DEFAULT_WIDTH, 0, 0}, {"amt", "amt", "", ""}, CellFormat::Amount},
    {{"Job Card", "Job Card", "Job Card", "Job Card"},
     {DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH},
     {"track_code", "track_code", "track_code", "track_code"}},
    {{REMARK, REMARK, "", ""}, {2500, 2500, DEFAULT_WIDTH, DEFAULT_WIDTH}, {"remark", "remark", "", ""}},
    {{"ID", "ID", "ID", "ID"}, {0, 0, 0, 0}, {"id", "id", "id", "id"}},
    {{"TYPE", "TYPE", "TYPE", "TYPE"}, {DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH},
     {"user_time", "user_time", "", ""}},
    {{"B_Detail", "B_Detail", "B_Detail", "B_Detail"}, {1000, 1000, 1000, 1000}, {"color", "color", "", ""}},
};

// The sort list's entries, in the order of RegisterOrder.
const QStringList SORTS = {"Entry No", "Date", "Party", "Item", "Job Card"};

// The grid's columns for the tables' kind.
QList<GridColumn> register_columns(const RegisterTables& tables, int default_twips)
{
    const int k = static_cast<int>(tables.kind);
    QList<GridColumn> columns;
    for (const RegisterColumn& column : REGISTER_COLUMNS) {
        const int width = column.widths[k];
        columns.append({QString::fromLatin1(column.captions[k]), width == DEFAULT_WIDTH ? default_twips : width,
                        QString::fromLatin1(column.sources[k]), column.format});
    }
    // Opening stock has no job card, a buyer's document no B_Detail: their columns stay, hidden.
    if (is_opening_stock(tables.header))
        columns[column_of(columns, "track_code")].width_twips = 0;
    if (is_buyer_document(tables.header))
        columns[column_of(columns, "B_Detail")].width_twips = 0;
    return columns;
}

RegisterLayout register_layout()
{
    using K = RegisterFilter::Kind;
    // Each list takes only its entries: Show refuses other text, naming the box.
    return {.window_title = "Inventory Register",
            .title = "Inventory Register",
            .filters = {{K::TypedList, "cmb_party", "Party", "Label2", 35, "Party"},
                        {K::TypedList, "cmb_job", "Job Card", "Label3", 15, "Job Card"},
                        {K::TypedList, "stk_sort", "Sorting By", "Label4", 0, "Sorting By"},
                        {K::Buttons}},
            .excel_name = "Command2"};
}

} // namespace

inven_regi::inven_regi() : Screen("inven_regi")
{
    view_ = new RegisterScreen(this, register_layout(), [this] { show_register(); }, [this] { exit_screen(); });
    party_ = view_->filter("cmb_party");
    job_card_ = view_->filter("cmb_job");
    sort_ = view_->filter("stk_sort");

    Grid* grid = view_->grid();
    connect(view_->excel_button(), &QPushButton::clicked, this, guarded([grid] { export_grid_to_excel(grid); }));
    connect(grid, &Grid::delete_pressed, this, [this](int row) { run_guarded([this, row] { delete_document(row); }); });
}

bool inven_regi::load()
{
    view_->title_band()->setText(hand_over().title);
    party_->list()->clear_items();
    fill_job_list();
    sort_->list()->add_items(SORTS, {});
    sort_->list()->setCurrentIndex(static_cast<int>(RegisterOrder::EntryNo));
    return true;
}

void inven_regi::activate()
{
    // An opener hands over a new job card (or none) and the tables: the job
    // card and party lists follow them, so a register first opened for one job
    // card offers every job card again when a menu command opens it. Coming
    // back to the screen changes nothing the user chose.
    if (activation() != Activation::Opened)
        return;
    fill_job_list();
    if (!g_track_code.isEmpty())
        view_->run_show();
    fill_party_list();
}

// "<Select Job>", then the first job cards of the style master, refilled with
// those matching what is typed (never the whole list), "<Select Job>" chosen;
// or only the one handed over, chosen. With no job card found nothing is chosen.
void inven_regi::fill_job_list()
{
    ItemCombo* jobs = job_card_->list();
    if (g_track_code.isEmpty()) {
        if (fill_master_filter(*job_card_, job_card_source(), "<Select Job>") == 0)
            jobs->setCurrentIndex(-1);
        return;
    }
    keep_entries_as_typed(*job_card_);
    const int cards = fill_combo(*job_card_, job_card_entries(g_track_code), "track_code", "id",
                                 ComboEntry{"<Select Job>", 0});
    jobs->setCurrentIndex(cards == 0 ? -1 : 1);
}

// "< All> ", then the buyers (with their location) of an invoice or packing list
// register, else the suppliers; each entry keeps its party's id. The first
// ones, refilled with those matching what is typed: never the whole master.
void inven_regi::fill_party_list()
{
    if (is_buyer_document(hand_over().master_table)) {
        MasterSource buyers{"buyer", {}, "loc_name"};
        buyers.place_open = " ( ";
        buyers.place_close = " )";
        fill_master_filter(*party_, buyers, "< All> ");
        return;
    }
    if (fill_master_filter(*party_, {"supplier"}, "< All> ") == 0) {
        party_->list()->setCurrentIndex(-1);
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
    }
}

void inven_regi::show_register()
{
    // Text typed that is no entry of its list is refused, never read as every
    // party or job card, nor as the database's order.
    ItemCombo* parties = party_->list();
    if (parties->unlisted()) {
        refused(Refusal{"Party " + party_->text().trimmed() + " is not in the list", "Invalid Party", parties});
        return;
    }
    if (refused(refuse_unlisted_among({job_card_, sort_})) || refused(refuse_blank(*sort_)))
        return;
    // Only the pairs of the order family, packing lists and invoices reach SQL.
    const RegisterTables tables = register_tables(hand_over().master_table, hand_over().detail_table);
    Grid* grid = view_->grid();
    const QList<GridColumn> columns =
        register_columns(tables, grid->horizontalHeader()->defaultSectionSize() * Grid::TWIPS_PER_PIXEL);
    view_->show_captions(columns);
    shown_ = tables;

    RegisterChoice choice;
    if (parties->chosen_index() > 0)
        choice.party_id = party_->current_id();
    const int job = job_card_->list()->chosen_index();
    if (job > 0)
        choice.job_card = job_card_->list()->itemText(job);
    const int sort = sort_->list()->chosen_index();
    if (sort >= 0)
        choice.order = static_cast<RegisterOrder>(sort);
    choice.goods_received = hand_over().register_grn;
    const bool has_item = tables.kind == RegisterKind::Order || tables.kind == RegisterKind::Line;
    // One grid row per line, or per document.
    view_->show_rows(columns, read_inventory_register(tables, choice),
                     {.empty_rows = has_item ? 2 : 1, .empty_rows_when_none = 0}, "Material Issue");
}

// The Delete key: deletes the whole document of the row (header and every
// line) from the tables of the last Show, behind a question and the register
// delete password. The list stays as it is until the next Show.
void inven_regi::delete_document(int row)
{
    const qlonglong id = view_->grid()->id_at(row);
    if (id <= 0 || !shown_)
        return;
    const QString stored = read_connection_settings().delete_password;
    if (!is_password_hash(stored.trimmed())) {
        message_box("No register delete password is set for this installation, so no document can be deleted.",
                    "Password", Icon::Information);
        return;
    }
    if (!ask_delete("Sure Want to Delete this Entry", "Delete Confirmation"))
        return;
    const std::optional<QString> typed = password_box("Enter Password", "Password");
    if (!typed || !exact_password_matches(stored, *typed))
        return;
    delete_register_document(*shown_, id, view_->title_band()->text().trimmed());
}

// ---------------------------------------------------------------- the dashboard's opener

namespace {

struct DashboardRegister {
    const char* column;
    const char* title;
    const char* master;
    const char* detail;
};

const DashboardRegister DASHBOARD_REGISTERS[] = {
    {"Despatch", "Packing List Register", "pack_master", "pack_det"},
    {"Inv", "Invoice Register Register", "inv_master", "inv_det"},
};

} // namespace

Screen* open_register_for_job_card(const QString& dashboard_column, const QString& track_code)
{
    for (const DashboardRegister& r : DASHBOARD_REGISTERS) {
        if (dashboard_column != r.column)
            continue;
        g_drilldown = true;
        g_track_code = track_code;
        // The same mode as the menu's packing list and invoice registers.
        return show_screen("inven_regi", {.mode = r.master,
                                          .title = r.title,
                                          .master_table = r.master,
                                          .detail_table = r.detail});
    }
    return nullptr;
}
