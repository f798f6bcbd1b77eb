#include "procurement/grey_poform.h"

#include "core/kit/columns.h"
#include "core/kit/inputs.h"
#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/data/db.h"
#include "core/data/doc_number.h"
#include "shared_store/order_family.h"
#include "shared_store/order_lines.h"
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
#include "procurement/order_print.h"
#include "procurement/order_quantities.h"

#include <QFrame>
#include <QGridLayout>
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

// A caption above its box.
QWidget* captioned(const QString& label_name, const QString& caption, QWidget* field)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(make_label(label_name, caption));
    v->addWidget(field);
    return w;
}

} // namespace

grey_poform::grey_poform() : Screen("grey_poform")
{
    auto* main = new QVBoxLayout(this);
    main->addWidget(build_header());
    main->addWidget(build_line_entry());

    g = named(new Grid, "g");
    main->addWidget(g, 2);
    pissue = make_label("pissue", "Previous Issues");
    g2 = named(new Grid, "g2");
    pissue->hide();
    g2->hide();
    main->addWidget(pissue);
    main->addWidget(g2, 1);

    save_button = make_button("Command1", "&Save");
    print_button = make_button("Command4", "&Print");
    exit_button = make_button("Command2", "E&xit");
    main->addLayout(button_bar({save_button, print_button, exit_button}));

    connect_events();
}

grey_poform::~grey_poform() = default;

QWidget* grey_poform::build_header()
{
    header_panel = named(new QFrame, "Frame32");
    header_panel->setFrameShape(QFrame::StyledPanel);
    toplabel = make_label("toplabel", {});
    QFont big = toplabel->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    toplabel->setFont(big);

    number_label = make_label("LINV_NO", "Purchase Order No && Date");
    tno = box("tno", 80, 5);
    number_label->setBuddy(tno);  // a buddy label shows "&&" as one ampersand
    tdate = named(new DateBox, "tdate");
    tdate->setFixedWidth(120);
    tdate->setMaxLength(10);
    supplier_label = make_label("Label3", "Supplier");
    supplier_list = named(new ItemCombo, "Combo1");
    size_combo_by_length(supplier_list, 30);
    lbl_type = make_label("lbl_type", "Order type");
    cmb_order_type = named(new ItemCombo, "cmb_order_type");
    size_combo_by_length(cmb_order_type, 20);
    lbl_type->hide();
    cmb_order_type->hide();

    auto* grid = new QGridLayout(header_panel);
    grid->addWidget(toplabel, 0, 0, 1, 5);
    grid->addWidget(number_label, 1, 0, 1, 2);
    grid->addWidget(supplier_label, 1, 2);
    grid->addWidget(lbl_type, 1, 3);
    grid->addWidget(tno, 2, 0);
    grid->addWidget(tdate, 2, 1);
    grid->addWidget(supplier_list, 2, 2);
    grid->addWidget(cmb_order_type, 2, 3);
    grid->setColumnStretch(4, 1);
    return header_panel;
}

