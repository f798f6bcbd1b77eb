#include "packing/packing1.h"

#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/doc_save.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/refusals.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"
#include "core/print/report.h"
#include "packing/packing_controls.h"
#include "packing/packing_list_store.h"
#include "packing/packing_figures.h"
#include "packing/packing_lookup_store.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <stdexcept>
#include <tuple>

namespace {

// The carton number a single-carton line stores as its first and last carton:
// the label when it is a whole number, else 0 (such as "A5").
int carton_of_label(const QString& label)
{
    static const QRegularExpression whole("^[0-9]{1,9}$");
    return whole.match(label).hasMatch() ? label.toInt() : 0;
}

} // namespace

packing1* open_single_carton_packing_list()
{
    return dynamic_cast<packing1*>(show_screen("packing1"));
}

packing1::packing1()
    : PackingListScreen("packing1", 1, true, {"Please Enter Buyer Master", "Buyer Not Defined"})
{
    auto* main = new QVBoxLayout(this);
    main->addWidget(build_top_band());
    auto* middle = new QHBoxLayout;
    middle->addWidget(build_entry_frame(), 1);
    middle->addWidget(build_summary());
    main->addLayout(middle);
    lines_grid_ = named(new Grid, "g");
    main->addWidget(lines_grid_, 1);
    main->addWidget(build_bottom_band({{"Command4", "&Print"}}));
    connect_events();
}

QWidget* packing1::build_entry_frame()
{
    style_frame = named(new QGroupBox("Style Selection"), "style_frame");
    const QList<QAbstractButton*> add = {add_button};
    QLineEdit* carton_box = make_text_box("txt_cn", 100, 70);
    carton_from_ = &declare_text(carton_box, "pack_det.carton_no", "Carton No", add);
    // The style and the colour of a line, its own.
    make_style_lists();
    auto* size_list = named(new ItemCombo, "cmb_size");
    size_ = &declare_fixed_list(size_list);
    QLineEdit* pieces = make_text_box("tqty", 9, 60);
    pieces_ = &declare_number(pieces, NumberKind::Quantity, "Pcs", "pack_det.tot_pc", add);
    QLineEdit* average = make_text_box("txt_avg", 20, 70);
    average_weight_ = &declare_number(average, NumberKind::Weight, "Avg Wt", "pack_det.avg_wt", add);
    QLineEdit* gross = make_text_box("txt_gross", 0, 90);
    gross_weight_ = &declare_number(gross, NumberKind::Weight, "Gross Wt", "pack_det.gross_wt", add);
    QLineEdit* net = make_text_box("txt_net", 0, 90);
    net_weight_ = &declare_number(net, NumberKind::Weight, "Net Wt", "pack_det.net_wt", add);
    gross->setEnabled(false);
    net->setEnabled(false);
    QLineEdit* carton_size = make_text_box("txt_Carton_size", 100, 110);
    carton_size_ = &declare_text(carton_size, "pack_det.carton_size", "Carton Size", add);
    article = figure("article");
    detail = figure("detail");
    empty_weight_label_ = figure("lempty_wt");

    // The carton and its pieces, then the weights and the carton size, then
    // what the job card says of the style: caption-and-box rows read across.
    FormBuilder form(style_frame);
    const std::tuple<const char*, const char*, QWidget*, int> boxes[] = {
        {"Label7", "Carton No", carton_box, 0}, {"Label8", "Style No", style_->box(), 1},
        {"Label9", "Color", colour_->box(), 2},         {"Label10", "Size", size_list, 3},
        {"Label11", "Pcs", pieces, 4},          {"Label12", "Avg Wt", average, 0},
        {"Label13", "Empty Ctn Wt", empty_weight_label_, 1}, {"Label14", "Gross Wt", gross, 2},
        {"Label15", "Net Wt", net, 3},          {"Label16", "Carton Size", carton_size, 4},
    };
    for (const auto& [name, caption, box, column] : boxes) {
        QLabel* label = form.add(caption, box, column, name);
        if (box != empty_weight_label_)
            label->setBuddy(box);
    }
    form.add_beside(add_button, carton_size);
    form.add("Article No", article, 0, "Label17");
    form.add("Description", detail, 1, "Label18");
    form.layout()->setColumnStretch(form.layout()->columnCount(), 1);
    return style_frame;
}

