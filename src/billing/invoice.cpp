#include "billing/invoice.h"

#include "core/kit/doc_tell.h"
#include "billing/invoice_header.h"
#include "billing/invoice_import.h"
#include "billing/invoice_order_balance.h"
#include "billing/invoice_print.h"
#include "billing/invoice_style_frame.h"
#include "billing/place_of_supply.h"
#include "core/data/db.h"
#include "shared_store/order_lines.h"
#include "core/kit/doc_number_box.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/packing_formats.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace {

// A stored line as the totals count it: taxed under the heads it was stored with.
InvoiceLine stored_line(const Row& r)
{
    return stored_invoice_line(r.decimal("tot_pc"), r.decimal("rate"), r.decimal("gst"), r.decimal("cgst_p"),
                               r.decimal("sgst_p"));
}

LineAmounts stored_amounts(const Row& r)
{
    const InvoiceLine l = stored_line(r);
    return line_amounts(l.quantity, l.rate, l.gst_percent, l.heads);
}

HeadRates stored_rates(const Row& r)
{
    const InvoiceLine l = stored_line(r);
    return head_rates(l.gst_percent, l.heads);
}

// Thrown inside a save to roll back what takes a size beyond its order line.
struct LineBeyondOrder {
    BeyondOrderLine refusal;
};

// The 25 columns of the lines grid.
const QList<GridColumn> LINE_COLUMNS = {
    {"Sno", 800, {}, CellFormat::Serial},
    {"ID", 0, "id"},
    {"Style", 2500, "sku"},
    {"color", 1500, "color"},
    {"Description", 4500, "detail"},
    {"Size", GridColumn::KEEP_WIDTH, "size"},
    {"HSN CODE", 0, "hsn"},
    {"PTY CODE", 0, "article"},
    {"EAN CODE", 0, {}},
    {"", 0, {}},
    {"", 0, {}},
    {"Qty", GridColumn::KEEP_WIDTH, "tot_pc", CellFormat::Number},
    {"GST", 0, "gst", CellFormat::Number},
    {"Rate ", GridColumn::KEEP_WIDTH, "rate", CellFormat::Rate},
    {"Taxable Amt", 1500, {}, CellFormat::Amount,
     [](const Row& r) { return format_amount(stored_amounts(r).amount); }},
    {"Disc%", 0, {}},
    {"Disc Amt", 0, {}},
    {"Cgst %", GridColumn::KEEP_WIDTH, {}, CellFormat::Number, [](const Row& r) { return stored_rates(r).cgst.text(); }},
    {"Cgst Amt", GridColumn::KEEP_WIDTH, {}, CellFormat::Amount,
     [](const Row& r) { return format_amount(stored_amounts(r).cgst); }},
    {"Sgst %", GridColumn::KEEP_WIDTH, {}, CellFormat::Number, [](const Row& r) { return stored_rates(r).sgst.text(); }},
    {"Sgst Amt", GridColumn::KEEP_WIDTH, {}, CellFormat::Amount,
     [](const Row& r) { return format_amount(stored_amounts(r).sgst); }},
    {"IGST %", GridColumn::KEEP_WIDTH, {}, CellFormat::Number, [](const Row& r) { return stored_rates(r).igst.text(); }},
    {"IGST Amt", GridColumn::KEEP_WIDTH, {}, CellFormat::Amount,
     [](const Row& r) { return format_amount(stored_amounts(r).igst); }},
    {"Net Amt", 0, {}},
    {"", 0, {}},
};
constexpr int TOTAL_CELL_COL = 3;
constexpr int QTY_COL = 11;
constexpr int TAXABLE_COL = 14;

// Two empty rows, the totals row with the pieces and the taxable amount of
// the lines, one more empty row; no row at all without a line.
GridFillOptions line_grid_options()
{
    GridFillOptions options;
    options.empty_rows = 1;
    options.empty_rows_when_none = 0;
    options.totals = GridTotals{.after_empty_rows = 2, .summed_columns = {QTY_COL, TAXABLE_COL},
                                .total_cell = TOTAL_CELL_COL};
    return options;
}

QLineEdit* amount_box(const QString& name, bool read_only = true)
{
    QLineEdit* box = make_text_box(name, 0, 110);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(read_only);
    return box;
}

} // namespace

