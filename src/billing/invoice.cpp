#include "billing/invoice.h"

#include "billing/invoice_grid.h"
#include "billing/invoice_header.h"
#include "billing/invoice_import.h"
#include "billing/invoice_print.h"
#include "billing/invoice_store.h"
#include "billing/invoice_style_frame.h"
#include "billing/place_of_supply.h"
#include "shared_store/order_lines.h"
#include "core/kit/doc_tell.h"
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

// The invoice grid: each line's figures and taxes.
const QList<GridColumn> LINE_COLUMNS = invoice_line_columns({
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
});
constexpr int QTY_COL = 11;
constexpr int TAXABLE_COL = 14;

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

    style_frame = new InvoiceStyleFrame;
    style_frame->hide();
    save_button = make_button("Command1", "&Save");
    print_button = make_button("Command4", "&Print");
    exit_button = make_button("Command2", "E&xit");
    // Save and Add store the header.
    const QList<QAbstractButton*> stored_by = {save_button, style_frame->add_button};

    header = new InvoiceHeader(InvoiceHeader::Use::Invoice, stored_by);
    import_button = make_button("Command3", "Load Invoice From Packing List");
    show_button = make_button("Command6", "S&how");
    lines_grid = named(new Grid, "g");

    // The header's boxes take the width of the desktop; its buttons stand below them.
    auto* top = new QVBoxLayout;
    top->addWidget(header);
    top->addLayout(button_bar({import_button, show_button}));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(build_transport_panel(stored_by));
    bottom->addStretch(1);
    bottom->addWidget(build_totals_panel());
    auto* main = new QVBoxLayout(this);
    main->addWidget(title_label);
    main->addLayout(top);
    main->addWidget(lines_grid, 1);
    main->addWidget(style_frame);
    main->addLayout(bottom);
    main->addLayout(button_bar({save_button, print_button, exit_button}));

    Field* number = header->invoice_no;
    auto* keys = new EnterChain(this);
    keys->add(*number).add(*header->date);
    for (Field* f : {transport_, document_, eway_bill_, transport_mode_, lr_no_, lr_date_})
        keys->add(*f);

    // A number the user typed, or this screen's own invoice, is opened; a
    // proposed number stays a new invoice.
    on_focus_out(*number, [this, number] {
        if (number_box_opens(*number, doc_))
            open_invoice_shown();
    });
    connect(header->date->widget<DateBox>(), &DateBox::date_picked, this, [this] { lines_grid->setFocus(); });
    connect(lines_grid, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    for (Field* charge : {freight_, packing_charges_}) {
        connect(charge->widget<QLineEdit>(), &QLineEdit::textEdited, this, [this] { compute_invoice_totals(); });
        // A charge the printed invoice cannot hold is refused as the box is left.
        on_focus_out(*charge, guarded([this, charge] { charges_refused({charge}); }));
    }
    connect(import_button, &QPushButton::clicked, this, guarded([this] { import_from_packing_lists(); }));
    connect(show_button, &QPushButton::clicked, this, guarded([this] { show_style_frame(); }));
    connect(header->buyer_po->list(), &ItemCombo::picked, this, guarded([this] {
        if (style_frame->isVisible())
            show_style_frame();
    }));
    connect(style_frame, &InvoiceStyleFrame::add_clicked, this, guarded([this] { add_line(); }));
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

QWidget* invoice::build_transport_panel(const QList<QAbstractButton*>& stored_by)
{
    auto* panel = new QWidget;
    FormBuilder form(panel);
    const auto text_box = [&](const QString& name, const QString& column, const QString& caption, int side) {
        QLineEdit* box = make_text_box(name, 0, 220);
        form.add(caption, box, side);
        return &declare_text(box, column, caption, stored_by);
    };
    transport_ = text_box("transport", "inv_master.transport", "Transport Name", 0);
    document_ = text_box("document", "inv_master.document", "Document Through", 0);
    eway_bill_ = text_box("eway", "inv_master.e_way", "E-Way Bill No", 0);
    transport_mode_ = text_box("tmode", "inv_master.tmode", "Mode of Transpoprt", 1);
    lr_no_ = text_box("lr_no", "inv_master.lr_no", "LR No", 1);
    QLineEdit* lr_date_box = make_text_box("lr_date", 0, 220);
    form.add("LR Date", lr_date_box, 1);
    lr_date_ = &declare_date(lr_date_box, "LR Date", stored_by);
    lr_date_->set_column("inv_master.lr_date");
    auto* formats = named(new ItemCombo(ItemCombo::Mode::Typing), "pack_format");
    form.add_box(formats, 1);
    pack_format_ = &declare_text(formats, "inv_master.pack_format", "Packing Format", stored_by);
    return panel;
}

QWidget* invoice::build_totals_panel()
{
    auto* panel = new QWidget;
    FormBuilder form(panel);
    taxable_box_ = amount_box("gamt");
    cgst_rate_label_ = make_label("cgstp", {});
    cgst_box_ = amount_box("cgst");
    sgst_rate_label_ = make_label("sgstp", {});
    sgst_box_ = amount_box("sgst");
    igst_rate_label_ = make_label("igstp", {});
    igst_box_ = amount_box("igst");
    total_gst_box_ = amount_box("tgst");
    QLineEdit* freight_box = amount_box("trans", false);
    QLineEdit* packing_box = amount_box("pkg", false);
    net_box_ = amount_box("net");
    const auto row = [&form](const QString& caption, QLabel* rate, QLineEdit* box) {
        QLabel* label = form.add_row(caption, {rate, box});
        return QList<QWidget*>{label, rate, box};
    };
    row("Total Taxable Amt", nullptr, taxable_box_);
    cgst_row_ = row("CGST @", cgst_rate_label_, cgst_box_);
    sgst_row_ = row("SGST @", sgst_rate_label_, sgst_box_);
    igst_row_ = row("IGST @", igst_rate_label_, igst_box_);
    row("Total GST", nullptr, total_gst_box_);
    row("Freight", nullptr, freight_box);
    row("Packing Charges", nullptr, packing_box);
    row("Net Amount", nullptr, net_box_);
    // Freight and packing are added to the printed invoice only: stored nowhere.
    freight_ = &declare_number(freight_box, NumberKind::Money, "Freight", QString(), {save_button, print_button});
    packing_charges_ =
        &declare_number(packing_box, NumberKind::Money, "Packing Charges", QString(), {save_button, print_button});
    return panel;
}

// ---------------------------------------------------------------- opening

bool invoice::load()
{
    if (!header->fill_party_lists())
        return true;  // told "Please Enter Buyer Master"; nothing else is set
    style_frame->sizes->clear();
    header->date->set_text(today_text());
    header->invoice_no->set_text(QString::number(doc_.propose()));
    return true;
}

// The focus to the number; the packing format keeps what it shows.
void invoice::activate()
{
    header->invoice_no->box()->setFocus();
    offer_packing_formats(*pack_format_);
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
    style_frame->clear_choices();
    freight_->clear();
    packing_charges_->clear();
}

// ---------------------------------------------------------------- header

// The header of the number in the box; a number without a header clears the
// header fields, so nothing of the invoice shown before is carried over.
void invoice::load_invoice_header()
{
    const int number = header->number();
    const auto row = header->load(number, true);
    // Over several buyer orders, a line added by hand goes under the order chosen.
    header->buyer_po->box()->setEnabled(row && header->several_orders());
    if (!row) {
        header->clear_fields();
        for (Field* f : {transport_, document_, transport_mode_, lr_no_, lr_date_, eway_bill_})
            f->clear();
        pack_format_->list()->setEditText({});
        return;
    }
    doc_.opened(number);
    transport_->set_text(row->text("transport"));
    document_->set_text(row->text("document"));
    transport_mode_->set_text(row->text("tmode"));
    lr_no_->set_text(row->text("lr_no"));
    lr_date_->set_text(row->text("lr_date"));
    eway_bill_->set_text(row->text("e_way"));
    pack_format_->list()->setEditText(row->text("pack_format"));
}

// The header columns as the screen shows them, after the checks a save needs
// (a real date, both parties, a number); nothing when one fails (told).
std::optional<Columns> invoice::checked_header()
{
    if (!header->date->widget<DateBox>()->is_valid()) {
        message_box("Invalid Date in format DD/MM/YYYY", "Date not valid", Icon::Information);
        return std::nullopt;
    }
    if (refused(refuse_unchosen(*header->bill_to)) || refused(refuse_unchosen(*header->ship_to)))
        return std::nullopt;
    const int number = header->number();
    if (number <= 0) {
        message_box("Please Enter the Invoice No", "Invoice No", Icon::Information);
        return std::nullopt;
    }
    // The boxes Save stores in the header, but the number, which the save
    // takes, and the PO, which is the header's own (none over several
    // orders); then the ids of the parties.
    Columns columns;
    for (const auto& [column, value] : stored_columns(save_button, "inv_master"))
        if (column != "tran_no")
            columns.push_back({column, column == "party_no" ? QVariant(header->header_po()) : value});
    columns.insert(columns.end(),
                   {{"party_id", header->bill_to->chosen_id()}, {"ship_id", header->ship_to->chosen_id()}});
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
    const InvoiceSave saved = store_invoice_header(doc_, header->number(), *columns);
    if (saved.beyond) {
        message_box(saved.beyond->text, saved.beyond->title, Icon::Information);
        return false;
    }
    tell_number_claim(saved.claim);
    if (saved.claim.number == 0)
        return false;
    header->invoice_no->set_text(QString::number(saved.claim.number));
    header_saved = true;
    return true;
}

// "&Save": saves the header of the invoice shown, then starts the next
// invoice under the next number. An invoice comes into being with its lines
// (the import, or Add): a header is stored only with them
// (header_alone_refused), and never under a number this screen has not
// opened. After an invoice this screen made (saved as new in this run) the
// next one keeps the date, the parties and the transport (named in the
// carry-overs), stored only with its first line; after an old invoice it
// keeps nothing. Nothing else of the saved invoice stays.
void invoice::save()
{
    if (numbers_refused(save_button) || charges_refused({freight_, packing_charges_}))
        return;
    const int number = header->number();
    // The first box of a line, or while the style frame is hidden the button that shows it.
    const bool own = doc_.owns(number);
    if (number > 0 && (style_frame->isVisible() ? header_alone_refused("inv_det", number, *style_frame->job_card, own)
                                                : header_alone_refused("inv_det", number, show_button, own)))
        return;
    if (!save_invoice_header())
        return;
    start_next_invoice(doc_.made(header->number()));
}

void invoice::start_next_invoice(bool keep_carry_overs)
{
    if (keep_carry_overs) {
        // Invoices are numbered in order of date: the next one is never dated
        // before the last stored, whichever workstation stored it.
        header->date->set_text(date_not_before(header->date->text(), last_invoice_date()));
    } else {
        header->clear_fields();
        for (Field* f : {transport_, document_, transport_mode_})
            f->clear();
    }
    header->invoice_no->set_text(QString::number(doc_.propose()));
    lines_grid->clear_rows();
    lines_.clear();
    header->buyer_po->list()->clear_items();
    header->buyer_po->box()->setEnabled(false);
    for (Field* f : {header->po_date, eway_bill_, lr_no_, lr_date_})
        f->clear();
    pack_format_->list()->setEditText({});
    clear_entry_and_charges();
    compute_invoice_totals();
    header->invoice_no->box()->setFocus();
}

// ---------------------------------------------------------------- lines

void invoice::fill_invoice_grid()
{
    load_invoice_header();
    const Rows rows = invoice_lines(header->number());
    fill_grid(lines_grid, LINE_COLUMNS, rows, invoice_line_options({QTY_COL, TAXABLE_COL}));
    lines_.clear();
    for (const Row& r : rows)
        lines_.push_back(stored_line(r));
    compute_invoice_totals();
}

void invoice::compute_invoice_totals()
{
    const InvoiceTotals t = invoice_totals(lines_, freight_->number(), packing_charges_->number());
    taxable_box_->setText(format_amount(t.taxable));
    cgst_rate_label_->setText(t.half_rate);
    sgst_rate_label_->setText(t.half_rate);
    igst_rate_label_->setText(t.igst_rate);
    // Only the heads the invoice is charged show an amount.
    cgst_box_->setText(t.within_state ? format_amount(t.cgst) : QString());
    sgst_box_->setText(t.within_state ? format_amount(t.sgst) : QString());
    igst_box_->setText(t.within_state && !t.inter_state ? QString() : format_amount(t.igst));
    const bool local = t.within_state || lines_.empty();
    const bool central = t.inter_state || !t.within_state;
    for (QWidget* w : cgst_row_ + sgst_row_)
        w->setVisible(local);
    for (QWidget* w : igst_row_)
        w->setVisible(central);
    total_gst_box_->setText(format_amount(t.total_gst));
    net_box_->setText(format_amount(t.net));
}

// The first of `boxes` (freight, packing charges) whose figure its box or the
// printed invoice of the lines shown cannot hold, refused naming the box and
// the largest figure it takes: told, the focus on it, true.
bool invoice::charges_refused(const QList<Field*>& boxes)
{
    if (numbers_refused(boxes))
        return true;
    const auto refusal = charge_refused(lines_, freight_->number(), packing_charges_->number());
    if (!refusal)
        return false;
    Field* box = refusal->charge == PrintedTotal::Freight ? freight_ : packing_charges_;
    if (!boxes.contains(box))
        return false;
    refused(Refusal{box->caption() + " cannot be more than " + refusal->largest.text(2), "Invalid " + box->caption(),
                    box->box()});
    box->widget<QLineEdit>()->selectAll();
    return true;
}

// The invoice's last line goes with the invoice, and a new invoice follows.
void invoice::delete_line(int row)
{
    const LineDelete done = ask_delete_line("inv_master", "inv_det", lines_grid->id_at(row),
                                            "Confirm Want to Delete this Entry", "Delete Confirmation");
    if (done.document) {
        start_next_invoice(false);
        return;
    }
    fill_invoice_grid();
    lines_grid->setFocus();
}

void invoice::show_style_frame()
{
    style_frame->load_style_choices(header->buyer_po->text());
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
    if (numbers_refused(f->add_button) || !f->ready_to_add())
        return;
    if (f->colour->list()->chosen_index() < 0) {
        refused(Refusal{"Choose the Color", "Invalid Color", f->colour->box()});
        return;
    }
    header_saved = false;
    const auto columns = checked_header();
    if (!columns)
        return;
    const QString job = f->job_card->text().trimmed().toUpper();
    const QString colour = f->colour->text();
    const QString po = header->buyer_po->text().trimmed().toUpper();
    const OrderRate order = OrderRates({job}).of(job, colour, po);
    if (const auto problem = rate_problem(order, job, colour, po)) {
        message_box(problem->text, problem->title, Icon::Information);
        return;
    }
    const auto style = style_of_job_card(job);
    const Decimal pieces = f->pieces();
    const Decimal rate = Decimal::from_stored(order.rate);
    const Decimal gst = style ? style->decimal("gst_p") : Decimal();
    const TaxHeads heads = supply_tax_heads(header->ship_to->current_id(), header->bill_to->current_id());
    const LineAmounts a = line_amounts(pieces, rate, gst, heads);
    const HeadRates head = head_rates(gst, heads);

    // The style, the sizes and the weights as the entry frame's boxes store
    // them, then what the line is worked out with.
    Columns line = stored_columns(f->add_button, "inv_det");
    SizePieces added;
    for (int k = 0; k < SIZE_COUNT; ++k)
        added[size_t(k)] = Decimal::from_stored(f->sizes->texts().value(k));
    line.insert(line.end(), {{"color", f->colour->value()},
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
    const OrderLineOf order_line{job, colour, po, header->ship_to->current_id()};
    const InvoiceSave saved = store_invoice_line(doc_, header->number(), *columns, line, order_line, added);
    if (saved.beyond) {
        message_box(saved.beyond->text, saved.beyond->title, Icon::Information);
        return;
    }
    tell_number_claim(saved.claim);
    if (saved.claim.number == 0)
        return;
    header->invoice_no->set_text(QString::number(saved.claim.number));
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
    if (numbers_refused(print_button) || charges_refused({freight_, packing_charges_}))
        return;
    if (header->number() <= 0) {
        refused(Refusal{"Please Enter the Invoice No", "Invoice No", header->invoice_no->box()});
        return;
    }
    const auto refusal =
        print_invoice(header->number(), header->ship_to->current_id(), freight_->number(), packing_charges_->number());
    if (!refusal)
        return;
    // Named by the box that shows the total.
    const std::map<PrintedTotal, QWidget*> boxes = {{PrintedTotal::Freight, freight_->box()},
                                                    {PrintedTotal::PackingCharges, packing_charges_->box()},
                                                    {PrintedTotal::TaxableAmount, taxable_box_},
                                                    {PrintedTotal::TotalGst, total_gst_box_},
                                                    {PrintedTotal::NetAmount, net_box_}};
    refused(Refusal{refusal->text, refusal->title, boxes.at(refusal->total)});
}
