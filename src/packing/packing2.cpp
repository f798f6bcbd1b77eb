#include "packing/packing2.h"

#include "core/data/doc_save.h"
#include "core/app/screen_host.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/kit/sizes.h"
#include "core/print/report.h"
#include "packing/packing_controls.h"
#include "packing/packing_grid.h"
#include "packing/packing_lookups.h"
#include "packing/packing_print.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


packing2::packing2() : Screen("packing2"), doc_("pack_master")
{
    setWindowTitle("Packing List");
    auto* main = new QVBoxLayout(this);
    main->addWidget(build_top_band());
    main->addWidget(build_entry_frame());
    g = named(new Grid, "g");
    main->addWidget(g, 1);
    main->addWidget(build_bottom_band());
    connect_events();
}

QWidget* packing2::build_top_band()
{
    auto* band = new QWidget;
    auto* v = new QVBoxLayout(band);
    Label1 = make_title_band("Label1", "Buyer Packing List", TitleBand::NavyText);
    v->addWidget(Label1);

    tno = make_text_box("tno", 6, 80);
    tdate = named(new DateBox, "tdate");
    cmb_job = named(new ItemCombo, "cmb_job");
    Combo1 = named(new ItemCombo, "Combo1");
    shp_cmb = named(new ItemCombo, "shp_cmb");
    cmb_border = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_border");
    cmb_border->lineEdit()->setMaxLength(100);
    for (ItemCombo* c : {Combo1, shp_cmb})
        size_combo_by_length(c, 30);
    Command6 = make_button("Command6", "&Show");

    Label2 = caption_for("Label2", "Packing List No && Date", tno);
    Label3 = caption_for("Label3", "Job Card No", cmb_job);
    Label4 = caption_for("Label4", "Bill To", Combo1);
    Label5 = caption_for("Label5", "Ship To", shp_cmb);
    Label6 = caption_for("Label6", "Buyer Ref (PO No)", cmb_border);
    v->addLayout(lay_out_packing_header(
        {Label2, tno, tdate, Label3, cmb_job, Label4, Combo1, Label5, shp_cmb, Label6, cmb_border, Command6}));
    return band;
}

QWidget* packing2::build_entry_frame()
{
    style_frame = named(new QGroupBox("Style Selection"), "style_frame");
    auto* grid = new QGridLayout(style_frame);

    txt_cn1 = make_text_box("txt_cn1", 9, 60);
    txt_cn2 = make_text_box("txt_cn2", 9, 60);
    tot_cartoon = figure("tot_cartoon");
    txt_Carton_size = make_text_box("txt_Carton_size", 100, 110);
    cmb_style = named(new ItemCombo, "cmb_style");
    cmb_color = named(new ItemCombo, "cmb_color");
    cmb_style->setEnabled(false);
    cmb_color->setEnabled(false);

    QStringList names;
    for (int i = 0; i < SizeRow::COUNT; ++i)
        names << QString("s1_%1").arg(i);
    QList<SizeBox> hidden;
    for (int i = SizeRow::COUNT; i < 12; ++i)
        hidden << SizeBox{QString("s1_%1").arg(i), {}, true};
    s1 = new SizeRow(SizeRow::standard_boxes(names, hidden), "tqty");
    s1->setObjectName("s1");
    s1->set_total_caption("Tot Pc/Ctn");  // the pieces of one carton
    tqty = s1->total_box();
    tqty->setEnabled(false);
    tot_qty = figure("tot_qty");

    auto* orders = new QHBoxLayout;
    orders->addWidget(make_label("Label7", "Order Qty"));
    for (int i = 0; i < SizeRow::COUNT; ++i) {
        ord << figure(QString("ord_%1").arg(i));
        orders->addWidget(ord.last());
    }
    orders->addStretch(1);

    txt_avg = make_text_box("txt_avg", 20, 70);
    lempty_wt = figure("lempty_wt");
    txt_net = make_text_box("txt_net", 0, 90);
    txt_gross = make_text_box("txt_gross", 0, 90);
    txt_net->setEnabled(false);
    txt_gross->setEnabled(false);
    okk = make_button("okk", "&Add");

    auto* cartons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{make_label("Label8", "Carton No"), txt_cn1, txt_cn2,
                                                      tot_cartoon, make_label("Label9", "Carton Size"),
                                                      txt_Carton_size, make_label("Label10", "Style No"), cmb_style,
                                                      make_label("Label11", "Color"), cmb_color})
        cartons->addWidget(w);
    cartons->addStretch(1);
    grid->addLayout(cartons, 0, 0);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(s1);
    sizes->addWidget(make_label("Label12", "Tot Pc"));  // the pieces of the whole range
    sizes->addWidget(tot_qty);
    sizes->addStretch(1);
    grid->addLayout(sizes, 1, 0);
    grid->addLayout(orders, 2, 0);

    auto* weights = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{make_label("Label13", "Avg Wt"), txt_avg,
                                                      make_label("Label14", "Empty Ctn Wt"), lempty_wt,
                                                      make_label("Label15", "Net Wt"), txt_net,
                                                      make_label("Label16", "Gross Wt"), txt_gross, okk})
        weights->addWidget(w);
    weights->addStretch(1);
    grid->addLayout(weights, 3, 0);
    return style_frame;
}

