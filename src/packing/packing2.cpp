#include "packing/packing2.h"

#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/data/doc_save.h"
#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/refusals.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"
#include "core/print/report.h"
#include "packing/packing_controls.h"
#include "packing/packing_grid.h"
#include "packing/packing_list_store.h"
#include "packing/packing_figures.h"
#include "packing/packing_lookup_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

packing2::packing2()
    : PackingListScreen("packing2", 2, false,
                        {"Please Enter Buyer PO Distribution Detail", "Buyer PO Distribution Not Defined"})
{
    auto* main = new QVBoxLayout(this);
    main->addWidget(build_top_band());
    main->addWidget(build_entry_frame());
    lines_grid_ = named(new Grid, "g");
    main->addWidget(lines_grid_, 1);
    invoice_prefix_label_ = make_label("l_prefix", {});
    main->addWidget(build_bottom_band({{"Command4", "&Print Pack List"},
                                       {"Command3", "Print Parcel Add&ress"},
                                       {"Command5", "Print Parcel &Detail"},
                                       {"Command7", "&Convert to Excel"}},
                                      invoice_prefix_label_));
    parcel_address_button = print_buttons_[1];
    parcel_detail_button = print_buttons_[2];
    excel_button = print_buttons_[3];
    connect_events();
}

QWidget* packing2::build_entry_frame()
{
    style_frame = named(new QGroupBox("Style Selection"), "style_frame");
    const QList<QAbstractButton*> add = {add_button};

    QLineEdit* first_box = make_text_box("txt_cn1", 9, 60);
    carton_from_ = &declare_number(first_box, NumberKind::CartonNumber, "Carton No From", "pack_det.st_no", add);
    QLineEdit* last_box = make_text_box("txt_cn2", 9, 60);
    last_carton_ = &declare_number(last_box, NumberKind::CartonNumber, "Carton No To", "pack_det.fin_no", add);
    range_cartons_label_ = figure("tot_cartoon");
    QLineEdit* carton_size = make_text_box("txt_Carton_size", 100, 110);
    carton_size_ = &declare_text(carton_size, "pack_det.carton_size", "Carton Size", add);
    // The style and the colour of a line, its own.
    make_style_lists();

    make_size_boxes("tqty");
    sizes_->set_total_caption("Tot Pc/Ctn");  // the pieces of one carton
    sizes_->total_box()->setEnabled(false);
    // Pieces are whole: a size is refused as a fraction, never stored cut.
    sizes_->declare("pack_det", size_columns(), add);
    range_pieces_label_ = figure("tot_qty");

    auto* orders = new QHBoxLayout;
    QLabel* ordered_caption = make_label("Label7", "Order Qty");
    orders->addWidget(ordered_caption);
    add_ordered_boxes(orders);
    orders->addStretch(1);
    // What the colour's order line has left to pack, each size under its order quantity.
    auto* left = new QHBoxLayout;
    QLabel* left_caption = make_label("lbl_left", "Left");
    left_caption->setMinimumWidth(ordered_caption->sizeHint().width());
    left->addWidget(left_caption);
    add_left_boxes(left);
    left->addStretch(1);

    QLineEdit* average = make_text_box("txt_avg", 20, 70);
    average_weight_ = &declare_number(average, NumberKind::Weight, "Avg Wt", "pack_det.avg_wt", add);
    empty_weight_label_ = figure("lempty_wt");
    QLineEdit* net = make_text_box("txt_net", 0, 90);
    net_weight_ = &declare_number(net, NumberKind::Weight, "Net Wt", "pack_det.net_wt", add);
    QLineEdit* gross = make_text_box("txt_gross", 0, 90);
    gross_weight_ = &declare_number(gross, NumberKind::Weight, "Gross Wt", "pack_det.gross_wt", add);
    net->setEnabled(false);
    gross->setEnabled(false);

    // The range of cartons and what they hold, the size row and the pieces
    // ordered under it, then the weights: caption-and-box rows read across.
    FormBuilder form(style_frame);
    // the first and the last carton, and their count
    form.add("Carton No", side_by_side({first_box, last_box, range_cartons_label_}), 0, "Label8");
    form.add("Carton Size", carton_size, 1, "Label9");
    form.add("Style No", style_->box(), 2, "Label10");
    form.add("Color", colour_->box(), 3, "Label11");

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(sizes_);
    sizes->addWidget(make_label("Label12", "Tot Pc"));  // the pieces of the whole range
    sizes->addWidget(range_pieces_label_);
    sizes->addStretch(1);
    form.add_below(sizes);
    form.add_below(orders);
    form.add_below(left);

    form.add("Avg Wt", average, 0, "Label13");
    form.add("Empty Ctn Wt", empty_weight_label_, 1, "Label14");
    form.add("Net Wt", net, 2, "Label15");
    form.add("Gross Wt", gross, 3, "Label16");
    form.add_beside(add_button, gross);
    form.layout()->setColumnStretch(form.layout()->columnCount(), 1);
    return style_frame;
}

