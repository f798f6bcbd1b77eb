#include "orders/poform.h"

#include "core/kit/doc_tell.h"
#include "core/app/screen_host.h"
#include "core/data/doc_save.h"
#include "core/kit/columns.h"
#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/grid_fill.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "core/kit/job_card_picker.h"
#include "core/kit/master_box.h"
#include "core/kit/date_box.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/kit/numbers.h"
#include "core/kit/size_row.h"
#include "core/data/sizes.h"
#include "orders/buyer_order_store.h"
#include "shared_store/master_lists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Chooses entry i of a list as the program does (no "chosen" steps run).
void choose_entry(ItemCombo* list, int i)
{
    list->setCurrentIndex(i);
    if (list->isEditable())
        list->setEditText(list->itemText(i));
}

DateBox* date_box(const QString& name)
{
    auto* box = named(new DateBox, name);
    box->setMaxLength(20);
    box->setFixedWidth(130);
    return box;
}

// A line's amount: its price times its pieces, rounded once to the paisa.
// The amount box and the lines show it, never the stored amt.
Decimal line_amount(const Decimal& rate, const Decimal& pieces)
{
    return to_paise(rate * pieces);
}

// The lines of the order.
QList<GridColumn> line_columns()
{
    QList<GridColumn> columns = {{"Sno", 800, {}, CellFormat::Serial},
                                 {"ID", 800, "id"},
                                 {"Style", 3500, "sku"},
                                 {"color", 1500, "color"}};
    const QStringList captions = {"XS", "S", "M", "L", "XL", "XXL", "XXXL", "Fs"};
    for (int k = 0; k < SIZE_COUNT; ++k)
        columns.append({captions[k], 800, size_columns()[k], CellFormat::Number});
    columns.append({"Tot Pc", GridColumn::KEEP_WIDTH, "tot_pc", CellFormat::Number});
    columns.append({"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Rate});
    columns.append({"Amt", 2500, {}, CellFormat::Amount,
                    [](const Row& r) { return format_amount(line_amount(r.decimal("rate"), r.decimal("tot_pc"))); }});
    columns.append({"Job No", GridColumn::KEEP_WIDTH, "track_code"});
    return columns;
}

constexpr int AMOUNT_COL = 14;
constexpr int TOTAL_CELL_COL = 3;

// The buyers an order is for: the main buyers, by name.
const MasterSource MAIN_BUYERS{"buyer", {}, {}, 0};

// A box an order cannot be stored without, left blank: the order's refusal,
// naming the box.
Refusal incomplete(QWidget* box, const QString& caption)
{
    return {"Please Enter All Value Related to Order: " + caption, "Incomplete ORder Entries", box};
}

// The caption over a box, naming it (a buddy label shows "&&" as one ampersand).
QLabel* caption_of(QWidget* box, const QString& caption)
{
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    return label;
}

} // namespace

poform::poform() : Screen("poform")
{
    setWindowTitle("Buyer Purchase Order");
    add_button = named(new QPushButton("&Add"), "okk");
    save_button = named(new QPushButton("&Save"), "Command1");
    exit_button = named(new QPushButton("E&xit"), "Command2");

    auto* main = new QVBoxLayout(this);
    title = make_title_band("toplabel", "Buyer Purchase Order");
    main->addWidget(title);
    main->addWidget(build_header());
    main->addWidget(build_line_entry());

    lines_grid = named(new Grid, "g");
    main->addWidget(lines_grid, 1);
    main->addLayout(button_bar({save_button, exit_button}));

    // Enter moves along the header and the line; the chain ends on the price.
    auto* chain = new EnterChain(this);
    chain->add(*number_).add(*date_).add(*buyer_).add(*buyer_ref_).add(*po_date_);
    chain->add(*completion_).add(*expiry_);
    chain->add(*style_).add(*colour_).add(sizes).add(*price_);
    for (Field* f : {date_, po_date_, completion_, expiry_})
        connect(f->widget<DateBox>(), &DateBox::date_picked, this, [this] { lines_grid->setFocus(Qt::OtherFocusReason); });

    connect(number_->widget<QLineEdit>(), &QLineEdit::textEdited, this, [this] { number_typed_ = true; });
    on_focus_out(*number_, [this] { open_typed_number(); });
    // The styles follow the buyer the moment another is chosen (picked, or
    // typed whole and left), and are emptied when the buyer is.
    connect(buyer_->list(), &ItemCombo::picked, this, [this] { run_guarded([this] { buyer_settled(); }); });
    on_focus_out(*buyer_, [this] {
        if (isVisible())  // not when the screen closes
            buyer_settled();
    });
    connect(picker_, &JobCardPicker::style_chosen, this, [this](int k) { run_guarded([=, this] { style_chosen(k); }); });
    connect(picker_, &JobCardPicker::job_chosen, this, [this](int k) { run_guarded([=, this] { style_chosen(k); }); });
    connect(sizes, &SizeRow::changed, this, [this] { compute_amount(); });
    connect(sizes->total_box(), &QLineEdit::textChanged, this, [this] { compute_amount(); });
    connect(price_->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { compute_amount(); });
    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(lines_grid, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(new_style_button, &QPushButton::clicked, this, guarded([] { show_screen("skumaster"); }));
    connect(new_colour_button, &QPushButton::clicked, this, guarded([] {
        show_screen("sku_group", {.mode = "color", .name_table = "color", .name_caption = "Color Master"});
    }));
}

// The header boxes, stored in po_master by Add (with a line) and by Save.
QWidget* poform::build_header()
{
    const QList<QAbstractButton*> both = {add_button, save_button};
    QLineEdit* number = make_text_box("tno", 6, 70);
    number->setText("1");
    number_ = &declare_number(number, NumberKind::DocumentNumber, "Transaction No", "po_master.tran_no", both);
    DateBox* date = date_box("tdate");
    date_ = &declare_date(date, "Date", both);
    date_->set_column("po_master.tran_date");
    auto* buyer = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(buyer, 30);
    buyer->lineEdit()->setMaxLength(100);
    buyer->set_master("Buyer");
    buyer_ = &declare_master(buyer);
    buyer_->set_column("po_master.party");
    buyer_->add_buttons(both);
    QLineEdit* buyer_ref = make_text_box("bno", 100, 160);
    buyer_ref_ = &declare_text(buyer_ref, "po_master.party_no", "Buyer Ref (PO No)", both);
    DateBox* po_date = date_box("bdate");
    po_date_ = &declare_date(po_date, "PO Date", both);
    po_date_->set_column("po_master.party_date");
    DateBox* completion = date_box("party_comp");
    completion_ = &declare_date(completion, "Completion Date", both);
    completion_->set_column("po_master.party_comp");
    DateBox* expiry = date_box("party_exp");
    expiry_ = &declare_date(expiry, "Expiry Date", both);
    expiry_->set_column("po_master.party_exp");

    auto* panel = new QWidget;
    FormBuilder form(panel);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    form.add_over(caption_of(number, "Transaction No && Date"), {side_by_side({number, date})});
    form.add_over(caption_of(buyer, "Buyer"), {buyer});
    form.add_over(caption_of(buyer_ref, "Buyer Ref (PO No)"), {buyer_ref});
    form.add_over(caption_of(po_date, "PO Date"), {po_date});
    form.add_over(caption_of(completion, "Completion Date"), {completion});
    form.add_over(caption_of(expiry, "Expiry Date"), {expiry});
    form.close_bands();
    return panel;
}

// The line boxes, stored in po_det by Add: the sizes, the price, the colour.
QWidget* poform::build_line_entry()
{
    const QList<QAbstractButton*> add = {add_button};
    auto* job_card = named(new ItemCombo, "cmb_job");
    auto* style = named(new ItemCombo, "cmb_style");
    job_card->set_master("Job Card No");
    job_card_ = &declare_master(job_card);
    job_card_->set_column("po_det.track_code");
    job_card_->add_buttons(add);
    style->set_master("Style No");
    style_ = &declare_master(style);
    style_->set_column("po_det.sku");
    style_->add_buttons(add);
    picker_ = new JobCardPicker(*job_card_, *style_, this);
    // The entries are the buyer's rows of the style master: Add stores the
    // style and its job card as the master holds them then, the job card
    // trimmed and upper-cased as lookups compare it.
    picker_->set_masters(stored_job_card_source(), job_card_source(MatchOn::Style));
    new_style_button = named(new QPushButton("*&New"), "Command3");
    job_card_label = named(new QLabel, "jcard");
    job_card_label->setMinimumWidth(120);
    description_label = named(new QLabel, "descp");
    description_label->setMinimumWidth(180);
    size_combo_by_length(job_card, 16);
    size_combo_by_length(style, 16);
    auto* colour = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_color");
    size_combo_by_length(colour, 16);
    colour->lineEdit()->setMaxLength(100);
    colour->set_master("Color");
    colour_ = &declare_master(colour);
    colour_->set_column("po_det.color");
    colour_->add_buttons(add);
    new_colour_button = named(new QPushButton("*Ne&w"), "Command5");

    QStringList box_names;
    for (int k = 0; k < SIZE_COUNT; ++k)
        box_names << QString("s1_%1").arg(k);
    // Four more boxes stay hidden and empty; the first of them feeds xxxs.
    sizes = new SizeRow(SizeRow::standard_boxes(box_names, {{"s1_8", "MS"}, {"s1_9", "OS"}, {"s1_10", "x1"},
                                                            {"s1_11", "x2"}}),
                        "tqty");
    sizes->total_box()->setEnabled(false);
    sizes->declare("po_det", {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "xxxs", "xxs"}, add);
    QLineEdit* price = make_text_box("txt_avg", 20, 90);
    price_ = &declare_number(price, NumberKind::Rate, "Price", "po_det.rate", add);
    QLineEdit* amount = make_text_box("txt_amt", 30, 110);
    amount->setEnabled(false);  // worked out: the price times the pieces
    amount_ = &declare_number(amount, NumberKind::Money, "Amount", "po_det.amt", add);

    auto* panel = new QWidget;
    FormBuilder form(panel);
    form.layout()->setContentsMargins(0, 0, 0, 0);
    form.add_over(caption_of(job_card, "Style No"), {job_card}, side_by_side({style, new_style_button}));
    form.add_over(new QLabel("Job Card No"), {job_card_label}, description_label);
    form.add_over(caption_of(colour, "Color"), {colour}, new_colour_button);
    form.add_over(sizes);
    form.add_over(caption_of(price, "Price"), {price});
    form.add_over(caption_of(amount, "Amount"), {amount});
    form.add_over(nullptr, {add_button});
    form.close_bands();
    return panel;
}

// ---------------------------------------------------------------- opening

bool poform::load()
{
    start_new_order();
    return true;
}

// Coming back (from the style or colour master, say) lists what they saved:
// the colours again, the chosen one kept; the buyer's styles again unless one
// is chosen, which stays as the user left it.
void poform::activate()
{
    number_->box()->setFocus(Qt::OtherFocusReason);
    if (style_->list()->chosen_index() < 0)
        refill_styles();
    refill_colours();
}

// A blank new order: no buyer, style or colour chosen, empty sizes, today's
// date and the next number. Without a main buyer nothing is filled. The buyer
// list, and the style and job card lists, list the matches of what is typed
// into them.
void poform::start_new_order()
{
    lines_grid->clear_cells();
    lines_grid->clear_rows();
    for (Field* f : {buyer_ref_, po_date_, expiry_, completion_})
        f->clear();
    clear_line_boxes();
    amount_->clear();  // as a new order opens, not the 0 of the emptied boxes
    if (fill_master_box(*buyer_, MAIN_BUYERS) == 0) {
        number_->clear();
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return;
    }
    refill_styles();
    colour_->clear();  // a new order: no colour kept
    refill_colours();
    date_->set_text(today_text());
    set_number(doc_number_.propose());
}

// The buyer list settled on an entry (or was emptied): the styles of that
// buyer, when it is another one than they were listed for.
void poform::buyer_settled()
{
    const int buyer = buyer_->list()->chosen_index() < 0 ? 0 : buyer_->current_id();
    if (buyer != styles_buyer_)
        refill_styles();
}

// The first styles of the chosen buyer by name, none chosen, the job card and
// description cleared; no style without a buyer.
void poform::refill_styles()
{
    styles_buyer_ = buyer_->list()->chosen_index() < 0 ? 0 : buyer_->current_id();
    picker_->fill_matching([this](const QString& typed, MatchOn on) { return buyer_styles(typed, on); },
                           MatchOn::Style);
    job_card_label->clear();
    description_label->clear();
}

// Every colour, the one chosen kept (a blank list stays blank). No colour
// at all is told and the focus goes to the buyer list.
void poform::refill_colours()
{
    int colours = 0;
    refill_keeping_choice(*colour_, [&] {
        colours = fill_combo(*colour_, colours_by_name());
        colour_->list()->set_entry_source({"color"});  // a save reads the colour chosen again
    });
    if (colours == 0) {
        message_box("No Color Defined ", windowTitle());
        // Once the focus change under way (if any) has ended.
        QMetaObject::invokeMethod(buyer_->box(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
}

// The styles of the chosen buyer whose job card (on JobCard) or style begins
// with `typed`, at most as many as a job card box lists, read along the index
// of the buyer's styles (named, so the server walks that range in order
// whatever the style master holds). Their descriptions and colours are kept
// beside the entries they fill. No buyer chosen: no style.
Rows poform::buyer_styles(const QString& typed, MatchOn on)
{
    style_details_.clear();
    style_colors_.clear();
    const int buyer = buyer_->list()->chosen_index();
    if (buyer < 0)
        return {};
    const Rows styles = buyer_styles_matching(buyer_->list()->itemText(buyer), typed,
                                              on == MatchOn::JobCard, JOB_CARD_MATCHES);
    for (const Row& r : styles) {
        style_details_ << r.text("detail");
        style_colors_ << r.text("color");
    }
    return styles;
}

// Style entry k chosen: its job card and description, its colour (the last
// matching entry), and the job card list on the same entry.
void poform::style_chosen(int k)
{
    if (k < 0 || k >= style_details_.size())
        return;
    description_label->setText(style_details_[k]);
    job_card_label->setText(job_card_->list()->itemText(k));
    const QString colour = style_colors_[k].trimmed().toUpper();
    int match = -1;
    ItemCombo* colours = colour_->list();
    for (int i = 0; i < colours->count(); ++i)
        if (colours->itemText(i).trimmed().toUpper() == colour)
            match = i;
    if (match >= 0)
        choose_entry(colours, match);
}

void poform::compute_amount()
{
    show_worked_out(*amount_, [this] { return line_amount(price_->number(), pieces()); });
}

// The pieces of the sizes typed, exactly: what the total box shows.
Decimal poform::pieces() const
{
    return sizes->total().value_or(Decimal());
}

// The whole number in the number box (its whole part; 0 for none).
int poform::order_number() const
{
    return number_->number().text().section('.', 0, 0).toInt();
}

void poform::set_number(int number)
{
    number_->set_text(QString::number(number));
    number_typed_ = false;
}

// ---------------------------------------------------------------- saving

// The header boxes as a save needs them; false after telling the user, the
// box refused in focus.
bool poform::header_complete()
{
    if (!date_accepted(*date_) || !date_accepted(*po_date_, "PO Date") ||
        !date_accepted(*expiry_, "Expiry Date"))
        return false;
    if (buyer_ref_->text().trimmed().isEmpty())
        return !refused(incomplete(buyer_ref_->box(), "Buyer Ref (PO No)"));
    if (buyer_->list()->chosen_index() < 0)
        return !refused(incomplete(buyer_->box(), "Buyer"));
    return true;
}

// What the typed line lacks: its style, its price, its pieces.
std::optional<Refusal> poform::line_refusal()
{
    if (style_->list()->chosen_index() < 0)
        return incomplete(style_->box(), "Style No");
    if (price_->number().is_zero())
        return Refusal{"Please Enter Rate", "Rate is Blank", price_->box()};
    if (pieces().is_zero())
        return Refusal{"Please Enter Qty", "Invalid Qty", sizes->box(0)};
    return std::nullopt;
}

// Adds the typed line to the order, with its header, in one transaction. A
// refused header or line stores nothing: an order is stored with its first line.
void poform::add_line()
{
    if (refused(refuse_unlisted_lists(this)) || numbers_refused(add_button) || !header_complete() ||
        refused(line_refusal()))
        return;
    if (!save_order(true))
        return;
    clear_line_boxes();
    fill_order_lines();
}

// Saves the header under the number shown (a new order takes its number now)
// and, with_line, inserts the typed line, in one transaction. False when the
// number was refused.
bool poform::save_order(bool with_line)
{
    // The header boxes (the buyer's name among them), then the buyer's id: both
    // as the buyer master holds them when the order is stored.
    Columns header = stored_columns(save_button, "po_master");
    header.push_back({"party_id", buyer_->chosen_id()});
    Columns line;
    if (with_line) {
        // The job card and style chosen, the sizes, the price, the colour and
        // the amount as shown, then the pieces.
        line = stored_columns(add_button, "po_det");
        line.push_back({"tot_pc", pieces().text()});
    }
    // The lines keep copies of the header's PO number and date.
    const int saved = save_document(doc_number_, order_number(), header, with_line ? "po_det" : QString(), line,
                                    [](const NumberClaim& claim) { keep_order_copies(claim.number); });
    if (saved == 0)
        return false;
    set_number(saved);
    return true;
}

void poform::clear_line_boxes()
{
    sizes->clear();
    amount_->clear();
    price_->clear();
    sizes->total_box()->clear();
}

// The line entry of a new line: no style or colour chosen, no sizes or price.
void poform::clear_line_entry()
{
    job_card_->clear();  // the style list follows
    job_card_label->clear();
    description_label->clear();
    colour_->clear();
    clear_line_boxes();
}

// Settles the header of an order that has its lines and starts the next
// order. An order without a line is not stored (header_alone_refused): Add
// stores it with its first line. A refused header stays on screen.
void poform::save()
{
    if (refused(refuse_unlisted(*buyer_)) || numbers_refused(save_button) || !header_complete() ||
        header_alone_refused("po_det", order_number(), *style_))
        return;
    if (!save_order(false))
        return;
    start_new_order();
    number_->box()->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- lines

// Leaving the number box opens the number typed into it (a button's key leaves the box
// first, number_box_left_for).
void poform::open_typed_number()
{
    if (number_typed_)
        open_number();
}

// The order of the number typed: its stored header, or a blank order under
// that number; its lines; a blank line entry when it is another order than
// the one shown.
void poform::open_number()
{
    number_typed_ = false;
    const bool same = doc_number_.owns(order_number());
    load_order_header();
    if (!same)
        clear_line_entry();
    fill_order_lines();
}

// The lines of the order shown, with two empty rows and the totals row, whose
// red "Total" cell is left current. A new order's proposed number is not this
// screen's until its first save, so it lists nothing.
void poform::fill_order_lines()
{
    const int n = order_number();
    const Rows rows = doc_number_.owns(n) ? buyer_order_lines(n) : Rows();
    QList<int> summed;
    for (int c = 4; c <= 12; ++c)
        summed << c;
    summed << AMOUNT_COL;
    const GridTotals totals{.after_empty_rows = 2, .summed_columns = summed, .sum_format = CellFormat::Number,
                            .total_cell = TOTAL_CELL_COL};
    const int total_row =
        fill_grid(lines_grid, line_columns(), rows, {.empty_rows = 1, .empty_rows_when_none = 0, .totals = totals});
    if (total_row > 0)
        lines_grid->setCurrentCell(total_row, TOTAL_CELL_COL);
}

// The stored header of the number shown, its buyer's styles listed; a number
// without one starts a blank order under it: today's date, no buyer, the
// other boxes empty.
void poform::load_order_header()
{
    const int n = order_number();
    const auto h = buyer_order_header(n);
    if (!h) {
        date_->set_text(today_text());
        fill_master_box(*buyer_, MAIN_BUYERS);
        for (Field* f : {buyer_ref_, po_date_, expiry_, completion_})
            f->clear();
        buyer_settled();
        return;
    }
    doc_number_.opened(n);
    date_->set_text(h->text("tran_date"));
    // The order's buyer by its id (read whether or not the list holds it, so
    // an order reads the same whatever the buyers), else by its name as stored.
    // None when the master no longer has it, never the buyer shown before.
    if (!show_master_entry(*buyer_, MAIN_BUYERS, int(h->integer("party_id"))))
        choose_entry(buyer_->list(), find_master_entry(*buyer_, MAIN_BUYERS, h->text("party")));
    buyer_settled();
    // The other header boxes, each from its column.
    for (Field* f : {buyer_ref_, po_date_, expiry_, completion_})
        f->set_text(h->text(f->column_name()));
}

// The Delete key on a line row; the empty and totals rows hold no line. The
// order's last line goes with the order, and a blank new order follows.
void poform::delete_line(int row)
{
    const LineDelete done = ask_delete_line("po_master", "po_det", lines_grid->id_at(row),
                                            "Confirm Want to Delete this Entry", "Delete Confirmation");
    if (done.rows == 0)
        return;
    if (done.document) {
        clear_line_entry();
        start_new_order();
        number_->box()->setFocus(Qt::OtherFocusReason);
        return;
    }
    fill_order_lines();
    lines_grid->setFocus(Qt::OtherFocusReason);
}
