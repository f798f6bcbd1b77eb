#include "production/Job_card_summary.h"

#include "core/app/globals.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"
#include "core/data/sizes.h"
#include "core/print/excel.h"
#include "production/job_card_summary_store.h"
#include "shared_store/production_stages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The summary's 20 columns, each found by what it shows: the section a row
// opens (by its caption "Particular": the screen writes it), the row's label
// ("kind", the order line's buyer PO and colour), the eight sizes and the
// total as the reads name them. Sno, ID and Date are hidden; the last columns
// stay empty.
const QList<GridColumn>& summary_columns()
{
    static const QList<GridColumn> columns = [] {
        QList<GridColumn> c = {{"Sno", 0}, {"ID", 0}, {"Date", 0}, {"Particular", 2500},
                               {"Type", 2500, "kind"}};
        for (int k = 0; k < SIZE_COUNT; ++k)
            c.append({size_captions()[k], 1100, size_columns()[k]});
        c.append({"Total", 1100, "tot_pc"});
        while (c.size() < 20)
            c.append(GridColumn{});
        return c;
    }();
    return columns;
}

int summary_column(const QString& name)
{
    return column_of(summary_columns(), name);
}

// The columns of the nine figures, XS..FS and the total.
const QList<int>& figure_columns()
{
    static const QList<int> columns = [] {
        QList<int> c;
        for (const QString& source : size_columns() + QStringList{"tot_pc"})
            c << summary_column(source);
        return c;
    }();
    return columns;
}

// The nine figures of a summary row, XS..FS and the total; a figure left
// out shows blank.
using SummaryFigures = QList<std::optional<Decimal>>;

// The grid's rows as they are built: row r of the grid is rows[r - 1], its
// figures kept exactly beside the texts.
class SummaryRows {
public:
    void put(int row, int col, const QString& text)
    {
        while (rows_.size() < row)
            rows_.append(QStringList());
        QStringList& cells = rows_[row - 1];
        while (cells.size() <= col)
            cells.append(QString());
        cells[col] = text;
    }

    // A data row: its row number, Particular, label, the eight sizes and the total.
    void data_row(int row, const QString& particular, const QString& label, const SummaryFigures& figures)
    {
        put(row, 0, QString::number(row));
        if (!particular.isEmpty())  // keeps "Purchase Order" beside the first order line
            put(row, summary_column("Particular"), particular);
        put(row, summary_column("kind"), label);
        for (int k = 0; k < figures.size(); ++k)
            if (figures[k])
                figures_.append({row, figure_columns()[k], *figures[k]});
    }

    // Shows the rows in the grid, each figure as a quantity.
    void show_in(Grid* grid) const
    {
        grid->set_data(rows_);
        for (const Figure& f : figures_)
            grid->set_figure(f.row, f.col, f.figure, CellFormat::Number);
    }

private:
    struct Figure {
        int row;
        int col;
        Decimal figure;
    };
    QList<QStringList> rows_;
    QList<Figure> figures_;
};

// XS..FS and the total of a row read by name.
SummaryFigures figures_of(const Row& row)
{
    SummaryFigures figures;
    for (const char* c : {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "tot_pc"})
        figures << row.decimal(c);
    return figures;
}

} // namespace