void packing2::connect_events()
{
    EnterChain* chain = connect_common_events();
    chain->add(*carton_from_)
        .add(*last_carton_)
        .add(*carton_size_)
        .add(sizes_)
        .add(*average_weight_)
        .add(add_button);

    connect(carton_from_->widget<QLineEdit>(), &QLineEdit::textChanged, this,
            [this](const QString& text) { last_carton_->set_text(text); });
    for (Field* f : {carton_from_, last_carton_, average_weight_})
        connect(f->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { recompute_range(); });
    connect(sizes_, &SizeRow::changed, this, [this] { recompute_range(); });
    for (QWidget* w : std::initializer_list<QWidget*>{carton_size_->box(), average_weight_->box(), add_button})
        colour_on_focus(w);

    connect(print_button, &QPushButton::clicked, this, guarded([this] { print("pack2"); }));
    connect(parcel_address_button, &QPushButton::clicked, this, guarded([this] { print("paddress"); }));
    connect(parcel_detail_button, &QPushButton::clicked, this, guarded([this] { print("p_detail"); }));
    connect(excel_button, &QPushButton::clicked, this, guarded([this] { convert_to_excel(); }));
}

// ---------------------------------------------------------------- opening

bool packing2::load()
{
    style_frame->hide();
    fill_packing_grid(lines_grid_, {});
    open_list();
    return true;
}

// The opening steps, run again by every Save: the invoice prefix, the job
// card lists, empty size boxes, today's date and the next number.
void packing2::open_list()
{
    invoice_prefix_label_->setText(invoice_prefix());
    load_bom_lists();
    load_job_parties();
    propose_new_list();
}

// A job card chosen: its parties (the parties chosen stay chosen where it has
// them), their PO numbers, its colours and weights on the PO shown.
void packing2::leave_job_card()
{
    load_job_parties();
    leave_ship_to();
    show_bom_weights();
    order_chosen();
    add_button->show();
    if (!carton_weights_known())
        add_button->hide();
}

// The job card's average and empty carton weights are there; else says so.
bool packing2::carton_weights_known()
{
    if (!empty_carton_wt_.is_zero() && !average_weight_->number().is_zero())
        return true;
    message_box("Please Fill Carton Detail in BOM", "Invalid Empty Cartons Wt Detail", Icon::Information);
    return false;
}

// The PO numbers of the bill-to party for the job card, once a ship-to
// party is chosen.
void packing2::leave_ship_to()
{
    if (ship_to_->list()->chosen_index() < 0)
        return;
    offer_party_orders(picker_->job_card());
}

void packing2::clear_own_entry_boxes()
{
    carton_from_->clear();
    last_carton_->clear();
    range_cartons_label_->clear();
    range_pieces_label_->clear();
    range_pieces_ = {};
}

