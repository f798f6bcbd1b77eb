#include "packing/packing_list_screen.h"

#include "core/kit/doc_tell.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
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
#include <QVBoxLayout>

PackingListScreen::PackingListScreen(const QString& name, int style, bool bom_style_detail,
                                     QPair<QString, QString> missing_parties)
    : Screen(name), doc_("pack_master"), list_style_(style), bom_style_detail_(bom_style_detail),
      missing_parties_(std::move(missing_parties))
{
    setWindowTitle("Packing List");
    // Made first: the header's boxes and the line's are declared with them.
    add_button = make_button("okk", "&Add");
    save_button = make_button("Command1", "&Save");
}

// ---------------------------------------------------------------- building

QWidget* PackingListScreen::build_top_band()
{
    auto* band = new QWidget;
    auto* v = new QVBoxLayout(band);
    title_label = make_title_band("Label1", "Buyer Packing List", TitleBand::NavyText);
    v->addWidget(title_label);

    // Add and Save store the header (a print saves it as Save does).
    const QList<QAbstractButton*> stored_by = {add_button, save_button};
    QLineEdit* number = make_text_box("tno", 6, 80);
    number_ = &declare_number(number, NumberKind::DocumentNumber, "Packing List No", "pack_master.tran_no", stored_by);
    auto* date = named(new DateBox, "tdate");
    // The date and the parties are stored by Add and Save, but checked by
    // packing_header_acceptable(): the header names them itself.
    date_ = &declare_date(date, "Date");
    date_->set_column("pack_master.tran_date");
    auto* job_card = named(new ItemCombo, "cmb_job");
    job_card_ = &declare_master(job_card);
    auto* bill_to = named(new ItemCombo, "Combo1");
    bill_to_ = &declare_master(bill_to);
    bill_to_->set_column("pack_master.party");
    bill_to_->set_caption("Bill To");
    auto* ship_to = named(new ItemCombo, "shp_cmb");
    ship_to_ = &declare_master(ship_to);
    ship_to_->set_column("pack_master.ship_name");
    ship_to_->set_caption("Ship To");
    auto* buyer_ref = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_border");
    buyer_ref->lineEdit()->setMaxLength(100);
    buyer_ref_ = &declare_text(buyer_ref, "pack_master.party_no", "Buyer Ref (PO No)", stored_by);
    for (ItemCombo* c : {bill_to, ship_to})
        size_combo_by_length(c, 30);
    show_button = make_button("Command6", "S&how");

    // The number and date, the job card and Show on the first row; the
    // parties and the PO on the second.
    auto* header = new QWidget;
    FormBuilder form(header);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    number_caption = form.add("Packing List No && Date", side_by_side({number, date, nullptr}), 0, "Label2");
    bill_to_caption = form.add("Bill To", bill_to, 0, "Label4");
    job_card_caption = form.add("Job Card No", job_card, 1, "Label3");
    ship_to_caption = form.add("Ship To", ship_to, 1, "Label5");
    form.add_box(show_button, 2);
    buyer_ref_caption = form.add("Buyer Ref (PO No)", buyer_ref, 2, "Label6");
    form.layout()->setColumnStretch(form.layout()->columnCount(), 1);
    // A buddy names its box in a refusal, and shows "&&" as one ampersand.
    const std::pair<QLabel*, QWidget*> buddies[] = {{number_caption, number},
                                                     {job_card_caption, job_card},
                                                     {bill_to_caption, bill_to},
                                                     {ship_to_caption, ship_to},
                                                     {buyer_ref_caption, buyer_ref}};
    for (const auto& [caption, box] : buddies)
        caption->setBuddy(box);
    v->addWidget(header);
    return band;
}

