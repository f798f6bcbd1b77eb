#include "packing/pack_Excel.h"

#include "core/kit/dialogs.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/data/sizes.h"
#include "core/print/excel.h"
#include "packing/packing_list_store.h"
#include "packing/packing_figures.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The staging table carries article codes for XS to XXL only.
const int SIZES_WITH_ARTICLE = 6;

// One line of the slip: the staged rows of one packing line (a carton range,
// or a single carton).
struct SlipLine {
    const Row* first = nullptr;
    QString cartons_text;  // "1-10", or the one carton's number
    int cartons = 0;
};

// A staged row opens a new line unless it carries the next carton of the same
// range as the row before it.
std::vector<SlipLine> slip_lines(const Rows& staged)
{
    std::vector<SlipLine> lines;
    const Row* previous = nullptr;
    for (const Row& r : staged) {
        const bool same_range = previous && r.integer("st_no") == previous->integer("st_no") &&
                                r.integer("fin_no") == previous->integer("fin_no") &&
                                r.text("track_code") == previous->text("track_code") &&
                                r.text("carton_no").toLongLong() == previous->text("carton_no").toLongLong() + 1;
        if (same_range) {
            SlipLine& line = lines.back();
            ++line.cartons;
            line.cartons_text = line.first->text("carton_no") + "-" + r.text("carton_no");
        } else {
            lines.push_back({&r, r.text("carton_no"), 1});
        }
        previous = &r;
    }
    return lines;
}

// The job cards of a slip, each once, in the order their first carton comes,
// with their rows' despatched pieces: the summary compares each job card's
// order with its own cartons.
struct SlipJobCard {
    const Row* first = nullptr;  // carries the job card's style, article codes and order quantities
    SizePieces despatched;
};

std::vector<SlipJobCard> slip_job_cards(const std::vector<SlipLine>& lines)
{
    std::vector<SlipJobCard> jobs;
    for (const SlipLine& line : lines) {
        const QString job = line.first->text("track_code").trimmed().toUpper();
        auto it = std::find_if(jobs.begin(), jobs.end(), [&](const SlipJobCard& j) {
            return j.first->text("track_code").trimmed().toUpper() == job;
        });
        if (it == jobs.end())
            it = jobs.insert(jobs.end(), SlipJobCard{line.first, {}});
        const SizePieces carton = size_pieces(*line.first);
        for (int s = 0; s < SIZE_COUNT; ++s)
            it->despatched[size_t(s)] += carton[size_t(s)] * Decimal(line.cartons);
    }
    return jobs;
}

} // namespace

pack_Excel::pack_Excel() : Screen("pack_Excel")
{
    setWindowTitle("Packing Slip in Excel");
    auto* main = new QVBoxLayout(this);
    slip_grid_ = named(new Grid, "g");
    main->addWidget(slip_grid_, 1);
    export_button = make_button("Command1", "Export to Excel");
    exit_button = make_button("Command2", "Exit");
    main->addLayout(button_bar({export_button, exit_button}));

    connect(export_button, &QPushButton::clicked, this, [this] { export_grid_to_excel(slip_grid_); });
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool pack_Excel::load()
{
    const Rows staged = staged_slip_rows();
    if (staged.empty()) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return false;
    }
    lay_out_packing_slip(staged);
    return true;
}

void pack_Excel::put(int row, int col, const QString& text)
{
    slip_grid_->set_text(row, col, text);
}

void pack_Excel::put_code(int row, int col, const QString& text)
{
    put(row, col, text);
    slip_grid_->set_code_cell(row, col);
}

void pack_Excel::put_figure(int row, int col, const Decimal& figure)
{
    slip_grid_->set_figure(row, col, figure, CellFormat::Plain);
}