// Cartons, pieces and weights of the range as the user types.
void packing2::recompute_range()
{
    const int cartons = range_cartons(carton_number(carton_from_->text()), carton_number(last_carton_->text()));
    range_cartons_label_->setText(QString::number(cartons));
    try {
        if (cartons > 0) {
            range_pieces_ = Decimal(cartons) * sizes_->total().value_or(Decimal());
            range_pieces_label_->setText(range_pieces_.text());
        }
        const RangeWeights w = stored_weights(
            range_weights(range_pieces_, average_weight_->number(), empty_carton_wt_, Decimal(cartons)));
        net_weight_->set_number(w.net);
        gross_weight_->set_number(w.gross);
    } catch (const std::overflow_error&) {  // more digits than can be worked out: the boxes refuse them
        net_weight_->clear();
        gross_weight_->clear();
    }
}

// ---------------------------------------------------------------- header

void packing2::lock_header(bool locked)
{
    for (Field* f : {job_card_, bill_to_, ship_to_, buyer_ref_})
        f->box()->setEnabled(!locked);
}

// The reload of the list whose number the box shows: its lines in the grid,
// its header in the fields, and the job card, parties and PO locked while it
// has lines.
void packing2::refresh_packing_grid()
{
    fill_packing_grid(lines_grid_, {});
    lock_header(false);
    const int number = shown_number();
    const auto header = packing_list_header(number);
    if (header && !of_this_style(*header)) {
        show_blank_header();
        return;
    }
    if (!header)
        show_blank_header();
    const Rows lines = read_doc_lines("pack_det", number);
    if (lines.empty())
        picker_->jobs()->setCurrentIndex(-1);  // a header alone names no job card
    if (!lines.empty()) {
        lock_header(true);
        list_cartons_ = fill_packing_grid(lines_grid_, lines);
        const Row& last = lines.back();
        // The job card's colours (on the list's order) and carton weights, as
        // when it is chosen, for a range added to this list.
        if (choose_job_card(last.text("track_code")))
            show_bom_weights(last.text("color"));
        offer_job_colours(colour_, last.text("track_code"),
                          bom_[std::max(picker_->current_index(), 0)].text("color"), last.text("color"),
                          header ? header->text("party_no") : QString());
    }
    if (header) {
        doc_.opened(number);
        show_header(*header, true);
    }
    if (!lines.empty())
        cartons_->set_text(QString::number(list_cartons_));
    // The focus goes to the grid, unless a button took it leaving the number
    // box (its key or a click): that button acts next.
    if ((header || !lines.empty()) && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        lines_grid_->setFocus();
}

// Saves the header and the list's carton count on its lines; the list stays
// on screen under the number it was saved as. False when a check refuses.
bool packing2::store_list()
{
    if (refused(refuse_unchosen(*bill_to_)) || refused(refuse_unchosen(*ship_to_)))
        return false;
    if (!invoice_number_given() || !header_acceptable() || !list_holds_lines())
        return false;
    // The lines' carton count is written in the same transaction, under the
    // number lock; a list moved on to another number has no lines yet.
    return store_header([this](const NumberClaim& c) {
        if (c.number == c.asked)
            write_list_carton_count(c.number, list_cartons_);
    });
}

// The next list is blank but for the carry-overs (the parties, the PO, the
// ASN and the DC) where kept, stored only with its first line.
void packing2::start_new_list(bool keep_carry_overs)
{
    saved_party_id_ = 0;
    saved_ship_id_ = 0;
    fill_packing_grid(lines_grid_, {});
    lock_header(false);
    number_->clear();
    clear_list_fields(keep_carry_overs);
    list_cartons_ = 0;
    open_list();
    number_->box()->setFocus();
}

// ---------------------------------------------------------------- lines

void packing2::add_line()
{
    const Decimal pieces_per_carton = sizes_->total().value_or(Decimal());
    if (picker_->current_index() < 1 || style_->list()->currentIndex() < 1 || pieces_per_carton.is_zero())
        return;
    if (colour_->list()->chosen_index() < 0) {
        refused(Refusal{"Choose the Color", "Invalid Color", colour_->box()});
        return;
    }
    const int first = carton_number(carton_from_->text());
    const int last = carton_number(last_carton_->text());
    if (last < first) {
        refused(Refusal{"Carton No To is before Carton No From", "Invalid Carton No To", last_carton_->box()});
        return;
    }
    const int number = list_number();
    const bool overlaps = doc_.owns(number) && cartons_on_list(number, first, last);
    // Each refusal says which check failed.
    const auto invalid = [](const QString& why, QWidget* box) {
        return Refusal{"Carton Detail is Invalid: " + why, "Information", box};
    };
    if (carton_size_->text().trimmed().isEmpty()) {
        refused(invalid("Carton Size is empty", carton_size_->box()));
        return;
    }
    if (carton_from_->text().trimmed().isEmpty()) {
        refused(invalid("Carton No From is empty", carton_from_->box()));
        return;
    }
    if (overlaps) {
        refused(invalid(QString("cartons %1 to %2 overlap cartons already on this list").arg(first).arg(last),
                        carton_from_->box()));
        return;
    }
    if (!header_acceptable() || !carton_weights_known() ||
        !colour_ordered(picker_->job_card(), colour_->text(), buyer_ref_->text()))
        return;

    const int cartons = range_cartons(first, last);
    // The boxes as typed (checked by Add), "0" for a blank one.
    const QStringList sizes = sizes_->texts();
    const Decimal avg = average_weight_->number();
    const Decimal empty = empty_carton_wt_;
    const RangeWeights w =
        stored_weights(range_weights(pieces_per_carton * Decimal(cartons), avg, empty, Decimal(cartons)));
    const QString carton_size = carton_size_->text().trimmed().toUpper();
    Columns line = line_style_columns();
    for (int i = 0; i < SIZE_COUNT; ++i)
        line.push_back({size_columns()[i], sizes.value(i)});
    line.insert(line.end(), {{"xxxs", sizes.value(8, "0")},
                             {"rate", avg.text()},
                             {"tot_pc", pieces_per_carton.text()},
                             {"avg_wt", avg.text()},
                             {"gross_wt", w.gross.text()},
                             {"net_wt", w.net.text()},
                             {"empty_wt", empty.text()},
                             {"track_code", picker_->job_card().trimmed().toUpper()},
                             {"carton_size", carton_size},
                             {"carton_no", carton_label(carton_from_->text(), last_carton_->text())},
                             {"total_cartoon", cartons},
                             {"st_no", first},
                             {"fin_no", last}});
    SizePieces packs;
    for (int i = 0; i < SIZE_COUNT; ++i)
        packs[size_t(i)] = Decimal::from_stored(sizes.value(i)) * Decimal(cartons);
    if (store_line(number, line, packs) == 0)
        return;

    // The next range starts after this one, with empty sizes and weights.
    carton_from_->set_text(QString::number(last + 1));
    sizes_->clear();
    for (Field* f : {gross_weight_, net_weight_})
        f->clear();
    range_pieces_label_->clear();
    range_pieces_ = {};
    refresh_packing_grid();
    carton_from_->box()->setFocus();
}

// The Delete key on a line: after the question, the line goes and the list's
// carton count on the header and the lines follows.
// The list's last line goes with the list, and a new list follows.
void packing2::delete_line(int row)
{
    const int number = shown_number();
    const LineDelete done = ask_delete_line(
        "pack_master", "pack_det", lines_grid_->id_at(row), "Confirm Want to Delete this Entry", "Delete Confirmation",
        document_line({}, "CTN No " + lines_grid_->text(row, 0), "Document No. " + QString::number(number)),
        [&](const Row&) { rewrite_list_counts(number); });
    if (done.document) {
        start_new_list(false);
        return;
    }
    if (done.rows == 0)
        return;
    // The count on the header is this screen's own write: its next save compares with it.
    if (doc_.owns(number))
        doc_.opened(number);
    refresh_packing_grid();
    lines_grid_->setFocus();
}

// ---------------------------------------------------------------- prints

void packing2::print(const QString& report)
{
    if (stage_list(true))
        run_report(report_template_path(g_report_dir, report));
}

// The packing slip of the list just staged. A slip window still open from an
// earlier conversion is closed first, so no slip shows another list.
void packing2::convert_to_excel()
{
    close_screen("pack_Excel");
    if (stage_list(true))
        show_screen("pack_Excel");
}
