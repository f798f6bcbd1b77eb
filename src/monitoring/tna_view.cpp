#include "monitoring/tna_view.h"

#include "core/data/db.h"
#include "core/kit/inputs.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/print/excel.h"

#include <QDate>
#include <QHash>
#include <QGridLayout>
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

    toplabel = make_title_band("toplabel", "TNA Monitoring");
    buyer_label = make_label("Label1", "Buyer Name");
    cmb_buyer = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_buyer");
    size_combo_by_length(cmb_buyer, 30);
    days_label = make_label("Label2", "Next  Days");
    cmb_days = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_days");
    size_combo_by_length(cmb_days, 4);
    cmb_buyer->set_master("Buyer Name");
    declare_filter(cmb_buyer);  // what the monitor shows
    declare_filter(cmb_days);
    view_button = make_button("Command1", "&View");
    export_button = make_button("Command4", "&Export ");
    exit_button = make_button("Command2", "E&xit");
    g = named(new Grid, "g");

    auto* main = new QVBoxLayout(this);
    main->addWidget(toplabel);
    auto* band = new QGridLayout;
    band->addWidget(buyer_label, 0, 0);
    band->addWidget(cmb_buyer, 1, 0);
    band->addWidget(days_label, 0, 1);
    band->addWidget(cmb_days, 1, 1);
    band->addWidget(view_button, 1, 2);
    band->addWidget(export_button, 1, 3);
    band->addWidget(exit_button, 1, 4);
    band->setColumnStretch(5, 1);
    main->addLayout(band);
    main->addWidget(g, 1);

    g->set_captions(QStringList(EMPTY_COLUMNS, QString()));
    g->set_data_rows(GRID_ROWS - 1);

    connect(view_button, &QPushButton::clicked, this, guarded([this] { view(); }));
    connect(export_button, &QPushButton::clicked, this, guarded([this] { export_grid_to_excel(g); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool tna_view::load()
{
    cmb_days->clear_items();
    for (int n = 1; n <= 7; ++n)
        cmb_days->add_item(QString::number(n));
    cmb_days->setCurrentIndex(3);  // four days ahead, named in the default choices

    // The main buyers matching what is typed.
    if (fill_master_box(cmb_buyer, {"buyer", {}, {}, 0}) == 0) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return true;  // stays open, with nothing to choose
    }
    return true;
}

int tna_view::day_count() const
{
    const std::optional<Decimal> n = typed_decimal(cmb_days->current_text());
    if (!n || n->text().contains('.') || *n < Decimal(1) || *n > Decimal(MAX_DAYS))
        return 0;
    return n->text().toInt();
}

// Rows 0 and 1 are the headings: the step columns, then for each day its
// date over "Job Card", "Order Date" and "Status". From row 2 each step takes
// a row with its number, name and duration, its due lines fill that row and
// the rows below in their day's columns, and one empty row follows a step
// with lines.
void tna_view::view()
{
    // A buyer of the list, and a count of days from 1 to 31.
    if (refused(refuse_unlisted(cmb_buyer)))
        return;
    if (cmb_buyer->chosen_index() < 0) {
        refused(Refusal{"Choose the Buyer Name", "Invalid Buyer Name", cmb_buyer});
        return;
    }
    const int days = day_count();
    if (days == 0) {
        refused(Refusal{QString("Next Days must be a whole number from 1 to %1").arg(MAX_DAYS), "Invalid Next Days",
                        cmb_days});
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
    g->clear_cells();
    g->set_captions(captions);
    g->set_caption_rows(2);  // the day headings are captions too: never selected
    g->set_width_twips(1, 2000);
    QList<QStringList> rows = {day_headings};  // grid row 1 onwards

    const int buyer_id = cmb_buyer->current_id();
    const Rows steps = db_select("SELECT id, name, duration FROM tna WHERE buyer_id = ? ORDER BY seq, id", {buyer_id});
    if (steps.empty()) {
        g->set_data(rows, GRID_ROWS - 1 - rows.size());
        message_box("NO TNA Defined", "TNA Not Defined", Icon::Information);
        return;
    }

    // Every due line of every step at once: the day (0 = today) on which the
    // line's order date plus the step's duration falls, and the status of the
    // step's document for the line's job card. Per step, only the lines whose
    // order date lies in the step's window (today minus the duration, the
    // days shown long) are read, along the lines' index by date; their order
    // tells whose they are, and the first line of the job card in that order
    // stands for it.
    Rows lines;
    if (days > 0)
        lines = db_select(
            "SELECT s.id AS step_id, d.track_code, d.po_date, DATEDIFF(d.po_day, ?) + s.duration AS day, "
            "CASE WHEN TRIM(s.type) = '' THEN 'N/A' ELSE COALESCE((SELECT doc.status FROM doc_master doc "
            "WHERE doc.track_key = d.track_key AND UPPER(TRIM(doc.grp_code)) = UPPER(TRIM(s.type)) "
            "ORDER BY doc.id DESC LIMIT 1), 'N/A') END AS status "
            "FROM tna s STRAIGHT_JOIN po_det d FORCE INDEX (po_det_po_day) "
            "ON d.po_day BETWEEN DATE_SUB(?, INTERVAL s.duration DAY) "
            "AND DATE_ADD(DATE_SUB(?, INTERVAL s.duration DAY), INTERVAL ? DAY) "
            // (the order by its number only: the buyer's index would read every order of the buyer)
            "STRAIGHT_JOIN po_master m FORCE INDEX (po_master_tran_no) ON m.tran_no = d.tran_no "
            "WHERE s.buyer_id = ? AND m.party_id = s.buyer_id AND d.track_key > '' "
            // (asked once the order is the buyer's, along the order's own lines)
            "AND d.id = (SELECT MIN(f.id) FROM po_det f FORCE INDEX (po_det_tran_no) "
            "WHERE f.tran_no = m.tran_no AND f.track_key = d.track_key) "
            "ORDER BY day, d.id",
            {today, today, today, days - 1, buyer_id});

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
    g->set_data(rows, 3);
}
