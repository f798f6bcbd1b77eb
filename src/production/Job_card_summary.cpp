#include "production/Job_card_summary.h"

#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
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
#include "production/stage_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int COLUMNS = 20;
const int PARTICULAR = 3;
const int LABEL = 4;
const int FIRST_SIZE = 5;  // XS .. FS in columns 5 to 12, the total in 13
const int TOTAL = 13;

// The nine sums of a summary row, named as the stage tables name the sizes.
const char* const SIZE_SUMS = "SUM(xs) AS xs, SUM(s) AS s, SUM(m) AS m, SUM(l) AS l, SUM(xl) AS xl, "
                              "SUM(xxl) AS xxl, SUM(xxxl) AS xxxl, SUM(fs) AS fs, SUM(tot_pc) AS tot_pc";
const char* const CARTON_SUMS =
    "SUM(xs * total_cartoon) AS xs, SUM(s * total_cartoon) AS s, SUM(m * total_cartoon) AS m, "
    "SUM(l * total_cartoon) AS l, SUM(xl * total_cartoon) AS xl, SUM(xxl * total_cartoon) AS xxl, "
    "SUM(xxxl * total_cartoon) AS xxxl, SUM(fs * total_cartoon) AS fs, SUM(tot_pc * total_cartoon) AS tot_pc";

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
            put(row, PARTICULAR, particular);
        put(row, LABEL, label);
        for (int k = 0; k < figures.size(); ++k)
            if (figures[k])
                figures_.append({row, FIRST_SIZE + k, *figures[k]});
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

// The receives of a job card in a stage, summed over every spelling of the
// job card: one row (or none) for the job card, or one row per job type.
// `rej` keeps the good (0) or rejected (1) receives only; -1 keeps both.
Rows received(const QString& stage, const QString& job_card, int rej, bool per_job_type = false)
{
    QString sql = "SELECT " + QString(per_job_type ? "UPPER(TRIM(type))" : "''") + " AS kind, " + SIZE_SUMS +
                  " FROM " + stage_table(stage) + " WHERE track_key = UPPER(TRIM(?)) AND mode = 'R'";
    QVariantList values = {job_card};
    if (rej >= 0) {
        sql += " AND rej = ?";
        values << rej;
    }
    sql += per_job_type ? " GROUP BY track_key, kind ORDER BY kind" : " GROUP BY track_key";
    return db_select(sql, values);
}

} // namespace

