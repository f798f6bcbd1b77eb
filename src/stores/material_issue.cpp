#include "stores/material_issue.h"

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
#include "core/kit/inputs.h"
#include "core/kit/columns.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "core/kit/refusals.h"
#include "core/print/report.h"
#include "shared_store/stage_order_lines.h"
#include "core/print/staging.h"
#include "stores/material_issue_store.h"
#include "stores/stores_form.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString CHALLAN_TITLE = "Cutting and Trims Issue Challan";
const QString CHALLAN_TEMPLATE = "c:\\zalvo\\bill\\stkout.rpt";

// The lines grid: 15 columns, the last five empty; the delivery date hidden.
QList<GridColumn> line_columns()
{
    QList<GridColumn> columns = {
        {"Sno", 800, {}, CellFormat::Serial},
        {"ID", 800, "id"},
        {"job No", 1500, "sku"},
        {"Item", 4500, "item"},
        {"Unit", GridColumn::KEEP_WIDTH, "unit"},
        {"Qty", GridColumn::KEEP_WIDTH, "qty", CellFormat::Number},
        {"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Rate},
        {"Amt", GridColumn::KEEP_WIDTH, "amt", CellFormat::Amount},
        {"Del Date", 0, "date"},
        {"Remark", 4500, "remark"},
    };
    while (columns.size() < 15)
        columns.append(GridColumn{});
    return columns;
}

// A figure the screen computes, on a sunken ground.
QLabel* figure(const QString& name)
{
    QLabel* l = make_label(name, {});
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

} // namespace

material_issue::material_issue(const Variant& variant) : Screen(variant.screen), variant_(variant)
{
    setWindowTitle(variant_.caption);
    auto* main = new QVBoxLayout(this);

    title_ = make_stores_title(variant_.caption);
    main->addWidget(title_);
    main->addWidget(header_band());
    main->addWidget(line_entry());

    lines_grid_ = named(new Grid, "g");
    main->addWidget(lines_grid_, 1);

    save_button_ = make_button("Command1", "&Save");
    print_button_ = make_button("Command4", "&Print");
    exit_button_ = make_button("Command2", "E&xit");
    main->addLayout(button_bar({save_button_, print_button_, exit_button_}));

    // Add stores the header with the line, Save the header; the boxes are
    // declared with the variant's tables, the layout of every issue table.
    for (Field* header : {number_, date_, worker_})
        header->add_buttons({add_button_, save_button_});
    for (Field* line : {job_card_, item_, quantity_, unit_, rate_, amount_, delivery_date_, remark_})
        line->add_buttons({add_button_});
    build_enter_chain();

    // Events
    // A number the user typed, or this screen's own issue, is opened; a
    // proposed number stays a new issue.
    // An emptied box asks for a new issue.
    on_focus_out(*number_, [this] {
        const bool emptied = number_->text().trimmed().isEmpty();
        if (number_box_opens(*number_, *doc_) || emptied)
            load_issue_by_number();
    });
    connect(date_->widget<DateBox>(), &DateBox::date_picked, this, [this] {
        user_date_ = date_->text();
        worker_->box()->setFocus();
    });
    connect(date_->widget<QLineEdit>(), &QLineEdit::textEdited, this, [this] { user_date_ = date_->text(); });
    connect(delivery_date_->widget<DateBox>(), &DateBox::date_picked, this, [this] { remark_->box()->setFocus(); });
    on_focus_in(*job_card_, [this] { list_all_job_cards(); });
    for (Field* list : {job_card_, type_}) {
        connect(list->list(), &ItemCombo::picked, this, guarded([this] { job_card_or_type_left(true); }));
        on_focus_out(*list, [this] { job_card_or_type_left(false); });
    }
    connect(item_->list(), &ItemCombo::picked, this, guarded([this] { show_item_balance(); }));
    for (Field* figure : {quantity_, rate_})
        connect(figure->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { recalc_amount_and_balance(); });
    connect(add_button_, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(lines_grid_, &Grid::delete_pressed, this,
            [this](int row) { run_guarded([=, this] { delete_line(row); }); });
    connect(save_button_, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(print_button_, &QPushButton::clicked, this, guarded([this] { print_issue_challan(); }));
    connect(exit_button_, &QPushButton::clicked, this, [this] { exit_screen(); });
}

material_issue::~material_issue() = default;

// Job card, type, number and date, worker; the embroidery variant puts the
// number, date and worker first.
QWidget* material_issue::header_band()
{
    auto* number_box = make_text_box("tno", 0, 80);
    auto* date_box = named(new DateBox, "tdate");
    auto* worker_box = named(new ItemCombo, "Combo1");
    size_combo_by_length(worker_box, 30);
    auto* job_card_box = named(new ItemCombo, "cmb_style");
    size_combo_by_length(job_card_box, 16);
    auto* type_box = named(new ItemCombo, "cmb_item_type");

    auto* band = named(new QFrame, "Frame1");
    band->setFrameShape(QFrame::StyledPanel);
    FormBuilder form(band);
    // The number and the date share the width of their caption.
    QWidget* number_date = side_by_side({number_box, date_box});
    const auto number = [&] { form.add_over(make_label("LINV_NO", variant_.ref_caption), {number_date}); };
    const auto worker = [&] { form.add_over(make_label("Label1", "Job Worker Name"), {worker_box}); };
    const auto job = [&] { form.add_over(make_label("Label2", "Job Card No"), {job_card_box}); };
    const auto type = [&] { form.add_over(make_label("Label3", "Type"), {type_box}); };
    if (variant_.embroidery) {
        number();
        worker();
        job();
        type();
    } else {
        job();
        type();
        number();
        worker();
    }
    form.close_bands();

    const QString header = variant_.header_table + ".";
    number_ = &declare_number(number_box, NumberKind::DocumentNumber, "Ref no", header + "tran_no", {});
    date_ = &declare_date(date_box, "Date");  // header_date_valid() refuses a date that is none
    date_->set_column(header + "tran_date");
    worker_box->set_master("Job Worker Name");  // typed text that is no worker is refused by Save
    worker_ = &declare_master(worker_box);
    worker_->set_column(header + "party");
    // Add names the box of a choice left blank.
    job_card_ = &declare_master(job_card_box);
    job_card_->set_caption("Job Card No");
    job_card_->set_column(variant_.line_table + ".track_code");
    type_ = &declare_fixed_list(type_box);
    return band;
}

// Item with its need and balance, then quantity, unit, rate, amount, delivery
// date, remark and Add.
QWidget* material_issue::line_entry()
{
    auto* line = named(new QFrame, "style_frame");
    line->setFrameShape(QFrame::StyledPanel);
    FormBuilder form(line);

    auto* item_box = named(new ItemCombo, "cmb_item");
    size_combo_by_length(item_box, 30);
    need_label_ = figure("lorder");
    need_detail_label_ = make_label("odet", {});
    auto* need = new QHBoxLayout;
    need->addWidget(item_box);
    need->addWidget(need_label_);
    need->addWidget(need_detail_label_);
    need->addStretch(1);
    need->setContentsMargins(0, 0, 0, 0);
    auto* item_row = new QWidget;
    item_row->setLayout(need);
    form.add("Item Name", item_row, 0, "Label4");

    auto* qty_box = make_text_box("qty", 0, 90);
    auto* unit_box = make_text_box("txt_unit", 0, 90);
    balance_label_ = figure("l_bal");
    auto* rate_box = make_text_box("rate", 0, 90);
    auto* amount_box = make_text_box("txt_amt", 0, 110);
    amount_box->setEnabled(false);
    auto* delivery_date_label = make_label("Label10", "Delivery  Date");
    auto* delivery_date_box = named(new DateBox, "mdate");
    auto* remark_box = make_text_box("txt_remark", 0, 300);
    add_button_ = make_button("okk", "&Add");

    auto* boxes = new QWidget;
    FormBuilder band(boxes);
    band.layout()->setContentsMargins(0, 0, 0, 0);
    band.add_over(make_label("Label5", "Issue Qty"), {qty_box});
    band.add_over(make_label("Label6", "Unit"), {unit_box});
    band.add_over(make_label("Label7", "Balance"), {balance_label_});
    band.add_over(make_label("Label8", "Rate"), {rate_box});
    band.add_over(make_label("Label9", "Amount"), {amount_box});
    band.add_over(delivery_date_label, {delivery_date_box});
    band.add_over(make_label("Label11", "Remark (If Any)"), {remark_box});
    band.add_over(nullptr, {add_button_});
    band.close_bands();
    form.add_below(boxes);
    delivery_date_label->setVisible(variant_.embroidery);
    delivery_date_box->setVisible(variant_.embroidery);

    // A negative quantity stands: material coming back raises the item's balance.
    const QString lines = variant_.line_table + ".";
    item_ = &declare_master(item_box);
    item_->set_caption("Item Name");
    item_->set_column(lines + "item");
    quantity_ = &declare_number(qty_box, NumberKind::Quantity, "Qty", lines + "qty", {}, Negative::Allowed);
    unit_ = &declare_text(unit_box, lines + "unit", "Unit");
    rate_ = &declare_number(rate_box, NumberKind::Rate, "Rate", lines + "rate", {});
    amount_ = &declare_number(amount_box, NumberKind::Money, "Amount", lines + "amt", {}, Negative::Allowed);
    delivery_date_ = &declare_date(delivery_date_box, "Delivery Date");
    delivery_date_->set_column(lines + "date");
    remark_ = &declare_text(remark_box, lines + "remark", "Remark (If Any)");
    return line;
}

// Number, date, worker, job card, type and item, then quantity, rate and
// remark (the embroidery variant also unit and delivery date), then Add.
void material_issue::build_enter_chain()
{
    chain_ = new EnterChain(this);
    for (Field* f : {number_, date_, worker_, job_card_, type_, item_, quantity_})
        chain_->add(*f);
    if (variant_.embroidery)
        chain_->add(*unit_).add(*rate_).add(*delivery_date_).add(*remark_);
    else
        chain_->add(*rate_).add(*remark_);
    chain_->add(add_button_);
    // The header's bands stand in another order on the cutting issue; Tab
    // walks its boxes as Enter does, then the line as it stands.
    set_tab_order({number_->box(), date_->box(), worker_->box(), job_card_->box(), type_->box(), item_->box()});
}

// ---------------------------------------------------------------- opening

bool material_issue::load()
{
    // The issue tables the opener handed over; the variant's own otherwise.
    const FamilyMember* member = family_member(hand_over().master_table);
    const bool handed_over = member && member->group == FamilyGroup::MaterialIssue &&
                             member->lines.compare(hand_over().detail_table.trimmed(), Qt::CaseInsensitive) == 0;
    header_table_ = handed_over ? member->header : variant_.header_table;
    line_table_ = handed_over ? member->lines : variant_.line_table;
    doc_ = std::make_unique<DocNumber>(header_table_);
    reset_issue_screen();
    return true;
}

void material_issue::activate()
{
    number_->box()->setFocus();
    lines_grid_->clear_cells();
    // The next leaving of the job card box lists its lines again.
    listed_job_ = -1;
}

// Fills the lists and starts a new issue with today's date and the next number.
void material_issue::reset_issue_screen()
{
    lines_grid_->clear_cells();
    if (fill_master_box(*worker_, issue_workers(variant_.worker_group)) == 0) {
        message_box("Please Enter Supplier Master", "Cutting Supplier Not Defined", Icon::Information);
        return;
    }

    // The first job card only: the whole list is read when the user comes to
    // the job card box, so opening the screen does not grow with the year.
    const Rows orders = issue_first_order_line();
    if (orders.empty()) {
        message_box("Sku not Found", "SKU Not Defined", Icon::Information);
        return;
    }
    all_job_cards_ = false;
    show_job_cards(orders);

    type_->list()->clear_items();
    type_->list()->add_item("Fabric");
    type_->list()->add_item("Trims");
    type_->list()->setCurrentIndex(0);

    fill_issue_items(true);
    start_new_issue();
}

// ---------------------------------------------------------------- lists, need and balance

// The job card box or the type box was chosen from or left. A choice from the
// list always lists again; leaving a box lists again only when its choice
// changed since the last listing, so tabbing past keeps a typed issue number.
void material_issue::job_card_or_type_left(bool picked)
{
    const bool job_changed = job_card_->list()->chosen_index() != listed_job_;
    if (picked || job_changed || type_->list()->chosen_index() != listed_type_)
        fill_issue_items(picked || job_changed);
}

// Lists the job card's issue lines (the running issue) when asked, then the
// items of its bill of material of the chosen type, and shows the first.
void material_issue::fill_issue_items(bool list_job_card)
{
    if (list_job_card)
        fill_lines_by_job_card();
    listed_job_ = job_card_->list()->chosen_index();
    listed_type_ = type_->list()->chosen_index();

    const Rows items = issue_bom_items(job_card_->text(), type_->list()->chosen_index() == 1);
    fill_combo(*item_, items, "item", "id");
    item_consumption_.clear();
    item_units_.clear();
    for (const Row& r : items) {
        item_consumption_.append(r.decimal("consumption"));
        item_units_.append(r.text("uom"));
    }
    show_item_balance();
}

// Unit, need (consumption X pieces) and balance of the chosen item; all empty
// when no item is chosen.
void material_issue::show_item_balance()
{
    const int i = item_->list()->chosen_index();
    if (i < 0) {
        unit_->clear();
        need_label_->clear();
        need_detail_label_->clear();
        balance_label_->clear();
        item_balance_ = {};
        return;
    }
    unit_->set_text(item_units_.value(i));
    const Decimal pieces = chosen_pieces();
    need_label_->setText(format_quantity(item_consumption_.value(i) * pieces));
    need_detail_label_->setText(format_quantity(item_consumption_.value(i)) + " X " + format_quantity(pieces));
    refresh_item_balance();
    balance_label_->setText(format_quantity(item_balance_));
}

// The unit of a line: the Unit box, or the chosen item's unit when the box is blank.
QString material_issue::line_unit() const
{
    return typed_or_entry_value(*unit_, *item_, item_units_);
}

// item_balance = need less everything issued of the chosen item for the job card.
void material_issue::refresh_item_balance()
{
    const int i = item_->list()->chosen_index();
    if (i < 0)
        return;
    item_balance_ = item_consumption_.value(i) * chosen_pieces() -
                    issued_so_far(line_table_, job_card_->text(), item_->text());
}

void material_issue::recalc_amount_and_balance()
{
    // Shown as the line stores it: the amount of the quantity and rate as stored.
    show_worked_out(*amount_, [this] {
        return as_stored(quantity_->number(), quantity_->column()) * as_stored(rate_->number(), rate_->column());
    });
    if (item_->list()->chosen_index() >= 0)
        balance_label_->setText(format_quantity(item_balance_ - quantity_->number()));
}

// ---------------------------------------------------------------- listings

// Every issue line of the chosen job card. When the job card's latest line
// went to the chosen worker, the number box moves to its issue with that
// issue's date and worker; when it went to another worker, a stored issue in
// the number box gives way to a new one, so no Add rewrites another worker's
// issue.
void material_issue::fill_lines_by_job_card()
{
    const Rows lines = issue_lines_of_job_card(header_table_, line_table_, job_card_->text());
    show_lines(lines);
    if (lines.empty())
        return;
    const Row& latest = lines.back();
    const int latest_number = int(latest.integer("tran_no"));
    if (latest.integer("party_id") != worker_->current_id()) {
        if (issue_header(header_table_, number()))
            give_way_to_new_issue();
        return;
    }
    if (latest_number == number())
        return;
    // The job card's running issue comes up; the line being typed is the job
    // card's and goes to it.
    number_->set_text(QString::number(latest_number));
    if (const auto header = issue_header(header_table_, latest_number))
        show_issue_header(*header);
    doc_->opened(latest_number);
}

void material_issue::show_lines(const Rows& lines)
{
    GridFillOptions options;
    options.empty_rows = 2;
    options.empty_rows_when_none = 0;
    fill_grid(lines_grid_, line_columns(), lines, options);
}

// The number box was left: the issue of that number, its header and its own
// lines; its job card is chosen and its items listed, and the box stays on it.
// Another issue than the one on screen comes up with its line entry blank; a
// number of no stored issue is a new issue, blank (no worker, job card or
// item chosen), dated with the date the user gave.
// An emptied box starts a new issue as the screen opens with: the lists as
// they open, the line boxes empty, the next number and today.
void material_issue::load_issue_by_number()
{
    if (number_->text().trimmed().isEmpty()) {
        reset_issue_screen();
        clear_line_boxes();
        show_lines({});
        return;
    }
    const int n = number();
    const bool same_issue = doc_->owns(n);
    const auto header = n > 0 ? issue_header(header_table_, n) : std::nullopt;
    if (header) {
        show_issue_header(*header);
        doc_->opened(n);
    } else if (n > 0) {
        date_->set_text(user_date_);
        worker_->list()->setCurrentIndex(-1);
        worker_->list()->clearEditText();
    }
    if (!same_issue)
        clear_line_boxes();
    const Rows lines = n > 0 ? issue_lines_of_number(header_table_, line_table_, n) : Rows{};
    show_lines(lines);
    if (same_issue)
        return;  // the issue on screen: the user's choices stay
    // Its job card: the chosen entry when it is that job card's, else the
    // job card's entry (read when the list does not hold it yet); none for
    // an issue without lines.
    const QString job = lines.empty() ? QString() : lines.back().text("track_code").trimmed();
    if (job.isEmpty() || job_card_->text().trimmed().compare(job, Qt::CaseInsensitive) != 0)
        job_card_->list()->setCurrentIndex(job.isEmpty() ? -1 : job_card_entry(job));
    fill_issue_items(false);
}

// The line being typed: quantity, rate, delivery date and remark.
void material_issue::clear_line_boxes()
{
    for (Field* box : {quantity_, rate_, delivery_date_, remark_, amount_})
        box->clear();
}

// The date and the worker of a stored issue.
void material_issue::show_issue_header(const Row& header)
{
    date_->set_text(header.text("tran_date"));
    // Its worker by id, whether or not the list holds it, else by the name stored.
    const MasterSource workers = issue_workers(variant_.worker_group);
    if (!choose_master_entry(*worker_, workers, int(header.integer("party_id"))) &&
        find_master_entry(*worker_, workers, header.text("party")) >= 0)
        worker_->list()->select_text(header.text("party"));
}

// An issue shown that is stored under another worker than the one chosen
// (the job card moved the number box to it, or the worker was changed after)
// gives way to a new issue: no Add or Save rewrites another worker's issue.
void material_issue::leave_issue_of_other_worker()
{
    if (!doc_->owns(number()))
        return;
    const auto header = issue_header(header_table_, number());
    if (header && header->integer("party_id") != worker_->current_id())
        give_way_to_new_issue();
}

// A stored issue on screen gives way to a new one under the next number,
// dated with the date the user gave, not the stored issue's.
void material_issue::give_way_to_new_issue()
{
    number_->set_text(QString::number(doc_->propose()));
    date_->set_text(user_date_);
}

void material_issue::start_new_issue()
{
    number_->set_text(QString::number(doc_->propose()));
    user_date_ = today_text();
    date_->set_text(user_date_);
}

// ---------------------------------------------------------------- Add, Save, Delete, Print

bool material_issue::header_date_valid()
{
    if (is_valid_date(date_->text()))
        return true;
    message_box("Invalid Date in format DD/MM/YYYY", "Date not valid", Icon::Information);
    return false;
}

// Saves the header of the number shown (a worker must be chosen); false when refused.
bool material_issue::save_issue_header()
{
    if (!header_date_valid() || worker_->list()->chosen_index() < 0)
        return false;
    leave_issue_of_other_worker();
    const int saved = save_document(*doc_, number(), header_columns());
    if (saved == 0)
        return false;
    number_->set_text(QString::number(saved));
    return true;
}

// The worker, job card and item are the user's choice: the first left blank
// (or typed outside its list) is refused naming its box.
std::optional<Refusal> material_issue::unchosen_refusal() const
{
    if (auto r = refuse_unlisted(*worker_))
        return r;
    for (Field* list : {worker_, job_card_, item_})
        if (auto r = refuse_blank(*list))
            return r;
    return std::nullopt;
}

// Header and line in one transaction with the item's balance on its bill of
// material line, recomputed from the issue lines. A header is stored only
// with its first line: every refusal comes before anything is written.
void material_issue::add_line()
{
    if (numbers_refused(add_button_) || !header_date_valid() || refused(unchosen_refusal()))
        return;
    if (quantity_->number().is_zero()) {
        refused(Refusal{"Please Enter Qty", "Qty is Blank", quantity_->box()});
        return;
    }
    leave_issue_of_other_worker();
    // The line's boxes Add stores (declared with the variant's line table, the
    // layout of every issue table); the unit is the item's when its box is blank.
    Columns line = stored_columns(add_button_, variant_.line_table);
    set_column_value(line, "unit", line_unit());
    // The job card is kept as the line's sku too; only the embroidery issue
    // has a delivery date.
    set_column_value(line, "sku", column_value(line, "track_code"));
    if (!variant_.embroidery)
        set_column_value(line, "date", QString());
    // The item's balance is written in the same transaction, under the number lock.
    const int item = item_->current_id();
    const Decimal pieces = chosen_pieces();
    const int saved = save_document(*doc_, number(), header_columns(), line_table_, line, [&](const NumberClaim&) {
        write_item_balance(line_table_, item, pieces);
    });
    if (saved == 0)
        return;
    number_->set_text(QString::number(saved));
    refresh_item_balance();
    remark_->clear();
    delivery_date_->clear();
    rate_->clear();
    quantity_->clear();
    // The item stays chosen for the next line of the running issue, and so does its unit.
    unit_->set_text(line_unit());
    fill_lines_by_job_card();
    // The next line starts on its item.
    item_->box()->setFocus(Qt::OtherFocusReason);
}

// Saves the header of the issue on screen, which stays on screen (number,
// date, worker and lines), so Print prints it. A new issue begins when the
// user asks for one: by emptying the number box, or by a job card whose
// running issue is another worker's. An issue with no line is none: Save
// stores nothing for it (a stored issue shown under another worker than its
// own gives way to a new one first, which holds no line).
void material_issue::save()
{
    if (refused(refuse_unlisted(*worker_)) || numbers_refused(save_button_))
        return;
    leave_issue_of_other_worker();
    if (header_alone_refused(line_table_, number(), *job_card_))
        return;
    if (refused(refuse_blank(*worker_)))
        return;
    save_issue_header();
}

// Delete key on a line: after the question the line goes and its item's
// balance is written again from the remaining lines.
// The issue's last line goes with the issue, and a new issue follows.
void material_issue::delete_line(int row)
{
    const int id = lines_grid_->id_at(row);
    if (id <= 0)
        return;
    const auto line = issue_line(line_table_, id);
    // The line as the user finds it again: its row, job card and item.
    const QString touched =
        line ? document_line(QString::number(row), line->text("track_code") + " " + line->text("item"),
                             "Document No. " + line->text("tran_no"))
             : QString();
    // Without an order line the job card has no pieces, so no need to measure against.
    std::optional<Decimal> pieces;
    if (line && job_card_entry(line->text("track_code")) >= 0)
        pieces = pieces_of(line->text("track_code"));
    const LineDelete done = ask_delete_line(
        header_table_, line_table_, id, "Confirm Want to Delete this Entry", "Delete Confirmation", touched,
        [&](const Row& gone) {
            if (pieces)
                write_item_balance_of(line_table_, gone.text("track_code"), gone.text("item"), *pieces);
        });
    if (done.document)
        start_new_issue();
    fill_lines_by_job_card();
    refresh_item_balance();
    recalc_amount_and_balance();
    lines_grid_->setFocus();
}

// The challan of the issue in the number box, as saved.
void material_issue::print_issue_challan()
{
    clear_staging();
    if (stage_order_lines(g_company_code, number(), header_table_, line_table_) == 0) {
        message_box("No saved line under this issue number", "Print", Icon::Information);
        return;
    }
    stage_doc_name(CHALLAN_TITLE);
    run_report(CHALLAN_TEMPLATE);
}

// ---------------------------------------------------------------- values

int material_issue::number() const
{
    // A whole number once the box passed its check; text that is none reads 0.
    return number_->number().text().toInt();
}

// The issue's header as saved: its date and worker.
Columns material_issue::header_columns() const
{
    Columns header = stored_columns(save_button_, variant_.header_table);
    header.push_back({"party_id", worker_->chosen_id()});
    return header;
}

// ---------------------------------------------------------------- the job card list

// The job card list holds these job cards (each with its pieces); the first is chosen.
void material_issue::show_job_cards(const Rows& rows)
{
    fill_combo(*job_card_, rows, "track_code", "id");
    job_pieces_.clear();
    for (const Row& r : rows)
        job_pieces_.append(r.decimal("tot_pc"));
}

// The job card box takes the focus: the list is read whole, once. The chosen
// job card stays chosen, and the last listing stays that job card's.
void material_issue::list_all_job_cards()
{
    if (all_job_cards_ || job_card_->list()->count() == 0)
        return;
    const QString chosen = job_card_->text();
    const QString listed = job_card_->list()->itemText(listed_job_);
    const Rows rows = issue_order_lines();
    all_job_cards_ = true;
    show_job_cards(rows);
    job_card_->list()->setCurrentIndex(job_card_->list()->find_entry(chosen));
    if (listed_job_ >= 0)
        listed_job_ = job_card_->list()->find_entry(listed);
}

// The entry of a job card, its order line read and the entry added when the
// list does not hold it yet; -1 when the job card has no order line.
int material_issue::job_card_entry(const QString& job_card)
{
    const int found = job_card_->list()->find_entry(job_card);
    if (found >= 0 || all_job_cards_)
        return found;
    const Rows rows = issue_order_line(job_card);
    if (rows.empty())
        return -1;
    job_card_->list()->add_item(rows.front().text("track_code"), int(rows.front().integer("id")));
    job_pieces_.append(rows.front().decimal("tot_pc"));
    return job_card_->list()->count() - 1;
}

Decimal material_issue::chosen_pieces() const
{
    return job_pieces_.value(job_card_->list()->chosen_index());
}

// The pieces of the chosen entry when it is this job card's, else of the
// job card's last order line.
Decimal material_issue::pieces_of(const QString& job_card) const
{
    const QString wanted = job_card.trimmed();
    if (job_card_->text().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
        return chosen_pieces();
    for (int i = job_card_->list()->count() - 1; i >= 0; --i)
        if (job_card_->list()->itemText(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return job_pieces_.value(i);
    return {};
}