QWidget* packing1::build_summary()
{
    auto* frame = named(new QGroupBox, "Frame1");
    auto* v = new QVBoxLayout(frame);
    v->addWidget(make_label("Label19", "S U M M A R Y"));
    v->addWidget(make_size_boxes("summary_total"));
    sizes_->total_box()->hide();
    auto* orders = new QHBoxLayout;
    add_ordered_boxes(orders);
    v->addLayout(orders);
    return frame;
}

void packing1::connect_events()
{
    EnterChain* chain = connect_common_events();
    chain->add(*carton_from_).add(*size_).add(*pieces_).add(*carton_size_).add(add_button);
    auto* summary_keys = new EnterChain(this);
    summary_keys->set_skip_unavailable(false);
    summary_keys->add(sizes_).add(*average_weight_);

    for (QLineEdit* box : sizes_->boxes())
        declare_filter(box);  // the summary of the list's pieces
    on_focus_out(*pieces_, [this] { compute_line_weights(); });

    for (Field* f : {pieces_, average_weight_})
        connect(f->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { compute_line_weights(); });
    colour_on_focus(carton_size_->box());
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
}

// ---------------------------------------------------------------- opening

bool packing1::load()
{
    style_frame->hide();
    lay_out_grid({});
    size_->list()->addItems(size_captions());  // no size chosen for the user
    size_->list()->setCurrentIndex(-1);
    open_list();
    return true;
}

// The opening steps, run again by every Save: the job card lists, an empty
// summary, today's date and the next number.
void packing1::open_list()
{
    load_bom_lists();
    propose_new_list();
}

// A job card chosen: its parties (the parties chosen stay chosen where it has
// them), their PO numbers, its colours, weights, article code and description.
void packing1::leave_job_card()
{
    load_job_parties();
    leave_ship_to();
    show_job_card_values();
    order_chosen();
}

void packing1::clear_own_entry_boxes()
{
    carton_from_->clear();
    size_->list()->setCurrentIndex(-1);
    for (QLabel* label : {article, detail})
        label->clear();
    article_.clear();
    detail_.clear();
    pieces_->clear();
}

// Colours, weights, article code and description of the chosen job card; a
// loaded list keeps the colour of its last line.
void packing1::show_job_card_values(const QString& colour)
{
    const Row& bom = show_bom_weights(colour);
    article_ = bom.text("article");
    detail_ = bom.text("detail");
    article->setText(article_);
    detail->setText(detail_);
}

// The PO list of the bill-to party, every job card of it; a saved list keeps its PO.
void packing1::leave_ship_to()
{
    if (ship_to_->list()->chosen_index() < 0 || !buyer_ref_->box()->isEnabled())
        return;
    offer_party_orders(std::nullopt);
}

// The garments of one carton are its gross weight; the net weight is one
// empty carton weight less.
void packing1::compute_line_weights()
{
    try {
        const RangeWeights w =
            stored_weights(carton_weights(pieces_->number(), average_weight_->number(), empty_carton_wt_));
        gross_weight_->set_number(w.gross);
        net_weight_->set_number(w.net);
    } catch (const std::overflow_error&) {  // more digits than can be worked out: the boxes refuse them
        gross_weight_->clear();
        net_weight_->clear();
    }
}

// ---------------------------------------------------------------- header

