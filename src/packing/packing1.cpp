#include "packing/packing1.h"

#include "core/app/screen_host.h"
#include "core/data/doc_save.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/combo_fill.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/kit/sizes.h"
#include "core/print/report.h"
#include "packing/packing_controls.h"
#include "packing/packing_lookups.h"
#include "packing/packing_print.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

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

packing1::packing1() : Screen("packing1"), doc_("pack_master")
{
    setWindowTitle("Packing List");
    auto* main = new QVBoxLayout(this);
    main->addWidget(build_top_band());
    auto* middle = new QHBoxLayout;
    middle->addWidget(build_entry_frame(), 1);
    middle->addWidget(build_summary());
    main->addLayout(middle);
    g = named(new Grid, "g");
    main->addWidget(g, 1);
    main->addWidget(build_bottom_band());
    connect_events();
}

QWidget* packing1::build_top_band()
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

    v->addLayout(lay_out_packing_header({caption_for("Label2", "Packing List No && Date", tno), tno, tdate,
                                         caption_for("Label3", "Job Card No", cmb_job), cmb_job,
                                         caption_for("Label4", "Bill To", Combo1), Combo1,
                                         caption_for("Label5", "Ship To", shp_cmb), shp_cmb,
                                         caption_for("Label6", "Buyer Ref (PO No)", cmb_border), cmb_border,
                                         Command6}));
    return band;
}

QWidget* packing1::build_entry_frame()
{
    style_frame = named(new QGroupBox("Style Selection"), "style_frame");
    auto* grid = new QGridLayout(style_frame);
    txt_cn = make_text_box("txt_cn", 100, 70);
    cmb_style = named(new ItemCombo, "cmb_style");
    cmb_color = named(new ItemCombo, "cmb_color");
    cmb_style->setEnabled(false);
    cmb_color->setEnabled(false);
    cmb_size = named(new QComboBox, "cmb_size");
    tqty = make_text_box("tqty", 9, 60);
    txt_avg = make_text_box("txt_avg", 20, 70);
    txt_gross = make_text_box("txt_gross", 0, 90);
    txt_net = make_text_box("txt_net", 0, 90);
    txt_gross->setEnabled(false);
    txt_net->setEnabled(false);
    txt_Carton_size = make_text_box("txt_Carton_size", 100, 110);
    article = figure("article");
    detail = figure("detail");
    lempty_wt = figure("lempty_wt");
    okk = make_button("okk", "&Add");

    auto* first = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             caption_for("Label7", "Carton No", txt_cn), txt_cn, caption_for("Label8", "Style No", cmb_style),
             cmb_style, caption_for("Label9", "Color", cmb_color), cmb_color,
             caption_for("Label10", "Size", cmb_size), cmb_size, caption_for("Label11", "Pcs", tqty), tqty})
        first->addWidget(w);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             caption_for("Label12", "Avg Wt", txt_avg), txt_avg, make_label("Label13", "Empty Ctn Wt"), lempty_wt,
             caption_for("Label14", "Gross Wt", txt_gross), txt_gross, caption_for("Label15", "Net Wt", txt_net),
             txt_net, caption_for("Label16", "Carton Size", txt_Carton_size), txt_Carton_size, okk})
        second->addWidget(w);
    second->addStretch(1);
    auto* third = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{make_label("Label17", "Article No"), article,
                                                      make_label("Label18", "Description"), detail})
        third->addWidget(w);
    third->addStretch(1);
    grid->addLayout(first, 0, 0);
    grid->addLayout(second, 1, 0);
    grid->addLayout(third, 2, 0);
    return style_frame;
}

QWidget* packing1::build_summary()
{
    auto* frame = named(new QGroupBox, "Frame1");
    auto* v = new QVBoxLayout(frame);
    v->addWidget(make_label("Label19", "S U M M A R Y"));
    QStringList names;
    for (int i = 0; i < SizeRow::COUNT; ++i)
        names << QString("s1_%1").arg(i);
    QList<SizeBox> hidden;
    for (int i = SizeRow::COUNT; i < 12; ++i)
        hidden << SizeBox{QString("s1_%1").arg(i), {}, true};
    s1 = new SizeRow(SizeRow::standard_boxes(names, hidden), "summary_total");
    s1->setObjectName("s1");
    s1->total_box()->hide();
    v->addWidget(s1);
    auto* orders = new QHBoxLayout;
    for (int i = 0; i < SizeRow::COUNT; ++i) {
        ord << figure(QString("ord_%1").arg(i));
        orders->addWidget(ord.last());
    }
    v->addLayout(orders);
    return frame;
}

