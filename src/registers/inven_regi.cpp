#include "registers/inven_regi.h"

#include "core/app/globals.h"
#include "core/app/password.h"
#include "core/app/screen_host.h"
#include "core/app/startup.h"
#include "core/data/db.h"
#include "shared_store/order_family.h"
#include "core/data/register_query.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/refusals.h"
#include "core/print/excel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int COLUMNS = 18;
constexpr int DEFAULT_WIDTH = -1;  // the grid's own default width

// Caption and width of each grid column per kind: order, line, invoice, packing.
struct RegisterColumn {
    const char* captions[4];
    int widths[4];
};

const char* const REMARK = "Remark           ";  // the word and eleven blanks

const RegisterColumn REGISTER_COLUMNS[COLUMNS] = {
    {{"Sno", "Sno", "Sno", "Sno"}, {800, 800, 800, 800}},
    {{"Date", "Date", "Date", "Date"}, {1200, 1200, 1200, 1200}},
    {{"Tram No", "Tram No", "Tram No", "Tram No"}, {900, 900, 900, 900}},
    {{"Code", "Code", "Code", "Code"}, {0, 0, 0, 0}},
    {{"Party Name", "Party Name", "Party Name", "Party Name"}, {2500, 2500, 2500, 2500}},
    {{"", "", "", "Inv No"}, {800, 800, 0, 800}},
    {{"Item", "Item", "", "Inv Date"}, {2500, 2500, 0, 2500}},
    {{"Unit", "Unit", "", ""}, {1000, 1000, 0, 0}},
    {{"Bomm Qty", "Qty", "", ""}, {1100, 1000, 0, 0}},
    {{"Ext Qty", "", "", ""}, {1000, 0, 0, 0}},
    {{"Tot Qty", "", "", ""}, {DEFAULT_WIDTH, 0, 0, 0}},
    {{"Rate", "Rate", "", ""}, {DEFAULT_WIDTH, DEFAULT_WIDTH, 0, 0}},
    {{"Amt", "Amt", "", ""}, {DEFAULT_WIDTH, DEFAULT_WIDTH, 0, 0}},
    {{"Job Card", "Job Card", "Job Card", "Job Card"},
     {DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH}},
    {{REMARK, REMARK, "", ""}, {2500, 2500, DEFAULT_WIDTH, DEFAULT_WIDTH}},
    {{"ID", "ID", "ID", "ID"}, {0, 0, 0, 0}},
    {{"TYPE", "TYPE", "TYPE", "TYPE"}, {DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH, DEFAULT_WIDTH}},
    {{"B_Detail", "B_Detail", "B_Detail", "B_Detail"}, {1000, 1000, 1000, 1000}},
};

enum SortEntry { SORT_ENTRY_NO, SORT_DATE, SORT_PARTY, SORT_ITEM, SORT_JOB_CARD };

bool is_buyer_document(const QString& header)
{
    const QString h = header.trimmed().toUpper();
    return h.startsWith("INV") || h.startsWith("PACK");
}

bool is_opening_stock(const QString& header)
{
    const QString h = header.trimmed().toUpper();
    return h == "GREY_OPEN_MASTER" || h == "TRIM_OPEN_MASTER";
}

} // namespace

inven_regi::inven_regi() : Screen("inven_regi")
{
    setWindowTitle("Inventory Register");

    title_label = make_title_band("Label1", "Inventory Register");
    party_caption = named(new QLabel("Party"), "Label2");
    cmb_party = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_party");
    size_combo_by_length(cmb_party, 35);
    job_card_caption = named(new QLabel("Job Card"), "Label3");
    cmb_job = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_job");
    size_combo_by_length(cmb_job, 15);
    sort_caption = named(new QLabel("Sorting By"), "Label4");
    stk_sort = named(new ItemCombo(ItemCombo::Mode::Typing), "stk_sort");
    show_button = named(new QPushButton("&Show"), "Command1");
    exit_button = named(new QPushButton("E&xit"), "Command3");
    txt_master = named(new QLineEdit, "txt_master");
    txt_detail = named(new QLineEdit, "txt_detail");
    txt_master->hide();
    txt_detail->hide();
    // Each list takes only its entries: Show refuses other text, naming the box.
    cmb_party->set_master("Party");
    cmb_job->set_master("Job Card");
    stk_sort->set_master("Sorting By");
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_party, cmb_job, stk_sort, txt_master, txt_detail})
        declare_filter(w);  // what the register shows

    auto* main = new QVBoxLayout(this);
    main->addWidget(title_label);
    auto* choice = new QGridLayout;
    choice->addWidget(party_caption, 0, 0);
    choice->addWidget(cmb_party, 1, 0);
    choice->addWidget(job_card_caption, 0, 1);
    choice->addWidget(cmb_job, 1, 1);
    choice->addWidget(sort_caption, 0, 2);
    choice->addWidget(stk_sort, 1, 2);
    choice->addWidget(show_button, 1, 3);
    choice->addWidget(exit_button, 1, 4);
    choice->addWidget(txt_master, 1, 5);
    choice->addWidget(txt_detail, 1, 6);
    choice->setColumnStretch(7, 1);
    main->addLayout(choice);

    chg_frame = named(new QFrame, "chg_frame");
    chg_frame->setFrameShape(QFrame::StyledPanel);
    g = named(new Grid, "g");
    export_button = named(new QPushButton("Export to Excel"), "Command2");
    auto* frame = new QVBoxLayout(chg_frame);
    frame->addWidget(g, 1);
    frame->addLayout(button_bar({export_button}, BarSide::Left));
    chg_frame->hide();
    main->addWidget(chg_frame, 1);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_register(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(g, &Grid::delete_pressed, this,
            [this](int row) { run_guarded([this, row] { delete_register_document(row); }); });
}