invoice::invoice() : Screen("invoice")
{
    setWindowTitle("Invoice");
    title_label = make_label("Label1", "TAX INVOICE");
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setStyleSheet("QLabel { font-size: 16pt; font-weight: bold; }");

    header = new InvoiceHeader("Invoice No && Date");
    tno = header->tno;
    tdate = header->tdate;
    bill_to_list = header->bill_to_list;
    shp_cmb = header->shp_cmb;
    cmb_border = header->cmb_border;
    party_date = header->party_date;
    import_button = make_button("Command3", "Load Invoice From Packing List");
    show_button = make_button("Command6", "S&how");

    g = named(new Grid, "g");
    style_frame = new InvoiceStyleFrame;
    style_frame->hide();

    save_button = make_button("Command1", "&Save");
    print_button = make_button("Command4", "&Print");
    exit_button = make_button("Command2", "E&xit");

    // The header's boxes take the width of the desktop; its buttons stand below them.
    auto* top = new QVBoxLayout;
    top->addWidget(header);
    top->addLayout(button_bar({import_button, show_button}));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(build_transport_panel());
    bottom->addStretch(1);
    bottom->addWidget(build_totals_panel());
    auto* main = new QVBoxLayout(this);
    main->addWidget(title_label);
    main->addLayout(top);
    main->addWidget(g, 1);
    main->addWidget(style_frame);
    main->addLayout(bottom);
    main->addLayout(button_bar({save_button, print_button, exit_button}));

    auto* keys = new EnterChain(this);
    keys->add(tno).add(tdate).add(transport).add(document).add(eway).add(tmode).add(lr_no).add(lr_date);

    // A number the user typed, or this screen's own invoice, is opened; a
    // proposed number stays a new invoice.
    on_focus_out(tno, [this] {
        if (number_box_opens(tno, doc_))
            open_invoice_shown();
    });
    connect(tdate, &DateBox::date_picked, this, [this] { g->setFocus(); });
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    for (QLineEdit* box : {trans, pkg})
        connect(box, &QLineEdit::textEdited, this, [this] { compute_invoice_totals(); });
    // Save and Add store the header.
    const QList<QAbstractButton*> stored_by = {save_button, style_frame->okk};
    declare_number(tno, NumberKind::DocumentNumber, "Invoice No", "inv_master.tran_no", stored_by);
    declare_date(tdate, "Date");  // checked_header() refuses a date that is none
    for (ItemCombo* list : {bill_to_list, shp_cmb})
        declare_master(list);
    declare_text(cmb_border, "inv_master.party_no", "Buyer Ref (PO No)", stored_by);
    declare_date(party_date, "PO Date", stored_by);
    declare_text(transport, "inv_master.transport", "Transport Name", stored_by);
    declare_text(document, "inv_master.document", "Document Through", stored_by);
    declare_text(eway, "inv_master.e_way", "E-Way Bill No", stored_by);
    declare_text(tmode, "inv_master.tmode", "Mode of Transpoprt", stored_by);
    declare_text(lr_no, "inv_master.lr_no", "LR No", stored_by);
    declare_date(lr_date, "LR Date", stored_by);
    declare_text(pack_format, "inv_master.pack_format", "Packing Format", stored_by);
    // Freight and packing are added to the printed invoice only: stored nowhere.
    freight_field_ = &declare_number(trans, NumberKind::Money, "Freight", QString(), {save_button, print_button});
    packing_field_ = &declare_number(pkg, NumberKind::Money, "Packing Charges", QString(), {save_button, print_button});
    connect(import_button, &QPushButton::clicked, this, guarded([this] { import_from_packing_lists(); }));
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_style_frame(); }));
    connect(cmb_border, &ItemCombo::picked, this, guarded([this] {
        if (style_frame->isVisible())
            show_style_frame();
    }));
    connect(style_frame, &InvoiceStyleFrame::add_clicked, this, guarded([this] { add_line(); }));
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

QWidget* invoice::build_transport_panel()
{
    auto* panel = new QWidget;
    FormBuilder form(panel);
    transport = make_text_box("transport", 0, 220);
    document = make_text_box("document", 0, 220);
    eway = make_text_box("eway", 0, 220);
    tmode = make_text_box("tmode", 0, 220);
    lr_no = make_text_box("lr_no", 0, 220);
    lr_date = make_text_box("lr_date", 0, 220);
    pack_format = named(new ItemCombo(ItemCombo::Mode::Typing), "pack_format");
    form.add("Transport Name", transport);
    form.add("Document Through", document);
    form.add("E-Way Bill No", eway);
    form.add("Mode of Transpoprt", tmode, 1);
    form.add("LR No", lr_no, 1);
    form.add("LR Date", lr_date, 1);
    form.add_box(pack_format, 1);
    return panel;
}

