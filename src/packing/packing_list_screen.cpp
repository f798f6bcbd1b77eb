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
#include "packing/packing_balance.h"
#include "packing/packing_controls.h"
#include "packing/packing_list_store.h"
#include "packing/packing_lookups.h"
#include "packing/packing_print.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PackingListScreen::PackingListScreen(const QString& name, int style, bool bom_style_detail,
                                     QPair<QString, QString> missing_parties)
    : Screen(name), doc_("pack_master"), style_(style), bom_style_detail_(bom_style_detail),
      missing_parties_(std::move(missing_parties))
{
    setWindowTitle("Packing List");
}

// ---------------------------------------------------------------- building

QWidget* PackingListScreen::build_top_band()
{
    auto* band = new QWidget;
    auto* v = new QVBoxLayout(band);
    title_label = make_title_band("Label1", "Buyer Packing List", TitleBand::NavyText);
    v->addWidget(title_label);

    tno = make_text_box("tno", 6, 80);
    tdate = named(new DateBox, "tdate");
    cmb_job = named(new ItemCombo, "cmb_job");
    bill_to_list = named(new ItemCombo, "Combo1");
    shp_cmb = named(new ItemCombo, "shp_cmb");
    cmb_border = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_border");
    cmb_border->lineEdit()->setMaxLength(100);
    for (ItemCombo* c : {bill_to_list, shp_cmb})
        size_combo_by_length(c, 30);
    show_button = make_button("Command6", "S&how");

    // The number and date, the job card and Show on the first row; the
    // parties and the PO on the second.
    auto* header = new QWidget;
    FormBuilder form(header);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    auto* number_row = new QWidget;
    auto* number = new QHBoxLayout(number_row);
    number->setContentsMargins(0, 0, 0, 0);
    number->addWidget(tno);
    number->addWidget(tdate);
    number->addStretch(1);
    number_caption = form.add("Packing List No && Date", number_row, 0, "Label2");
    bill_to_caption = form.add("Bill To", bill_to_list, 0, "Label4");
    job_card_caption = form.add("Job Card No", cmb_job, 1, "Label3");
    ship_to_caption = form.add("Ship To", shp_cmb, 1, "Label5");
    form.add_box(show_button, 2);
    buyer_ref_caption = form.add("Buyer Ref (PO No)", cmb_border, 2, "Label6");
    form.layout()->setColumnStretch(form.layout()->columnCount(), 1);
    // A buddy names its box in a refusal, and shows "&&" as one ampersand.
    const std::pair<QLabel*, QWidget*> buddies[] = {{number_caption, tno},
                                                     {job_card_caption, cmb_job},
                                                     {bill_to_caption, bill_to_list},
                                                     {ship_to_caption, shp_cmb},
                                                     {buyer_ref_caption, cmb_border}};
    for (const auto& [caption, box] : buddies)
        caption->setBuddy(box);
    v->addWidget(header);
    return band;
}