QWidget* PackingListScreen::build_bottom_band(const QList<QPair<QString, QString>>& prints, QLabel* invoice_prefix)
{
    auto* band = new QWidget;
    FormBuilder form(band);
    const QList<QAbstractButton*> stored_by = {add_button, save_button};
    // A text box of the header, stored in its column of pack_master.
    const auto text = [&](const QString& name, const char* column, const char* caption, int width) {
        return &declare_text(make_text_box(name, 100, width), QString("pack_master.") + column, caption, stored_by);
    };
    transport_ = text("transport", "transport", "Pre Carriage By Transport", 180);
    terms_ = text("terms", "terms", "Terms of Del and Pmts", 180);
    destination_ = text("destination", "destination", "Place of Receipt By", 180);
    source_ = text("source", "source", "Port of Discharge", 180);
    cartons_ = text("no_cartons", "no_cartons", "No of Cartons", 80);
    cartons_size_ = text("carton_size", "carton_size", "Cartons Size", 120);
    invoice_no_ = &declare_text(make_text_box("inv_no", 25, 90), "pack_master.inv_no", "Invoice No", stored_by);
    invoice_date_ = &declare_date(make_text_box("inv_Date", 20, 100), "Invoice Date", stored_by);
    invoice_date_->set_column("pack_master.inv_date");
    auto* formats = named(new ItemCombo(ItemCombo::Mode::Typing), "pack_format");
    formats->lineEdit()->setMaxLength(100);
    formats->setMinimumWidth(140);
    pack_format_ = &declare_text(formats, "pack_master.pack_format", "Packing Format", stored_by);
    asn_ = text("ASN", "asn", "ASN", 140);
    dc_code_ = text("dc_code", "dc_code", "DC Code", 140);
    dc_name_ = text("dc_name", "dc_name", "DC Name", 180);

    form.add("Pre Carriage By Transport", transport_->box(), 0);
    form.add("Terms of Del and Pmts", terms_->box(), 0);
    form.add("Place of Receipt By", destination_->box(), 0);
    form.add("Port of Discharge", source_->box(), 0);
    form.add("No of Cartons", cartons_->box(), 1);
    form.add("Cartons Size", cartons_size_->box(), 1);
    if (invoice_prefix) {
        // the box stays by the prefix and its caption
        form.add("Invoice No", side_by_side({invoice_prefix, invoice_no_->box(), nullptr}), 1);
    } else {
        form.add("Invoice No", invoice_no_->box(), 1);
    }
    form.add("Invoice Date", invoice_date_->box(), 1);
    form.add("Packing Format", formats, 2);
    form.add("ASN", asn_->box(), 2);
    form.add("DC Code", dc_code_->box(), 2);
    form.add("DC Name", dc_name_->box(), 2);

    // Kept hidden and empty: packing lists save no PO, completion or expiry date.
    const std::pair<const char*, const char*> kept_empty[] = {
        {"party_date", "PO Date"}, {"party_comp", "Completion Date"}, {"party_exp", "Expiry Date"}};
    for (const auto& [name, caption] : kept_empty) {
        QLineEdit* box = make_text_box(name);
        box->setParent(band);
        box->hide();
        kept_empty_ << &declare_text(box, QString("pack_master.") + name, caption, stored_by);
    }

    for (const auto& [name, caption] : prints)
        print_buttons_ << make_button(name, caption);
    print_button = print_buttons_.value(0);
    exit_button = make_button("Command2", "E&xit");
    form.add_below(button_bar(QList<QPushButton*>{save_button} + print_buttons_ + QList<QPushButton*>{exit_button}));
    return band;
}

void PackingListScreen::make_style_lists()
{
    auto* style = named(new ItemCombo, "cmb_style");
    auto* colour = named(new ItemCombo, "cmb_color");
    style->setEnabled(false);
    colour->setEnabled(false);
    style_ = &declare_master(style);
    style_->set_column("pack_det.sku");
    colour_ = &declare_master(colour);
    colour_->set_column("pack_det.color");
}

SizeRow* PackingListScreen::make_size_boxes(const QString& total_name)
{
    QStringList names;
    for (int i = 0; i < SizeRow::COUNT; ++i)
        names << QString("s1_%1").arg(i);
    QList<SizeBox> hidden;
    for (int i = SizeRow::COUNT; i < 12; ++i)
        hidden << SizeBox{QString("s1_%1").arg(i), {}, true};
    sizes_ = new SizeRow(SizeRow::standard_boxes(names, hidden), total_name);
    sizes_->setObjectName("s1");
    return sizes_;
}

