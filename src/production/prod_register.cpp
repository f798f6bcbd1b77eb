#include "production/prod_register.h"

#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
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
#include "production/stage_rows.h"
#include "production/stage_rules.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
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

// The columns the register shows, and the id that orders rows of one date.
QString register_select_list()
{
    return "id, track_code, date, party, mode, " + size_columns().join(", ") +
           ", tot_pc, remark, challan_no, bill_no";
}

const int TOTAL_ISSUED_COLUMN = 13;
const int TOTAL_RECEIVED_COLUMN = 14;

} // namespace

prod_register::prod_register() : Screen("prod_register")
{
    setWindowTitle("Production Process");

    job_card_label = make_label("Label1", "Job Card");
    cmb_style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(cmb_style, 16);
    party_label = make_label("Label2", "Party");
    party_list = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(party_list, 30);
    mode_label = make_label("Label3", "Mode");
    cmb_mode = named(new ItemCombo, "cmb_mode");
    process_label = make_label("Label4", "Process");
    cmb_job_type = named(new ItemCombo(ItemCombo::Mode::PickOnly), "cmb_job_type");
    size_combo_by_length(cmb_job_type, 20);
    show_button = make_button("Command3", "&Show");
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_style, party_list, cmb_mode, cmb_job_type})
        declare_filter(w);  // what the register shows
    // Text typed into a filter that is none of its entries filters nothing:
    // Show refuses it, naming the list.
    cmb_style->set_master("Job Card");
    party_list->set_master("Party");

    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    auto* filters = new QGridLayout(panel);
    filters->addWidget(job_card_label, 0, 0);
    filters->addWidget(cmb_style, 1, 0);
    filters->addWidget(party_label, 0, 1);
    filters->addWidget(party_list, 1, 1);
    filters->addWidget(mode_label, 0, 2);
    filters->addWidget(cmb_mode, 1, 2);
    filters->addWidget(process_label, 0, 3);
    filters->addWidget(cmb_job_type, 1, 3);
    filters->setColumnStretch(4, 1);
    filters->addWidget(show_button, 1, 5);

    g = named(new Grid, "g");
    g->hide();

    export_button = make_button("Command1", "Export");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addWidget(g, 1);
    main->addLayout(button_bar({export_button, exit_button}));

    auto* chain = new EnterChain(this);
    chain->add(cmb_style).add(party_list);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { fill_register(); }));
    // Leaving the Process list shows the job type chosen; none chosen, nothing to show.
    on_focus_out(cmb_job_type, [this] {
        if (cmb_job_type->chosen_index() >= 0)
            fill_register();
    });
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool prod_register::load()
{
    // The stage handed over by the opener stays this screen's stage for as
    // long as it is open; other openers writing g_stage change nothing here.
    stage_ = mode().isEmpty() ? g_stage : mode();
    stage_table(stage_);  // refuses a name that is no stage table
    fill_lists();
    return true;  // an empty master is told; the register still opens
}

// The Mode, Process, Party and Job Card lists, in that order; an empty master
// is told and leaves the lists after it empty.
bool prod_register::fill_lists()
{
    cmb_mode->clear();
    cmb_mode->addItems({ISSUED_ONLY, RECEIVED_ONLY, ALL_ROWS});
    cmb_mode->setCurrentIndex(0);

    if (fill_combo_from(cmb_job_type, "SELECT id, name FROM job_type ORDER BY name") == 0) {
        message_box("Please Enter Job work Master", "Job Work Not Defined", Icon::Information);
        return false;
    }
    cmb_job_type->setVisible(is_job_stage(stage_));

    // The party and job card lists hold their first entries, refilled with
    // those matching what is typed: never the whole master.
    if (fill_master_filter(party_list, {"supplier"}, "<Select Party>") == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        keep_entries_as_typed(party_list);
        party_list->clear_items();
        return false;
    }

    if (fill_master_filter(cmb_style, job_card_source(), "<Select Job Card>") == 0) {
        message_box("Sku not Found", "SKU Not Defined", Icon::Information);
        keep_entries_as_typed(cmb_style);
        cmb_style->clear_items();
        return false;
    }
    return true;
}

// Lists the stage's rows with one query, earliest date first, and the totals
// issued and received two rows under the last one. With no row the grid is
// left blank (and hidden when no earlier Show found rows).
void prod_register::fill_register()
{
    if (refused(refuse_unlisted_among({cmb_style, party_list})))
        return;
    // Job work is listed by job type, which the user chooses.
    if (is_job_stage(stage_) && cmb_job_type->chosen_index() < 0) {
        refused(Refusal{"Process is blank", "Invalid Process", cmb_job_type});
        return;
    }
    const QString table = stage_table(stage_);
    QString where = " WHERE id > 0";
    QVariantList values;
    const QString mode = cmb_mode->currentText();
    const bool one_mode = cmb_mode->currentIndex() >= 0 && (mode == ISSUED_ONLY || mode == RECEIVED_ONLY);
    if (one_mode)
        where += mode == ISSUED_ONLY ? " AND mode = 'I'" : " AND mode = 'R'";
    else
        where += " AND mode <> 'B'";
    const bool by_party = party_list->chosen_index() > 0;
    if (by_party) {
        where += " AND party_id = ?";
        values << party_list->current_id();
    }
    const bool by_job_card = cmb_style->chosen_index() > 0;
    if (by_job_card) {
        where += " AND track_key = UPPER(TRIM(?))";
        values << cmb_style->current_text();
    }
    if (is_job_stage(stage_)) {
        where += " AND UPPER(TRIM(type)) = UPPER(TRIM(?))";
        values << cmb_job_type->currentText();
    }
    // date_key is the stored date as a number (yyyymmdd); rows of one date
    // keep the order they were entered in. Each list is read along an index
    // already in that order (the job card's, the job worker's, the mode's or
    // the stage's), so the server sorts none of the stage's rows.
    const QString index = by_job_card ? "track_date" : by_party ? "party_date" : one_mode ? "mode_date" : "date";
    const QString hint = " FORCE INDEX (" + table.toLower() + "_" + index + ")";
    const QString sql =
        "SELECT " + register_select_list() + " FROM " + table + hint + where + " ORDER BY date_key, id";
    // A year's rows of a stage are a hundred thousand: they are kept as the
    // server sends them, and the grid turns into text the rows it shows.
    const auto rows = std::make_shared<const RowSet>(db_rows(sql, values));

    if (rows->count() == 0) {
        g->clear_rows();
        g->clear_cells();
        return;
    }
    GridTotals totals;
    totals.after_empty_rows = 1;
    const int totals_row = fill_grid_streamed(g, register_columns(), rows, {.totals = totals});
    // The totals read two values a row, not the formatted cells.
    const int mode_at = rows->position("mode");
    const int pieces_at = rows->position("tot_pc");
    Decimal issued, received;
    for (int r = 0; r < rows->count(); ++r) {
        const QByteArrayView mode = rows->bytes(r, mode_at).trimmed();
        const bool issue = mode.size() == 1 && (mode[0] == 'I' || mode[0] == 'i');
        (issue ? issued : received) += Decimal::from_stored(rows->text(r, pieces_at));
    }
    g->set_figure(totals_row, TOTAL_ISSUED_COLUMN, issued, CellFormat::Number);
    g->set_figure(totals_row, TOTAL_RECEIVED_COLUMN, received, CellFormat::Number);
    g->show();
}