QWidget* PackingListScreen::build_bottom_band(const QList<QPair<QString, QString>>& prints, QLabel* invoice_prefix)
{
    auto* band = new QWidget;
    FormBuilder form(band);
    transport = make_text_box("transport", 100, 180);
    terms = make_text_box("terms", 100, 180);
    destination = make_text_box("destination", 100, 180);
    source = make_text_box("source", 100, 180);
    no_cartons = make_text_box("no_cartons", 100, 80);
    carton_size = make_text_box("carton_size", 100, 120);
    inv_no = make_text_box("inv_no", 25, 90);
    inv_Date = make_text_box("inv_Date", 20, 100);
    pack_format = named(new ItemCombo(ItemCombo::Mode::Typing), "pack_format");
    pack_format->lineEdit()->setMaxLength(100);
    pack_format->setMinimumWidth(140);
    ASN = make_text_box("ASN", 100, 140);
    dc_code = make_text_box("dc_code", 100, 140);
    dc_name = make_text_box("dc_name", 100, 180);

    form.add("Pre Carriage By Transport", transport, 0);
    form.add("Terms of Del and Pmts", terms, 0);
    form.add("Place of Receipt By", destination, 0);
    form.add("Port of Discharge", source, 0);
    form.add("No of Cartons", no_cartons, 1);
    form.add("Cartons Size", carton_size, 1);
    if (invoice_prefix) {
        auto* invoice = new QWidget;
        auto* inv_row = new QHBoxLayout(invoice);
        inv_row->setContentsMargins(0, 0, 0, 0);
        inv_row->addWidget(invoice_prefix);
        inv_row->addWidget(inv_no);
        inv_row->addStretch(1);  // the box stays by the prefix and its caption
        form.add("Invoice No", invoice, 1);
    } else {
        form.add("Invoice No", inv_no, 1);
    }
    form.add("Invoice Date", inv_Date, 1);
    form.add("Packing Format", pack_format, 2);
    form.add("ASN", ASN, 2);
    form.add("DC Code", dc_code, 2);
    form.add("DC Name", dc_name, 2);

    // Kept hidden and empty: packing lists save no PO, completion or expiry date.
    party_date = make_text_box("party_date");
    party_comp = make_text_box("party_comp");
    party_exp = make_text_box("party_exp");
    for (QLineEdit* e : {party_date, party_comp, party_exp}) {
        e->setParent(band);
        e->hide();
    }

    save_button = make_button("Command1", "&Save");
    for (const auto& [name, caption] : prints)
        print_buttons_ << make_button(name, caption);
    print_button = print_buttons_.value(0);
    exit_button = make_button("Command2", "E&xit");
    form.add_below(button_bar(QList<QPushButton*>{save_button} + print_buttons_ + QList<QPushButton*>{exit_button}));
    return band;
}

SizeRow* PackingListScreen::make_size_boxes(const QString& total_name)
{
    QStringList names;
    for (int i = 0; i < SizeRow::COUNT; ++i)
        names << QString("s1_%1").arg(i);
    QList<SizeBox> hidden;
    for (int i = SizeRow::COUNT; i < 12; ++i)
        hidden << SizeBox{QString("s1_%1").arg(i), {}, true};
    s1 = new SizeRow(SizeRow::standard_boxes(names, hidden), total_name);
    s1->setObjectName("s1");
    return s1;
}

void PackingListScreen::add_ordered_boxes(QLayout* row)
{
    for (int i = 0; i < SizeRow::COUNT; ++i) {
        ord << figure(QString("ord_%1").arg(i));
        row->addWidget(ord.last());
    }
}

