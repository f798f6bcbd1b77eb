#include "billing/invoice.h"

#include "core/kit/doc_tell.h"
#include "billing/invoice_header.h"
#include "billing/invoice_import.h"
#include "billing/invoice_order_balance.h"
#include "billing/invoice_print.h"
#include "billing/invoice_style_frame.h"
#include "billing/place_of_supply.h"
#include "core/data/db.h"
#include "core/data/order_lines.h"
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
#include "core/kit/sizes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A stored line as the totals count it: taxed under the heads it was stored with.
InvoiceLine stored_line(const Row& r)
{
    return stored_invoice_line(r.text("tot_pc"), r.text("rate"), r.text("gst"), r.text("cgst_p"), r.text("sgst_p"));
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
    {"Rate ", GridColumn::KEEP_WIDTH, "rate", CellFormat::Number},
    {"Taxable Amt", 1500, {}, CellFormat::Text, [](const Row& r) { return paise_text(stored_amounts(r).amount); }},
    {"Disc%", 0, {}},
    {"Disc Amt", 0, {}},
    {"Cgst %", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
     [](const Row& r) { return fixed4_text(stored_rates(r).cgst); }},
    {"Cgst Amt", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
     [](const Row& r) { return paise_text(stored_amounts(r).cgst); }},
    {"Sgst %", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
     [](const Row& r) { return fixed4_text(stored_rates(r).sgst); }},
    {"Sgst Amt", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
     [](const Row& r) { return paise_text(stored_amounts(r).sgst); }},
    {"IGST %", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
     [](const Row& r) { return fixed4_text(stored_rates(r).igst); }},
    {"IGST Amt", GridColumn::KEEP_WIDTH, {}, CellFormat::Text,
     [](const Row& r) { return paise_text(stored_amounts(r).igst); }},
    {"Net Amt", 0, {}},
    {"", 0, {}},
};
constexpr int TOTAL_CELL_COL = 3;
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
    Label1 = make_label("Label1", "TAX INVOICE");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("QLabel { font-size: 16pt; font-weight: bold; }");

    header = new InvoiceHeader("Invoice No && Date");
    tno = header->tno;
    tdate = header->tdate;
    Combo1 = header->Combo1;
    shp_cmb = header->shp_cmb;
    cmb_border = header->cmb_border;
    party_date = header->party_date;
    Command3 = make_button("Command3", "Load Invoice From Packing List");
    Command6 = make_button("Command6", "S&how");

    g = named(new Grid, "g");
    style_frame = new InvoiceStyleFrame;
    style_frame->hide();

    Command1 = make_button("Command1", "&Save");
    Command4 = make_button("Command4", "&Print");
    Command2 = make_button("Command2", "E&xit");

    // The header's boxes take the width of the desktop; its buttons stand below them.
    auto* top = new QVBoxLayout;
    top->addWidget(header);
    auto* header_buttons = new QHBoxLayout;
    header_buttons->addStretch(1);
    header_buttons->addWidget(Command3);
    header_buttons->addWidget(Command6);
    top->addLayout(header_buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(build_transport_panel());
    bottom->addStretch(1);
    bottom->addWidget(build_totals_panel());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command4);
    buttons->addWidget(Command2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(top);
    main->addWidget(g, 1);
    main->addWidget(style_frame);
    main->addLayout(bottom);
    main->addLayout(buttons);

    auto* keys = new EnterChain(this);
    keys->add(tno).add(tdate).add(transport).add(document).add(eway).add(tmode).add(lr_no).add(lr_date);

    // A number the user typed, or this screen's own invoice, is opened; a
    // proposed number stays a new invoice.
    on_focus_out(tno, [this] {
        if (number_box_opens(tno, doc_))
            fill_invoice_grid();
    });
    connect(tdate, &DateBox::date_picked, this, [this] { g->setFocus(); });
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    for (QLineEdit* box : {trans, pkg})
        connect(box, &QLineEdit::textEdited, this, [this] { compute_invoice_totals(); });
    // Save and Add store the header.
    const QList<QAbstractButton*> stored_by = {Command1, style_frame->okk};
    declare_number(tno, NumberKind::DocumentNumber, "Invoice No", "inv_master.tran_no", stored_by);
    declare_date(tdate, "Date");  // checked_header() refuses a date that is none
    for (ItemCombo* list : {Combo1, shp_cmb})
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
    declare_number(trans, NumberKind::Money, "Freight", QString(), {Command1, Command4});
    declare_number(pkg, NumberKind::Money, "Packing Charges", QString(), {Command1, Command4});
    connect(Command3, &QPushButton::clicked, this, guarded([this] { import_from_packing_lists(); }));
    connect(Command6, &QPushButton::clicked, this, guarded([this] { show_style_frame(); }));
    connect(cmb_border, &ItemCombo::picked, this, guarded([this] {
        if (style_frame->isVisible())
            show_style_frame();
    }));
    connect(style_frame, &InvoiceStyleFrame::add_clicked, this, guarded([this] { add_line(); }));
    connect(Command1, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(Command4, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { exit_screen(); });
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

void invoice::activate()
{
    tno->setFocus();
    offer_packing_formats(pack_format);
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
    if (Combo1->chosen_index() < 0 || shp_cmb->chosen_index() < 0) {
        message_box("Please Select Party Names", "Party Not Selected", Icon::Information);
        return std::nullopt;
    }
    const int number = header->number();
    if (number <= 0) {
        message_box("Please Enter the Invoice No", "Invoice No", Icon::Information);
        return std::nullopt;
    }
    return Columns{
        {"tran_date", tdate->text()},        {"party_no", header->header_po()},
        {"party_date", party_date->text()},  {"party", Combo1->current_text()},
        {"party_id", Combo1->current_id()},  {"transport", transport->text()},
        {"tmode", tmode->text()},            {"document", document->text()},
        {"lr_no", lr_no->text()},            {"lr_date", lr_date->text()},
        {"e_way", eway->text()},             {"ship_name", shp_cmb->current_text()},
        {"ship_id", shp_cmb->current_id()},  {"pack_format", pack_format->currentText()},
    };
}

bool invoice::save_invoice_header()
{
    header_saved = false;
    const auto columns = checked_header();
    if (!columns)
        return false;
    const int saved = save_document(doc_, header->number(), *columns);
    if (saved == 0)
        return false;
    tno->setText(QString::number(saved));
    header_saved = true;
    return true;
}

// "&Save": saves the header, then empties the lines grid and the number box,
// and the totals with them: no figure of the invoice stays without its lines.
void invoice::save()
{
    if (numbers_refused(Command1))
        return;
    save_invoice_header();
    g->clear_rows();
    tno->clear();
    lines_.clear();
    compute_invoice_totals();
}

// ---------------------------------------------------------------- lines

void invoice::fill_invoice_grid()
{
    load_invoice_header();
    const Rows rows = db_select("SELECT id, sku, color, detail, size, hsn, article, tot_pc, gst, rate, cgst_p, sgst_p "
                                "FROM " + table_name("inv_det") + " FORCE INDEX (inv_det_tran_no) WHERE tran_no = ? ORDER BY id",
                                {header->number()});
    GridFillOptions options;
    options.empty_rows = 4;  // two empty rows, the totals row, one more empty row
    options.empty_rows_when_none = 0;
    fill_grid(g, LINE_COLUMNS, rows, options);

    lines_.clear();
    for (const Row& r : rows)
        lines_.push_back(stored_line(r));
    if (!rows.empty()) {
        const InvoiceTotals t = invoice_totals(lines_, {}, {});
        const int total_row = int(rows.size()) + 3;
        g->mark_total(total_row, TOTAL_CELL_COL);
        g->set_text(total_row, QTY_COL, fixed4_text(t.pieces));
        g->set_text(total_row, TAXABLE_COL, paise_text(t.taxable));
    }
    compute_invoice_totals();
}

void invoice::compute_invoice_totals()
{
    const InvoiceTotals t = invoice_totals(lines_, trans->text(), pkg->text());
    gamt->setText(paise_text(t.taxable));
    cgstp->setText(t.half_rate);
    sgstp->setText(t.half_rate);
    igstp->setText(t.igst_rate);
    // Only the heads the invoice is charged show an amount.
    cgst->setText(t.within_state ? paise_text(t.cgst) : QString());
    sgst->setText(t.within_state ? paise_text(t.sgst) : QString());
    igst->setText(t.within_state && !t.inter_state ? QString() : paise_text(t.igst));
    const bool local = t.within_state || lines_.empty();
    const bool central = t.inter_state || !t.within_state;
    for (QWidget* w : cgst_row_ + sgst_row_)
        w->setVisible(local);
    for (QWidget* w : igst_row_)
        w->setVisible(central);
    tgst->setText(paise_text(t.total_gst));
    net->setText(paise_text(t.net));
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
    style_frame->load_bom_sizes();
    style_frame->show();
}

namespace {

// Thrown inside the save to roll back a line that takes a size beyond its order.
struct LineBeyondOrder {
    BeyondOrder refusal;
};

} // namespace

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
    const auto style = db_first("SELECT hsncode, detail, gst_p FROM " + table_name("sku") + " WHERE track_key = ?", {job});
    const qint64 pieces = read_fixed4(f->tqty->text());
    const qint64 rate = read_fixed4(order.rate);
    const qint64 gst = style ? read_fixed4(style->text("gst_p")) : 0;
    const TaxHeads heads = supply_tax_heads(shp_cmb->current_id(), Combo1->current_id());
    const LineAmounts a = line_amounts(pieces, rate, gst, heads);
    const HeadRates head = head_rates(gst, heads);

    Columns line = {{"sku", f->cmb_style->current_text()},
                    {"color", f->cmb_color->current_text()},
                    {"size", f->line_size()}};
    const QStringList sizes = f->s1->texts();
    QList<qint64> added;
    for (int i = 0; i < SIZE_COUNT; ++i) {
        line.push_back({size_columns()[i], sizes.value(i, "0")});
        added << read_fixed4(sizes.value(i));
    }
    line.insert(line.end(), {{"tot_pc", fixed4_text(pieces)},
                             {"rate", fixed4_text(rate)},
                             {"avg_wt", stored_number(f->txt_avg)},
                             {"gross_wt", stored_number(f->txt_gross)},
                             {"net_wt", stored_number(f->txt_net)},
                             {"empty_wt", Decimal::from_stored(f->lempty_wt->text()).text()},
                             {"track_code", job},
                             {"party_no", po},
                             {"hsn", style ? style->text("hsncode") : QString()},
                             {"detail", style ? style->text("detail") : QString()},
                             {"gst", fixed4_text(gst)},
                             {"cgst_p", fixed4_text(head.cgst)},
                             {"sgst_p", fixed4_text(head.sgst)},
                             {"igst_p", fixed4_text(head.igst)},
                             {"amt", paise_decimal(a.amount)},
                             {"cgst_amt", paise_decimal(a.cgst)},
                             {"sgst_amt", paise_decimal(a.sgst)},
                             {"igst_amt", paise_decimal(a.igst)},
                             {"total_amt", paise_decimal(a.total)}});
    // The order's balance is read with the line stored, under the number lock
    // every invoice save and import takes: two workstations adding at once
    // never bill more than the order between them.
    int saved = 0;
    try {
        saved = save_document(doc_, header->number(), *columns, "inv_det", line, [&](const NumberClaim&) {
            if (auto over = invoiced_beyond_order(job, colour, po, added))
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
    if (numbers_refused(Command4))
        return;
    if (header->number() <= 0) {
        refused(Refusal{"Please Enter the Invoice No", "Invoice No", tno});
        return;
    }
    print_invoice(header->number(), shp_cmb->current_id(), trans->text(), pkg->text());
}
