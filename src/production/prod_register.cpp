#include "production/prod_register.h"

#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/data/sizes.h"
#include "core/print/excel.h"
#include "production/stage_store.h"
#include "production/stage_rules.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The modes of the list, in the order the Mode list offers them.
const QString ISSUED_ONLY = "Issued only";
const QString RECEIVED_ONLY = "Received only";
const QString ALL_ROWS = "All";

bool is_issue_mode(const QString& mode)
{
    return mode.trimmed().toUpper() == "I";
}

bool is_issue_row(const Row& row)
{
    return is_issue_mode(row.text("mode"));
}

// 20 columns: the serial number (hidden), the job card, date, party and mode
// letter, the eight sizes, the pieces under "Tot. Iss" on an issue row and
// under "Tot. Rec" on any other, remark, challan and bill, two empty columns.
const QList<GridColumn>& register_columns()
{
    static const QList<GridColumn> columns = [] {
        const int keep = GridColumn::KEEP_WIDTH;
        QList<GridColumn> c = {{"Sno", 0, {}, CellFormat::Serial},
                               {"Job Card", keep, "track_code"},
                               {"Date", 1500, "date"},
                               {"Party", 2500, "party"},
                               {"Type", keep, "mode"}};
        for (int k = 0; k < SIZE_COUNT; ++k)
            c.append({size_captions()[k], 600, size_columns()[k], CellFormat::Number});
        c.append({"Tot. Iss", 1500, {}, CellFormat::Text, [](const Row& r) {
                      return is_issue_row(r) ? format_cell(r.text("tot_pc"), CellFormat::Number) : QString();
                  }});
        c.append({"Tot. Rec", 1500, {}, CellFormat::Text, [](const Row& r) {
                      return is_issue_row(r) ? QString() : format_cell(r.text("tot_pc"), CellFormat::Number);
                  }});
        c.append({"Remark", keep, "remark"});
        c.append({"Challan", keep, "challan_no"});
        c.append({"Bill", keep, "bill_no"});
        c.append({"", keep});
        c.append({"", keep});
        return c;
    }();
    return columns;
}

} // namespace

prod_register::prod_register() : Screen("prod_register")
{
    setWindowTitle("Production Process");

    auto* job_card_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(job_card_list, 16);
    auto* party_list = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(party_list, 30);
    auto* mode_list = named(new ItemCombo, "cmb_mode");
    auto* job_type_list = named(new ItemCombo(ItemCombo::Mode::PickOnly), "cmb_job_type");
    size_combo_by_length(job_type_list, 20);
    show_button = make_button("Command3", "&Show");
    // What the register shows.
    job_card_ = &declare_filter(job_card_list);
    party_ = &declare_filter(party_list);
    mode_ = &declare_filter(mode_list);
    job_type_ = &declare_filter(job_type_list);
    // Text typed into a filter that is none of its entries filters nothing:
    // Show refuses it, naming the list.
    job_card_list->set_master("Job Card");
    party_list->set_master("Party");

    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    FormBuilder filters(panel);
    job_card_label = make_label("Label1", "Job Card");
    party_label = make_label("Label2", "Party");
    mode_label = make_label("Label3", "Mode");
    process_label = make_label("Label4", "Process");
    filters.add_over(job_card_label, {job_card_list});
    filters.add_over(party_label, {party_list});
    filters.add_over(mode_label, {mode_list});
    filters.add_over(process_label, {job_type_list});
    filters.add_beside(show_button, job_type_list);
    filters.close_bands();

    register_grid = named(new Grid, "g");
    register_grid->hide();

    export_button = make_button("Command1", "Export");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addWidget(register_grid, 1);
    main->addLayout(button_bar({export_button, exit_button}));

    auto* chain = new EnterChain(this);
    chain->add(*job_card_).add(*party_);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { fill_register(); }));
    // Leaving the Process list shows the job type chosen; none chosen, nothing to show.
    on_focus_out(*job_type_, [this] {
        if (job_type_->list()->chosen_index() >= 0)
            fill_register();
    });
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(register_grid); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool prod_register::load()
{
    // The stage handed over by the opener stays this screen's stage for as
    // long as it is open.
    stage_ = hand_over().stage;
    stage_table(stage_);  // refuses a name that is no stage table
    fill_lists();
    return true;  // an empty master is told; the register still opens
}