QWidget* packing2::build_bottom_band()
{
    auto* band = new QWidget;
    FormBuilder form(band);
    transport = make_text_box("transport", 100, 180);
    terms = make_text_box("terms", 100, 180);
    destination = make_text_box("destination", 100, 180);
    source = make_text_box("source", 100, 180);
    no_cartons = make_text_box("no_cartons", 100, 80);
    carton_size = make_text_box("carton_size", 100, 120);
    l_prefix = make_label("l_prefix", {});
    inv_no = make_text_box("inv_no", 25, 90);
    inv_Date = make_text_box("inv_Date", 20, 100);
    pack_format = named(new QComboBox, "pack_format");
    pack_format->setEditable(true);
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
    auto* invoice = new QWidget;
    auto* inv_row = new QHBoxLayout(invoice);
    inv_row->setContentsMargins(0, 0, 0, 0);
    inv_row->addWidget(l_prefix);
    inv_row->addWidget(inv_no);
    inv_row->addStretch(1);  // the box stays by the prefix and its caption
    form.add("Invoice No", invoice, 1);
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

    Command1 = make_button("Command1", "&Save");
    Command4 = make_button("Command4", "&Print Pack List");
    Command3 = make_button("Command3", "&Print Parcel Address");
    Command5 = make_button("Command5", "&Print Parcel Detail");
    Command7 = make_button("Command7", "&Convert to Excel");
    Command2 = make_button("Command2", "E&xit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command4, Command3, Command5, Command7, Command2})
        buttons->addWidget(b);
    form.add_below(buttons);
    return band;
}

void packing2::connect_events()
{
    picker_ = new JobCardPicker(cmb_job, cmb_style, this);

    auto* chain = new EnterChain(this);
    chain->set_skip_unavailable(false);
    chain->add(tno).add(tdate).add(cmb_job).add(Combo1).add(shp_cmb).add(cmb_border).add(Command6);
    chain->add(txt_cn1).add(txt_cn2).add(txt_Carton_size).add(s1).add(txt_avg).add(okk);

    // A number the user typed, or this screen's own list, is opened; a
    // proposed number stays a new list.
    on_focus_out(tno, [this] {
        if (number_box_opens(tno, doc_))
            refresh_packing_grid();
    });
    on_focus_out(cmb_job, [this] { leave_job_card(); });
    on_focus_out(shp_cmb, [this] { leave_ship_to(); });
    connect(tdate, &DateBox::date_picked, this, [this] { g->setFocus(); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_job, Combo1, g})
        on_focus_in(w, [this] { tdate->hide_calendar(); });

    connect(txt_cn1, &QLineEdit::textChanged, this, [this](const QString& text) { txt_cn2->setText(text); });
    for (QLineEdit* e : {txt_cn1, txt_cn2, txt_avg})
        connect(e, &QLineEdit::textChanged, this, [this] { recompute_range(); });
    connect(s1, &SizeRow::changed, this, [this] { recompute_range(); });
    for (QLineEdit* box : s1->boxes())
        colour_on_focus(box);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_Carton_size, txt_avg, okk})
        colour_on_focus(w);

    connect(Command6, &QPushButton::clicked, this, guarded([this] { show_entry_frame(); }));
    connect(okk, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(Command1, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(Command4, &QPushButton::clicked, this, guarded([this] { print("pack2"); }));
    connect(Command3, &QPushButton::clicked, this, guarded([this] { print("paddress"); }));
    connect(Command5, &QPushButton::clicked, this, guarded([this] { print("p_detail"); }));
    connect(Command7, &QPushButton::clicked, this, guarded([this] { convert_to_excel(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { exit_screen(); });
}

// ---------------------------------------------------------------- opening

bool packing2::load()
{
    style_frame->hide();
    fill_packing_grid(g, {});
    open_list();
    return true;
}

// The opening steps, run again by every Save: the invoice prefix, the job
// card lists, empty size boxes, today's date and the next number.
void packing2::open_list()
{
    l_prefix->setText(db_value("SELECT ser_Tax_no FROM " + table_name("company") + " ORDER BY id LIMIT 1").toString());
    load_bom_lists();
    load_job_parties();
    s1->clear();
    tdate->setText(today_text());
    tno->setText(QString::number(doc_.propose()));
}

void packing2::activate()
{
    tno->setFocus();
    const QString chosen = pack_format->currentText();
    pack_format->clear();
    pack_format->addItems({"Carton Pack", "Ratio Pack"});
    pack_format->setEditText(chosen);
}

void packing2::load_bom_lists()
{
    bom_ = bom_job_card_rows(false);
    picker_->fill(bom_);
    cmb_color->clear_items();
    for (const Row& r : bom_)
        cmb_color->add_item(r.text("color"), static_cast<int>(r.integer("id")));
    cmb_color->setCurrentIndex(0);
}

// Both party lists hold the despatch parties of the chosen job card, and
// choose the parties of the list last loaded when they are among them.
void packing2::load_job_parties()
{
    if (picker_->current_index() < 1)
        return;
    const std::vector<PartyEntry> parties = job_parties(picker_->job_card());
    if (parties.empty()) {
        message_box("Please Enter Buyer PO Distribution Detail", "Buyer PO Distribution Not Defined",
                    Icon::Information);
        return;
    }
    fill_party_lists(Combo1, shp_cmb, parties, saved_party_id_, saved_ship_id_);
}

void packing2::show_order_quantities()
{
    show_ordered_quantities(ord, picker_->job_card(), shp_cmb, cmb_border->current_text());
}

void packing2::leave_job_card()
{
    load_job_parties();
    show_order_quantities();
    const int k = std::max(picker_->current_index(), 0);
    const Row& bom = bom_[k];
    offer_job_colours(cmb_color, picker_->job_card(), bom.text("color"));
    txt_avg->setText(plain_number_text(bom.number("avg_wt")));
    lempty_wt->setText(plain_number_text(bom.number("carton_wt_empty")));
    okk->show();
    if (typed_number(lempty_wt->text()) == 0 || typed_number(txt_avg->text()) == 0) {
        message_box("Please Fill Carton Detail in BOM", "Invalid Empty Cartons Wt Detail", Icon::Information);
        okk->hide();
    }
}

void packing2::leave_ship_to()
{
    if (shp_cmb->chosen_index() < 0)
        return;
    if (const auto dc = party_dc(shp_cmb->current_id())) {
        dc_code->setText(dc->code);
        dc_name->setText(dc->name);
    }
    cmb_border->clear_items();
    cmb_border->add_item("<Select Order>");
    cmb_border->setCurrentIndex(0);
    const QStringList numbers = party_po_numbers(Combo1->current_id(), picker_->job_card());
    if (numbers.isEmpty()) {
        style_frame->hide();
        return;
    }
    for (const QString& n : numbers)
        cmb_border->add_item(n);
}

// Cartons, pieces and weights of the range as the user types.
void packing2::recompute_range()
{
    const int cartons = range_cartons(carton_number(txt_cn1->text()), carton_number(txt_cn2->text()));
    tot_cartoon->setText(QString::number(cartons));
    if (cartons > 0)
        tot_qty->setText(plain_number_text(cartons * s1->total()));
    const RangeWeights w = range_weights(typed_number(tot_qty->text()), typed_number(txt_avg->text()), typed_number(lempty_wt->text()),
                                         val(tot_cartoon->text()));
    txt_net->setText(plain_number_text(w.net));
    txt_gross->setText(plain_number_text(w.gross));
}

// ---------------------------------------------------------------- header

int packing2::shown_number() const
{
    return carton_number(tno->text());
}

// The checks of every header save, in order; false after telling the user.
bool packing2::check_header()
{
    return packing_header_acceptable(Combo1, shp_cmb, inv_no->text(), tdate);
}

Columns packing2::header_columns() const
{
    return {{"tran_date", tdate->text()},
            {"party_no", cmb_border->current_text()},
            {"party_date", party_date->text()},
            {"party_exp", party_exp->text()},
            {"party_comp", party_comp->text()},
            {"party", Combo1->current_text()},
            {"party_id", Combo1->current_id()},
            {"source", source->text()},
            {"destination", destination->text()},
            {"terms", terms->text()},
            {"inv_no", inv_no->text().trimmed()},
            {"inv_date", inv_Date->text()},
            {"carton_size", carton_size->text()},
            {"no_cartons", no_cartons->text()},
            {"transport", transport->text()},
            {"asn", ASN->text()},
            {"dc_code", dc_code->text()},
            {"dc_name", dc_name->text()},
            {"ship_name", shp_cmb->current_text()},
            {"ship_id", shp_cmb->current_id()},
            {"pack_format", pack_format->currentText()},
            {"style", 2}};
}

void packing2::lock_header(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_job, Combo1, shp_cmb, cmb_border})
        w->setEnabled(!locked);
}

// The reload of the list whose number the box shows: its lines in the grid,
// its header in the fields, and the job card, parties and PO locked while it
// has lines.
void packing2::refresh_packing_grid()
{
    fill_packing_grid(g, {});
    lock_header(false);
    const int number = shown_number();
    const auto header = read_doc_header("pack_master", number);
    if (header && header->integer("style") == 1) {
        message_box("This Packing Slip No Belongs to Packing Slip-Style No 1", "Invalid Selection",
                    Icon::Information);
        return;
    }
    const Rows lines = read_doc_lines("pack_det", number);
    if (!lines.empty()) {
        lock_header(true);
        list_cartons_ = fill_packing_grid(g, lines);
        const Row& last = lines.back();
        picker_->select_job(last.text("track_code"));
        offer_job_colours(cmb_color, last.text("track_code"), bom_[std::max(picker_->current_index(), 0)].text("color"),
                          last.text("color"));
    }
    if (header) {
        doc_.opened(number);
        load_packing_header(*header);
    }
    if (!lines.empty())
        no_cartons->setText(QString::number(list_cartons_));
    if (header || !lines.empty())
        g->setFocus();
}

void packing2::load_packing_header(const Row& header)
{
    saved_party_id_ = static_cast<int>(header.integer("party_id"));
    saved_ship_id_ = static_cast<int>(header.integer("ship_id"));
    cmb_border->setEditText(header.text("party_no"));
    tdate->setText(header.text("tran_date"));
    load_job_parties();
    select_party(Combo1, saved_party_id_, header.text("party"));
    select_party(shp_cmb, saved_ship_id_, header.text("ship_name"));
    dc_code->setText(header.text("dc_code"));
    dc_name->setText(header.text("dc_name"));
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

// Chooses the stored party in a party list; a party the list does not hold
// (no longer a despatch party of the job card) is shown as stored, so a later
// save keeps it.
void packing2::select_party(ItemCombo* list, int id, const QString& text)
{
    if (id <= 0 || list->select_id(id))
        return;
    list->add_item(text, id);
    list->select_id(id);
}

// Saves the header and the list's carton count on its lines, then starts a new
// list; a refused check changes nothing.
bool packing2::save()
{
    if (!store_list())
        return false;
    start_new_list();
    return true;
}

// Saves the header and the list's carton count on its lines; the list stays
// on screen under the number it was saved as. False when a check refuses.
bool packing2::store_list()
{
    if (Combo1->chosen_index() < 0 || shp_cmb->chosen_index() < 0) {
        message_box("Please Select Party Names", {});
        return false;
    }
    if (inv_no->text().trimmed().isEmpty()) {
        message_box("Invoice no is Blank", "Blank Invoice no", Icon::Information);
        return false;
    }
    if (!check_header())
        return false;

    const int asked = shown_number() > 0 ? shown_number() : next_doc_number("pack_master");
    // The lines' carton count is written in the same transaction, under the
    // number lock; a list moved on to another number has no lines yet.
    const int saved = save_document(doc_, asked, header_columns(), {}, {}, [this](const NumberClaim& c) {
        if (c.number == c.asked)
            db_exec("UPDATE " + table_name("pack_det") + " SET tot_no = ? WHERE tran_no = ?",
                    {list_cartons_, c.number});
    });
    if (saved == 0)
        return false;
    saved_tran_no_ = saved;
    tno->setText(QString::number(saved));
    return true;
}

void packing2::start_new_list()
{
    saved_party_id_ = 0;
    saved_ship_id_ = 0;
    fill_packing_grid(g, {});
    lock_header(false);
    for (QLineEdit* e : {tno, source, destination, transport, inv_no, inv_Date, terms, party_exp, party_comp, txt_avg})
        e->clear();
    s1->clear();
    list_cartons_ = 0;
    open_list();
    tno->setFocus();
}

// ---------------------------------------------------------------- lines

void packing2::show_entry_frame()
{
    show_order_quantities();
    style_frame->show();
    const QVariant last = db_value("SELECT MAX(fin_no) FROM " + table_name("pack_det") + " WHERE tran_no = ?",
                                   {shown_number()});
    txt_cn1->setText(QString::number(last.isNull() ? 1 : last.toInt() + 1));
    txt_cn1->setFocus();
}

void packing2::add_line()
{
    if (picker_->current_index() < 1 || cmb_style->currentIndex() < 1 || typed_number(tqty->text()) == 0)
        return;
    const int first = carton_number(txt_cn1->text());
    const int last = carton_number(txt_cn2->text());
    if (last < first) {
        message_box("Invalid Cartoon no Specefied", {});
        return;
    }
    const int number = shown_number() > 0 ? shown_number() : next_doc_number("pack_master");
    const bool overlaps =
        doc_.owns(number) &&
        db_value("SELECT COUNT(*) FROM " + table_name("pack_det") + " WHERE tran_no = ? AND st_no <= ? AND fin_no >= ?",
                 {number, last, first})
                .toInt() > 0;
    if (txt_Carton_size->text().isEmpty() || txt_cn1->text().isEmpty() || overlaps) {
        message_box("Carton Detail is Invalid", "Information", Icon::Information);
        return;
    }
    if (!check_header())
        return;

    const int cartons = range_cartons(first, last);
    const SizeQty sizes = s1->quantities();
    const double pieces = sizes.total();
    const double avg = typed_number(txt_avg->text());
    const double empty = typed_number(lempty_wt->text());
    const RangeWeights w = range_weights(pieces * cartons, avg, empty, cartons);
    Columns line = {{"sku", cmb_style->current_text()}, {"color", cmb_color->current_text()}};
    for (int i = 0; i < SIZE_COUNT; ++i)
        line.push_back({size_columns()[i], sizes.at(i)});
    line.insert(line.end(), {{"xxxs", s1->values().value(8)},
                             {"rate", plain_number_text(avg)},
                             {"tot_pc", pieces},
                             {"avg_wt", plain_number_text(avg)},
                             {"gross_wt", plain_number_text(w.gross)},
                             {"net_wt", plain_number_text(w.net)},
                             {"empty_wt", plain_number_text(empty)},
                             {"track_code", picker_->job_card().trimmed().toUpper()},
                             {"carton_size", txt_Carton_size->text().trimmed().toUpper()},
                             {"carton_no", carton_label(txt_cn1->text(), txt_cn2->text())},
                             {"total_cartoon", cartons},
                             {"st_no", first},
                             {"fin_no", last}});
    const int saved = save_document(doc_, number, header_columns(), "pack_det", line);
    if (saved == 0)
        return;
    tno->setText(QString::number(saved));

    // The next range starts after this one, with empty sizes and weights.
    txt_cn1->setText(QString::number(last + 1));
    s1->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{txt_gross, txt_net, tot_qty})
        w->setProperty("text", QString());
    refresh_packing_grid();
    txt_cn1->setFocus();
}

// The Delete key on a line: after the question, the line goes and the list's
// carton count on the header and the lines follows.
void packing2::delete_line(int row)
{
    const int id = g->id_at(row);
    if (id <= 0 || !ask_yes_no("Confirm Want to Delete this Entry", "Delete Confirmation"))
        return;
    const int number = shown_number();
    Transaction t;
    if (delete_doc_line("pack_det", id) == 0)
        return;
    const QVariant total = db_value("SELECT COALESCE(SUM(total_cartoon), 0) FROM " + table_name("pack_det") +
                                    " WHERE tran_no = ?", {number});
    db_exec("UPDATE " + table_name("pack_det") + " SET tot_no = ? WHERE tran_no = ?", {total, number});
    db_exec("UPDATE " + table_name("pack_master") + " SET no_cartons = ? WHERE tran_no = ?",
            {total.toString(), number});
    t.commit();
    refresh_packing_grid();
    g->setFocus();
}

// ---------------------------------------------------------------- prints

// Saves the list and stages it as stored, the list staying on screen; false
// (nothing staged) when no ship-to party is chosen or the Save refuses.
bool packing2::stage_list()
{
    if (shp_cmb->chosen_index() < 0) {
        message_box("Please Verify Shipment Party name", {}, Icon::Information);
        return false;
    }
    const int ship_id = shp_cmb->current_id();
    const QString po_no = cmb_border->current_text();
    if (!store_list())
        return false;
    stage_packing_rows(saved_tran_no_, ship_id, po_no, true);
    return true;
}

void packing2::print(const QString& report)
{
    if (stage_list())
        run_report(report_template_path(report));
}

// The packing slip of the list just staged. A slip window still open from an
// earlier conversion is closed first, so the slip always shows this list.
void packing2::convert_to_excel()
{
    if (!stage_list())
        return;
    close_screen("pack_Excel");
    show_screen("pack_Excel");
}