void pack_Excel::lay_out_packing_slip(const Rows& staged)
{
    const std::vector<SlipLine> lines = slip_lines(staged);
    const std::vector<SlipJobCard> jobs = slip_job_cards(lines);
    const int n = static_cast<int>(lines.size());
    const int totals_row = FIRST_LINE_ROW + n;  // R
    // The summary: five rows a job card after the first.
    const int more_summary_rows = SUMMARY_ROWS_PER_JOB_CARD * (static_cast<int>(jobs.size()) - 1);
    slip_grid_->clear_cells();
    slip_grid_->setColumnCount(COLUMNS);
    // Room for the codes: styles and order numbers, and the 13-digit article codes of the summary.
    for (int col = 5; col < 5 + SIZES_WITH_ARTICLE; ++col)
        slip_grid_->set_width_twips(col, 1650);
    for (int col : {1, 8})
        slip_grid_->set_width_twips(col, 2250);
    slip_grid_->set_data_rows(std::max(ROWS, totals_row + 13 + more_summary_rows) - 1);

    // Header block, from the first staged row.
    const Row& h = staged.front();
    put_code(1, 1, h.text("comp_gstin"));
    put_code(2, 9, h.text("vendor_code"));
    const QList<std::tuple<int, int, QString>> header = {
        {1, 0, "GSTIN:"},          {1, 5, "packing List"},
        {1, 9, "Vendor Code"},     {4, 5, h.text("comp_name")},
        {5, 5, h.text("comp_add1")}, {6, 5, h.text("comp_add2")}, {7, 5, h.text("comp_city")},
        {8, 5, h.text("comp_state")}, {10, 1, "Bill To"},        {11, 1, h.text("name")},
        {12, 1, h.text("add1")},   {13, 1, h.text("add2")},       {14, 1, h.text("city")},
        {15, 1, h.text("state")},  {17, 1, "ship To"},            {18, 1, h.text("desp_pname")},
        {19, 1, h.text("desp_add1")}, {20, 1, h.text("desp_add2")}, {21, 1, h.text("desp_city")},
        {22, 1, h.text("desp_state")}};
    for (const auto& [row, col, text] : header)
        put(row, col, text);
    const QList<std::pair<QString, QString>> delivery = {
        {"Invoice No", "inv_no"},        {"Date", "inv_date"},        {"Buyer PO Ref no", "party_po_no"},
        {"Date", "party_po_date"},       {"Style Code", "sku"},       {"ASN No.", "asn"},
        {"Format", "pack_format"},       {"DC Code", "dc_code"},      {"DC Name", "dc_name"},
        {"Place of Delivery", "source"}, {"Place of Receipt", "destination"}};
    for (int i = 0; i < delivery.size(); ++i) {
        put(10 + i, 7, delivery[i].first);
        put_code(10 + i, 8, h.text(delivery[i].second));
    }
    // Every style of the list, each once.
    QStringList styles;
    for (const SlipJobCard& j : jobs)
        if (!styles.contains(j.first->text("sku")))
            styles << j.first->text("sku");
    put_code(14, 8, styles.join(", "));

    // Every size has its column, so each figure on the slip is the sum of the cells it stands for.
    const int first_size_col = 4;
    const int per_carton_col = first_size_col + SIZE_COUNT;  // "Pc/Ctn"
    const int cartons_col = per_carton_col + 1;
    const int pieces_col = per_carton_col + 2;
    const int net_col = per_carton_col + 3;
    const int gross_col = per_carton_col + 4;
    const QStringList captions = QStringList{"Carton No", "Sku", "Product Description", "color"} + size_captions() +
                                 QStringList{"Pc/Ctn", "No Cartons", "Tot Qty", "Net Wt", "Gross Wt"};
    for (int c = 0; c < COLUMNS; ++c)
        put(23, c, captions[c]);

    // One line per carton range; a range's weights cover all its cartons.
    Decimal cartons, pieces, net, gross;
    for (int i = 0; i < n; ++i) {
        const SlipLine& line = lines[i];
        const Row& r = *line.first;
        const int row = FIRST_LINE_ROW + i;
        const Decimal k = line.cartons;
        const SizePieces carton = size_pieces(r);
        const Decimal p = total_pieces(carton);
        put_code(row, 0, line.cartons_text);
        put_code(row, 1, r.text("sku"));
        put(row, 2, r.text("description"));
        put(row, 3, r.text("color"));
        for (int s = 0; s < SIZE_COUNT; ++s)
            put_figure(row, first_size_col + s, carton[size_t(s)]);
        put_figure(row, per_carton_col, p);
        put_figure(row, cartons_col, k);
        put_figure(row, pieces_col, p * k);
        put_figure(row, net_col, r.decimal("net_wt"));
        put_figure(row, gross_col, r.decimal("gross_wt"));
        cartons += k;
        pieces += p * k;
        net += r.decimal("net_wt");
        gross += r.decimal("gross_wt");
    }

    const int R = totals_row;
    put(R, cartons_col - 3, "Total");
    put_figure(R, cartons_col, cartons);
    put_figure(R, pieces_col, pieces);
    put_figure(R, net_col, net);
    put_figure(R, gross_col, gross);

    // Footer
    const QString carton_size = h.text("carton_size").trimmed();
    put(R + 2, 5, "Total No of Cartons");
    put_figure(R + 2, 6, cartons);
    put(R + 2, 9, "For" + h.text("comp_name"));
    put(R + 3, 5, "Total No of Pcs");
    put_figure(R + 3, 6, pieces);
    put(R + 4, 5, "Carton Numbers");
    put(R + 4, 6, "AS Above");
    put(R + 5, 5, "Cartons Size in CMS");
    put(R + 5, 6, carton_size.isEmpty() ? "60x40x30 Cms" : carton_size);
    put(R + 6, 5, "Total Net wt in KGS");
    put_figure(R + 6, 6, net);
    put(R + 7, 1, "QA Sign");
    put(R + 7, 5, "Total Gross wt in KGS");
    put_figure(R + 7, 6, gross);
    put(R + 7, 9, "Authorized Signatory");

    // Summary, per job card: its article codes and ordered pieces (of its
    // first row) over the pieces of its own cartons. A list of several job
    // cards names each block's job card and style beside it.
    const int summary_total_col = 5 + SIZE_COUNT;
    put(R + 8, 5, "Summary");
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const Row& first = *jobs[j].first;
        const SizePieces& despatched = jobs[j].despatched;
        const int top = R + 9 + SUMMARY_ROWS_PER_JOB_CARD * static_cast<int>(j);
        if (jobs.size() > 1) {
            put(top, 2, "Job No");
            put_code(top, 3, first.text("track_code"));
            put(top + 1, 2, "Style Code");
            put_code(top + 1, 3, first.text("sku"));
        }
        put(top, 4, "Article No");
        put(top, summary_total_col, "Total");
        put(top + 2, 4, "Order Qty");
        put(top + 3, 4, "Desp Qty");
        const SizePieces ordered = size_pieces(first, "ord_");
        for (int s = 0; s < SIZE_COUNT; ++s) {
            if (s < SIZES_WITH_ARTICLE)
                put_code(top, 5 + s, first.text("art_" + size_columns()[s]));
            put(top + 1, 5 + s, size_captions()[s]);
            put_figure(top + 2, 5 + s, ordered[size_t(s)]);
            put_figure(top + 3, 5 + s, despatched[size_t(s)]);
        }
        put_figure(top + 2, summary_total_col, total_pieces(ordered));
        put_figure(top + 3, summary_total_col, total_pieces(despatched));
    }
}
