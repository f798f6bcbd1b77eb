#include "billing/grn_form.h"

#include "billing/invoice_grid.h"
#include "billing/invoice_header.h"
#include "billing/invoice_store.h"
#include "core/data/doc_number.h"
#include "core/kit/date_box.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"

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

// The goods received grid: the pieces despatched, accepted and their difference.
const QList<GridColumn> GRN_COLUMNS = invoice_line_columns({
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
});
constexpr int DESPATCHED_COL = 11;
constexpr int ACCEPTED_COL = 12;
constexpr int DIFFERENCE_COL = 14;

} // namespace

grn_form::grn_form() : Screen("grn_form")
{
    setWindowTitle("Goods Received Note");
    header = new InvoiceHeader(InvoiceHeader::Use::ReceivedNote);

    lines_grid = named(new Grid, "g");
    line_frame = named(new QGroupBox("GRN"), "gframe");
    despatched_label = make_label("Send_Qty", {});
    QLineEdit* accepted_box = make_text_box("qty_accepted", 0, 100);
    update_button = make_button("Command5", "Update");
    auto* frame = new QHBoxLayout(line_frame);
    frame->addWidget(new QLabel("Qty Despatched"));
    frame->addWidget(despatched_label);
    frame->addWidget(new QLabel("Qty Accepted"));
    frame->addWidget(accepted_box);
    frame->addWidget(update_button);
    frame->addStretch(1);
    line_frame->hide();

    exit_button = make_button("Command2", "E&xit");
    auto* main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addWidget(lines_grid, 1);
    main->addWidget(line_frame);
    main->addLayout(button_bar({exit_button}));

    accepted = &declare_number(accepted_box, NumberKind::Quantity, "Qty Accepted", "inv_det.xxxs", {update_button});
    Field* number = header->invoice_no;
    auto* keys = new EnterChain(this);
    keys->add(*number).add(*header->date);
    auto* frame_keys = new EnterChain(this);
    frame_keys->add(*accepted).add(update_button);

    connect(number->widget<QLineEdit>(), &QLineEdit::textEdited, this, [this] { number_typed_ = true; });
    on_focus_out(*number, [this, number] {
        // Nothing of a line of the invoice shown before stays with another one.
        if (header->number() != shown_number_)
            close_grn_line();
        const bool found = fill_grn_grid();
        if (number_typed_ && !found) {
            // A goods received note is made of a saved invoice only: say so
            // rather than leave an empty grid without a word.
            number_typed_ = false;
            message_box("Invoice No " + number->text().trimmed() + " not found", "Invoice Not Found",
                        Icon::Information);
            // Back to the number, selected for the next one, once this focus change has ended.
            QMetaObject::invokeMethod(
                number->box(), [number] {
                    number->box()->setFocus(Qt::OtherFocusReason);
                    number->widget<QLineEdit>()->selectAll();
                },
                Qt::QueuedConnection);
            return;
        }
        number_typed_ = false;
        select_line(grn_row + 1);
    });
    connect(header->date->widget<DateBox>(), &DateBox::date_picked, this, [this] { lines_grid->setFocus(); });
    connect(lines_grid, &Grid::enter_pressed, this, [this](int row) { open_grn_line(row); });
    connect(lines_grid, &Grid::double_clicked_row, this, [this](int row) { open_grn_line(row); });
    connect(update_button, &QPushButton::clicked, this, guarded([this] { record_accepted_qty(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

bool grn_form::load()
{
    if (!header->fill_party_lists())
        return true;  // told "Please Enter Buyer Master"
    header->date->set_text(today_text());
    header->invoice_no->set_text(QString::number(next_doc_number("inv_master")));
    shown_number_ = header->number();
    return true;
}

void grn_form::activate()
{
    header->invoice_no->box()->setFocus();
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
    lines_ = received_lines(number);
    fill_grid(lines_grid, GRN_COLUMNS, lines_, invoice_line_options({DESPATCHED_COL, ACCEPTED_COL, DIFFERENCE_COL}));
    return has_header || !lines_.empty();
}

// Selects line `row`, or the last line when there is no such line, and gives the grid the focus.
void grn_form::select_line(int row)
{
    if (lines_.empty())
        return;
    lines_grid->select_row(std::clamp(row, 1, int(lines_.size())));
    lines_grid->setFocus();
}

// Opens the GRN frame on a line; the totals row and the empty rows open nothing.
void grn_form::open_grn_line(int row)
{
    const Row* line = line_at(lines_, row);
    if (!line || line->integer("id") <= 0)
        return;
    // The frame shows the line as stamped, what its Update compares with.
    RowStamp stamp = invoice_line_stamp(int(line->integer("id")));
    if (stamp.empty())
        return;  // gone since the grid was filled
    line_frame->show();
    despatched_label->setText(Decimal::from_stored(stamp.text("tot_pc")).text());
    accepted->set_number(Decimal::from_stored(stamp.text("xxxs")));
    grn_line_id_ = int(line->integer("id"));
    grn_line_stamp_ = std::move(stamp);
    accepted->box()->setFocus();
    accepted->widget<QLineEdit>()->selectAll();
    grn_row = row;
}

// "Update": stores the accepted quantity of the opened line, from 0 to the
// pieces despatched, refills the grid and moves to the next line.
void grn_form::record_accepted_qty()
{
    if (numbers_refused(update_button) || grn_line_id_ <= 0)
        return;
    const std::optional<Decimal> despatched = despatched_pieces(grn_line_id_);
    // A blank box is no quantity: the buyer's count is typed, 0 included.
    const bool typed = !accepted->text().trimmed().isEmpty();
    if (!typed || !despatched || accepted->number() > *despatched) {
        message_box("Accepted quantity must be between 0 and the quantity despatched", "Invalid Qty",
                    Icon::Information);
        accepted->box()->setFocus();
        return;
    }
    record_accepted_pieces(grn_line_id_, accepted->number(), grn_line_stamp_);
    fill_grn_grid();
    close_grn_line();
    select_line(grn_row + 1);
}

void grn_form::close_grn_line()
{
    line_frame->hide();
    accepted->clear();
    despatched_label->clear();
    grn_line_id_ = 0;
    grn_line_stamp_ = {};
}