QWidget* packing1::build_bottom_band()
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
    form.add("Invoice No", inv_no, 1);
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
    Command4 = make_button("Command4", "&Print");
    Command2 = make_button("Command2", "E&xit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command4, Command2})
        buttons->addWidget(b);
    form.add_below(buttons);
    return band;
}

void packing1::connect_events()
{
    picker_ = new JobCardPicker(cmb_job, cmb_style, this);

    auto* chain = new EnterChain(this);
    chain->set_skip_unavailable(false);
    chain->add(tno).add(tdate).add(cmb_job).add(Combo1).add(shp_cmb).add(cmb_border).add(Command6);
    chain->add(txt_cn).add(cmb_size).add(tqty).add(txt_Carton_size).add(okk);
    auto* summary_keys = new EnterChain(this);
    summary_keys->set_skip_unavailable(false);
    summary_keys->add(s1).add(txt_avg);

    // A number the user typed, or this screen's own list, is opened; a
    // proposed number stays a new list.
    on_focus_out(tno, [this] {
        if (number_box_opens(tno, doc_))
            refresh_packing_grid();
    });
    on_focus_out(cmb_job, [this] { leave_job_card(); });
    on_focus_out(shp_cmb, [this] { leave_ship_to(); });
    on_focus_out(tqty, [this] { compute_line_weights(); });
    connect(tdate, &DateBox::date_picked, this, [this] { g->setFocus(); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmb_job, Combo1, g})
        on_focus_in(w, [this] { tdate->hide_calendar(); });

    for (QLineEdit* e : {tqty, txt_avg})
        connect(e, &QLineEdit::textChanged, this, [this] { compute_line_weights(); });
    for (QLineEdit* box : s1->boxes())
        colour_on_focus(box);
    colour_on_focus(txt_Carton_size);

    connect(Command6, &QPushButton::clicked, this, guarded([this] { show_entry_frame(); }));
    connect(okk, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(Command1, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(Command4, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { exit_screen(); });
}

// ---------------------------------------------------------------- opening

bool packing1::load()
{
    style_frame->hide();
    lay_out_grid({});
    open_list();
    return true;
}

// The opening steps, run again by every Save: the job card lists, an empty
// summary, today's date and the next number.
void packing1::open_list()
{
    load_bom_lists();
    s1->clear();
    tdate->setText(today_text());
    tno->setText(QString::number(doc_.propose()));
}

void packing1::activate()
{
    tno->setFocus();
    cmb_size->clear();
    cmb_size->addItems(size_captions());
    cmb_size->setCurrentIndex(0);
    const QString chosen = pack_format->currentText();
    pack_format->clear();
    pack_format->addItems({"Carton Pack", "Ratio Pack"});
    pack_format->setEditText(chosen);
}

void packing1::load_bom_lists()
{
    bom_ = bom_job_card_rows(true);
    picker_->fill(bom_);
    cmb_color->clear_items();
    for (const Row& r : bom_)
        cmb_color->add_item(r.text("color"), static_cast<int>(r.integer("id")));
    cmb_color->setCurrentIndex(0);
}

// Both party lists hold the despatch parties of the chosen job card, and
// choose the parties of the list last loaded when they are among them.
void packing1::load_job_parties()
{
    if (picker_->current_index() < 1)
        return;
    const std::vector<PartyEntry> parties = job_parties(picker_->job_card());
    if (parties.empty()) {
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return;
    }
    fill_party_lists(Combo1, shp_cmb, parties, saved_party_id_, saved_ship_id_);
}

void packing1::show_order_quantities()
{
    show_ordered_quantities(ord, picker_->job_card(), shp_cmb, cmb_border->current_text());
}

void packing1::leave_job_card()
{
    load_job_parties();
    show_order_quantities();
    show_job_card_values();
}

// Colours, weights, article code and description of the chosen job card; a
// loaded list keeps the colour of its last line.
void packing1::show_job_card_values(const QString& colour)
{
    const int k = std::max(picker_->current_index(), 0);
    const Row& bom = bom_[k];
    offer_job_colours(cmb_color, picker_->job_card(), bom.text("color"), colour);
    txt_avg->setText(plain_number_text(bom.number("avg_wt")));
    lempty_wt->setText(plain_number_text(bom.number("carton_wt_empty")));
    article->setText(bom.text("article"));
    detail->setText(bom.text("detail"));
}

// The PO list of the bill-to party, every job card of it; a saved list keeps its PO.
void packing1::leave_ship_to()
{
    if (shp_cmb->chosen_index() < 0 || !cmb_border->isEnabled())
        return;
    cmb_border->clear_items();
    cmb_border->add_item("<Select Order>");
    cmb_border->setCurrentIndex(0);
    const QStringList numbers = party_po_numbers(Combo1->current_id(), std::nullopt);
    if (numbers.isEmpty()) {
        style_frame->hide();
        return;
    }
    for (const QString& n : numbers)
        cmb_border->add_item(n);
}

// The garments of one carton are its gross weight; the net weight is one
// empty carton weight less.
void packing1::compute_line_weights()
{
    const RangeWeights w = carton_weights(typed_number(tqty->text()), typed_number(txt_avg->text()), typed_number(lempty_wt->text()));
    txt_gross->setText(plain_number_text(w.gross));
    txt_net->setText(plain_number_text(w.net));
}

// ---------------------------------------------------------------- header

int packing1::shown_number() const
{
    return carton_number(tno->text());
}

Columns packing1::header_columns() const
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
            {"style", 1}};
}