EnterChain* PackingListScreen::connect_common_events()
{
    picker_ = new JobCardPicker(cmb_job, cmb_style, this);

    auto* chain = new EnterChain(this);
    chain->set_skip_unavailable(false);
    chain->add(tno).add(tdate).add(cmb_job).add(bill_to_list).add(shp_cmb).add(cmb_border).add(show_button);

    // A number the user typed, or this screen's own list, is opened; a
    // proposed number stays a new list.
    on_focus_out(tno, [this] {
        if (number_box_opens(tno, doc_))
            open_list_shown();
    });
    // What follows a choice is refilled the moment the user makes it: the
    // job card's parties, weights and orders; the ship-to party's DC; the
    // parties' PO numbers; the PO's colours and ordered pieces.
    connect(picker_, &JobCardPicker::job_chosen, this, guarded([this] { leave_job_card(); }));
    connect(shp_cmb, &ItemCombo::picked, this, guarded([this] {
        show_ship_to_dc();
        leave_ship_to();
        order_chosen();
    }));
    connect(bill_to_list, &ItemCombo::picked, this, guarded([this] {
        leave_ship_to();
        order_chosen();
    }));
    // The PO takes typing: a number typed and left is the order chosen.
    on_focus_out(cmb_border, [this] {
        if (cmb_border->current_text() != order_shown_)
            run_guarded([this] { order_chosen(); });
    });
    connect(cmb_border, &ItemCombo::picked, this, guarded([this] { order_chosen(); }));
    connect(tdate, &DateBox::date_picked, this, [this] { g->setFocus(); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_job, bill_to_list, g})
        on_focus_in(w, [this] { tdate->hide_calendar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_job, cmb_style})
        on_focus_in(w, [this] { list_all_job_cards(); });
    for (QLineEdit* box : s1->boxes())
        colour_on_focus(box);

    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_entry_frame(); }));
    // Add and Save store the header (a print saves it as Save does).
    const QList<QAbstractButton*> stored_by = {okk, save_button};
    declare_number(tno, NumberKind::DocumentNumber, "Packing List No", "pack_master.tran_no", {okk, save_button});
    // The date and the parties are stored by Add and Save, but checked by
    // packing_header_acceptable(): the header names them itself.
    date_field_ = &declare_date(tdate, "Date");
    date_field_->set_column("pack_master.tran_date");
    bill_to_field_ = &declare_master(bill_to_list);
    bill_to_field_->set_column("pack_master.party");
    ship_to_field_ = &declare_master(shp_cmb);
    ship_to_field_->set_column("pack_master.ship_name");
    // The style and the colour of a line, its own.
    style_field_ = &declare_master(cmb_style);
    style_field_->set_column("pack_det.sku");
    colour_field_ = &declare_master(cmb_color);
    colour_field_->set_column("pack_det.color");
    declare_text(cmb_border, "pack_master.party_no", "Buyer Ref (PO No)", stored_by);
    struct Text {
        QLineEdit* box;
        const char* column;
        const char* caption;
    };
    const Text texts[] = {{transport, "transport", "Pre Carriage By Transport"},
                          {terms, "terms", "Terms of Del and Pmts"},
                          {destination, "destination", "Place of Receipt By"},
                          {source, "source", "Port of Discharge"},
                          {no_cartons, "no_cartons", "No of Cartons"},
                          {carton_size, "carton_size", "Cartons Size"},
                          {inv_no, "inv_no", "Invoice No"},
                          {ASN, "asn", "ASN"},
                          {dc_code, "dc_code", "DC Code"},
                          {dc_name, "dc_name", "DC Name"},
                          {party_date, "party_date", "PO Date"},  // the three kept hidden and empty
                          {party_comp, "party_comp", "Completion Date"},
                          {party_exp, "party_exp", "Expiry Date"}};
    for (const Text& t : texts)
        declare_text(t.box, QString("pack_master.") + t.column, t.caption, stored_by);
    declare_date(inv_Date, "Invoice Date", stored_by).set_column("pack_master.inv_date");
    declare_text(pack_format, "pack_master.pack_format", "Packing Format", stored_by);
    connect(okk, &QPushButton::clicked, this, guarded([this] {
        if (!numbers_refused(okk))
            add_line();
    }));
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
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
    tno->setFocus();
    offer_packing_formats(pack_format);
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
    fill_combo(cmb_color, bom_, "color", "id");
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
    fill_party_lists(bill_to_list, shp_cmb, parties, saved_party_id_, saved_ship_id_);
}

// DC code and name of the ship-to party shown.
void PackingListScreen::show_ship_to_dc()
{
    if (shp_cmb->chosen_index() < 0)
        return;
    if (const auto dc = party_dc(shp_cmb->current_id())) {
        dc_code->setText(dc->code);
        dc_name->setText(dc->name);
    }
}

void PackingListScreen::show_order_quantities()
{
    show_ordered_quantities(ord, picker_->job_card(), shp_cmb, cmb_border->current_text());
}

// The PO shown is the order chosen: its ordered pieces, and the job card's
// colours on that order (a colour chosen before stays chosen when it is
// among them).
void PackingListScreen::order_chosen()
{
    order_shown_ = cmb_border->current_text();
    show_order_quantities();
    if (picker_->current_index() > 0)
        offer_job_colours(colour_field_, picker_->job_card(), bom_[picker_->current_index()].text("color"), {},
                          order_shown_);
}

