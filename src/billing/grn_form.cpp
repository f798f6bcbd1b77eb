#include "billing/grn_form.h"

#include "billing/invoice_header.h"
#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "core/data/db.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

QString difference_text(const Row& r)
{
    return (r.decimal("tot_pc") - r.decimal("xxxs")).text();
}

// The 25 columns of the goods received grid.
const QList<GridColumn> GRN_COLUMNS = {
    {"Sno", 800, {}, CellFormat::Serial},
    {"ID", 0, "id"},
    {"Style", 2500, "sku"},
    {"color", 1500, "color"},
    {"Description", 4500, "detail"},
    {"Size", GridColumn::KEEP_WIDTH, "size"},
    {"HSN CODE", 0, {}},
    {"PTY CODE", 0, {}},
    {"EAN CODE", 0, {}},
    {"", 0, {}},
    {"", 0, {}},
    {"Qty Despatched", 1650, "tot_pc", CellFormat::Number},
    {"Qty Accepted", GridColumn::KEEP_WIDTH, "xxxs", CellFormat::Number},
    {"Rate ", 0, {}},
    {"Difference", 1500, {}, CellFormat::Number, difference_text},
    {"Disc%", 0, {}},
    {"Disc Amt", 0, {}},
    {"Cgst %", 0, {}},
    {"Cgst Amt", 0, {}},
    {"Sgst %", 0, {}},
    {"Sgst Amt", 0, {}},
    {"IGST %", 0, {}},
    {"IGST Amt", 0, {}},
    {"Net Amt", 0, {}},
    {"", 0, {}},
};
constexpr int DESPATCHED_COL = 11;
constexpr int ACCEPTED_COL = 12;
constexpr int DIFFERENCE_COL = 14;

// Two empty rows, the totals row with the pieces despatched, accepted and
// their difference, one more empty row; no row at all without a line.
GridFillOptions grn_grid_options()
{
    GridFillOptions options;
    options.empty_rows = 1;
    options.empty_rows_when_none = 0;
    options.totals = GridTotals{.after_empty_rows = 2,
                                .summed_columns = {DESPATCHED_COL, ACCEPTED_COL, DIFFERENCE_COL},
                                .total_cell = 3};
    return options;
}

} // namespace