QWidget* invoice::build_totals_panel()
{
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    gamt = amount_box("gamt");
    cgstp = make_label("cgstp", {});
    cgst = amount_box("cgst");
    sgstp = make_label("sgstp", {});
    sgst = amount_box("sgst");
    igstp = make_label("igstp", {});
    igst = amount_box("igst");
    tgst = amount_box("tgst");
    trans = amount_box("trans", false);
    pkg = amount_box("pkg", false);
    net = amount_box("net");
    const auto row = [grid](int r, const QString& caption, QLabel* rate, QLineEdit* box) {
        auto* label = new QLabel(caption);
        grid->addWidget(label, r, 0);
        if (rate)
            grid->addWidget(rate, r, 1);
        grid->addWidget(box, r, 2);
        return QList<QWidget*>{label, rate, box};
    };
    row(0, "Total Taxable Amt", nullptr, gamt);
    cgst_row_ = row(1, "CGST @", cgstp, cgst);
    sgst_row_ = row(2, "SGST @", sgstp, sgst);
    igst_row_ = row(3, "IGST @", igstp, igst);
    row(4, "Total GST", nullptr, tgst);
    row(5, "Freight", nullptr, trans);
    row(6, "Packing Charges", nullptr, pkg);
    row(7, "Net Amount", nullptr, net);
    return panel;
}

// ---------------------------------------------------------------- opening

bool invoice::load()
{
    if (!header->fill_party_lists())
        return true;  // told "Please Enter Buyer Master"; nothing else is set
    style_frame->s1->clear();
    tdate->setText(today_text());
    tno->setText(QString::number(doc_.propose()));
    return true;
}

// The focus to the number; the packing format keeps what it shows.
void invoice::activate()
{
    tno->setFocus();
    offer_packing_formats(pack_format);
}

void invoice::open_invoice_shown()
{
    clear_entry_and_charges();
    fill_invoice_grid();
}

// What nothing stored holds: the entry frame hidden and empty, the freight
// and packing charges (stored nowhere) empty.
void invoice::clear_entry_and_charges()
{
    style_frame->hide();
    style_frame->clear_entry();
    for (ItemCombo* list : {style_frame->cmb_job, style_frame->cmb_style, style_frame->cmb_color})
        list->setCurrentIndex(-1);
    for (QLineEdit* box : {trans, pkg})
        box->clear();
}

// ---------------------------------------------------------------- header

// The header of the number in the box; a number without a header clears the
// header fields, so nothing of the invoice shown before is carried over.
void invoice::load_invoice_header()
{
    const int number = header->number();
    const auto row = header->load(number, true);
    // Over several buyer orders, a line added by hand goes under the order chosen.
    cmb_border->setEnabled(row && header->several_orders());
    if (!row) {
        header->clear_fields();
        for (QLineEdit* box : {transport, document, tmode, lr_no, lr_date, eway})
            box->clear();
        pack_format->setEditText({});
        return;
    }
    doc_.opened(number);
    transport->setText(row->text("transport"));
    document->setText(row->text("document"));
    tmode->setText(row->text("tmode"));
    lr_no->setText(row->text("lr_no"));
    lr_date->setText(row->text("lr_date"));
    eway->setText(row->text("e_way"));
    pack_format->setEditText(row->text("pack_format"));
}

// The header columns as the screen shows them, after the checks a save needs
// (a real date, both parties, a number); nothing when one fails (told).
std::optional<Columns> invoice::checked_header()
{
    if (!tdate->is_valid()) {
        message_box("Invalid Date in format DD/MM/YYYY", "Date not valid", Icon::Information);
        return std::nullopt;
    }
    if (bill_to_list->chosen_index() < 0 || shp_cmb->chosen_index() < 0) {
        message_box("Please Select Party Names", "Party Not Selected", Icon::Information);
        return std::nullopt;
    }
    const int number = header->number();
    if (number <= 0) {
        message_box("Please Enter the Invoice No", "Invoice No", Icon::Information);
        return std::nullopt;
    }
    // The boxes Save stores in the header, but the number, which the save
    // takes, and the PO, which is the header's own (none over several
    // orders); then the dates and the parties.
    Columns columns;
    for (const auto& [column, value] : stored_columns(save_button, "inv_master"))
        if (column != "tran_no")
            columns.push_back({column, column == "party_no" ? QVariant(header->header_po()) : value});
    columns.insert(columns.end(), {{"tran_date", tdate->text()},
                                   {"party_date", party_date->text()},
                                   {"lr_date", lr_date->text()},
                                   {"party", bill_to_list->current_text()},
                                   {"party_id", bill_to_list->current_id()},
                                   {"ship_name", shp_cmb->current_text()},
                                   {"ship_id", shp_cmb->current_id()}});
    return columns;
}