void PackingListScreen::add_ordered_boxes(QLayout* row)
{
    for (int i = 0; i < SizeRow::COUNT; ++i) {
        ordered_labels_ << figure(QString("ord_%1").arg(i));
        row->addWidget(ordered_labels_.last());
    }
}

void PackingListScreen::add_left_boxes(QLayout* row)
{
    for (int i = 0; i < SizeRow::COUNT; ++i) {
        left_labels_ << figure(QString("left_%1").arg(i));
        row->addWidget(left_labels_.last());
    }
}

EnterChain* PackingListScreen::connect_common_events()
{
    picker_ = new JobCardPicker(*job_card_, *style_, this);

    auto* chain = new EnterChain(this);
    chain->set_skip_unavailable(false);
    chain->add(*number_)
        .add(*date_)
        .add(*job_card_)
        .add(*bill_to_)
        .add(*ship_to_)
        .add(*buyer_ref_)
        .add(show_button);
    chain->set_tab_order();  // the header is laid out by rows, read by Enter down its columns

    // A number the user typed, or this screen's own list, is opened; a
    // proposed number stays a new list.
    on_focus_out(*number_, [this] {
        if (number_box_opens(*number_, doc_))
            open_list_shown();
    });
    // What follows a choice is refilled the moment the user makes it: the
    // job card's parties, weights and orders; the ship-to party's DC; the
    // parties' PO numbers; the PO's colours and ordered pieces.
    connect(picker_, &JobCardPicker::job_chosen, this, guarded([this] { leave_job_card(); }));
    connect(ship_to_->list(), &ItemCombo::picked, this, guarded([this] {
        show_ship_to_dc();
        leave_ship_to();
        order_chosen();
    }));
    connect(bill_to_->list(), &ItemCombo::picked, this, guarded([this] {
        leave_ship_to();
        order_chosen();
    }));
    // The PO takes typing: a number typed and left is the order chosen.
    on_focus_out(*buyer_ref_, [this] {
        if (buyer_ref_->text() != order_shown_)
            run_guarded([this] { order_chosen(); });
    });
    connect(buyer_ref_->list(), &ItemCombo::picked, this, guarded([this] { order_chosen(); }));
    // The colour chosen: its order line's pieces and what is left of them.
    connect(colour_->list(), &ItemCombo::picked, this, guarded([this] { show_order_quantities(); }));
    DateBox* date = date_->widget<DateBox>();
    connect(date, &DateBox::date_picked, this, [this] { lines_grid_->setFocus(); });
    for (const Field* f : {job_card_, bill_to_})
        on_focus_in(*f, [date] { date->hide_calendar(); });
    on_focus_in(lines_grid_, [date] { date->hide_calendar(); });
    for (const Field* f : {job_card_, style_})
        on_focus_in(*f, [this] { list_all_job_cards(); });
    for (QLineEdit* box : sizes_->boxes())
        colour_on_focus(box);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_entry_frame(); }));
    connect(add_button, &QPushButton::clicked, this, guarded([this] {
        if (!numbers_refused(add_button))
            add_line();
    }));
    connect(lines_grid_, &Grid::delete_pressed, this,
            [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] {
        if (!numbers_refused(save_button))
            save();
    }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    return chain;
}

// ---------------------------------------------------------------- opening

void PackingListScreen::activate()
{
    number_->box()->setFocus();
    offer_packing_formats(*pack_format_);
}

// No job card is chosen for the user.
void PackingListScreen::load_bom_lists()
{
    all_job_cards_ = false;
    bom_ = bom_job_card_rows(bom_style_detail_, QString());
    picker_->fill(bom_);
    picker_->jobs()->setCurrentIndex(-1);
    offer_every_colour();
}

// The colour list offers every listed job card's colour until one is chosen.
void PackingListScreen::offer_every_colour()
{
    fill_combo(*colour_, bom_, "color", "id");
}