bool inven_regi::load()
{
    cmb_party->clear_items();
    fill_job_list();
    stk_sort->add_item("Entry No");
    stk_sort->add_item("Date");
    stk_sort->add_item("Party");
    stk_sort->add_item("Item");
    stk_sort->add_item("Job Card");
    stk_sort->setCurrentIndex(SORT_ENTRY_NO);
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
        show_register();
    fill_party_list();
}

// "<Select Job>", then the first job cards of the style master, refilled with
// those matching what is typed (never the whole list), "<Select Job>" chosen;
// or only the one handed over, chosen. With no job card found nothing is chosen.
void inven_regi::fill_job_list()
{
    if (g_track_code.isEmpty()) {
        if (fill_master_filter(cmb_job, job_card_source(), "<Select Job>") == 0)
            cmb_job->setCurrentIndex(-1);
        return;
    }
    keep_entries_as_typed(cmb_job);
    const int cards = fill_combo_from(cmb_job,
                                      "SELECT id, track_code FROM sku WHERE track_code <> '' AND "
                                      "track_key = UPPER(TRIM(?)) ORDER BY track_code",
                                      {g_track_code}, "track_code", "id", ComboEntry{"<Select Job>", 0});
    cmb_job->setCurrentIndex(cards == 0 ? -1 : 1);
}

// "< All> ", then the buyers (with their location) of an invoice or packing list
// register, else the suppliers; each entry keeps its party's id. The first
// ones, refilled with those matching what is typed: never the whole master.
void inven_regi::fill_party_list()
{
    if (is_buyer_document(txt_master->text())) {
        MasterSource buyers{"buyer", {}, "loc_name"};
        buyers.place_open = " ( ";
        buyers.place_close = " )";
        fill_master_filter(cmb_party, buyers, "< All> ");
        return;
    }
    if (fill_master_filter(cmb_party, {"supplier"}, "< All> ") == 0) {
        cmb_party->setCurrentIndex(-1);
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
    }
}

QList<GridColumn> inven_regi::setup_register_grid(Kind kind, const QString& header)
{
    const int k = static_cast<int>(kind);
    const int default_twips = g->horizontalHeader()->defaultSectionSize() * Grid::TWIPS_PER_PIXEL;
    QList<GridColumn> columns;
    for (int c = 0; c < COLUMNS; ++c) {
        int width = REGISTER_COLUMNS[c].widths[k];
        if (c == 13 && is_opening_stock(header))
            width = 0;
        if (c == 17 && is_buyer_document(header))
            width = 0;
        columns.append({QString::fromLatin1(REGISTER_COLUMNS[c].captions[k]),
                        width == DEFAULT_WIDTH ? default_twips : width});
    }
    fill_grid(g, columns, {});
    chg_frame->show();
    return columns;
}