// Reads the header of the number shown into the fields; false when there is
// none, or when it is a list of carton ranges (told, nothing shown).
bool packing1::load_packing_header()
{
    buyer_ref_->box()->setEnabled(true);
    if (number_->text().trimmed().isEmpty()) {
        number_->box()->setFocus();
        return false;
    }
    const int number = shown_number();
    const auto header = packing_list_header(number);
    if (!header || !of_this_style(*header)) {
        // No carton or summary of the list shown before stays under a number of no list.
        show_blank_header();
        lay_out_grid({});
        sizes_->clear();
        return false;
    }
    doc_.opened(number);
    buyer_ref_->box()->setEnabled(false);
    show_header(*header, false);
    return true;
}

// The reload of the list whose number the box shows: its header, its cartons
// in the grid and its pieces per size in the summary.
void packing1::refresh_packing_grid()
{
    if (!load_packing_header())
        return;
    sizes_->clear();
    const Rows lines = read_doc_lines("pack_det", shown_number());
    lay_out_grid(lines);
    cartons_->set_text(QString::number(lines.size()));
    if (lines.empty()) {
        picker_->jobs()->setCurrentIndex(-1);  // a header alone names no job card
        return;
    }
    SizePieces summary;
    for (const Row& r : lines) {
        const int size = size_captions().indexOf(r.text("size").trimmed().toUpper());
        if (size >= 0)
            summary[size_t(size)] += r.decimal("tot_pc");
    }
    for (int i = 0; i < SIZE_COUNT; ++i)
        sizes_->box(i)->setText(summary[size_t(i)].is_zero() ? QString() : summary[size_t(i)].text());
    // The job card of the lines, its parties offered (the stored ones chosen).
    choose_job_card(lines.back().text("track_code"));
    load_job_parties();
    show_job_card_values(lines.back().text("color"));
}

// One row per carton, then two empty rows, the totals row (red "Total"; the
// pieces and the weights of the list) and one empty row.
void packing1::lay_out_grid(const Rows& lines)
{
    const QList<GridColumn> columns = {
        {"CTN No", 800, "carton_no"},
        {"ID", 800, "id"},
        {"Style", 2500, "sku"},
        {"Article No", 1500, "article"},
        {"Product Description", 2000, "detail"},
        {"Color", GridColumn::KEEP_WIDTH, "color"},
        {"Size", GridColumn::KEEP_WIDTH, "size"},
        {"L", 0, "l", CellFormat::Number},
        {"XL", 0, "xl", CellFormat::Number},
        {"XXL", 0, "xxl", CellFormat::Number},
        {"XXXL", 0, "xxxl", CellFormat::Number},
        {"Fs", 0, "fs", CellFormat::Number},
        {"Pcs", GridColumn::KEEP_WIDTH, "tot_pc", CellFormat::Number},
        {"Avg", GridColumn::KEEP_WIDTH, "avg_wt", CellFormat::Number},
        {"Gross", GridColumn::KEEP_WIDTH, "gross_wt", CellFormat::Number},
        {"Net", GridColumn::KEEP_WIDTH, "net_wt", CellFormat::Number},
        {"Job No", GridColumn::KEEP_WIDTH, "track_code"},
        {"Carton Size", GridColumn::KEEP_WIDTH, "carton_size"},
        {"", GridColumn::KEEP_WIDTH, {}}};
    GridTotals totals;
    totals.after_empty_rows = 2;
    totals.summed_columns = {12, 14, 15};
    totals.sum_format = CellFormat::Number;
    totals.total_cell = 3;
    fill_grid(lines_grid_, columns, lines, {.empty_rows = 1, .empty_rows_when_none = 0, .totals = totals});
}

// The invoice number first, then the checks of every header save.
bool packing1::store_list()
{
    return invoice_number_given() && header_acceptable() &&
           list_holds_lines() && store_header();
}

// The next list is blank but for the carry-overs (the parties, the PO and
// the ASN) where kept, stored only with its first carton.
void packing1::start_new_list(bool keep_carry_overs)
{
    lay_out_grid({});
    buyer_ref_->box()->setEnabled(true);
    number_->clear();
    for (Field* f : {dc_code_, dc_name_})
        f->clear();
    clear_list_fields(keep_carry_overs);
    open_list();
    number_->box()->setFocus();
}