const Row& PackingListScreen::show_bom_weights(const QString& colour)
{
    const Row& bom = bom_[std::max(picker_->current_index(), 0)];
    offer_job_colours(colour_field_, picker_->job_card(), bom.text("color"), colour, cmb_border->current_text());
    txt_avg->setText(bom.decimal("avg_wt").text());
    empty_carton_wt_ = bom.decimal("carton_wt_empty");
    lempty_wt->setText(empty_carton_wt_.text());
    return bom;
}

void PackingListScreen::offer_party_orders(const std::optional<QString>& job_card)
{
    const QString chosen = cmb_border->current_text();
    const QStringList numbers = party_po_numbers(bill_to_list->current_id(), job_card);
    cmb_border->clear_items();
    for (const QString& n : numbers)
        cmb_border->add_item(n);
    // The PO chosen before stays chosen when the parties still have it.
    cmb_border->setCurrentIndex(-1);
    if (!chosen.trimmed().isEmpty())
        cmb_border->select_text(chosen);
    if (numbers.isEmpty())
        style_frame->hide();
}

void PackingListScreen::propose_new_list()
{
    s1->clear();
    tdate->setText(today_text());
    tno->setText(QString::number(doc_.propose()));
}

// ---------------------------------------------------------------- header

int PackingListScreen::shown_number() const
{
    return carton_number(tno->text());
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
    for (const Field* f : {date_field_, bill_to_field_, ship_to_field_})
        header.push_back({f->column_name(), f->value()});
    header.insert(header.end(),
                  {{"party_id", bill_to_list->current_id()}, {"ship_id", shp_cmb->current_id()}, {"style", style_}});
    return header;
}

Columns PackingListScreen::line_style_columns() const
{
    Columns line;
    for (const Field* f : {style_field_, colour_field_})
        line.push_back({f->column_name(), f->value()});
    return line;
}

bool PackingListScreen::of_this_style(const Row& header) const
{
    // A list of single cartons is style 1 alone; any other is one of ranges.
    const bool single_cartons = header.integer("style") == 1;
    if (single_cartons == (style_ == 1))
        return true;
    message_box(QString("This Packing Slip No Belongs to Packing Slip-Style No %1").arg(style_ == 1 ? 2 : 1),
                "Invalid Selection", Icon::Information);
    return false;
}

void PackingListScreen::show_header(const Row& header, bool refill_parties)
{
    saved_party_id_ = static_cast<int>(header.integer("party_id"));
    saved_ship_id_ = static_cast<int>(header.integer("ship_id"));
    tdate->setText(header.text("tran_date"));
    // The stored parties and PO, nothing of the list shown before: the party
    // lists hold the job card's parties, or else the stored parties alone.
    for (ItemCombo* list : {bill_to_list, shp_cmb}) {
        list->setCurrentIndex(-1);
        if (!refill_parties)
            list->clear_items();
    }
    if (refill_parties)
        load_job_parties();
    select_party(bill_to_list, saved_party_id_, header.text("party"));
    select_party(shp_cmb, saved_ship_id_, header.text("ship_name"));
    cmb_border->clear_items();
    cmb_border->setEditText(header.text("party_no"));
    order_shown_ = header.text("party_no");
    dc_code->setText(header.text("dc_code"));
    dc_name->setText(header.text("dc_name"));
    show_order_quantities();
    source->setText(header.text("source"));
    destination->setText(header.text("destination"));
    inv_no->setText(header.text("inv_no"));
    inv_Date->setText(header.text("inv_date"));
    transport->setText(header.text("transport"));
    no_cartons->setText(header.text("no_cartons"));
    carton_size->setText(header.text("carton_size"));
    terms->setText(header.text("terms"));
    ASN->setText(header.text("asn"));
    pack_format->setEditText(header.text("pack_format"));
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
    tdate->setText(today_text());
    for (QLineEdit* box : {source, destination, inv_no, inv_Date, transport, no_cartons, carton_size, terms,
                           party_date, party_exp, party_comp})
        box->clear();
    pack_format->setEditText({});
    if (!keep_carry_overs) {
        for (QLineEdit* box : {ASN, dc_code, dc_name})
            box->clear();
        for (ItemCombo* list : {bill_to_list, shp_cmb})
            list->setCurrentIndex(-1);
        cmb_border->clear_items();
        order_shown_.clear();
    }
    clear_entry_frame();
}