Job_card_summary::Job_card_summary() : Screen("Job_card_summary")
{
    setWindowTitle("Job Card Summary");

    job_card_label = make_label("LBILL_NO", "Job Order Ref No");
    auto* job_card_list = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_Style");
    size_combo_by_length(job_card_list, 20);
    job_card_ = &declare_filter(job_card_list);  // the job card to show
    show_button = make_button("Command3", "&Show");
    auto* top = new QHBoxLayout;
    top->addWidget(job_card_label);
    top->addWidget(job_card_list);
    top->addWidget(show_button);
    top->addStretch(1);

    title_band = make_label("lissue", "Job Card Summary");
    title_band->setAlignment(Qt::AlignCenter);
    QFont big = title_band->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title_band->setFont(big);

    summary_grid = named(new Grid, "g");
    summary_grid->hide();

    export_button = make_button("Command4", "&Export");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(title_band);
    main->addWidget(summary_grid, 1);
    main->addLayout(button_bar({export_button, exit_button}));

    // What the grid shows belongs to the last Show: choosing another job card hides it.
    on_focus_in(*job_card_, [this] { summary_grid->hide(); });
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_summary(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(summary_grid); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool Job_card_summary::load()
{
    if (!fill_job_card_box(*job_card_, g_track_code))
        return true;  // told why; the screen stays open with an empty list
    // The list opens with no job card chosen, but the one the dashboard
    // handed over, which is shown at once.
    if (g_drilldown) {
        if (!g_track_code.trimmed().isEmpty())
            job_card_->list()->setCurrentIndex(0);  // the list holds that job card alone
        show_summary();
    }
    return true;
}

void Job_card_summary::activate()
{
    if (g_drilldown)
        return;
    job_card_->box()->setFocus(Qt::OtherFocusReason);
    summary_grid->hide();  // as the job card box does when it takes the focus
}

// Show: the job card in the box must be a style's job card.
void Job_card_summary::show_summary()
{
    const QString job_card = job_card_->text().trimmed().toUpper();
    if (job_card.isEmpty() || !job_card_known(job_card)) {
        message_box("No Job Work code Found", "Job Work Code Not found", Icon::Information);
        job_card_->box()->setFocus(Qt::OtherFocusReason);
        summary_grid->hide();
        return;
    }
    build_job_card_summary();
}

// Lays the summary out: "Purchase Order" with the order lines from row 1,
// then each section's heading one row below the last row written and its
// data rows under the heading. Every statement compares the job card trimmed
// and upper-cased, so all spellings of it count in one row.
void Job_card_summary::build_job_card_summary()
{
    const QString job_card = job_card_->text().trimmed().toUpper();
    SummaryRows out;
    int r = 1;
    auto heading = [&](const QString& text) {
        out.put(r + 1, summary_column("Particular"), text);
        r += 2;
    };
    auto data_rows = [&](const Rows& rows, const QString& particular, const QString& label) {
        for (const Row& row : rows)
            out.data_row(r++, particular, label.isEmpty() ? row.text("kind") : label, figures_of(row));
    };

    out.put(1, summary_column("Particular"), "Purchase Order");
    // Each order line names its buyer PO and colour: a job card repeated on
    // several orders has a row per order.
    const Rows order = summary_order_lines(job_card);
    if (order.empty())
        message_box("No Order found", "Process Information", Icon::Information);
    data_rows(order, {}, {});

    // The stages in the summary's order: the pieces received, with the
    // rejected ones apart where the stage says so (per job type where its
    // rows carry one).
    std::vector<const ProductionStage*> stages;
    for (const ProductionStage& s : production_stages())
        if (s.summary_place)
            stages.push_back(&s);
    std::sort(stages.begin(), stages.end(),
              [](const ProductionStage* a, const ProductionStage* b) { return a->summary_place < b->summary_place; });
    for (const ProductionStage* stage : stages) {
        heading(stage->summary_heading);
        const int received = stage->summary_rejected ? 0 : -1;
        const Rows rows = summary_received(stage->table, job_card, received, stage->job_types);
        if (stage->summary_missing && rows.empty())
            message_box(stage->summary_missing, "Process Information", Icon::Information);
        if (stage->job_types) {
            data_rows(rows, {}, {});
            data_rows(summary_received(stage->table, job_card, 1, true), stage->summary_rejected, {});
            continue;
        }
        data_rows(rows, {}, stage->summary_label);
        if (stage->summary_rejected)
            data_rows(summary_received(stage->table, job_card, 1), {}, stage->summary_rejected);
    }

    heading("Despatching");
    data_rows(summary_packed(job_card), {}, "Packing");

    // Invoice lines hold one size each: the pieces invoiced (tot_pc) and
    // accepted on the goods received note (xxxs) per size, in one statement.
    // A size without lines stays blank; a line of no known size counts nowhere.
    const Rows per_size = summary_invoiced_per_size(job_card);
    for (const char* column : {"invoiced", "accepted"}) {
        const bool invoiced = QString(column) == "invoiced";
        heading(invoiced ? "Invoice" : "Goods Receipt Note");
        SummaryFigures figures(size_captions().size());
        Decimal total;
        for (const Row& row : per_size) {
            const int k = size_captions().indexOf(row.text("size_name"));
            if (k < 0)
                continue;
            figures[k] = row.decimal(column);
            total += row.decimal(column);
        }
        figures << total;
        out.data_row(r++, {}, invoiced ? "Billing" : "GRN", figures);
    }

    fill_grid(summary_grid, summary_columns(), {});  // the captions and widths
    out.show_in(summary_grid);
    // A buyer PO number with its colour is as long as the buyer wrote it.
    summary_grid->widen_to_texts(summary_column("kind"));
    summary_grid->show();
}