void PackingListScreen::list_all_job_cards()
{
    if (all_job_cards_)
        return;
    const bool none_chosen = picker_->current_index() < 1;
    const QString chosen = picker_->job_card();
    bom_ = bom_job_card_rows(bom_style_detail_);
    all_job_cards_ = true;
    picker_->fill(bom_);
    if (none_chosen) {
        picker_->jobs()->setCurrentIndex(-1);
        offer_every_colour();
    } else {
        picker_->select_job(chosen);
    }
}

bool PackingListScreen::choose_job_card(const QString& job_card)
{
    if (picker_->select_job(job_card))
        return true;
    if (all_job_cards_)
        return false;
    const Rows rows = bom_job_card_rows(bom_style_detail_, job_card);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        bom_.push_back(rows[i]);
        const int id = static_cast<int>(rows[i].integer("id"));
        picker_->jobs()->add_item(rows[i].text("track_code"), id);
        picker_->styles()->add_item(rows[i].text("name"), id);
    }
    return picker_->select_job(job_card);
}

void PackingListScreen::load_job_parties()
{
    if (picker_->current_index() < 1)
        return;
    const std::vector<PartyEntry> parties = job_parties(picker_->job_card());
    if (parties.empty()) {
        message_box(missing_parties_.first, missing_parties_.second, Icon::Information);
        return;
    }
    fill_party_lists(bill_to_->list(), ship_to_->list(), parties, saved_party_id_, saved_ship_id_);
}

// DC code and name of the ship-to party shown.
void PackingListScreen::show_ship_to_dc()
{
    if (ship_to_->list()->chosen_index() < 0)
        return;
    if (const auto dc = party_dc(ship_to_->current_id())) {
        dc_code_->set_text(dc->code);
        dc_name_->set_text(dc->name);
    }
}

void PackingListScreen::show_order_quantities()
{
    const QString colour = colour_->list()->chosen_index() >= 0 ? colour_->text() : QString();
    show_ordered_quantities(ordered_labels_, left_labels_, picker_->job_card(), ship_to_->list(), buyer_ref_->text(),
                            colour);
}

// The PO shown is the order chosen: its ordered pieces, and the job card's
// colours on that order (a colour chosen before stays chosen when it is
// among them).
void PackingListScreen::order_chosen()
{
    order_shown_ = buyer_ref_->text();
    if (picker_->current_index() > 0)
        offer_job_colours(colour_, picker_->job_card(), bom_[picker_->current_index()].text("color"), {},
                          order_shown_);
    show_order_quantities();
}

const Row& PackingListScreen::show_bom_weights(const QString& colour)
{
    const Row& bom = bom_[std::max(picker_->current_index(), 0)];
    offer_job_colours(colour_, picker_->job_card(), bom.text("color"), colour, buyer_ref_->text());
    average_weight_->set_number(bom.decimal("avg_wt"));
    empty_carton_wt_ = bom.decimal("carton_wt_empty");
    empty_weight_label_->setText(empty_carton_wt_.text());
    return bom;
}

void PackingListScreen::offer_party_orders(const std::optional<QString>& job_card)
{
    const QString chosen = buyer_ref_->text();
    const QStringList numbers = party_po_numbers(bill_to_->current_id(), job_card);
    ItemCombo* orders = buyer_ref_->list();
    orders->clear_items();
    for (const QString& n : numbers)
        orders->add_item(n);
    // The PO chosen before stays chosen when the parties still have it.
    orders->setCurrentIndex(-1);
    if (!chosen.trimmed().isEmpty())
        orders->select_text(chosen);
    if (numbers.isEmpty())
        style_frame->hide();
}

void PackingListScreen::propose_new_list()
{
    sizes_->clear();
    date_->set_text(today_text());
    number_->set_text(QString::number(doc_.propose()));
}

// ---------------------------------------------------------------- header

int PackingListScreen::shown_number() const
{
    return carton_number(number_->text());
}

int PackingListScreen::list_number() const
{
    return shown_number() > 0 ? shown_number() : next_doc_number("pack_master");
}