void PackingListScreen::clear_entry_frame()
{
    style_frame->hide();
    okk->show();
    for (QLineEdit* box : {txt_Carton_size, txt_avg})
        box->clear();
    s1->clear();
    empty_carton_wt_ = Decimal();
    lempty_wt->clear();
    for (QLabel* l : ord)
        l->clear();
    // Emptying the boxes above worked the weights out again: empty them last.
    clear_own_entry_boxes();
    for (QLineEdit* box : {tqty, txt_net, txt_gross})
        box->clear();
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
    return !header_alone_refused("pack_det", number, cmb_job, doc_.owns(number));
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

bool PackingListScreen::invoice_number_given() const
{
    if (!inv_no->text().trimmed().isEmpty())
        return true;
    message_box("Invoice no is Blank", "Blank Invoice no", Icon::Information);
    return false;
}

// A header save that moves a stored list to another ship-to party or buyer
// PO moves its lines with it: they are held to what the new party's order
// leaves, in the save's transaction (hold_list_to_order).
bool PackingListScreen::moves_list(int number) const
{
    return list_moves(number, shp_cmb->current_id(), cmb_border->current_text());
}

bool PackingListScreen::store_header(const std::function<void(const NumberClaim&)>& also)
{
    const int number = list_number();
    const bool moves = moves_list(number);
    const PackingSave saved = store_list_header(doc_, number, header_columns(), moves, shp_cmb->current_id(),
                                                cmb_border->current_text(), also);
    if (saved.over) {
        message_box(saved.over->text, saved.over->title, Icon::Information);
        return false;
    }
    tell_number_claim(saved.claim);
    if (saved.claim.number == 0)
        return false;
    saved_tran_no_ = saved.claim.number;
    tno->setText(QString::number(saved.claim.number));
    return true;
}

int PackingListScreen::store_line(int number, const Columns& line, const SizePieces& packs)
{
    const OrderLineOf order{picker_->job_card(), cmb_color->current_text(), cmb_border->current_text(),
                            shp_cmb->current_id()};
    const PackingSave saved = store_list_line(doc_, number, header_columns(), line, moves_list(number), order, packs);
    if (saved.over) {
        message_box(saved.over->text, saved.over->title, Icon::Information);
        return 0;
    }
    tell_number_claim(saved.claim);
    if (saved.claim.number > 0)
        tno->setText(QString::number(saved.claim.number));
    return saved.claim.number;
}

bool PackingListScreen::save()
{
    if (!store_list())
        return false;
    start_new_list();
    return true;
}

// ---------------------------------------------------------------- lines and prints

void PackingListScreen::show_entry_frame()
{
    show_order_quantities();
    if (picker_->current_index() > 0)  // the colours of the order chosen
        offer_job_colours(colour_field_, picker_->job_card(), bom_[picker_->current_index()].text("color"), {},
                          cmb_border->current_text());
    style_frame->show();
    carton_from->setText(QString::number(next_carton_of_list(shown_number())));
    carton_from->setFocus();
}

bool PackingListScreen::stage_list(bool with_article_codes)
{
    if (shp_cmb->chosen_index() < 0) {
        message_box("Please Verify Shipment Party name", {}, Icon::Information);
        return false;
    }
    const int ship_id = shp_cmb->current_id();
    const QString po_no = cmb_border->current_text();
    if (numbers_refused(save_button) || !store_list())
        return false;
    stage_packing_rows(saved_tran_no_, ship_id, po_no, with_article_codes);
    return true;
}