bool invoice::save_invoice_header()
{
    header_saved = false;
    const auto columns = checked_header();
    if (!columns)
        return false;
    // An invoice moved to another ship-to party takes its lines' pieces from
    // what the orders send that party: held to them in the save.
    const int number = header->number();
    const std::optional<Row> stored = read_doc_header("inv_master", number);
    const bool moves = stored && doc_.owns(number) && stored->integer("ship_id") != shp_cmb->current_id();
    int saved = 0;
    try {
        saved = save_document(doc_, number, *columns, {}, {}, [&](const NumberClaim& c) {
            if (!moves)
                return;
            if (auto over = invoice_beyond_its_orders(c.number))
                throw LineBeyondOrder{*over};
        });
    } catch (const LineBeyondOrder& e) {
        message_box(e.refusal.text, e.refusal.title, Icon::Information);
        return false;
    }
    if (saved == 0)
        return false;
    tno->setText(QString::number(saved));
    header_saved = true;
    return true;
}

// "&Save": saves the header of the invoice shown, then starts the next
// invoice under the next number. An invoice comes into being with its lines
// (the import, or Add): a header is stored only with them
// (header_alone_refused), and never under a number this screen has not
// opened. The next invoice keeps the date, the parties and the transport
// (named in the carry-overs), stored only with its first line; nothing else
// of the saved invoice stays.
void invoice::save()
{
    if (numbers_refused(save_button))
        return;
    const int number = header->number();
    if (number > 0 && header_alone_refused("inv_det", number, style_frame->cmb_job, doc_.owns(number)))
        return;
    if (!save_invoice_header())
        return;
    start_next_invoice();
}

void invoice::start_next_invoice()
{
    tno->setText(QString::number(doc_.propose()));
    g->clear_rows();
    lines_.clear();
    cmb_border->clear_items();
    cmb_border->setEnabled(false);
    for (QLineEdit* box : {party_date, eway, lr_no, lr_date})
        box->clear();
    pack_format->setEditText({});
    clear_entry_and_charges();
    compute_invoice_totals();
    tno->setFocus();
}

// ---------------------------------------------------------------- lines

void invoice::fill_invoice_grid()
{
    load_invoice_header();
    const Rows rows = db_select("SELECT id, sku, color, detail, size, hsn, article, tot_pc, gst, rate, cgst_p, sgst_p "
                                "FROM inv_det FORCE INDEX (inv_det_tran_no) WHERE tran_no = ? ORDER BY id",
                                {header->number()});
    fill_grid(g, LINE_COLUMNS, rows, line_grid_options());
    lines_.clear();
    for (const Row& r : rows)
        lines_.push_back(stored_line(r));
    compute_invoice_totals();
}

void invoice::compute_invoice_totals()
{
    const InvoiceTotals t = invoice_totals(lines_, freight_field_->text(), packing_field_->text());
    gamt->setText(format_amount(t.taxable));
    cgstp->setText(t.half_rate);
    sgstp->setText(t.half_rate);
    igstp->setText(t.igst_rate);
    // Only the heads the invoice is charged show an amount.
    cgst->setText(t.within_state ? format_amount(t.cgst) : QString());
    sgst->setText(t.within_state ? format_amount(t.sgst) : QString());
    igst->setText(t.within_state && !t.inter_state ? QString() : format_amount(t.igst));
    const bool local = t.within_state || lines_.empty();
    const bool central = t.inter_state || !t.within_state;
    for (QWidget* w : cgst_row_ + sgst_row_)
        w->setVisible(local);
    for (QWidget* w : igst_row_)
        w->setVisible(central);
    tgst->setText(format_amount(t.total_gst));
    net->setText(format_amount(t.net));
}

void invoice::delete_line(int row)
{
    ask_delete_line("inv_det", g->id_at(row), "Confirm Want to Delete this Entry", "Delete Confirmation");
    fill_invoice_grid();
    g->setFocus();
}

void invoice::show_style_frame()
{
    style_frame->load_style_choices(cmb_border->currentText());
    style_frame->show();
}

