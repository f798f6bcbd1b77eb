#include "procurement/grey_poform.h"

#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/data/doc_number.h"
#include "shared_store/order_family.h"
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
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "procurement/fabric_order_store.h"
#include "procurement/order_print.h"
#include "procurement/order_quantities.h"
#include "shared_store/master_lists.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString BULK = "BULK";

// The supplier list: the first suppliers, then those beginning with what is
// typed, shown trimmed.
const MasterSource SUPPLIERS{"supplier", {}, {}, {}, true};

QLineEdit* box(const QString& name, int width = 90, int max_length = 20)
{
    return make_text_box(name, max_length, width);
}

// A figure the screen works out, on a shaded ground.
QLabel* figure(const QString& name)
{
    QLabel* l = make_label(name, {});
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    l->setStyleSheet("QLabel { background-color: rgb(255, 255, 192); }");
    return l;
}

} // namespace

grey_poform::grey_poform(const HandOver& set) : Screen("grey_poform", set)
{
    add_button = make_button("okk", "&Add");
    save_button = make_button("Command1", "&Save");
    print_button = make_button("Command4", "&Print");
    exit_button = make_button("Command2", "E&xit");

    auto* main = new QVBoxLayout(this);
    main->addWidget(build_header());
    main->addWidget(build_line_entry());

    lines_grid = named(new Grid, "g");
    main->addWidget(lines_grid, 2);
    previous_caption = make_label("pissue", "Previous Issues");
    previous_grid = named(new Grid, "g2");
    previous_caption->hide();
    previous_grid->hide();
    main->addWidget(previous_caption);
    main->addWidget(previous_grid, 1);
    main->addLayout(button_bar({save_button, print_button, exit_button}));

    connect_events();
}

grey_poform::~grey_poform() = default;

// The header boxes are stored in the header table of the command that opens
// the screen, by Add (with a line) and by Save; load() keeps them to it.
QWidget* grey_poform::build_header()
{
    auto* panel = named(new QFrame, "Frame32");
    panel->setFrameShape(QFrame::StyledPanel);
    title = make_label("toplabel", {});
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);

    const QString header = hand_over().master_table.trimmed() + ".";
    const QList<QAbstractButton*> both = {add_button, save_button};
    QLineEdit* number = box("tno", 80, 5);
    number_ = &declare_number(number, NumberKind::DocumentNumber, "Purchase Order No", header + "tran_no", both);
    auto* date = named(new DateBox, "tdate");
    date->setFixedWidth(120);
    date->setMaxLength(10);
    date_ = &declare_date(date, "Date", both);  // header_acceptable() refuses a date that is none
    date_->set_column(header + "tran_date");
    auto* supplier = named(new ItemCombo, "Combo1");
    size_combo_by_length(supplier, 30);
    supplier->set_master("Supplier");
    supplier_ = &declare_master(supplier);
    supplier_->set_column(header + "party");
    supplier_->add_buttons(both);
    auto* type = named(new ItemCombo, "cmb_order_type");
    size_combo_by_length(type, 20);
    // The order types, or the processes of the mode; blank in a mode without them.
    order_type_ = &declare_fixed_list(type, "Order type", both);
    order_type_->set_column(header + "user_time");

    // The title across the top; each caption over its box under it.
    FormBuilder form(panel);
    form.layout()->addWidget(title, 0, 0, 1, 4);
    number_label = make_label("LINV_NO", "Purchase Order No && Date");
    number_label->setBuddy(number);  // a buddy label shows "&&" as one ampersand
    form.add_over(number_label, {number, date}, nullptr, 1);
    form.add_over(make_label("Label3", "Supplier"), {supplier}, nullptr, 1);
    type_caption = make_label("lbl_type", "Order type");
    form.add_over(type_caption, {type}, nullptr, 1);
    form.close_bands();
    type_caption->hide();
    type->hide();
    return panel;
}