QWidget* grey_poform::build_line_entry()
{
    style_frame = named(new QGroupBox("Style Selection"), "style_frame");
    // The job cards are typed, the box listing the matches; only one of them is stored.
    cmb_style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(cmb_style, 16);
    cmb_item = named(new ItemCombo, "cmb_item");
    size_combo_by_length(cmb_item, 30);

    oframe = named(new QFrame, "oframe");
    txt_unit = box("txt_unit", 70, 100);
    qty = box("qty");
    qty->setEnabled(false);
    ext_perc = box("ext_perc", 60);
    tot_order = make_label("tot_order", {});
    ltot_qty = figure("ltot_qty");
    auto* quantities = new QHBoxLayout(oframe);
    quantities->setContentsMargins(0, 0, 0, 0);
    quantities->addWidget(captioned("lbl_unit", "Unit", txt_unit));
    quantities->addWidget(captioned("lbl_bom_qty", "BOM Qty", qty));
    quantities->addWidget(captioned("lbl_ext_perc", "Extra(%)", ext_perc));
    quantities->addWidget(captioned("lbl_suggested", {}, ltot_qty));
    quantities->addWidget(tot_order);

    tot_qty = box("tot_qty");
    lframe = named(new QFrame, "lframe");
    lshort = box("lshort", 60);
    net_qty = figure("net_qty");
    auto* lshorts = new QHBoxLayout(lframe);
    lshorts->setContentsMargins(0, 0, 0, 0);
    lshorts->addWidget(captioned("lbl_lshort", "L-Short", lshort));
    lshorts->addWidget(captioned("lbl_net_qty", {}, net_qty));
    rate = box("rate");
    txt_amt = box("txt_amt", 110);
    txt_amt->setEnabled(false);
    mdate = named(new DateBox, "mdate");
    mdate->setFixedWidth(120);
    mdate->setMaxLength(10);
    txt_remark = box("txt_remark", 220, 255);  // the remark column holds 255 characters
    add_button = make_button("okk", "&Add");

    auto* choice = new QHBoxLayout;
    choice->addWidget(captioned("lbl_style", "Job Card No", cmb_style));
    choice->addWidget(captioned("lbl_item", "Item Name", cmb_item));
    choice->addWidget(oframe);
    choice->addStretch(1);
    auto* line = new QHBoxLayout;
    line->addWidget(captioned("lbl_tot_qty", "Order Qty", tot_qty));
    line->addWidget(lframe);
    line->addWidget(captioned("lbl_rate", "Rate", rate));
    line->addWidget(captioned("lbl_amt", "Amount", txt_amt));
    line->addWidget(captioned("lbl_mdate", "Delivery  Date", mdate));
    line->addWidget(captioned("lbl_remark", "Remark (If Any)", txt_remark));
    line->addWidget(add_button, 0, Qt::AlignBottom);
    line->addStretch(1);
    auto* v = new QVBoxLayout(style_frame);
    v->addLayout(choice);
    v->addLayout(line);
    return style_frame;
}