// ---------------------------------------------------------------- lines

void packing1::add_line()
{
    const Decimal pieces = pieces_->number().rounded(0, Rounding::HalfToEven);
    if (pieces <= 0 || picker_->current_index() < 1 || style_->list()->currentIndex() < 1)
        return;
    if (colour_->list()->chosen_index() < 0) {
        refused(Refusal{"Choose the Color", "Invalid Color", colour_->box()});
        return;
    }
    if (size_->list()->currentIndex() < 0) {
        refused(Refusal{"Choose the Size", "Invalid Size", size_->box()});
        return;
    }
    const QString label = carton_from_->text().trimmed().toUpper();
    const QString carton_size = carton_size_->text().trimmed().toUpper();
    const int number = list_number();
    const bool repeated = doc_.owns(number) && carton_on_list(number, label);
    // Each refusal says which check failed.
    const auto invalid = [](const QString& why, QWidget* box) {
        return Refusal{"Carton Detail is Invalid: " + why, "Information", box};
    };
    if (label.isEmpty()) {
        refused(invalid("Carton No is empty", carton_from_->box()));
        return;
    }
    if (carton_size.isEmpty()) {
        refused(invalid("Carton Size is empty", carton_size_->box()));
        return;
    }
    if (repeated) {
        refused(invalid("Carton No " + label + " is already on this list", carton_from_->box()));
        return;
    }
    if (!header_acceptable() || !colour_ordered(picker_->job_card(), colour_->text(), buyer_ref_->text()))
        return;

    const int size = size_->list()->currentIndex();
    const Decimal avg = average_weight_->number();
    const Decimal empty = empty_carton_wt_;
    const RangeWeights w = stored_weights(carton_weights(pieces, avg, empty));
    const int carton = carton_of_label(label);
    Columns line = line_style_columns();
    line.insert(line.end(), {{"article", article_},
                    {"detail", detail_},
                    {"size", size_captions()[size]},
                    {size_columns()[size], pieces.text()},
                    {"rate", avg.text()},
                    {"avg_wt", avg.text()},
                    {"tot_pc", pieces.text()},
                    {"gross_wt", w.gross.text()},
                    {"net_wt", w.net.text()},
                    {"empty_wt", empty.text()},
                    {"track_code", picker_->job_card().trimmed().toUpper()},
                    {"carton_size", carton_size},
                    {"carton_no", label},
                    {"total_cartoon", 1},
                    {"st_no", carton},
                    {"fin_no", carton}});
    SizePieces packs;
    packs[size_t(size)] = pieces;
    if (store_line(number, line, packs) == 0)
        return;

    for (Field* f : {gross_weight_, net_weight_, pieces_})
        f->clear();
    carton_from_->set_text(QString::number(carton_number(carton_from_->text()) + 1));
    refresh_packing_grid();
    carton_from_->box()->setFocus();
}

// The Delete key on a carton: after the question the carton goes, and the
// list's carton count on its header and lines follows in the same transaction.
// The list's last carton goes with the list, and a new list follows.
void packing1::delete_line(int row)
{
    const int number = shown_number();
    const LineDelete done =
        ask_delete_line("pack_master", "pack_det", lines_grid_->id_at(row), "Confirm Want to Delete this Entry",
                        "Delete Confirmation", {}, [&](const Row&) { rewrite_list_counts(number); });
    // The count on the header is this screen's own write: its next save compares with it.
    if (done.rows > 0 && !done.document && doc_.owns(number))
        doc_.opened(number);
    if (done.document)
        start_new_list(false);
    else if (done.rows > 0)
        refresh_packing_grid();
    lines_grid_->setFocus();
}

// ---------------------------------------------------------------- print

// Saves the list, stages it as stored and prints it through pack1.rpt; the
// list stays on screen.
void packing1::print()
{
    if (stage_list(false))
        run_report(report_template_path(g_report_dir, "pack1"));
}