// The line boxes are stored in the line table of the command that opens the
// screen, by Add; load() keeps them to it. A column of the line is one box
// declared here with its column, caption and Add.
QWidget* grey_poform::build_line_entry()
{
    const QString lines = hand_over().detail_table.trimmed() + ".";
    const QList<QAbstractButton*> add = {add_button};
    style_frame = named(new QGroupBox("Style Selection"), "style_frame");

    // The job cards are typed, the box listing the matches; only one of them is stored.
    auto* job_card = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(job_card, 16);
    job_card->set_master("Job Card No");
    job_card_ = &declare_master(job_card);
    job_card_->set_column(lines + "track_code");
    job_card_->add_buttons(add);
    auto* item = named(new ItemCombo, "cmb_item");
    size_combo_by_length(item, 30);
    item_ = &declare_master(item);
    item_->set_column(lines + "item");
    item_->add_buttons(add);

    QLineEdit* unit = box("txt_unit", 70, 100);
    unit_ = &declare_text(unit, lines + "unit", "Unit", add);
    QLineEdit* bom_qty = box("qty");
    bom_qty->setEnabled(false);
    bom_qty_ = &declare_number(bom_qty, NumberKind::Quantity, "BOM Qty", lines + "qty", add);
    QLineEdit* extra = box("ext_perc", 60);
    extra_ = &declare_number(extra, NumberKind::Percentage, "Extra(%)", lines + "ext_perc", add);
    QLineEdit* order_qty = box("tot_qty");
    order_qty_ = &declare_number(order_qty, NumberKind::Quantity, "Order Qty", lines + "tot_qty", add);
    QLineEdit* lshort = box("lshort", 60);
    lshort_ = &declare_number(lshort, NumberKind::Percentage, "L-Short", lines + "lshort", add);
    QLineEdit* rate = box("rate");
    rate_ = &declare_number(rate, NumberKind::Rate, "Rate", lines + "rate", add);
    QLineEdit* amount = box("txt_amt", 110);
    amount->setEnabled(false);
    amount_ = &declare_number(amount, NumberKind::Money, "Amount", lines + "amt", add);
    auto* delivery = named(new DateBox, "mdate");
    delivery->setFixedWidth(120);
    delivery->setMaxLength(10);
    delivery_date_ = &declare_date(delivery, "Delivery Date", add);  // line_acceptable() refuses a blank one
    delivery_date_->set_column(lines + "date");
    QLineEdit* remark = box("txt_remark", 220, 255);  // the remark column holds 255 characters
    remark_ = &declare_text(remark, lines + "remark", "Remark (If Any)", add);

    quantities_frame = named(new QFrame, "oframe");
    order_total = make_label("tot_order", {});
    suggested_figure = figure("ltot_qty");
    // Each caption over its box, as the line reads across.
    FormBuilder quantities(quantities_frame);
    quantities.layout()->setContentsMargins(0, 0, 0, 0);
    quantities.add_over(make_label("lbl_unit", unit_->caption()), {unit});
    quantities.add_over(make_label("lbl_bom_qty", bom_qty_->caption()), {bom_qty});
    quantities.add_over(make_label("lbl_ext_perc", extra_->caption()), {extra});
    quantities.add_over(make_label("lbl_suggested", {}), {suggested_figure});
    quantities.add_over(order_total);
    quantities.close_bands();

    lshort_frame = named(new QFrame, "lframe");
    net_figure = figure("net_qty");
    FormBuilder lshorts(lshort_frame);
    lshorts.layout()->setContentsMargins(0, 0, 0, 0);
    lshorts.add_over(make_label("lbl_lshort", lshort_->caption()), {lshort});
    lshorts.add_over(make_label("lbl_net_qty", {}), {net_figure});
    lshorts.close_bands();

    auto* choice = new QWidget;
    FormBuilder choose(choice);
    choose.layout()->setContentsMargins(0, 0, 0, 0);
    choose.add_over(make_label("lbl_style", "Job Card No"), {job_card});
    choose.add_over(make_label("lbl_item", "Item Name"), {item});
    choose.add_over(quantities_frame);
    choose.close_bands();
    auto* line = new QWidget;
    FormBuilder entry(line);
    entry.layout()->setContentsMargins(0, 0, 0, 0);
    entry.add_over(make_label("lbl_tot_qty", order_qty_->caption()), {order_qty});
    entry.add_over(lshort_frame);
    entry.add_over(make_label("lbl_rate", rate_->caption()), {rate});
    entry.add_over(make_label("lbl_amt", amount_->caption()), {amount});
    entry.add_over(make_label("lbl_mdate", "Delivery  Date"), {delivery});
    entry.add_over(make_label("lbl_remark", remark_->caption()), {remark});
    entry.add_over(nullptr, {add_button});
    entry.close_bands();
    auto* v = new QVBoxLayout(style_frame);
    v->addWidget(choice);
    v->addWidget(line);
    return style_frame;
}