void inven_regi::show_register()
{
    // Text typed that is no entry of its list is refused, never read as every
    // party or job card, nor as the database's order.
    if (cmb_party->unlisted()) {
        refused(Refusal{"Party " + cmb_party->current_text().trimmed() + " is not in the list", "Invalid Party",
                        cmb_party});
        return;
    }
    if (refused(refuse_unlisted_among({cmb_job, stk_sort})) || refused(refuse_blank(stk_sort)))
        return;
    // Only the pairs of the order family, packing lists and invoices reach SQL.
    Kind kind = Kind::Line;
    QString header, lines;
    const QString master_key = txt_master->text().trimmed().toUpper();
    const QString detail_key = txt_detail->text().trimmed().toUpper();
    if (master_key == "INV_MASTER" && detail_key == "INV_DET") {
        kind = Kind::Invoice;
        header = "inv_master";
        lines = "inv_det";
    } else if (master_key == "PACK_MASTER" && detail_key == "PACK_DET") {
        kind = Kind::Packing;
        header = "pack_master";
        lines = "pack_det";
    } else {
        const FamilyMember& member = family_member_of(txt_master->text());
        if (member.header.toUpper() != master_key || member.lines.toUpper() != detail_key)
            throw DbError("Unknown table pair: " + txt_master->text() + " / " + txt_detail->text());
        header = family_table(member.header);
        lines = family_table(member.lines);
        static const QStringList order_lines = {"GREY_PO_DET", "TRIM_PO_DET", "DYE_PO_DET", "PRINT_PO_DET"};
        kind = order_lines.contains(detail_key) ? Kind::Order : Kind::Line;
    }

    QList<GridColumn> columns = setup_register_grid(kind, header);
    shown_header_ = header;
    shown_lines_ = lines;

    RegisterQuery q{.header = header, .lines = lines,
                    // Each row keeps its document's record (id): Delete works on it.
                    .columns = "a.id, a.tran_no, a.tran_date, a.party, b.id AS line_id, b.track_code"};
    if (kind == Kind::Order || kind == Kind::Line)
        q.columns += ", a.user_time, b.item, b.unit, b.qty, b.rate, b.amt, b.remark, b.color";
    if (kind == Kind::Order)
        q.columns += ", b.ext_perc, b.tot_qty";
    if (kind == Kind::Packing)
        q.columns += ", a.inv_no, a.inv_date";
    if (kind == Kind::Invoice && g_register_grn)
        q.conditions << "b.xxxs > 0";
    if (cmb_party->chosen_index() > 0)
        q.party_id = cmb_party->current_id();
    if (cmb_job->chosen_index() > 0)
        q.job_card = cmb_job->itemText(cmb_job->chosen_index());
    const bool has_item = kind == Kind::Order || kind == Kind::Line;
    // Without items, one grid row per document: consecutive lines of one
    // number share a row, which shows the last of them.
    q.last_line_of_each_run = !has_item;
    switch (stk_sort->chosen_index()) {
    case SORT_ENTRY_NO: q.sort = RegisterSort::EntryNo; break;
    case SORT_DATE: q.sort = RegisterSort::Date; break;
    case SORT_PARTY: q.sort = RegisterSort::Party; break;
    // Invoice and packing lines have no item: they keep the entry order.
    case SORT_ITEM: q.sort = has_item ? RegisterSort::Item : RegisterSort::EntryNo; break;
    case SORT_JOB_CARD: q.sort = RegisterSort::JobCard; break;
    default: break;
    }

    const auto rows = read_register(q);
    if (rows->count() == 0) {
        message_box("No Record found", "Material Issue", Icon::Information);
        return;
    }

    // Cells are formatted as the grid shows them.
    auto from = [&columns](int column, const char* source, CellFormat format = CellFormat::Text) {
        columns[column].source = QString::fromLatin1(source);
        columns[column].format = format;
    };
    columns[0].format = CellFormat::Serial;
    from(1, "tran_date");
    from(2, "tran_no");
    from(4, "party");
    from(13, "track_code");
    if (has_item) {
        // One grid row per line.
        from(6, "item");
        from(7, "unit");
        from(8, "qty", CellFormat::Number);
        if (kind == Kind::Order) {
            from(9, "ext_perc", CellFormat::Number);
            from(10, "tot_qty", CellFormat::Number);
        }
        from(11, "rate", CellFormat::Number);
        from(12, "amt", CellFormat::Amount);
        from(14, "remark");
        from(15, "id");
        from(16, "user_time");
        from(17, "color");
        fill_grid_streamed(g, columns, rows, {.empty_rows = 2});
        return;
    }
    from(15, "id");
    if (kind == Kind::Packing) {
        from(5, "inv_no");
        from(6, "inv_date");
    }
    fill_grid_streamed(g, columns, rows, {.empty_rows = 1});
}

// The Delete key: deletes the whole document of the row (header and every
// line) from the tables of the last Show, behind a question and the register
// delete password. The list stays as it is until the next Show.
void inven_regi::delete_register_document(int row)
{
    const qlonglong id = g->id_at(row);
    if (id <= 0 || shown_header_.isEmpty())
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
    Transaction t;
    // A document another workstation deleted meanwhile leaves nothing to delete.
    const QVariant tran_no = db_value("SELECT tran_no FROM " + shown_header_ + " WHERE id = ?", {id});
    if (!tran_no.isValid())
        return;
    t.names("Document No. " + tran_no.toString() + " of the " + title_label->text().trimmed() + ", with its lines",
            Change::Deleted);
    db_exec("DELETE FROM " + shown_header_ + " WHERE tran_no = ?", {tran_no});
    db_exec("DELETE FROM " + shown_lines_ + " WHERE tran_no = ?", {tran_no});
    t.commit();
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
        g_register_grn = false;
        // The same mode as the menu's packing list and invoice registers.
        Screen* s = open_screen("inven_regi", r.master);
        if (!s)
            return nullptr;
        set_screen_control(s, "Label1", r.title);
        set_screen_control(s, "txt_master", r.master);
        set_screen_control(s, "txt_detail", r.detail);
        return show_screen("inven_regi", r.master);
    }
    return nullptr;
}