grn_form::grn_form() : Screen("grn_form")
{
    setWindowTitle("Goods Received Note");
    header = new InvoiceHeader("GRN No && Date");
    tno = header->tno;
    tdate = header->tdate;
    bill_to_list = header->bill_to_list;
    shp_cmb = header->shp_cmb;
    cmb_border = header->cmb_border;
    party_date = header->party_date;

    g = named(new Grid, "g");
    gframe = named(new QGroupBox("GRN"), "gframe");
    Send_Qty = make_label("Send_Qty", {});
    qty_accepted = make_text_box("qty_accepted", 0, 100);
    update_button = make_button("Command5", "Update");
    auto* frame = new QHBoxLayout(gframe);
    frame->addWidget(new QLabel("Qty Despatched"));
    frame->addWidget(Send_Qty);
    frame->addWidget(new QLabel("Qty Accepted"));
    frame->addWidget(qty_accepted);
    frame->addWidget(update_button);
    frame->addStretch(1);
    gframe->hide();

    exit_button = make_button("Command2", "E&xit");
    auto* main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addWidget(g, 1);
    main->addWidget(gframe);
    main->addLayout(button_bar({exit_button}));

    auto* keys = new EnterChain(this);
    keys->add(tno).add(tdate);
    auto* frame_keys = new EnterChain(this);
    frame_keys->add(qty_accepted).add(update_button);

    connect(tno, &QLineEdit::textEdited, this, [this] { number_typed_ = true; });
    on_focus_out(tno, [this] {
        // Nothing of a line of the invoice shown before stays with another one.
        if (header->number() != shown_number_)
            close_grn_line();
        const bool found = fill_grn_grid();
        if (number_typed_ && !found) {
            // A goods received note is made of a saved invoice only: say so
            // rather than leave an empty grid without a word.
            number_typed_ = false;
            message_box("Invoice No " + tno->text().trimmed() + " not found", "Invoice Not Found",
                        Icon::Information);
            // Back to the number, selected for the next one, once this focus change has ended.
            QMetaObject::invokeMethod(
                tno, [this] {
                    tno->setFocus(Qt::OtherFocusReason);
                    tno->selectAll();
                },
                Qt::QueuedConnection);
            return;
        }
        number_typed_ = false;
        select_line(grn_row + 1);
    });
    connect(tdate, &DateBox::date_picked, this, [this] { g->setFocus(); });
    connect(g, &Grid::enter_pressed, this, [this](int row) { open_grn_line(row); });
    connect(g, &Grid::double_clicked_row, this, [this](int row) { open_grn_line(row); });
    // The number of the invoice whose lines the note records: the document of
    // the screen, opened when the box is left (and so before any button acts),
    // stored by no button.
    declare_number(tno, NumberKind::DocumentNumber, "GRN No", QString(), {});
    for (QWidget* w : std::initializer_list<QWidget*>{tdate, bill_to_list, shp_cmb, cmb_border, party_date})
        declare_filter(w);  // the invoice shown: the note stores only what was accepted
    accepted_field_ =
        &declare_number(qty_accepted, NumberKind::Quantity, "Qty Accepted", "inv_det.xxxs", {update_button});
    connect(update_button, &QPushButton::clicked, this, guarded([this] { record_accepted_qty(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool grn_form::load()
{
    if (!header->fill_party_lists())
        return true;  // told "Please Enter Buyer Master"
    tdate->setText(today_text());
    tno->setText(QString::number(next_doc_number("inv_master")));
    shown_number_ = header->number();
    return true;
}

void grn_form::activate()
{
    tno->setFocus();
    grn_row = 0;
}

// The invoice's header and lines; a number without a header shows an empty
// header, nothing of the invoice shown before. False when the number has
// neither header nor lines.
bool grn_form::fill_grn_grid()
{
    const int number = header->number();
    shown_number_ = number;
    const bool has_header = header->load(number, false).has_value();
    if (!has_header)
        header->clear_fields();
    const Rows rows = db_select("SELECT id, sku, color, detail, size, tot_pc, xxxs FROM inv_det "
                                "FORCE INDEX (inv_det_tran_no) WHERE tran_no = ? ORDER BY id",
                                {number});
    fill_grid(g, GRN_COLUMNS, rows, grn_grid_options());
    lines_ = int(rows.size());
    return has_header || !rows.empty();
}

// Selects line `row`, or the last line when there is no such line, and gives the grid the focus.
void grn_form::select_line(int row)
{
    if (lines_ == 0)
        return;
    g->select_row(std::clamp(row, 1, lines_));
    g->setFocus();
}

// Opens the GRN frame on a line; the totals row and the empty rows open nothing.
void grn_form::open_grn_line(int row)
{
    const int id = g->id_at(row);
    if (id <= 0 || row > lines_)
        return;
    gframe->show();
    Send_Qty->setText(g->figure(row, DESPATCHED_COL).text());
    qty_accepted->setText(g->figure(row, ACCEPTED_COL).text());
    grn_line_id_ = id;
    qty_accepted->setFocus();
    qty_accepted->selectAll();
    grn_row = row;
}

// "Update": stores the accepted quantity of the opened line, from 0 to the
// pieces despatched, refills the grid and moves to the next line.
void grn_form::record_accepted_qty()
{
    if (numbers_refused(update_button) || grn_line_id_ <= 0)
        return;
    const auto line = db_first("SELECT tot_pc FROM inv_det WHERE id = ?", {grn_line_id_});
    const std::optional<Decimal> accepted = typed_decimal(accepted_field_->text());
    if (!accepted || !line || *accepted > line->decimal("tot_pc")) {
        message_box("Accepted quantity must be between 0 and the quantity despatched", "Invalid Qty",
                    Icon::Information);
        qty_accepted->setFocus();
        return;
    }
    update_doc_line("inv_det", grn_line_id_, {{"xxxs", accepted->text()}});
    fill_grn_grid();
    close_grn_line();
    select_line(grn_row + 1);
}

void grn_form::close_grn_line()
{
    gframe->hide();
    qty_accepted->clear();
    Send_Qty->clear();
    grn_line_id_ = 0;
}
