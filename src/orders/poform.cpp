#include "orders/poform.h"

#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "shared_store/order_copies.h"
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

#include <QGridLayout>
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

// A caption over a box; "&&" in a caption shows one "&".
QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// A line's amount: its price times its pieces, exactly. The amount box and
// the lines show it, never the stored amt.
Decimal line_amount(const Decimal& rate, const Decimal& pieces)
{
    return rate * pieces;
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
    columns.append({"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Number});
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

} // namespace

poform::poform() : Screen("poform")
{
    setWindowTitle("Buyer Purchase Order");

    auto* main = new QVBoxLayout(this);
    toplabel = make_title_band("toplabel", "Buyer Purchase Order");
    main->addWidget(toplabel);
    QWidget* header = build_header();
    main->addWidget(header);
    main->addWidget(build_line_entry());

    g = named(new Grid, "g");
    main->addWidget(g, 1);

    save_button = named(new QPushButton("&Save"), "Command1");
    exit_button = named(new QPushButton("E&xit"), "Command2");
    main->addLayout(button_bar({save_button, exit_button}));

    buyer_list->set_master("Buyer");
    cmb_job->set_master("Job Card No");
    cmb_style->set_master("Style No");
    cmb_color->set_master("Color");

    // Enter moves along the header and the line; the chain ends on the price.
    auto* chain = new EnterChain(this);
    chain->add(tno).add(tdate).add(buyer_list).add(bno).add(bdate).add(party_comp).add(party_exp);
    chain->add(cmb_style).add(cmb_color).add(s1).add(txt_avg);
    for (DateBox* box : {tdate, bdate, party_comp, party_exp})
        connect(box, &DateBox::date_picked, this, [this] { g->setFocus(Qt::OtherFocusReason); });

    connect(tno, &QLineEdit::textEdited, this, [this] { number_typed_ = true; });
    on_focus_out(tno, [this] { open_typed_number(); });
    // The styles follow the buyer the moment another is chosen (picked, or
    // typed whole and left), and are emptied when the buyer is.
    connect(buyer_list, &ItemCombo::picked, this, [this] { run_guarded([this] { buyer_settled(); }); });
    on_focus_out(buyer_list, [this] {
        if (isVisible())  // not when the screen closes
            buyer_settled();
    });
    connect(picker_, &JobCardPicker::style_chosen, this, [this](int k) { run_guarded([=, this] { style_chosen(k); }); });
    connect(picker_, &JobCardPicker::job_chosen, this, [this](int k) { run_guarded([=, this] { style_chosen(k); }); });
    connect(s1, &SizeRow::changed, this, [this] { compute_amount(); });
    connect(tqty, &QLineEdit::textChanged, this, [this] { compute_amount(); });
    connect(txt_avg, &QLineEdit::textChanged, this, [this] { compute_amount(); });
    number_field_ = &declare_number(tno, NumberKind::DocumentNumber, "Transaction No", "po_master.tran_no",
                                    {add_button, save_button});
    date_field_ = &declare_date(tdate, "Date", {add_button, save_button});
    buyer_ref_ = &declare_text(bno, "po_master.party_no", "Buyer Ref (PO No)", {add_button, save_button});
    po_date_ = &declare_date(bdate, "PO Date", {add_button, save_button});
    completion_ = &declare_date(party_comp, "Completion Date", {add_button, save_button});
    expiry_ = &declare_date(party_exp, "Expiry Date", {add_button, save_button});
    s1->declare("po_det", {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs", "xxxs", "xxs"}, {add_button});
    price_ = &declare_number(txt_avg, NumberKind::Rate, "Price", "po_det.rate", {add_button});
    amount_ = &declare_number(txt_amt, NumberKind::Money, "Amount", "po_det.amt", {});
    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(style_master_button, &QPushButton::clicked, this, guarded([] { show_screen("skumaster"); }));
    connect(color_master_button, &QPushButton::clicked, this, guarded([] {
        g_name_table = "color";
        g_name_caption = "Color Master";
        show_screen("sku_group", g_name_table);
    }));
}

QWidget* poform::build_header()
{
    tno = make_text_box("tno", 6, 70);
    tno->setText("1");
    tdate = date_box("tdate");
    buyer_list = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(buyer_list, 30);
    buyer_list->lineEdit()->setMaxLength(100);
    bno = make_text_box("bno", 100, 160);
    bdate = date_box("bdate");
    party_comp = date_box("party_comp");
    party_exp = date_box("party_exp");

    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* number_and_date = new QHBoxLayout;
    number_and_date->addWidget(tno);
    number_and_date->addWidget(tdate);
    grid->addWidget(caption("Transaction No && Date", tno), 0, 0);
    grid->addLayout(number_and_date, 1, 0);
    grid->addWidget(caption("Buyer", buyer_list), 0, 1);
    grid->addWidget(buyer_list, 1, 1);
    grid->addWidget(caption("Buyer Ref (PO No)", bno), 0, 2);
    grid->addWidget(bno, 1, 2);
    grid->addWidget(caption("PO Date", bdate), 0, 3);
    grid->addWidget(bdate, 1, 3);
    grid->addWidget(caption("Completion Date", party_comp), 0, 4);
    grid->addWidget(party_comp, 1, 4);
    grid->addWidget(caption("Expiry Date", party_exp), 0, 5);
    grid->addWidget(party_exp, 1, 5);
    grid->setColumnStretch(6, 1);
    return box;
}

QWidget* poform::build_line_entry()
{
    cmb_job = named(new ItemCombo, "cmb_job");
    cmb_style = named(new ItemCombo, "cmb_style");
    picker_ = new JobCardPicker(cmb_job, cmb_style, this);
    style_master_button = named(new QPushButton("*&New"), "Command3");
    jcard = named(new QLabel, "jcard");
    jcard->setMinimumWidth(120);
    descp = named(new QLabel, "descp");
    descp->setMinimumWidth(180);
    size_combo_by_length(cmb_job, 16);
    size_combo_by_length(cmb_style, 16);
    cmb_color = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_color");
    size_combo_by_length(cmb_color, 16);
    cmb_color->lineEdit()->setMaxLength(100);
    color_master_button = named(new QPushButton("*Ne&w"), "Command5");

    QStringList box_names;
    for (int k = 0; k < SIZE_COUNT; ++k)
        box_names << QString("s1_%1").arg(k);
    // Four more boxes stay hidden and empty; the first of them feeds xxxs.
    s1 = new SizeRow(SizeRow::standard_boxes(box_names, {{"s1_8", "MS"}, {"s1_9", "OS"}, {"s1_10", "x1"},
                                                         {"s1_11", "x2"}}),
                     "tqty");
    tqty = s1->total_box();
    tqty->setEnabled(false);
    txt_avg = make_text_box("txt_avg", 20, 90);
    txt_amt = make_text_box("txt_amt", 30, 110);
    txt_amt->setEnabled(false);
    add_button = named(new QPushButton("&Add"), "okk");

    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption("Style No", cmb_job), 0, 0);
    grid->addWidget(cmb_job, 1, 0);
    grid->addWidget(cmb_style, 2, 0);
    grid->addWidget(style_master_button, 2, 1);
    grid->addWidget(new QLabel("Job Card No"), 0, 2);
    grid->addWidget(jcard, 1, 2);
    grid->addWidget(descp, 2, 2);
    grid->addWidget(caption("Color", cmb_color), 0, 3);
    grid->addWidget(cmb_color, 1, 3);
    grid->addWidget(color_master_button, 2, 3);
    grid->addWidget(s1, 0, 4, 2, 1);
    grid->addWidget(caption("Price", txt_avg), 0, 5);
    grid->addWidget(txt_avg, 1, 5);
    grid->addWidget(caption("Amount", txt_amt), 0, 6);
    grid->addWidget(txt_amt, 1, 6);
    grid->addWidget(add_button, 1, 7);
    grid->setColumnStretch(8, 1);
    return box;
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
    tno->setFocus(Qt::OtherFocusReason);
    if (cmb_style->chosen_index() < 0)
        refill_styles();
    refill_colours();
}

// A blank new order: no buyer, style or colour chosen, empty sizes, today's
// date and the next number. Without a main buyer nothing is filled. The buyer
// list, and the style and job card lists, list the matches of what is typed
// into them.
void poform::start_new_order()
{
    g->clear_cells();
    g->clear_rows();
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{bno, bdate, party_exp, party_comp})
        box->clear();
    clear_line_boxes();
    txt_amt->clear();  // as a new order opens, not the 0 of the emptied boxes
    if (fill_master_box(buyer_list, MAIN_BUYERS) == 0) {
        tno->clear();
        message_box("Please Enter Buyer Master", "Buyer Not Defined", Icon::Information);
        return;
    }
    refill_styles();
    cmb_color->setCurrentIndex(-1);  // a new order: no colour kept
    refill_colours();
    tdate->setText(today_text());
    set_number(number_.propose());
}

// The buyer list settled on an entry (or was emptied): the styles of that
// buyer, when it is another one than they were listed for.
void poform::buyer_settled()
{
    const int buyer = buyer_list->chosen_index() < 0 ? 0 : buyer_list->current_id();
    if (buyer != styles_buyer_)
        refill_styles();
}

// The first styles of the chosen buyer by name, none chosen, the job card and
// description cleared; no style without a buyer.
void poform::refill_styles()
{
    styles_buyer_ = buyer_list->chosen_index() < 0 ? 0 : buyer_list->current_id();
    picker_->fill_matching([this](const QString& typed, MatchOn on) { return buyer_styles(typed, on); },
                           MatchOn::Style);
    jcard->clear();
    descp->clear();
}

// Every colour, the one chosen kept (a blank list stays blank). No colour
// at all is told and the focus goes to the buyer list.
void poform::refill_colours()
{
    int colours = 0;
    refill_keeping_choice(cmb_color,
                          [&] { colours = fill_combo_from(cmb_color, "SELECT id, name FROM color ORDER BY name"); });
    if (colours == 0) {
        message_box("No Color Defined ", {});
        // Once the focus change under way (if any) has ended.
        QMetaObject::invokeMethod(buyer_list, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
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
    const int buyer = buyer_list->chosen_index();
    if (buyer < 0)
        return {};
    const QString key = on == MatchOn::JobCard ? "track_key" : "name_key";
    const QString index = on == MatchOn::JobCard ? "sku_buyer_job" : "sku_buyer_name";
    const QString prefix = like_escaped(typed.trimmed());
    Rows styles = db_select("SELECT id, name, track_code, detail, color FROM sku FORCE INDEX (" + index + ") "
                            "WHERE buyer_key = UPPER(TRIM(?)) AND " + key + " LIKE CONCAT(UPPER(?), '%') "
                            "ORDER BY " + key + ", id LIMIT " + QString::number(JOB_CARD_MATCHES),
                            {buyer_list->itemText(buyer), prefix});
    // Then the buyer's styles that contain the text but do not begin with it.
    if (const int more = JOB_CARD_MATCHES - int(styles.size()); !prefix.isEmpty() && more > 0)
        for (Row& r : db_select("SELECT id, name, track_code, detail, color FROM sku FORCE INDEX (" + index + ") "
                                "WHERE buyer_key = UPPER(TRIM(?)) AND " + key + " LIKE CONCAT('%', UPPER(?), '%') "
                                "AND " + key + " NOT LIKE CONCAT(UPPER(?), '%') ORDER BY " + key + ", id LIMIT " +
                                QString::number(more),
                                {buyer_list->itemText(buyer), prefix, prefix}))
            styles.push_back(std::move(r));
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
    descp->setText(style_details_[k]);
    jcard->setText(cmb_job->itemText(k));
    const QString colour = style_colors_[k].trimmed().toUpper();
    int match = -1;
    for (int i = 0; i < cmb_color->count(); ++i)
        if (cmb_color->itemText(i).trimmed().toUpper() == colour)
            match = i;
    if (match >= 0)
        choose_entry(cmb_color, match);
}

void poform::compute_amount()
{
    txt_amt->setText(worked_out_text([this] { return line_amount(price_->number(), pieces()); }, "po_det.amt"));
}

// The pieces of the sizes typed, exactly: what tqty shows.
Decimal poform::pieces() const
{
    return Decimal::from_stored(s1->total_text());
}

// The whole number in tno (its whole part; 0 for none).
int poform::order_number() const
{
    return number_field_->number().text().section('.', 0, 0).toInt();
}

void poform::set_number(int number)
{
    tno->setText(QString::number(number));
    number_typed_ = false;
}

// ---------------------------------------------------------------- saving

// The header boxes as a save needs them; false after telling the user, the
// box refused in focus.
bool poform::header_complete()
{
    if (!date_accepted(tdate) || !date_accepted(bdate, "PO Date") || !date_accepted(party_exp, "Expiry Date"))
        return false;
    if (bno->text().trimmed().isEmpty())
        return !refused(incomplete(bno, "Buyer Ref (PO No)"));
    if (buyer_list->chosen_index() < 0)
        return !refused(incomplete(buyer_list, "Buyer"));
    return true;
}

// What the typed line lacks: its style, its price, its pieces.
std::optional<Refusal> poform::line_refusal()
{
    if (cmb_style->chosen_index() < 0)
        return incomplete(cmb_style, "Style No");
    if (price_->number().is_zero())
        return Refusal{"Please Enter Rate", "Rate is Blank", txt_avg};
    if (pieces().is_zero())
        return Refusal{"Please Enter Qty", "Invalid Qty", s1->box(0)};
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
    const int buyer = buyer_list->chosen_index();
    const Columns header = {{"tran_date", date_field_->value()},  {"party_no", buyer_ref_->value()},
                            {"party_date", po_date_->value()},    {"party_exp", expiry_->value()},
                            {"party_comp", completion_->value()}, {"party", buyer_list->itemText(buyer)},
                            {"party_id", buyer_list->id_at(buyer)}};
    Columns line;
    if (with_line) {
        // The sizes and the price as typed, then the style entry shown with
        // its own job card, its colour, the pieces and the amount.
        line = stored_columns(add_button, "po_det");
        const int style = cmb_style->chosen_index();
        line.insert(line.end(), {{"sku", cmb_style->itemText(style)},
                                 {"color", cmb_color->current_text()},
                                 {"tot_pc", pieces().text()},
                                 {"amt", amount_->value()},
                                 {"track_code", cmb_job->itemText(style).trimmed().toUpper()}});
    }
    // The lines keep copies of the header's PO number and date.
    const int saved = save_document(number_, order_number(), header, with_line ? "po_det" : QString(), line,
                                    [](const NumberClaim& claim) { refresh_order_copies(claim.number); });
    if (saved == 0)
        return false;
    set_number(saved);
    return true;
}

void poform::clear_line_boxes()
{
    s1->clear();
    txt_amt->clear();
    txt_avg->clear();
    tqty->clear();
}

// The line entry of a new line: no style or colour chosen, no sizes or price.
void poform::clear_line_entry()
{
    cmb_job->setCurrentIndex(-1);  // the style list follows
    jcard->clear();
    descp->clear();
    cmb_color->setCurrentIndex(-1);
    clear_line_boxes();
}

// Settles the header of an order that has its lines and starts the next
// order. An order without a line is not stored (header_alone_refused): Add
// stores it with its first line. A refused header stays on screen.
void poform::save()
{
    if (refused(refuse_unlisted(buyer_list)) || numbers_refused(save_button) || !header_complete() ||
        header_alone_refused("po_det", order_number(), cmb_style))
        return;
    if (!save_order(false))
        return;
    start_new_order();
    tno->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- lines

// Leaving tno opens the number typed into it (a button's key leaves the box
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
    const bool same = number_.owns(order_number());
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
    const Rows rows = number_.owns(n)
        ? db_select("SELECT id, sku, color, " + size_column_list() +
                        ", tot_pc, rate, track_code FROM po_det FORCE INDEX (po_det_tran_no) WHERE tran_no = ? ORDER BY id",
                    {n})
        : Rows();
    QList<int> summed;
    for (int c = 4; c <= 12; ++c)
        summed << c;
    summed << AMOUNT_COL;
    const GridTotals totals{.after_empty_rows = 2, .summed_columns = summed, .sum_format = CellFormat::Number,
                            .total_cell = TOTAL_CELL_COL};
    const int total_row =
        fill_grid(g, line_columns(), rows, {.empty_rows = 1, .empty_rows_when_none = 0, .totals = totals});
    if (total_row > 0)
        g->setCurrentCell(total_row, TOTAL_CELL_COL);
}

// The stored header of the number shown, its buyer's styles listed; a number
// without one starts a blank order under it: today's date, no buyer, the
// other boxes empty.
void poform::load_order_header()
{
    const int n = order_number();
    const auto h = db_first("SELECT tran_date, party, party_id, party_no, party_date, party_exp, party_comp "
                            "FROM po_master WHERE tran_no = ? ORDER BY id LIMIT 1",
                            {n});
    if (!h) {
        tdate->setText(today_text());
        fill_master_box(buyer_list, MAIN_BUYERS);
        for (QLineEdit* box : std::initializer_list<QLineEdit*>{bno, bdate, party_exp, party_comp})
            box->clear();
        buyer_settled();
        return;
    }
    number_.opened(n);
    tdate->setText(h->text("tran_date"));
    // The order's buyer by its id (read whether or not the list holds it, so
    // an order reads the same whatever the buyers), else by its name as stored.
    // None when the master no longer has it, never the buyer shown before.
    if (!show_master_entry(buyer_list, MAIN_BUYERS, int(h->integer("party_id"))))
        choose_entry(buyer_list, find_master_entry(buyer_list, MAIN_BUYERS, h->text("party")));
    buyer_settled();
    bno->setText(h->text("party_no"));
    bdate->setText(h->text("party_date"));
    party_exp->setText(h->text("party_exp"));
    party_comp->setText(h->text("party_comp"));
}

// The Delete key on a line row; the empty and totals rows hold no line.
void poform::delete_line(int row)
{
    if (ask_delete_line("po_det", g->id_at(row), "Confirm Want to Delete this Entry", "Delete Confirmation") == 0)
        return;
    fill_order_lines();
    g->setFocus(Qt::OtherFocusReason);
}