// "&Add": saves the header and stores the entry as a line of the invoice's
// buyer PO, priced from that order's line of its job card and colour, with
// the style's HSN, description and GST rate. Without one such rate the user is
// told and nothing is saved; so too when the line takes a size beyond what the
// order leaves to invoice.
void invoice::add_line()
{
    InvoiceStyleFrame* f = style_frame;
    if (refused(refuse_unlisted_lists(this)))
        return;
    if (numbers_refused(f->okk) || !f->ready_to_add())
        return;
    if (f->cmb_color->chosen_index() < 0) {
        refused(Refusal{"Choose the Color", "Invalid Color", f->cmb_color});
        return;
    }
    header_saved = false;
    const auto columns = checked_header();
    if (!columns)
        return;
    const QString job = f->cmb_job->current_text().trimmed().toUpper();
    const QString colour = f->cmb_color->current_text();
    const QString po = cmb_border->currentText().trimmed().toUpper();
    const OrderRate order = OrderRates({job}).of(job, colour, po);
    if (const auto problem = rate_problem(order, job, colour, po)) {
        message_box(problem->text, problem->title, Icon::Information);
        return;
    }
    const auto style = db_first("SELECT hsncode, detail, gst_p FROM sku WHERE track_key = ?", {job});
    const Decimal pieces = f->pieces();
    const Decimal rate = Decimal::from_stored(order.rate);
    const Decimal gst = style ? style->decimal("gst_p") : Decimal();
    const TaxHeads heads = supply_tax_heads(shp_cmb->current_id(), bill_to_list->current_id());
    const LineAmounts a = line_amounts(pieces, rate, gst, heads);
    const HeadRates head = head_rates(gst, heads);

    // The style, the sizes and the weights as the entry frame's boxes store
    // them, then what the line is worked out with.
    Columns line = stored_columns(f->okk, "inv_det");
    SizePieces added;
    for (int k = 0; k < SIZE_COUNT; ++k)
        added[size_t(k)] = Decimal::from_stored(f->s1->texts().value(k));
    line.insert(line.end(), {{"color", f->cmb_color->current_text()},
                             {"size", f->line_size()},
                             {"tot_pc", pieces.text()},
                             {"rate", rate.text()},
                             {"empty_wt", f->empty_weight().text()},
                             {"track_code", job},
                             {"party_no", po},
                             {"hsn", style ? style->text("hsncode") : QString()},
                             {"detail", style ? style->text("detail") : QString()},
                             {"gst", gst.text()},
                             {"cgst_p", head.cgst.text()},
                             {"sgst_p", head.sgst.text()},
                             {"igst_p", head.igst.text()},
                             {"amt", a.amount.text(2)},
                             {"cgst_amt", a.cgst.text(2)},
                             {"sgst_amt", a.sgst.text(2)},
                             {"igst_amt", a.igst.text(2)},
                             {"total_amt", a.total.text(2)}});
    // The order line's balance is read with the line stored, under the number
    // lock every invoice save and import takes: two workstations adding at
    // once never bill more than the order line between them.
    const OrderLineOf order_line{job, colour, po, shp_cmb->current_id()};
    int saved = 0;
    try {
        saved = save_document(doc_, header->number(), *columns, "inv_det", line, [&](const NumberClaim&) {
            if (auto over = beyond_order_line(OrderStage::Invoice, order_line, added))
                throw LineBeyondOrder{*over};
        });
    } catch (const LineBeyondOrder& e) {
        message_box(e.refusal.text, e.refusal.title, Icon::Information);
        return;
    }
    if (saved == 0)
        return;
    tno->setText(QString::number(saved));
    header_saved = true;
    f->clear_entry();
    fill_invoice_grid();
}

// ---------------------------------------------------------------- import, print

void invoice::import_from_packing_lists()
{
    if (import_invoice_from_packing_lists())
        exit_screen();
}

void invoice::print()
{
    if (numbers_refused(print_button))
        return;
    if (header->number() <= 0) {
        refused(Refusal{"Please Enter the Invoice No", "Invoice No", tno});
        return;
    }
    const auto refusal =
        print_invoice(header->number(), shp_cmb->current_id(), freight_field_->text(), packing_field_->text());
    if (!refusal)
        return;
    // Named by the box that shows the total.
    const std::map<PrintedTotal, QLineEdit*> boxes = {{PrintedTotal::Freight, trans},
                                                      {PrintedTotal::PackingCharges, pkg},
                                                      {PrintedTotal::TaxableAmount, gamt},
                                                      {PrintedTotal::TotalGst, tgst},
                                                      {PrintedTotal::NetAmount, net}};
    refused(Refusal{refusal->text, refusal->title, boxes.at(refusal->total)});
}