// Reads the header of the number shown into the fields; false when there is
// none, or when it is a list of carton ranges (told, nothing shown).
bool packing1::load_packing_header()
{
    cmb_border->setEnabled(true);
    if (tno->text().trimmed().isEmpty()) {
        tno->setFocus();
        return false;
    }
    const int number = shown_number();
    const auto header = read_doc_header("pack_master", number);
    if (!header)
        return false;
    if (header->integer("style") != 1) {
        message_box("This Packing Slip No Belongs to Packing Slip-Style No 2", "Invalid Selection",
                    Icon::Information);
        return false;
    }
    doc_.opened(number);
    cmb_border->setEnabled(false);
    cmb_border->setEditText(header->text("party_no"));
    tdate->setText(header->text("tran_date"));
    saved_party_id_ = static_cast<int>(header->integer("party_id"));
    saved_ship_id_ = static_cast<int>(header->integer("ship_id"));
    select_party(Combo1, saved_party_id_, header->text("party"));
    select_party(shp_cmb, saved_ship_id_, header->text("ship_name"));
    source->setText(header->text("source"));
    destination->setText(header->text("destination"));
    inv_no->setText(header->text("inv_no"));
    inv_Date->setText(header->text("inv_date"));
    transport->setText(header->text("transport"));
    no_cartons->setText(header->text("no_cartons"));
    carton_size->setText(header->text("carton_size"));
    terms->setText(header->text("terms"));
    ASN->setText(header->text("asn"));
    pack_format->setEditText(header->text("pack_format"));
    dc_name->setText(header->text("dc_name"));
    dc_code->setText(header->text("dc_code"));
    return true;
}

// Chooses the stored party in a party list; a party the list does not hold is
// added as stored, so a later save keeps it.
void packing1::select_party(ItemCombo* list, int id, const QString& text)
{
    if (id <= 0 || list->select_id(id))
        return;
    list->add_item(text, id);
    list->select_id(id);
}

// The reload of the list whose number the box shows: its header, its cartons
// in the grid and its pieces per size in the summary.
void packing1::refresh_packing_grid()
{
    if (!load_packing_header())
        return;
    s1->clear();
    const Rows lines = read_doc_lines("pack_det", shown_number());
    lay_out_grid(lines);
    no_cartons->setText(QString::number(lines.size()));
    if (lines.empty())
        return;
    QList<double> summary(SIZE_COUNT, 0);
    for (const Row& r : lines) {
        const int size = size_captions().indexOf(r.text("size").trimmed().toUpper());
        if (size >= 0)
            summary[size] += r.number("tot_pc");
    }
    for (int i = 0; i < SIZE_COUNT; ++i)
        s1->box(i)->setText(summary[i] == 0 ? QString() : plain_number_text(summary[i]));
    picker_->select_job(lines.back().text("track_code"));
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
        {"Product Description", GridColumn::KEEP_WIDTH, "detail"},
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
    fill_grid(g, columns, lines, {.empty_rows = 1, .empty_rows_when_none = 0, .totals = totals});
}

// Saves the header and starts a new list; a refused check changes nothing.
bool packing1::save()
{
    if (!store_list())
        return false;
    start_new_list();
    return true;
}