Job_card_summary::Job_card_summary() : Screen("Job_card_summary")
{
    setWindowTitle("Job Card Summary");

    job_card_label = make_label("LBILL_NO", "Job Order Ref No");
    cmb_Style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_Style");
    size_combo_by_length(cmb_Style, 20);
    declare_filter(cmb_Style);  // the job card to show
    show_button = make_button("Command3", "&Show");
    auto* top = new QHBoxLayout;
    top->addWidget(job_card_label);
    top->addWidget(cmb_Style);
    top->addWidget(show_button);
    top->addStretch(1);

    lissue = make_label("lissue", "Job Card Summary");
    lissue->setAlignment(Qt::AlignCenter);
    QFont big = lissue->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lissue->setFont(big);

    g = named(new Grid, "g");
    g->hide();

    export_button = make_button("Command4", "&Export");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(lissue);
    main->addWidget(g, 1);
    main->addLayout(button_bar({export_button, exit_button}));

    // What the grid shows belongs to the last Show: choosing another job card hides it.
    on_focus_in(cmb_Style, [this] { g->hide(); });
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_summary(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool Job_card_summary::load()
{
    if (!fill_job_card_box(cmb_Style, g_track_code))
        return true;  // told why; the screen stays open with an empty list
    // The list opens with no job card chosen, but the one the dashboard
    // handed over, which is shown at once.
    if (g_drilldown) {
        if (!g_track_code.trimmed().isEmpty())
            cmb_Style->setCurrentIndex(0);  // the list holds that job card alone
        show_summary();
    }
    return true;
}

void Job_card_summary::activate()
{
    if (g_drilldown)
        return;
    cmb_Style->setFocus(Qt::OtherFocusReason);
    g->hide();  // as the job card box does when it takes the focus
}

// Show: the job card in the box must be a style's job card.
void Job_card_summary::show_summary()
{
    const QString job_card = cmb_Style->current_text().trimmed().toUpper();
    if (job_card.isEmpty() ||
        !db_first("SELECT id FROM sku WHERE track_key = UPPER(TRIM(?)) AND track_code <> ''", {job_card})) {
        message_box("No Job Work code Found", "Job Work Code Not found", Icon::Information);
        cmb_Style->setFocus(Qt::OtherFocusReason);
        g->hide();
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
    const QString job_card = cmb_Style->current_text().trimmed().toUpper();
    SummaryRows out;
    int r = 1;
    auto heading = [&](const QString& text) {
        out.put(r + 1, PARTICULAR, text);
        r += 2;
    };
    auto data_rows = [&](const Rows& rows, const QString& particular, const QString& label) {
        for (const Row& row : rows)
            out.data_row(r++, particular, label.isEmpty() ? row.text("kind") : label, figures_of(row));
    };

    out.put(1, PARTICULAR, "Purchase Order");
    // Each order line names its buyer PO and colour: a job card repeated on
    // several orders has a row per order.
    const Rows order = db_select("SELECT CONCAT_WS(' ', 'Buyer Po', NULLIF(TRIM(m.party_no), ''), "
                                 "NULLIF(TRIM(d.color), '')) AS kind, d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs, "
                                 "d.tot_pc FROM po_det d LEFT JOIN po_master m ON m.tran_no = d.tran_no "
                                 "WHERE d.track_key = UPPER(TRIM(?)) ORDER BY d.id",
                                 {job_card});
    if (order.empty())
        message_box("No Order found", "Process Information", Icon::Information);
    data_rows(order, {}, {});

    heading("Cutting");
    const Rows cut = received("cutting", job_card, 0);
    if (cut.empty())
        message_box("No Cutting found", "Process Information", Icon::Information);
    data_rows(cut, {}, "Cutting");
    data_rows(received("cutting", job_card, 1), {}, "Rejected");

    heading("Stitching");
    data_rows(received("stich", job_card, 0), {}, "Stitched");
    data_rows(received("stich", job_card, 1), {}, "Rejected");

    heading("Job Work");
    data_rows(received("job", job_card, 0, true), {}, {});
    data_rows(received("job", job_card, 1, true), "Rejected", {});

    heading("Ironing");
    data_rows(received("press", job_card, -1), {}, "Press");
    heading("Checking");
    data_rows(received("checking", job_card, -1), {}, "Checking");
    heading("Final Check");
    data_rows(received("packing", job_card, -1), {}, "Checking");

    heading("Despatching");
    data_rows(db_select("SELECT " + QString(CARTON_SUMS) +
                            " FROM pack_det WHERE track_key = UPPER(TRIM(?)) GROUP BY track_key",
                        {job_card}),
              {}, "Packing");

    // Invoice lines hold one size each: the pieces invoiced (tot_pc) and
    // accepted on the goods received note (xxxs) per size, in one statement.
    // A size without lines stays blank; a line of no known size counts nowhere.
    const Rows per_size = db_select("SELECT UPPER(TRIM(size)) AS size_name, SUM(tot_pc) AS invoiced, "
                                    "SUM(xxxs) AS accepted FROM inv_det "
                                    "WHERE track_key = UPPER(TRIM(?)) GROUP BY size_name",
                                    {job_card});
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

    QStringList captions = {"Sno", "ID", "Date", "Particular", "Type"};
    captions << size_captions() << "Total";
    while (captions.size() < COLUMNS)
        captions << QString();
    g->clear_rows();
    g->clear_cells();
    g->set_captions(captions);
    g->set_widths_twips({0, 0, 0, 2500, 2500, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100});
    out.show_in(g);
    // A buyer PO number with its colour is as long as the buyer wrote it.
    g->widen_to_texts(4);
    g->show();
}