// The Mode, Process, Party and Job Card lists, in that order; an empty master
// is told and leaves the lists after it empty.
bool prod_register::fill_lists()
{
    ItemCombo* modes = mode_->list();
    modes->clear_items();
    for (const QString& mode : {ISSUED_ONLY, RECEIVED_ONLY, ALL_ROWS})
        modes->add_item(mode);
    modes->setCurrentIndex(0);

    if (fill_combo(*job_type_, job_types(true)) == 0) {
        message_box("Please Enter Job work Master", "Job Work Not Defined", Icon::Information);
        return false;
    }
    job_type_->box()->setVisible(is_job_stage(stage_));

    // The party and job card lists hold their first entries, refilled with
    // those matching what is typed: never the whole master.
    if (fill_master_filter(*party_, {"supplier"}, "<Select Party>") == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        keep_entries_as_typed(*party_);
        party_->list()->clear_items();
        return false;
    }

    if (fill_master_filter(*job_card_, job_card_source(), "<Select Job Card>") == 0) {
        message_box("Sku not Found", "SKU Not Defined", Icon::Information);
        keep_entries_as_typed(*job_card_);
        job_card_->list()->clear_items();
        return false;
    }
    return true;
}

// Lists the stage's rows with one query, earliest date first, and the totals
// issued and received two rows under the last one. With no row the grid is
// left blank (and hidden when no earlier Show found rows).
void prod_register::fill_register()
{
    if (refused(refuse_unlisted_among({job_card_, party_})))
        return;
    // Job work is listed by job type, which the user chooses.
    if (is_job_stage(stage_) && job_type_->list()->chosen_index() < 0) {
        refused(Refusal{"Process is blank", "Invalid Process", job_type_->box()});
        return;
    }
    StageRegisterFilter filter;
    filter.stage = stage_;
    const QString chosen_mode = mode_->text();
    if (mode_->list()->chosen_index() >= 0 && (chosen_mode == ISSUED_ONLY || chosen_mode == RECEIVED_ONLY))
        filter.mode = chosen_mode == ISSUED_ONLY ? 'I' : 'R';
    if (party_->list()->chosen_index() > 0)
        filter.party_id = party_->current_id();
    if (job_card_->list()->chosen_index() > 0)
        filter.job_card = job_card_->text();
    filter.job_type = job_type_->text();
    // A year's rows of a stage are a hundred thousand: they are kept as the
    // server sends them, and the grid turns into text the rows it shows.
    const auto rows = std::make_shared<const RowSet>(register_rows(filter));

    if (rows->count() == 0) {
        register_grid->clear_rows();
        register_grid->clear_cells();
        return;
    }
    GridTotals totals;
    totals.after_empty_rows = 1;
    const int totals_row = fill_grid_streamed(register_grid, register_columns(), rows, {.totals = totals});
    // The totals read two values a row, not the formatted cells.
    const int mode_at = rows->position("mode");
    const int pieces_at = rows->position("tot_pc");
    Decimal issued, received;
    for (int r = 0; r < rows->count(); ++r) {
        const QByteArrayView mode = rows->bytes(r, mode_at).trimmed();
        const bool issue = mode.size() == 1 && (mode[0] == 'I' || mode[0] == 'i');
        (issue ? issued : received) += Decimal::from_stored(rows->text(r, pieces_at));
    }
    register_grid->set_figure(totals_row, column_of(register_columns(), "Tot. Iss"), issued, CellFormat::Number);
    register_grid->set_figure(totals_row, column_of(register_columns(), "Tot. Rec"), received, CellFormat::Number);
    register_grid->show();
}