// The boxes of the line (every one Add stores but Save does not), the lists
// of the job card and the item left out.
QList<QLineEdit*> grey_poform::line_boxes() const
{
    QList<QLineEdit*> out;
    for (Field* f : fields_stored_by(add_button))
        if (!f->stored_by(save_button))
            if (auto* box = f->widget<QLineEdit>())
                out << box;
    return out;
}

void grey_poform::connect_events()
{
    chain_ = new EnterChain(this);
    chain_->add(*number_).add(*date_).add(*supplier_).add(*order_type_);
    chain_->add(*job_card_).add(*item_);
    chain_->add(*extra_).add(*order_qty_).add(*lshort_).add(*rate_);
    chain_->add(*delivery_date_).add(*remark_).add(add_button);
    chain_->on_enter(*item_, [this] { return enter_on_item(); });

    on_focus_out(*number_, [this] { number_left(); });
    connect(date_->widget<DateBox>(), &DateBox::date_picked, this,
            [this] { supplier_->box()->setFocus(Qt::OtherFocusReason); });
    connect(delivery_date_->widget<DateBox>(), &DateBox::date_picked, this,
            [this] { remark_->box()->setFocus(Qt::OtherFocusReason); });

    // The lists open on a key (F4, Alt+Down) or a click, never on getting the
    // focus: the keys then go to the list's text, and after Add the next
    // click is the user's, not one that only closes a list.
    on_focus_in(*job_card_, [this] { order_total->clear(); });
    on_focus_out(*order_type_, [this] { apply_bulk_rule(); });
    // A job card picked from the list is shown at once; leaving the box shows
    // the job card typed. Passing through the box changes nothing.
    connect(job_card_->list(), &ItemCombo::picked, this, [this] { job_card_settled(); });
    on_focus_out(*job_card_, [this] { job_card_settled(); });
    connect(item_->list(), &ItemCombo::picked, this, [this] { item_chosen(); });

    for (Field* f : {bom_qty_, extra_, order_qty_, rate_})
        connect(f->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { recalc_order_line(); });
    connect(lshort_->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { recalc_order_net_qty(); });
    for (QLineEdit* e : line_boxes())
        connect(e, &QLineEdit::textEdited, this, [this] { line_typed_ = true; });

    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(lines_grid, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

// ---------------------------------------------------------------- opening

bool grey_poform::load()
{
    // The screen keeps to the tables it was opened with.
    const HandOver& set = hand_over();
    doc_mode_ = set.doc_mode;
    const FamilyMember& member = family_member_of(set.master_table);
    if (member.group != FamilyGroup::Order || family_member_of(set.detail_table).stem != member.stem)
        throw DbError("Not an order or challan table pair: " + set.master_table + " / " + set.detail_table);
    master_ = member.header;
    detail_ = member.lines;
    // The boxes are stored in these two tables, whose columns decide what
    // their figures can hold.
    for (Field* f : fields_stored_by(add_button)) {
        if (f->column().isEmpty())
            continue;
        const QString column = (f->stored_by(save_button) ? master_ : detail_) + "." + f->column_name();
        if (f->widget<QLineEdit>() && f->role() == InputRole::Number)
            declare_column(*f, column);
        else
            f->set_column(column);
    }
    mode_info_ = order_mode(master_);
    doc_number_ = std::make_unique<DocNumber>(master_);

    // A purchase order takes no L-Short.
    lshort_frame->setHidden(mode_info_.types == OrderMode::Types::Purchase);
    setWindowTitle(mode_info_.title);
    title->setText(mode_info_.title);
    number_label->setText(mode_info_.number_label);
    // A list the order needs is empty: told, and the screen does not open.
    return opening_steps();
}

// The lists, the date and the next number. An empty list stops the steps
// part-way after its message (false).
bool grey_poform::opening_steps()
{
    if (!fill_order_types())
        return false;

    if (fill_master_box(*supplier_, SUPPLIERS) == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }

    // No job card is chosen, so no item is listed yet.
    if (!fill_job_card_box(*job_card_))
        return false;
    job_card_chosen(false);

    date_->set_text(today_text());
    number_->set_text(QString::number(doc_number_->propose()));
    return true;
}

// The type list of the mode: the two order types, the processes, or none.
// None is chosen: the user picks the kind of order or the job order's process.
bool grey_poform::fill_order_types()
{
    if (mode_info_.types == OrderMode::Types::None)
        return true;
    if (mode_info_.types == OrderMode::Types::Purchase) {
        order_type_->list()->clear_items();
        order_type_->list()->add_item("Job Card Wise");
        order_type_->list()->add_item("Bulk");
        order_type_->clear();
    } else {
        const Rows processes = process_types();
        if (processes.empty()) {
            message_box("Please Define Process", "Process Not Defined", Icon::Information);
            return false;
        }
        fill_combo(*order_type_, processes);
    }
    type_caption->show();
    order_type_->box()->show();
    return true;
}

// Coming back puts the focus on the number; the document on screen, its
// lines and the choices made stay as they are.
void grey_poform::activate()
{
    setWindowTitle(mode_info_.title);
    title->setText(mode_info_.title);
    number_->box()->setFocus(Qt::OtherFocusReason);
}

// A line typed since the last Add would be lost by a reload.
bool grey_poform::may_close_for_new_mode()
{
    if (!line_typed_)
        return true;
    return ask_yes_no("The line typed on the open " + mode_info_.title.trimmed() +
                          " is not added yet. Close it and open the new document?",
                      "Line Not Added", Icon::Question);
}

// ---------------------------------------------------------------- header

int grey_poform::shown_number() const
{
    // The whole part; the number box refuses a fraction before anything is stored.
    return number_->number().text().section('.', 0, 0).toInt();
}

// The document date, the supplier and the order type (or the job order's
// process) a header save needs; false after telling the user, the box refused
// in focus.
bool grey_poform::header_acceptable()
{
    if (!date_accepted(*date_))
        return false;
    if (supplier_->list()->chosen_index() < 0)
        return !refused(Refusal{"Please Enter supplier Master", "Supplier Not Defined", supplier_->box()});
    if (mode_info_.types != OrderMode::Types::None && refused(refuse_blank(*order_type_)))
        return false;
    return true;
}

// The header boxes, the supplier's id and no party number. A mode without
// types leaves its list blank.
Columns grey_poform::header_columns() const
{
    Columns header = stored_columns(save_button, master_);
    header.insert(header.end(), {{"party_no", "0"}, {"party_id", supplier_->chosen_id()}});
    return header;
}

// Saves the header under the number shown, with one line when `line` is
// given, in one transaction; shows the number it was saved under. Returns it,
// 0 when the number was refused. The caller checked header_acceptable().
int grey_poform::save_order_header(const Columns& line)
{
    const int saved = save_document(*doc_number_, shown_number(), header_columns(), detail_, line);
    if (saved == 0)
        return 0;
    number_->set_text(QString::number(saved));
    return saved;
}

// Leaving the number box shows the document of a number the user typed (with
// a blank line entry when it is another document than the one shown), and
// lists this screen's own document again; a button's key leaves the box
// first (number_box_left_for). A proposed number that another workstation
// has taken meanwhile is not loaded: the next save moves this document on to
// a free number instead of adding to theirs.
void grey_poform::number_left()
{
    const bool typed = number_->widget<QLineEdit>()->isModified();
    const int shown_before = doc_number_->owned();
    if (!number_box_opens(*number_, *doc_number_))
        return;
    if (typed && shown_number() != shown_before)
        clear_line_entry();
    fill_order_lines();
}

void grey_poform::load_order_header()
{
    const int number = shown_number();
    const auto header = order_header(master_, number);
    if (!header) {
        // A new document under the number typed: the header as a new one opens.
        date_->set_text(today_text());
        fill_master_box(*supplier_, SUPPLIERS);
        fill_order_types();
        return;
    }
    doc_number_->opened(number);
    date_->set_text(header->text("tran_date"));
    // Its supplier by id, whether or not the list holds it; none when the
    // master no longer has it, never the one shown before.
    if (!choose_master_entry(*supplier_, SUPPLIERS, static_cast<int>(header->integer("party_id"))))
        supplier_->clear();
    order_type_->list()->setCurrentIndex(order_type_->list()->findText(header->text("user_time")));
}

// Save: the header of a document that has its lines, then a new document on
// the open screen. A document is stored with its first line (Add), so a
// number with no line stored under it is not saved (header_alone_refused); a
// refused header stays on screen. Returns the number saved under, 0 when
// nothing was saved.
int grey_poform::save()
{
    if (refused(refuse_unlisted_among({supplier_, order_type_})) || numbers_refused(save_button) ||
        header_alone_refused(detail_, shown_number(), *job_card_))
        return 0;
    if (!header_acceptable())
        return 0;
    const int saved = save_order_header();
    if (saved > 0)
        start_next_document();
    return saved;
}

// A new document on the open screen: no line of the last one in the grid,
// a blank line entry, then the opening steps (lists, date, next number).
void grey_poform::start_next_document()
{
    lines_grid->clear_cells();
    lines_grid->clear_rows();
    clear_line_entry();
    opening_steps();
}

// The line entry of a new line: no job card or item chosen, every line box
// and figure empty, no previous issues.
void grey_poform::clear_line_entry()
{
    job_card_->clear();
    for (QLineEdit* e : line_boxes())
        e->clear();
    for (QLabel* l : {suggested_figure, order_total})
        l->clear();
    clear_net_quantity();
    job_card_chosen(false);
    line_typed_ = false;
}

// ---------------------------------------------------------------- job card and items

bool grey_poform::is_bulk() const
{
    return job_card_->text().trimmed().toUpper() == BULK;
}

// The order type "Bulk" puts BULK in place of the job card.
void grey_poform::apply_bulk_rule()
{
    if (order_type_->list()->currentIndex() != 1 || order_type_->text().trimmed().toUpper() != BULK)
        return;
    ItemCombo* job_cards = job_card_->list();
    if (!job_cards->select_text(BULK)) {
        job_cards->add_item(BULK, 0);
        job_cards->select_text(BULK);
    }
}

// Add, Save and Print refuse text that is none of a list's entries. BULK typed
// over the job card box of a bulk order (the box then lists the job cards
// matching it) is the bulk rule's own entry, listed and chosen again first.
bool grey_poform::unlisted_refused()
{
    if (is_bulk())
        apply_bulk_rule();
    return refused(refuse_unlisted_lists(this));
}

// The job card box settled on another job card than the line entry shows.
void grey_poform::job_card_settled()
{
    if (job_card_->text() != figures_job_)
        job_card_chosen();
}

// The job card chosen (picked, or typed and left): its pieces ordered and its
// items, none of them chosen yet, and its earlier lines of this kind. No job
// card: no item, figure or earlier line.
void grey_poform::job_card_chosen(bool tell)
{
    // The Order Qty typed for another job card's line is not this one's.
    const QString job = job_card_->text();
    if (job != figures_job_) {
        order_qty_->clear();
        figures_job_ = job;
    }
    pieces_ = Decimal();
    order_total->clear();
    if (job.trimmed().isEmpty()) {
        clear_items();
        clear_previous_issues();
        return;
    }
    if (is_bulk()) {
        fill_items_from_item_master(tell);
        order_total->setText("Total Order " + pieces_.text());
        return;
    }
    pieces_ = order_job_card_pieces(job);
    fill_items_from_bom(tell);
    order_total->setText("Total Order " + pieces_.text());
    fill_previous_issues();
}

void grey_poform::fill_items_from_item_master(bool tell)
{
    const Rows rows = order_master_items(mode_info_.trims);
    if (rows.empty()) {
        if (tell)
            message_box("Item Not Defined", "Item Not Defined", Icon::Information);
        return;
    }
    fill_combo(*item_, rows);
    // The item master's entries: a save reads the item chosen again.
    item_->list()->set_entry_source({mode_info_.trims ? "trim" : "fabric", {}, {}, {}, true});
    consumption_ = QVector<Decimal>(int(rows.size()));
    units_.clear();
    for (const Row& r : rows)
        units_ << r.text("unit");
    item_chosen();  // none chosen: the line's unit and quantity wait for the user's pick
}

// The job card's trim lines (accessories modes) or fabric lines (all others),
// in the order of their fabric ids and then of entry.
void grey_poform::fill_items_from_bom(bool tell)
{
    const Rows rows = order_bom_items(job_card_->text(), mode_info_.trims);
    if (rows.empty()) {
        if (tell)
            message_box("Bom Not Defined", "Bom Not Defined", Icon::Information);
        clear_items();
        return;
    }
    fill_combo(*item_, rows, "name", "grey_id");
    consumption_.clear();
    units_.clear();
    for (const Row& r : rows) {
        consumption_ << r.decimal("consumption");
        units_ << r.text("uom");
    }
    item_chosen();  // none chosen: the line's unit and quantity wait for the user's pick
}

// No bill of material: no item, unit or quantity of another job card stays.
void grey_poform::clear_items()
{
    item_->list()->clear_items();
    consumption_.clear();
    units_.clear();
    unit_->clear();
    bom_qty_->clear();
    order_qty_->clear();
}

// The item chosen: its unit and BOM quantity. No item chosen: none of another.
void grey_poform::item_chosen()
{
    const int i = item_->list()->chosen_index();
    if (i < 0 || i >= consumption_.size()) {
        unit_->clear();
        bom_qty_->clear();
        return;
    }
    unit_->set_text(units_.value(i));
    bom_qty_->set_text(format_quantity(bom_quantity(consumption_[i], pieces_)));
    order_total->setText("Total Order " + pieces_.text());
}

// Enter on the item: a job card line goes on to Extra(%); a bulk line has no
// BOM quantity and goes straight to Order Qty.
bool grey_poform::enter_on_item()
{
    quantities_frame->show();
    if (!is_bulk())
        return true;
    quantities_frame->hide();
    order_qty_->box()->setFocus(Qt::OtherFocusReason);
    return false;
}

void grey_poform::recalc_order_line()
{
    suggested_figure->setText(format_quantity(suggested_order_quantity(bom_qty_->number(), extra_->number())));
    // Worked out exactly and shown as the line stores it: the amount of the
    // quantity and rate as stored.
    show_worked_out(*amount_, [this] {
        return as_stored(order_qty_->number(), order_qty_->column()) * as_stored(rate_->number(), rate_->column());
    });
}

void grey_poform::recalc_order_net_qty()
{
    try {
        net_shown_ =
            as_stored(net_after_lshort(order_qty_->number(), lshort_->number()), detail_ + ".net_qty");
        net_figure->setText(net_shown_.text());
    } catch (const std::overflow_error&) {
        clear_net_quantity();  // more digits than can be worked out
    }
}

void grey_poform::clear_net_quantity()
{
    net_shown_ = Decimal();
    net_figure->clear();
}

// ---------------------------------------------------------------- lines

// The line boxes as Add stores them, and what is no box of its own: the job
// card again in the line's sku, the net quantity worked out, no shrinkage. A
// bulk line has no extra percentage; its unit is the one typed, else its item's.
Columns grey_poform::line_columns() const
{
    Columns line = stored_columns(add_button, detail_);
    QVariant job_card;
    for (auto& [column, value] : line) {
        if (column == "track_code")
            job_card = value;
        else if (column == "unit")
            value = line_unit();
        else if (column == "ext_perc" && is_bulk())
            value = "0";
    }
    line.insert(line.end(), {{"shrinkage", "0"}, {"net_qty", net_shown_.text()}, {"sku", job_card}});
    return line;
}

QString grey_poform::line_unit() const
{
    return typed_or_entry_value(*unit_, *item_, units_);
}

// What the typed line lacks: its job card, its item, its quantity, a real
// delivery date, its unit. The box refused gets the focus.
bool grey_poform::line_acceptable()
{
    if (refused(refuse_blank(*job_card_)))
        return false;
    if (item_->list()->chosen_index() < 0)
        return !refused(Refusal{"Item Not Defined", "Item Not Defined", item_->box()});
    if (order_qty_->number().is_zero())
        return !refused(Refusal{"Please Enter Qty", "Qty is Blank", order_qty_->box()});
    if (!delivery_date_->widget<DateBox>()->is_valid())
        return date_accepted(*delivery_date_, "Delivery Date");
    if (line_unit().isEmpty())
        return !refused(Refusal{"Please Enter Unit", "Unit is Blank", unit_->box()});
    return true;
}

// Add: the header and the line in one transaction. A refused header or line
// stores nothing: a document is stored with its first line.
void grey_poform::add_line()
{
    if (unlisted_refused() || numbers_refused(add_button) || !header_acceptable() || !line_acceptable())
        return;
    if (save_order_header(line_columns()) == 0)
        return;
    line_typed_ = false;

    for (Field* f : {remark_, delivery_date_, rate_, bom_qty_, unit_, lshort_})
        f->clear();
    clear_net_quantity();
    // The item stays chosen: its unit and BOM quantity come back for the next line.
    item_chosen();
    fill_order_lines();
    lines_grid->setFocus(Qt::OtherFocusReason);
}

void grey_poform::fill_order_lines()
{
    load_order_header();
    const Rows rows = order_lines(detail_, shown_number());
    const int keep = GridColumn::KEEP_WIDTH;
    GridFillOptions two_empty_rows;
    two_empty_rows.empty_rows = 2;
    fill_grid(lines_grid,
              {{"Sno", 800, {}, CellFormat::Serial},
               {"ID", 800, "id"},
               {"job No", 1500, "sku"},
               {"Item", 4500, "item"},
               {"Unit", keep, "unit"},
               {"BOM Qty", keep, "qty", CellFormat::Number},
               {"Ext Perc", keep, "ext_perc", CellFormat::Number},
               {"Total Qty", keep, "tot_qty", CellFormat::Number},
               {"Rate", 1500, "rate", CellFormat::Rate},
               {"Amt", 1500, "amt", CellFormat::Amount},
               {"Del Date", keep, "date"},
               {"Remark", keep, "remark"},
               {{}, keep, {}},
               {{}, keep, {}},
               {{}, keep, {}}},
              rows, two_empty_rows);
}

// The document's last line goes with its header, and a new document follows.
void grey_poform::delete_line(int row)
{
    const LineDelete done = ask_delete_line(master_, detail_, lines_grid->id_at(row),
                                            "Confirm Want to Delete this Entry", "Delete Confirmation");
    if (done.document) {
        start_next_document();
        return;
    }
    fill_order_lines();
    lines_grid->setFocus(Qt::OtherFocusReason);
}

// Every line that documents of this kind carry for the chosen job card, of
// every supplier, with the total issued; hidden when there is none.
void grey_poform::fill_previous_issues()
{
    clear_previous_issues();
    const Rows rows = previous_order_lines(master_, job_card_->text());
    if (rows.empty())
        return;
    const int keep = GridColumn::KEEP_WIDTH;
    GridTotals totals;
    totals.after_empty_rows = 1;
    totals.summed_columns = {10};
    totals.unit_source = "unit";  // an item's issues in KG and another's in MTR are never added
    totals.unit_column = 7;
    totals.caption = "Total ";
    totals.caption_column = 7;
    GridFillOptions options;
    options.totals = totals;
    fill_grid(previous_grid,
              {{{}, 0, {}, CellFormat::Serial},
               {"Date", keep, "tran_date"},
               {"T. No", keep, "tran_no"},
               {{}, 0, {}},
               {"Party", 3500, "party"},
               {{}, 0, {}},
               {"Item", 3500, "item"},
               {"Unit", keep, "unit"},
               {{}, 0, "qty", CellFormat::Number},
               {{}, 0, "ext_perc", CellFormat::Number},
               {"Iss Qty", 2000, "tot_qty", CellFormat::Number},
               {{}, 0, "user_time"},
               {{}, 0, "balance", CellFormat::Number},
               {{}, 0, "date"},
               {{}, 0, "track_code"},
               {{}, 0, "remark"}},
              rows, options);
    previous_grid->show();
    previous_caption->show();
}

// No earlier line of another job card stays, shown or hidden.
void grey_poform::clear_previous_issues()
{
    previous_grid->hide();
    previous_caption->hide();
    previous_grid->clear_cells();
    previous_grid->clear_rows();
}

// ---------------------------------------------------------------- print

// Print: the bill of material units of the document's fabrics refreshed, the
// document saved (the screen moves on to a new one), then the document that
// was on screen printed. A document without lines has nothing to print and
// nothing is stored for it.
void grey_poform::print()
{
    if (refused(refuse_unlisted_among({supplier_, order_type_})))
        return;
    const int shown = shown_number();
    if (!doc_number_->owns(shown) || !order_has_lines(detail_, shown)) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return;
    }
    refresh_bom_fabric_units(detail_, shown);
    const int saved = save();
    print_order_document(saved > 0 ? saved : shown, master_, detail_, doc_mode_, mode_info_.print_title);
}
