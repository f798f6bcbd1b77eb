#include "monitoring/tna_view.h"

#include "core/kit/inputs.h"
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
#include "core/print/excel.h"
#include "monitoring/tna_store.h"

#include <QDate>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int GRID_ROWS = 500;
constexpr int EMPTY_COLUMNS = 60;
constexpr int MAX_DAYS = 31;

} // namespace

tna_view::tna_view() : Screen("tna_view")
{
    setWindowTitle("TNA Monitoring");

    title_band = make_title_band("toplabel", "TNA Monitoring");
    auto* buyer_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    size_combo_by_length(buyer_list, 30);
    auto* days_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_days");
    size_combo_by_length(days_list, 4);
    buyer_list->set_master("Buyer Name");
    buyer_ = &declare_filter(buyer_list);  // what the monitor shows
    days_ = &declare_filter(days_list);
    view_button = make_button("Command1", "&View");
    export_button = make_button("Command4", "&Export ");
    exit_button = make_button("Command2", "E&xit");
    steps_grid = named(new Grid, "g");

    auto* main = new QVBoxLayout(this);
    main->addWidget(title_band);
    auto* band = new QWidget;
    FormBuilder form(band);
    buyer_label = make_label("Label1", "Buyer Name");
    form.add_over(buyer_label, {buyer_list});
    days_label = make_label("Label2", "Next  Days");
    form.add_over(days_label, {days_list});
    form.add_beside(view_button, days_list);
    form.add_beside(export_button, view_button);
    form.add_beside(exit_button, export_button);
    form.close_bands();
    main->addWidget(band);
    main->addWidget(steps_grid, 1);

    steps_grid->set_captions(QStringList(EMPTY_COLUMNS, QString()));
    steps_grid->set_data_rows(GRID_ROWS - 1);

    connect(view_button, &QPushButton::clicked, this, guarded([this] { view(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(steps_grid); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool tna_view::load()
{
    days_->list()->clear_items();
    for (int n = 1; n <= 7; ++n)
        days_->list()->add_item(QString::number(n));
    days_->list()->setCurrentIndex(3);  // four days ahead, named in the default choices

    // The main buyers matching what is typed.
    if (fill_master_box(*buyer_, {"buyer", {}, {}, 0}) == 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;  // stays open, with nothing to choose
    }
    return true;
}

int tna_view::day_count() const
{
    const Decimal n = days_->number();  // 0 for a blank box or text that is no number
    if (!n.is_whole() || n < Decimal(1) || n > Decimal(MAX_DAYS))
        return 0;
    return n.text().toInt();
}

// Rows 0 and 1 are the headings: the step columns, then for each day its
// date over "Job Card", "Order Date" and "Status". From row 2 each step takes
// a row with its number, name and duration, its due lines fill that row and
// the rows below in their day's columns, and one empty row follows a step
// with lines.
void tna_view::view()
{
    // A buyer of the list, and a count of days from 1 to 31.
    if (refused(refuse_unlisted(*buyer_)))
        return;
    if (buyer_->list()->chosen_index() < 0) {
        refused(Refusal{"Choose the Buyer Name", "Invalid Buyer Name", buyer_->box()});
        return;
    }
    const int days = day_count();
    if (days == 0) {
        refused(Refusal{QString("Next Days must be a whole number from 1 to %1").arg(MAX_DAYS), "Invalid Next Days",
                        days_->box()});
        return;
    }
    const int columns = 3 + 3 * days;
    const QDate today = QDate::currentDate();

    QStringList captions = {"Sno", "TNA Action Name", "Duration"};
    QStringList day_headings = {"", "", ""};
    for (int i = 1; i <= days; ++i) {
        captions << date_text(today.addDays(i - 1)) << "" << "";
        day_headings << "Job Card" << "Order Date" << "Status";
    }
    steps_grid->clear_cells();
    steps_grid->set_captions(captions);
    steps_grid->set_caption_rows(2);  // the day headings are captions too: never selected
    steps_grid->set_width_twips(1, 2000);
    QList<QStringList> rows = {day_headings};  // grid row 1 onwards

    const int buyer_id = buyer_->current_id();
    const Rows steps = tna_steps(buyer_id);
    if (steps.empty()) {
        steps_grid->set_data(rows, GRID_ROWS - 1 - rows.size());
        message_box("NO TNA Defined", "TNA Not Defined", Icon::Information);
        return;
    }

    // Every due line of every step at once; their order tells whose they are.
    const Rows lines = tna_due_lines(buyer_id, today, days);

    QHash<qlonglong, std::vector<const Row*>> lines_of_step;
    for (const Row& line : lines)
        lines_of_step[line.integer("step_id")].push_back(&line);

    for (const Row& step : steps) {
        QStringList row(columns);
        row[0] = QString::number(rows.size() + 1);  // the step's own grid row
        row[1] = step.text("name");
        row[2] = step.text("duration");
        for (const Row* line : lines_of_step.value(step.integer("id"))) {
            const int col = 3 + 3 * static_cast<int>(line->integer("day"));
            row[col] = line->text("track_code");
            row[col + 1] = line->text("po_date");
            row[col + 2] = line->text("status");
            rows << row;
            row = QStringList(columns);
        }
        // A step without lines takes its own row; one with lines is followed by an empty row.
        rows << row;
    }
    // Row count: the last row used plus three.
    steps_grid->set_data(rows, 3);
}