Columns PackingListScreen::header_columns() const
{
    // The boxes Save stores in the header (Add stores the same), the date
    // and the parties, then what no box holds.
    Columns header = stored_columns(save_button, "pack_master");
    for (const Field* f : {date_, bill_to_, ship_to_})
        header.push_back({f->column_name(), f->value()});
    header.insert(header.end(),
                  {{"party_id", bill_to_->chosen_id()}, {"ship_id", ship_to_->chosen_id()}, {"style", list_style_}});
    return header;
}

Columns PackingListScreen::line_style_columns() const
{
    Columns line;
    for (const Field* f : {style_, colour_})
        line.push_back({f->column_name(), f->value()});
    return line;
}

bool PackingListScreen::of_this_style(const Row& header) const
{
    // A list of single cartons is style 1 alone; any other is one of ranges.
    const bool single_cartons = header.integer("style") == 1;
    if (single_cartons == (list_style_ == 1))
        return true;
    message_box(QString("This Packing Slip No Belongs to Packing Slip-Style No %1").arg(list_style_ == 1 ? 2 : 1),
                "Invalid Selection", Icon::Information);
    return false;
}

void PackingListScreen::show_header(const Row& header, bool refill_parties)
{
    saved_party_id_ = static_cast<int>(header.integer("party_id"));
    saved_ship_id_ = static_cast<int>(header.integer("ship_id"));
    date_->set_text(header.text("tran_date"));
    // The stored parties and PO, nothing of the list shown before: the party
    // lists hold the job card's parties, or else the stored parties alone.
    for (ItemCombo* list : {bill_to_->list(), ship_to_->list()}) {
        list->setCurrentIndex(-1);
        if (!refill_parties)
            list->clear_items();
    }
    if (refill_parties)
        load_job_parties();
    select_party(bill_to_->list(), saved_party_id_, header.text("party"));
    select_party(ship_to_->list(), saved_ship_id_, header.text("ship_name"));
    buyer_ref_->list()->clear_items();
    buyer_ref_->set_text(header.text("party_no"));
    order_shown_ = header.text("party_no");
    dc_code_->set_text(header.text("dc_code"));
    dc_name_->set_text(header.text("dc_name"));
    show_order_quantities();
    const std::pair<Field*, const char*> stored[] = {
        {source_, "source"},       {destination_, "destination"}, {invoice_no_, "inv_no"},
        {invoice_date_, "inv_date"}, {transport_, "transport"},   {cartons_, "no_cartons"},
        {cartons_size_, "carton_size"}, {terms_, "terms"},        {asn_, "asn"}};
    for (const auto& [field, column] : stored)
        field->set_text(header.text(column));
    // The format as stored, whether or not it is one of the list's entries.
    pack_format_->list()->setEditText(header.text("pack_format"));
}

// A number of no stored list starts a new list under it: today's date, no
// job card, party or PO chosen, every box empty, as when the screen opens.
void PackingListScreen::show_blank_header()
{
    saved_party_id_ = 0;
    saved_ship_id_ = 0;
    picker_->jobs()->setCurrentIndex(-1);
    offer_every_colour();
    clear_list_fields(false);
}

void PackingListScreen::clear_list_fields(bool keep_carry_overs)
{
    date_->set_text(today_text());
    for (Field* f : QList<Field*>{source_, destination_, invoice_no_, invoice_date_, transport_, cartons_,
                                  cartons_size_, terms_} + kept_empty_)
        f->clear();
    pack_format_->list()->setEditText({});
    if (!keep_carry_overs) {
        for (Field* f : {asn_, dc_code_, dc_name_})
            f->clear();
        for (Field* f : {bill_to_, ship_to_})
            f->list()->setCurrentIndex(-1);
        buyer_ref_->list()->clear_items();
        order_shown_.clear();
    }
    clear_entry_frame();
}