// Saves the header of the list on screen, which stays on screen under the
// number it was saved as; false when a check refuses.
bool packing1::store_list()
{
    if (inv_no->text().trimmed().isEmpty()) {
        message_box("Invoice no is Blank", "Blank Invoice no", Icon::Information);
        return false;
    }
    if (!packing_header_acceptable(Combo1, shp_cmb, inv_no->text(), tdate))
        return false;
    const int asked = shown_number() > 0 ? shown_number() : next_doc_number("pack_master");
    const int saved = save_document(doc_, asked, header_columns());
    if (saved == 0)
        return false;
    saved_tran_no_ = saved;
    tno->setText(QString::number(saved));
    return true;
}

void packing1::start_new_list()
{
    lay_out_grid({});
    cmb_border->setEnabled(true);
    for (QLineEdit* e : {tno, source, destination, transport, no_cartons, carton_size, inv_no, inv_Date, terms,
                         dc_code, dc_name, party_exp, party_comp, txt_avg, tqty})
        e->clear();
    open_list();
    tno->setFocus();
}

// ---------------------------------------------------------------- lines

void packing1::show_entry_frame()
{
    show_order_quantities();
    style_frame->show();
    const QVariant last = db_value("SELECT MAX(fin_no) FROM " + table_name("pack_det") + " WHERE tran_no = ?",
                                   {shown_number()});
    txt_cn->setText(QString::number(last.isNull() ? 1 : last.toInt() + 1));
    txt_cn->setFocus();
}

void packing1::add_line()
{
    const int pieces = static_cast<int>(round_half_even(typed_number(tqty->text())));
    if (pieces <= 0 || picker_->current_index() < 1 || cmb_style->currentIndex() < 1)
        return;
    const QString label = txt_cn->text().trimmed().toUpper();
    const int number = shown_number() > 0 ? shown_number() : next_doc_number("pack_master");
    const bool repeated =
        doc_.owns(number) &&
        db_value("SELECT COUNT(*) FROM " + table_name("pack_det") + " WHERE tran_no = ? AND carton_no = ?",
                 {number, label})
                .toInt() > 0;
    if (label.isEmpty() || txt_Carton_size->text().trimmed().isEmpty() || repeated) {
        message_box("Carton Detail is Invalid", "Information", Icon::Information);
        return;
    }
    if (!packing_header_acceptable(Combo1, shp_cmb, inv_no->text(), tdate))
        return;

    const int size = std::max(cmb_size->currentIndex(), 0);
    const double avg = typed_number(txt_avg->text());
    const double empty = typed_number(lempty_wt->text());
    const RangeWeights w = carton_weights(pieces, avg, empty);
    const int carton = carton_of_label(label);
    Columns line = {{"sku", cmb_style->current_text()},
                    {"color", cmb_color->current_text()},
                    {"article", article->text()},
                    {"detail", detail->text()},
                    {"size", size_captions()[size]},
                    {size_columns()[size], pieces},
                    {"rate", plain_number_text(avg)},
                    {"avg_wt", plain_number_text(avg)},
                    {"tot_pc", pieces},
                    {"gross_wt", plain_number_text(w.gross)},
                    {"net_wt", plain_number_text(w.net)},
                    {"empty_wt", plain_number_text(empty)},
                    {"track_code", picker_->job_card().trimmed().toUpper()},
                    {"carton_size", txt_Carton_size->text().trimmed().toUpper()},
                    {"carton_no", label},
                    {"total_cartoon", 1},
                    {"st_no", carton},
                    {"fin_no", carton}};
    const int saved = save_document(doc_, number, header_columns(), "pack_det", line);
    if (saved == 0)
        return;
    tno->setText(QString::number(saved));

    for (QLineEdit* e : {txt_gross, txt_net, tqty})
        e->clear();
    txt_cn->setText(QString::number(carton_number(txt_cn->text()) + 1));
    refresh_packing_grid();
    txt_cn->setFocus();
}

void packing1::delete_line(int row)
{
    if (ask_delete_line("pack_det", g->id_at(row), "Confirm Want to Delete this Entry", "Delete Confirmation") > 0)
        refresh_packing_grid();
    g->setFocus();
}

// ---------------------------------------------------------------- print

// Saves the list, stages it as stored and prints it through pack1.rpt; the
// list stays on screen.
void packing1::print()
{
    if (shp_cmb->chosen_index() < 0) {
        message_box("Please Verify Shipment Party name", {}, Icon::Information);
        return;
    }
    const int ship_id = shp_cmb->current_id();
    const QString po_no = cmb_border->current_text();
    if (!store_list())
        return;
    stage_packing_rows(saved_tran_no_, ship_id, po_no, false);
    run_report(report_template_path("pack1"));
}