void grey_poform::connect_events()
{
    chain_ = new EnterChain(this);
    chain_->add(tno).add(tdate).add(supplier_list).add(cmb_order_type).add(cmb_style).add(cmb_item);
    chain_->add(ext_perc).add(tot_qty).add(lshort).add(rate).add(mdate).add(txt_remark).add(add_button);
    chain_->on_enter(cmb_item, [this] { return enter_on_item(); });
    supplier_list->set_master("Supplier");
    cmb_style->set_master("Job Card No");

    on_focus_out(tno, [this] { number_left(); });
    connect(tdate, &DateBox::date_picked, this, [this] { supplier_list->setFocus(Qt::OtherFocusReason); });
    connect(mdate, &DateBox::date_picked, this, [this] { txt_remark->setFocus(Qt::OtherFocusReason); });

    // The lists open on a key (F4, Alt+Down) or a click, never on getting the
    // focus: the keys then go to the list's text, and after Add the next
    // click is the user's, not one that only closes a list.
    on_focus_in(cmb_style, [this] { tot_order->clear(); });
    on_focus_out(cmb_order_type, [this] { apply_bulk_rule(); });
    // A job card picked from the list is shown at once; leaving the box shows
    // the job card typed. Passing through the box changes nothing.
    connect(cmb_style, &ItemCombo::picked, this, [this] { job_card_settled(); });
    on_focus_out(cmb_style, [this] { job_card_settled(); });
    connect(cmb_item, &ItemCombo::picked, this, [this] { item_chosen(); });

    for (QLineEdit* e : {qty, ext_perc, tot_qty, rate})
        connect(e, &QLineEdit::textChanged, this, [this] { recalc_order_line(); });
    connect(lshort, &QLineEdit::textChanged, this, [this] { recalc_order_net_qty(); });
    for (QLineEdit* e : {txt_unit, ext_perc, tot_qty, lshort, rate, static_cast<QLineEdit*>(mdate), txt_remark})
        connect(e, &QLineEdit::textEdited, this, [this] { line_typed_ = true; });

    // The tables of the command that opens the screen (every order pair has one layout).
    const QString header = g_master_table.trimmed() + ".", lines = g_detail_table.trimmed() + ".";
    number_field_ = &declare_number(tno, NumberKind::DocumentNumber, "Purchase Order No", header + "tran_no",
                                    {add_button, save_button});
    declare_date(tdate, "Date");  // header_acceptable() refuses a date that is none
    declare_master(supplier_list);
    declare_fixed_list(cmb_order_type, "Order type");  // the order types, or the processes of the mode
    declare_master(cmb_item);
    declare_text(txt_unit, lines + "unit", "Unit", {add_button});
    bom_qty_field_ = &declare_number(qty, NumberKind::Quantity, "BOM Qty", lines + "qty", {add_button});
    extra_field_ = &declare_number(ext_perc, NumberKind::Percentage, "Extra(%)", lines + "ext_perc", {add_button});
    order_qty_field_ = &declare_number(tot_qty, NumberKind::Quantity, "Order Qty", lines + "tot_qty", {add_button});
    lshort_field_ = &declare_number(lshort, NumberKind::Percentage, "L-Short", lines + "lshort", {add_button});
    rate_field_ = &declare_number(rate, NumberKind::Rate, "Rate", lines + "rate", {add_button});
    amount_field_ = &declare_number(txt_amt, NumberKind::Money, "Amount", lines + "amt", {add_button});
    declare_date(mdate, "Delivery Date");  // Add refuses it after saving the header
    remark_field_ = &declare_text(txt_remark, lines + "remark", "Remark (If Any)", {add_button});
    connect(add_button, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

// ---------------------------------------------------------------- opening

bool grey_poform::load()
{
    // The screen keeps to the tables it was opened with.
    doc_mode_ = g_doc_mode;
    const FamilyMember& member = family_member_of(g_master_table);
    if (member.group != FamilyGroup::Order || family_member_of(g_detail_table).stem != member.stem)
        throw DbError("Not an order or challan table pair: " + g_master_table + " / " + g_detail_table);
    master_ = member.header;
    detail_ = member.lines;
    // The line's columns decide what its figures can hold.
    for (auto [box, column] : std::initializer_list<std::pair<QLineEdit*, const char*>>{
             {ext_perc, "ext_perc"}, {tot_qty, "tot_qty"}, {lshort, "lshort"}, {rate, "rate"}})
        declare_column(box, detail_ + "." + column);
    mode_info_ = order_mode(master_);
    number_ = std::make_unique<DocNumber>(master_);

    setWindowTitle(mode_info_.title);
    toplabel->setText(mode_info_.title);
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

    if (fill_master_box(supplier_list, SUPPLIERS) == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }

    // No job card is chosen, so no item is listed yet.
    if (!fill_job_card_box(cmb_style))
        return false;
    job_card_chosen(false);

    tdate->setText(today_text());
    tno->setText(QString::number(number_->propose()));
    return true;
}

// The type list of the mode: the two order types, the processes, or none.
// None is chosen: the user picks the kind of order or the job order's process.
bool grey_poform::fill_order_types()
{
    if (mode_info_.types == OrderMode::Types::None)
        return true;
    if (mode_info_.types == OrderMode::Types::Purchase) {
        cmb_order_type->clear_items();
        cmb_order_type->add_item("Job Card Wise");
        cmb_order_type->add_item("Bulk");
        cmb_order_type->setCurrentIndex(-1);
    } else {
        const Rows processes = db_select("SELECT id, name FROM print_type ORDER BY id");
        if (processes.empty()) {
            message_box("Please Define Process", "Process Not Defined", Icon::Information);
            return false;
        }
        fill_combo(cmb_order_type, processes);
    }
    lbl_type->show();
    cmb_order_type->show();
    return true;
}

// Coming back puts the focus on the number; the document on screen, its
// lines and the choices made stay as they are.
void grey_poform::activate()
{
    setWindowTitle(mode_info_.title);
    toplabel->setText(mode_info_.title);
    tno->setFocus(Qt::OtherFocusReason);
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
    return number_field_->number().text().section('.', 0, 0).toInt();
}

// The document date, the supplier and the order type (or the job order's
// process) a header save needs; false after telling the user, the box refused
// in focus.
bool grey_poform::header_acceptable()
{
    if (!date_accepted(tdate))
        return false;
    if (supplier_list->chosen_index() < 0)
        return !refused(Refusal{"Please Enter supplier Master", "Supplier Not Defined", supplier_list});
    if (mode_info_.types != OrderMode::Types::None && refused(refuse_blank(cmb_order_type)))
        return false;
    return true;
}

Columns grey_poform::header_columns() const
{
    const QString type = mode_info_.types == OrderMode::Types::None ? QString() : cmb_order_type->current_text();
    return {{"tran_date", tdate->text()},
            {"party_no", "0"},
            {"party", supplier_list->current_text()},
            {"party_id", supplier_list->current_id()},
            {"user_time", type}};
}

// Saves the header under the number shown, with one line when `line` is
// given, in one transaction; shows the number it was saved under. Returns it,
// 0 when the number was refused. The caller checked header_acceptable().
int grey_poform::save_order_header(const Columns& line)
{
    const int saved = save_document(*number_, shown_number(), header_columns(), detail_, line);
    if (saved == 0)
        return 0;
    tno->setText(QString::number(saved));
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
    const bool typed = tno->isModified();
    const int shown_before = number_->owned();
    if (!number_box_opens(tno, *number_))
        return;
    if (typed && shown_number() != shown_before)
        clear_line_entry();
    fill_order_lines();
}

void grey_poform::load_order_header()
{
    const int number = shown_number();
    const auto header = read_doc_header(master_, number);
    if (!header) {
        // A new document under the number typed: the header as a new one opens.
        tdate->setText(today_text());
        fill_master_box(supplier_list, SUPPLIERS);
        fill_order_types();
        return;
    }
    number_->opened(number);
    tdate->setText(header->text("tran_date"));
    // Its supplier by id, whether or not the list holds it; none when the
    // master no longer has it, never the one shown before.
    if (!choose_master_entry(supplier_list, SUPPLIERS, static_cast<int>(header->integer("party_id"))))
        supplier_list->setCurrentIndex(-1);
    cmb_order_type->setCurrentIndex(cmb_order_type->findText(header->text("user_time")));
}

// Save: the header of a document that has its lines, then a new document on
// the open screen. A document is stored with its first line (Add), so a
// number with no line stored under it is not saved (header_alone_refused); a
// refused header stays on screen. Returns the number saved under, 0 when
// nothing was saved.
int grey_poform::save()
{
    if (refused(refuse_unlisted_among({supplier_list, cmb_order_type})) || numbers_refused(save_button) ||
        header_alone_refused(detail_, shown_number(), cmb_style))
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
    g->clear_cells();
    g->clear_rows();
    clear_line_entry();
    opening_steps();
}

// The line entry of a new line: no job card or item chosen, every line box
// and figure empty, no previous issues.
void grey_poform::clear_line_entry()
{
    cmb_style->setCurrentIndex(-1);
    for (QLineEdit* e : {txt_unit, qty, ext_perc, tot_qty, lshort, rate, txt_amt, static_cast<QLineEdit*>(mdate),
                         txt_remark})
        e->clear();
    for (QLabel* l : {ltot_qty, tot_order})
        l->clear();
    clear_net_quantity();
    job_card_chosen(false);
    line_typed_ = false;
}

// ---------------------------------------------------------------- job card and items

bool grey_poform::is_bulk() const
{
    return cmb_style->current_text().trimmed().toUpper() == BULK;
}

// The order type "Bulk" puts BULK in place of the job card.
void grey_poform::apply_bulk_rule()
{
    if (cmb_order_type->currentIndex() != 1 || cmb_order_type->current_text().trimmed().toUpper() != BULK)
        return;
    if (!cmb_style->select_text(BULK)) {
        cmb_style->add_item(BULK, 0);
        cmb_style->select_text(BULK);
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
    if (cmb_style->current_text() != figures_job_)
        job_card_chosen();
}

// The job card chosen (picked, or typed and left): its pieces ordered and its
// items, none of them chosen yet, and its earlier lines of this kind. No job
// card: no item, figure or earlier line.
void grey_poform::job_card_chosen(bool tell)
{
    // The Order Qty typed for another job card's line is not this one's.
    if (cmb_style->current_text() != figures_job_) {
        tot_qty->clear();
        figures_job_ = cmb_style->current_text();
    }
    pieces_ = Decimal();
    tot_order->clear();
    if (cmb_style->current_text().trimmed().isEmpty()) {
        clear_items();
        clear_previous_issues();
        return;
    }
    if (is_bulk()) {
        fill_items_from_item_master(tell);
        tot_order->setText("Total Order " + pieces_.text());
        return;
    }
    const auto ordered = ordered_sizes(cmb_style->current_text());
    pieces_ = ordered ? ordered->decimal("tot_pc") : Decimal();
    fill_items_from_bom(tell);
    tot_order->setText("Total Order " + pieces_.text());
    fill_previous_issues();
}

void grey_poform::fill_items_from_item_master(bool tell)
{
    const QString master = mode_info_.trims ? "`trim`" : "fabric";
    const Rows rows = db_select("SELECT id, TRIM(name) AS name, unit FROM " + master + " WHERE name <> '' ORDER BY name");
    if (rows.empty()) {
        if (tell)
            message_box("Item Not Defined", "Item Not Defined", Icon::Information);
        return;
    }
    fill_combo(cmb_item, rows);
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
    const QString name = mode_info_.trims ? "`trim`" : "grey";
    const QString consumption = mode_info_.trims ? "trim_qty" : "grey_qty";
    const Rows rows = db_select("SELECT grey_id, " + name + " AS name, " + consumption +
                                    " AS consumption, uom FROM bomm WHERE track_key = UPPER(TRIM(?)) AND " + name +
                                    " <> '' ORDER BY grey_id, id",
                                {cmb_style->current_text()});
    if (rows.empty()) {
        if (tell)
            message_box("Bom Not Defined", "Bom Not Defined", Icon::Information);
        clear_items();
        return;
    }
    fill_combo(cmb_item, rows, "name", "grey_id");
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
    cmb_item->clear_items();
    consumption_.clear();
    units_.clear();
    txt_unit->clear();
    qty->clear();
    tot_qty->clear();
}

// The item chosen: its unit and BOM quantity. No item chosen: none of another.
void grey_poform::item_chosen()
{
    const int i = cmb_item->chosen_index();
    if (i < 0 || i >= consumption_.size()) {
        txt_unit->clear();
        qty->clear();
        return;
    }
    txt_unit->setText(units_.value(i));
    qty->setText(format_quantity(bom_quantity(consumption_[i], pieces_)));
    tot_order->setText("Total Order " + pieces_.text());
}

// Enter on the item: a job card line goes on to Extra(%); a bulk line has no
// BOM quantity and goes straight to Order Qty.
bool grey_poform::enter_on_item()
{
    oframe->show();
    if (!is_bulk())
        return true;
    oframe->hide();
    tot_qty->setFocus(Qt::OtherFocusReason);
    return false;
}

void grey_poform::recalc_order_line()
{
    ltot_qty->setText(
        format_quantity(suggested_order_quantity(bom_qty_field_->number(), extra_field_->number())));
    // Worked out exactly and shown as the line stores it: the amount of the
    // quantity and rate as stored.
    txt_amt->setText(worked_out_text(
        [this] {
            return as_stored(order_qty_field_->number(), order_qty_field_->column()) *
                   as_stored(rate_field_->number(), rate_field_->column());
        },
        amount_field_->column()));
}

void grey_poform::recalc_order_net_qty()
{
    try {
        net_shown_ =
            as_stored(net_after_lshort(order_qty_field_->number(), lshort_field_->number()), detail_ + ".net_qty");
        net_qty->setText(net_shown_.text());
    } catch (const std::overflow_error&) {
        clear_net_quantity();  // more digits than can be worked out
    }
}

void grey_poform::clear_net_quantity()
{
    net_shown_ = Decimal();
    net_qty->clear();
}

// ---------------------------------------------------------------- lines

Columns grey_poform::line_columns() const
{
    return {{"sku", cmb_style->current_text()},
            {"item", cmb_item->current_text()},
            {"qty", bom_qty_field_->value()},
            {"ext_perc", is_bulk() ? QVariant("0") : extra_field_->value()},
            {"tot_qty", order_qty_field_->value()},
            {"lshort", lshort_field_->value()},
            {"shrinkage", "0"},
            {"net_qty", net_shown_.text()},
            {"rate", rate_field_->value()},
            {"amt", amount_field_->value()},
            {"date", mdate->text()},
            {"remark", remark_field_->text()},
            {"unit", line_unit()},
            {"track_code", cmb_style->current_text()}};
}

QString grey_poform::line_unit() const
{
    return typed_or_entry_value(txt_unit, cmb_item, units_);
}

// What the typed line lacks: its job card, its item, its quantity, a real
// delivery date, its unit. The box refused gets the focus.
bool grey_poform::line_acceptable()
{
    if (refused(refuse_blank(cmb_style)))
        return false;
    if (cmb_item->chosen_index() < 0)
        return !refused(Refusal{"Item Not Defined", "Item Not Defined", cmb_item});
    if (order_qty_field_->number().is_zero())
        return !refused(Refusal{"Please Enter Qty", "Qty is Blank", tot_qty});
    if (!mdate->is_valid())
        return date_accepted(mdate, "Delivery Date");
    if (line_unit().isEmpty())
        return !refused(Refusal{"Please Enter Unit", "Unit is Blank", txt_unit});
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

    for (QLineEdit* e : {txt_remark, static_cast<QLineEdit*>(mdate), rate, qty, txt_unit, lshort})
        e->clear();
    clear_net_quantity();
    // The item stays chosen: its unit and BOM quantity come back for the next line.
    item_chosen();
    fill_order_lines();
    g->setFocus(Qt::OtherFocusReason);
}

void grey_poform::fill_order_lines()
{
    load_order_header();
    const Rows rows = read_doc_lines(detail_, shown_number());
    const int keep = GridColumn::KEEP_WIDTH;
    GridFillOptions two_empty_rows;
    two_empty_rows.empty_rows = 2;
    fill_grid(g,
              {{"Sno", 800, {}, CellFormat::Serial},
               {"ID", 800, "id"},
               {"job No", 1500, "sku"},
               {"Item", 4500, "item"},
               {"Unit", keep, "unit"},
               {"BOM Qty", keep, "qty", CellFormat::Number},
               {"Ext Perc", keep, "ext_perc", CellFormat::Number},
               {"Total Qty", keep, "tot_qty", CellFormat::Number},
               {"Rate", 1500, "rate", CellFormat::Number},
               {"Amt", 1500, "amt", CellFormat::Amount},
               {"Del Date", keep, "date"},
               {"Remark", keep, "remark"},
               {{}, keep, {}},
               {{}, keep, {}},
               {{}, keep, {}}},
              rows, two_empty_rows);
}

void grey_poform::delete_line(int row)
{
    ask_delete_line(detail_, g->id_at(row), "Confirm Want to Delete this Entry", "Delete Confirmation");
    fill_order_lines();
    g->setFocus(Qt::OtherFocusReason);
}

// Every line that documents of this kind carry for the chosen job card, of
// every supplier, with the total issued; hidden when there is none.
void grey_poform::fill_previous_issues()
{
    clear_previous_issues();
    FamilyFilter filter;
    filter.track_code = cmb_style->current_text();
    const Rows rows = read_family_joined(family_member_of(master_), filter, "a.id, b.id");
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
    fill_grid(g2,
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
    g2->show();
    pissue->show();
}

// No earlier line of another job card stays, shown or hidden.
void grey_poform::clear_previous_issues()
{
    g2->hide();
    pissue->hide();
    g2->clear_cells();
    g2->clear_rows();
}

// ---------------------------------------------------------------- print

// Print: the bill of material units of the document's fabrics refreshed, the
// document saved (the screen moves on to a new one), then the document that
// was on screen printed. A document without lines has nothing to print and
// nothing is stored for it.
void grey_poform::print()
{
    if (refused(refuse_unlisted_among({supplier_list, cmb_order_type})))
        return;
    const int shown = shown_number();
    if (!number_->owns(shown) || !document_has_lines(detail_, shown)) {
        message_box("Nothing to print for this document", "Print", Icon::Information);
        return;
    }
    refresh_bom_fabric_units(detail_, shown);
    const int saved = save();
    print_order_document(saved > 0 ? saved : shown, master_, detail_, doc_mode_, mode_info_.print_title);
}