void PackingListScreen::clear_entry_frame()
{
    style_frame->hide();
    add_button->show();
    for (Field* f : {carton_size_, average_weight_})
        f->clear();
    sizes_->clear();
    empty_carton_wt_ = Decimal();
    empty_weight_label_->clear();
    for (QLabel* l : ordered_labels_ + left_labels_)
        l->clear();
    // Emptying the boxes above worked the weights out again: empty them last.
    clear_own_entry_boxes();
    for (Field* f : {net_weight_, gross_weight_})
        f->clear();
}

void PackingListScreen::open_list_shown()
{
    clear_entry_frame();
    refresh_packing_grid();
}

bool PackingListScreen::list_holds_lines()
{
    // Lines under a number this screen neither opened nor saved are another
    // workstation's list, saved meanwhile under the number proposed here.
    const int number = shown_number();
    return !header_alone_refused("pack_det", number, *job_card_, doc_.owns(number));
}

// Chooses the stored party in a party list; a party the list does not hold
// (no longer a despatch party of the job card) is shown as stored, so a later
// save keeps it.
void PackingListScreen::select_party(ItemCombo* list, int id, const QString& text)
{
    if (id <= 0 || list->select_id(id))
        return;
    list->add_item(text, id);
    list->select_id(id);
}

bool PackingListScreen::header_acceptable() const
{
    return packing_header_acceptable(*bill_to_, *ship_to_, invoice_no_->text(), *date_);
}

bool PackingListScreen::invoice_number_given() const
{
    if (!invoice_no_->text().trimmed().isEmpty())
        return true;
    message_box("Invoice no is Blank", "Blank Invoice no", Icon::Information);
    return false;
}

// A header save that moves a stored list to another ship-to party or buyer
// PO moves its lines with it: they are held to what the new party's order
// leaves, in the save's transaction (hold_list_to_order).
bool PackingListScreen::moves_list(int number) const
{
    return list_moves(number, ship_to_->current_id(), buyer_ref_->text());
}

bool PackingListScreen::store_header(const std::function<void(const NumberClaim&)>& also)
{
    const int number = list_number();
    const bool moves = moves_list(number);
    const PackingSave saved = store_list_header(doc_, number, header_columns(), moves, ship_to_->current_id(),
                                                buyer_ref_->text(), also);
    if (saved.over) {
        message_box(saved.over->text, saved.over->title, Icon::Information);
        return false;
    }
    tell_number_claim(saved.claim);
    if (saved.claim.number == 0)
        return false;
    saved_tran_no_ = saved.claim.number;
    number_->set_text(QString::number(saved.claim.number));
    return true;
}

int PackingListScreen::store_line(int number, const Columns& line, const SizePieces& packs)
{
    const OrderLineOf order{picker_->job_card(), colour_->text(), buyer_ref_->text(), ship_to_->current_id()};
    const PackingSave saved = store_list_line(doc_, number, header_columns(), line, moves_list(number), order, packs);
    if (saved.over) {
        message_box(saved.over->text, saved.over->title, Icon::Information);
        return 0;
    }
    tell_number_claim(saved.claim);
    if (saved.claim.number > 0)
        number_->set_text(QString::number(saved.claim.number));
    return saved.claim.number;
}

bool PackingListScreen::save()
{
    if (!store_list())
        return false;
    start_new_list(doc_.made(saved_tran_no_));
    return true;
}

// ---------------------------------------------------------------- lines and prints

void PackingListScreen::show_entry_frame()
{
    if (picker_->current_index() > 0)  // the colours of the order chosen
        offer_job_colours(colour_, picker_->job_card(), bom_[picker_->current_index()].text("color"), {},
                          buyer_ref_->text());
    show_order_quantities();
    style_frame->show();
    carton_from_->set_text(QString::number(next_carton_of_list(shown_number())));
    carton_from_->box()->setFocus();
}

bool PackingListScreen::stage_list(bool with_article_codes)
{
    if (refused(refuse_unchosen(*ship_to_)))
        return false;
    const int ship_id = ship_to_->current_id();
    const QString po_no = buyer_ref_->text();
    if (numbers_refused(save_button) || !store_list())
        return false;
    stage_packing_rows(saved_tran_no_, ship_id, po_no, with_article_codes);
    return true;
}
