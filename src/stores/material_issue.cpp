#include "stores/material_issue.h"

#include "core/data/identifier.h"
#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"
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
#include "stores/material_issue_data.h"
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
        {"Rate", GridColumn::KEEP_WIDTH, "rate", CellFormat::Number},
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

// A caption over its box (or boxes).
QWidget* captioned(QLabel* caption, std::initializer_list<QWidget*> boxes)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    for (QWidget* box : boxes)
        row->addWidget(box);
    column->addLayout(row);
    return block;
}

} // namespace

material_issue::material_issue(const Variant& variant) : Screen(variant.screen), variant_(variant)
{
    setWindowTitle(variant_.caption);
    auto* main = new QVBoxLayout(this);

    toplabel = make_stores_title(variant_.caption);
    main->addWidget(toplabel);
    main->addWidget(header_band());
    main->addWidget(line_entry());

    g = named(new Grid, "g");
    main->addWidget(g, 1);

    save_button = make_button("Command1", "&Save");
    print_button = make_button("Command4", "&Print");
    exit_button = make_button("Command2", "E&xit");
    main->addLayout(button_bar({save_button, print_button, exit_button}));

    build_enter_chain();

    // Events
    // A number the user typed, or this screen's own issue, is opened; a
    // proposed number stays a new issue.
    // An emptied box asks for a new issue.
    on_focus_out(tno, [this] {
        const bool emptied = tno->text().trimmed().isEmpty();
        if (number_box_opens(tno, *doc_) || emptied)
            load_issue_by_number();
    });
    connect(tdate, &DateBox::date_picked, this, [this] {
        user_date_ = tdate->text();
        worker_list->setFocus();
    });
    connect(tdate, &QLineEdit::textEdited, this, [this] { user_date_ = tdate->text(); });
    connect(mdate, &DateBox::date_picked, this, [this] { txt_remark->setFocus(); });
    on_focus_in(cmb_style, [this] { list_all_job_cards(); });
    for (ItemCombo* box : {cmb_style, cmb_item_type}) {
        connect(box, &ItemCombo::picked, this, guarded([this] { job_card_or_type_left(true); }));
        on_focus_out(box, [this] { job_card_or_type_left(false); });
    }
    connect(cmb_item, &ItemCombo::picked, this, guarded([this] { show_item_balance(); }));
    for (QLineEdit* box : {qty, rate})
        connect(box, &QLineEdit::textChanged, this, [this] { recalc_amount_and_balance(); });
    // A negative quantity stands: material coming back raises the item's balance.
    const QString lines = variant_.line_table + ".";  // the layout of every issue table
    number_field_ = &declare_number(tno, NumberKind::DocumentNumber, "Ref no", variant_.header_table + ".tran_no",
                                    {okk, save_button});
    declare_date(tdate, "Date");  // header_date_valid() refuses a date that is none
    // Add names the box of a choice left blank.
    declare_master(cmb_style).set_caption("Job Card No");
    declare_master(cmb_item).set_caption("Item Name");
    declare_fixed_list(cmb_item_type);
    qty_field_ = &declare_number(qty, NumberKind::Quantity, "Qty", lines + "qty", {okk}, Negative::Allowed);
    declare_text(txt_unit, lines + "unit", "Unit", {okk});
    rate_field_ = &declare_number(rate, NumberKind::Rate, "Rate", lines + "rate", {okk});
    amount_field_ = &declare_number(txt_amt, NumberKind::Money, "Amount", lines + "amt", {okk}, Negative::Allowed);
    declare_date(mdate, "Delivery Date", {okk});
    declare_text(txt_remark, lines + "remark", "Remark (If Any)", {okk});
    connect(okk, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_issue_line(row); }); });
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(print_button, &QPushButton::clicked, this, guarded([this] { print_issue_challan(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

material_issue::~material_issue() = default;

// Job card, type, number and date, worker; the embroidery variant puts the
// number, date and worker first.
QWidget* material_issue::header_band()
{
    number_label = make_label("LINV_NO", variant_.ref_caption);
    tno = make_text_box("tno", 0, 80);
    tdate = named(new DateBox, "tdate");
    worker_label = make_label("Label1", "Job Worker Name");
    worker_list = named(new ItemCombo, "Combo1");
    worker_list->set_master("Job Worker Name");  // typed text that is no worker is refused by Save
    size_combo_by_length(worker_list, 30);
    job_card_label = make_label("Label2", "Job Card No");
    cmb_style = named(new ItemCombo, "cmb_style");
    size_combo_by_length(cmb_style, 16);
    type_label = make_label("Label3", "Type");
    cmb_item_type = named(new ItemCombo, "cmb_item_type");

    QWidget* number = captioned(number_label, {tno, tdate});
    QWidget* worker = captioned(worker_label, {worker_list});
    QWidget* job = captioned(job_card_label, {cmb_style});
    QWidget* type = captioned(type_label, {cmb_item_type});

    auto* band = named(new QFrame, "Frame1");
    band->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(band);
    const QList<QWidget*> order = variant_.embroidery ? QList<QWidget*>{number, worker, job, type}
                                                      : QList<QWidget*>{job, type, number, worker};
    for (QWidget* w : order)
        row->addWidget(w);
    row->addStretch(1);
    return band;
}

// Item with its need and balance, then quantity, unit, rate, amount, delivery
// date, remark and Add.
QWidget* material_issue::line_entry()
{
    style_frame = named(new QFrame, "style_frame");
    style_frame->setFrameShape(QFrame::StyledPanel);
    FormBuilder form(style_frame);

    item_label = make_label("Label4", "Item Name");
    cmb_item = named(new ItemCombo, "cmb_item");
    size_combo_by_length(cmb_item, 30);
    lorder = figure("lorder");
    odet = make_label("odet", {});
    auto* need = new QHBoxLayout;
    need->addWidget(cmb_item);
    need->addWidget(lorder);
    need->addWidget(odet);
    need->addStretch(1);
    auto* item_row = new QWidget;
    item_row->setLayout(need);
    need->setContentsMargins(0, 0, 0, 0);
    form.layout()->addWidget(item_label, 0, 0);
    form.layout()->addWidget(item_row, 0, 1, 1, 5);

    qty_label = make_label("Label5", "Issue Qty");
    qty = make_text_box("qty", 0, 90);
    unit_label = make_label("Label6", "Unit");
    txt_unit = make_text_box("txt_unit", 0, 90);
    balance_label = make_label("Label7", "Balance");
    l_bal = figure("l_bal");
    rate_label = make_label("Label8", "Rate");
    rate = make_text_box("rate", 0, 90);
    amount_label = make_label("Label9", "Amount");
    txt_amt = make_text_box("txt_amt", 0, 110);
    txt_amt->setEnabled(false);
    delivery_date_label = make_label("Label10", "Delivery  Date");
    mdate = named(new DateBox, "mdate");
    remark_label = make_label("Label11", "Remark (If Any)");
    txt_remark = make_text_box("txt_remark", 0, 300);
    okk = make_button("okk", "&Add");

    const QList<QPair<QLabel*, QWidget*>> boxes = {
        {qty_label, qty},         {unit_label, txt_unit},         {balance_label, l_bal},
        {rate_label, rate},       {amount_label, txt_amt},        {delivery_date_label, mdate},
        {remark_label, txt_remark}};
    int col = 0;
    for (const auto& [caption, box] : boxes) {
        form.layout()->addWidget(caption, 1, col);
        form.layout()->addWidget(box, 2, col);
        ++col;
    }
    form.layout()->addWidget(okk, 2, col);
    delivery_date_label->setVisible(variant_.embroidery);
    mdate->setVisible(variant_.embroidery);
    return style_frame;
}

// Number, date, worker, job card, type and item, then quantity, rate and
// remark (the embroidery variant also unit and delivery date), then Add.
void material_issue::build_enter_chain()
{
    chain_ = new EnterChain(this);
    chain_->add(tno).add(tdate).add(worker_list).add(cmb_style).add(cmb_item_type).add(cmb_item);
    if (variant_.embroidery)
        chain_->add(qty).add(txt_unit).add(rate).add(mdate).add(txt_remark);
    else
        chain_->add(qty).add(rate).add(txt_remark);
    chain_->add(okk);
}

// ---------------------------------------------------------------- opening

bool material_issue::load()
{
    // The issue tables the opener handed over; the variant's own otherwise.
    const FamilyMember* member = family_member(g_master_table);
    const bool handed_over = member && member->group == FamilyGroup::MaterialIssue &&
                             member->lines.compare(g_detail_table.trimmed(), Qt::CaseInsensitive) == 0;
    header_table_ = handed_over ? member->header : variant_.header_table;
    line_table_ = handed_over ? member->lines : variant_.line_table;
    doc_ = std::make_unique<DocNumber>(header_table_);
    reset_issue_screen();
    return true;
}

void material_issue::activate()
{
    tno->setFocus();
    g->clear_cells();
    // The next leaving of the job card box lists its lines again.
    listed_job_ = -1;
}

// Fills the lists and starts a new issue with today's date and the next number.
void material_issue::reset_issue_screen()
{
    g->clear_cells();
    if (fill_master_box(worker_list, issue_workers(variant_.worker_group)) == 0) {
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

    cmb_item_type->clear_items();
    cmb_item_type->add_item("Fabric");
    cmb_item_type->add_item("Trims");
    cmb_item_type->setCurrentIndex(0);

    fill_issue_items(true);
    start_new_issue();
}

// ---------------------------------------------------------------- lists, need and balance

// The job card box or the type box was chosen from or left. A choice from the
// list always lists again; leaving a box lists again only when its choice
// changed since the last listing, so tabbing past keeps a typed issue number.
void material_issue::job_card_or_type_left(bool picked)
{
    const bool job_changed = cmb_style->chosen_index() != listed_job_;
    if (picked || job_changed || cmb_item_type->chosen_index() != listed_type_)
        fill_issue_items(picked || job_changed);
}

// Lists the job card's issue lines (the running issue) when asked, then the
// items of its bill of material of the chosen type, and shows the first.
void material_issue::fill_issue_items(bool list_job_card)
{
    if (list_job_card)
        fill_lines_by_job_card();
    listed_job_ = cmb_style->chosen_index();
    listed_type_ = cmb_item_type->chosen_index();

    const Rows items = issue_bom_items(cmb_style->current_text(), cmb_item_type->chosen_index() == 1);
    fill_combo(cmb_item, items, "item", "id");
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
    const int i = cmb_item->chosen_index();
    if (i < 0) {
        txt_unit->clear();
        lorder->clear();
        odet->clear();
        l_bal->clear();
        item_balance_ = {};
        return;
    }
    txt_unit->setText(item_units_.value(i));
    const Decimal pieces = chosen_pieces();
    lorder->setText(format_quantity(item_consumption_.value(i) * pieces));
    odet->setText(format_quantity(item_consumption_.value(i)) + " X " + format_quantity(pieces));
    refresh_item_balance();
    l_bal->setText(format_quantity(item_balance_));
}

// The unit of a line: the Unit box, or the chosen item's unit when the box is blank.
QString material_issue::line_unit() const
{
    return typed_or_entry_value(txt_unit, cmb_item, item_units_);
}

// item_balance = need less everything issued of the chosen item for the job card.
void material_issue::refresh_item_balance()
{
    const int i = cmb_item->chosen_index();
    if (i < 0)
        return;
    item_balance_ = item_consumption_.value(i) * chosen_pieces() -
                    issued_so_far(line_table_, cmb_style->current_text(), cmb_item->current_text());
}

void material_issue::recalc_amount_and_balance()
{
    // Shown as the line stores it: the amount of the quantity and rate as stored.
    txt_amt->setText(worked_out_text(
        [this] {
            return as_stored(qty_field_->number(), qty_field_->column()) *
                   as_stored(rate_field_->number(), rate_field_->column());
        },
        amount_field_->column()));
    if (cmb_item->chosen_index() >= 0)
        l_bal->setText(format_quantity(item_balance_ - qty_field_->number()));
}

// ---------------------------------------------------------------- listings

// Every issue line of the chosen job card. When the job card's latest line
// went to the chosen worker, the number box moves to its issue with that
// issue's date and worker; when it went to another worker, a stored issue in
// the number box gives way to a new one, so no Add rewrites another worker's
// issue.
void material_issue::fill_lines_by_job_card()
{
    const Rows lines = issue_lines_of_job_card(header_table_, line_table_, cmb_style->current_text());
    show_lines(lines);
    if (lines.empty())
        return;
    const Row& latest = lines.back();
    const int latest_number = int(latest.integer("tran_no"));
    if (latest.integer("party_id") != worker_list->current_id()) {
        if (read_doc_header(header_table_, number()))
            give_way_to_new_issue();
        return;
    }
    if (latest_number == number())
        return;
    // The job card's running issue comes up; the line being typed is the job
    // card's and goes to it.
    tno->setText(QString::number(latest_number));
    if (const auto header = read_doc_header(header_table_, latest_number))
        show_issue_header(*header);
    doc_->opened(latest_number);
}

void material_issue::show_lines(const Rows& lines)
{
    GridFillOptions options;
    options.empty_rows = 2;
    options.empty_rows_when_none = 0;
    fill_grid(g, line_columns(), lines, options);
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
    if (tno->text().trimmed().isEmpty()) {
        reset_issue_screen();
        clear_line_boxes();
        show_lines({});
        return;
    }
    const int n = number();
    const bool same_issue = doc_->owns(n);
    const auto header = n > 0 ? read_doc_header(header_table_, n) : std::nullopt;
    if (header) {
        show_issue_header(*header);
        doc_->opened(n);
    } else if (n > 0) {
        tdate->setText(user_date_);
        worker_list->setCurrentIndex(-1);
        worker_list->clearEditText();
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
    if (job.isEmpty() || cmb_style->current_text().trimmed().compare(job, Qt::CaseInsensitive) != 0)
        cmb_style->setCurrentIndex(job.isEmpty() ? -1 : job_card_entry(job));
    fill_issue_items(false);
}

// The line being typed: quantity, rate, delivery date and remark.
void material_issue::clear_line_boxes()
{
    for (QLineEdit* box : {qty, rate, static_cast<QLineEdit*>(mdate), txt_remark, txt_amt})
        box->clear();
}

// The date and the worker of a stored issue.
void material_issue::show_issue_header(const Row& header)
{
    tdate->setText(header.text("tran_date"));
    // Its worker by id, whether or not the list holds it, else by the name stored.
    const MasterSource workers = issue_workers(variant_.worker_group);
    if (!choose_master_entry(worker_list, workers, int(header.integer("party_id"))) &&
        find_master_entry(worker_list, workers, header.text("party")) >= 0)
        worker_list->select_text(header.text("party"));
}

// An issue shown that is stored under another worker than the one chosen
// (the job card moved the number box to it, or the worker was changed after)
// gives way to a new issue: no Add or Save rewrites another worker's issue.
void material_issue::leave_issue_of_other_worker()
{
    if (!doc_->owns(number()))
        return;
    const auto header = read_doc_header(header_table_, number());
    if (header && header->integer("party_id") != worker_list->current_id())
        give_way_to_new_issue();
}

// A stored issue on screen gives way to a new one under the next number,
// dated with the date the user gave, not the stored issue's.
void material_issue::give_way_to_new_issue()
{
    tno->setText(QString::number(doc_->propose()));
    tdate->setText(user_date_);
}

void material_issue::start_new_issue()
{
    tno->setText(QString::number(doc_->propose()));
    user_date_ = today_text();
    tdate->setText(user_date_);
}

// ---------------------------------------------------------------- Add, Save, Delete, Print

bool material_issue::header_date_valid()
{
    if (is_valid_date(tdate->text()))
        return true;
    message_box("Invalid Date in format DD/MM/YYYY", "Date not valid", Icon::Information);
    return false;
}

// Saves the header of the number shown (a worker must be chosen); false when refused.
bool material_issue::save_issue_header()
{
    if (!header_date_valid() || worker_list->chosen_index() < 0)
        return false;
    leave_issue_of_other_worker();
    const int saved = save_document(*doc_, number(), header_columns());
    if (saved == 0)
        return false;
    tno->setText(QString::number(saved));
    return true;
}

// The worker, job card and item are the user's choice: the first left blank
// (or typed outside its list) is refused naming its box.
std::optional<Refusal> material_issue::unchosen_refusal() const
{
    if (auto r = refuse_unlisted(worker_list))
        return r;
    for (ItemCombo* list : {worker_list, cmb_style, cmb_item})
        if (auto r = refuse_blank(list))
            return r;
    return std::nullopt;
}

// Header and line in one transaction with the item's balance on its bill of
// material line, recomputed from the issue lines. A header is stored only
// with its first line: every refusal comes before anything is written.
void material_issue::add_line()
{
    if (numbers_refused(okk) || !header_date_valid() || refused(unchosen_refusal()))
        return;
    if (qty_field_->number().is_zero()) {
        refused(Refusal{"Please Enter Qty", "Qty is Blank", qty});
        return;
    }
    leave_issue_of_other_worker();
    // The line's boxes Add stores (declared with the variant's line table, the
    // layout of every issue table); the unit is the item's when its box is blank.
    Columns line = stored_columns(okk, variant_.line_table);
    set_column_value(line, "unit", line_unit());
    line.push_back({"sku", cmb_style->current_text()});
    line.push_back({"item", cmb_item->current_text()});
    line.push_back({"date", variant_.embroidery ? mdate->text() : QString()});
    line.push_back({"track_code", cmb_style->current_text()});
    // The item's balance is written in the same transaction, under the number lock.
    const int item = cmb_item->current_id();
    const Decimal pieces = chosen_pieces();
    const int saved = save_document(*doc_, number(), header_columns(), line_table_, line, [&](const NumberClaim&) {
        write_item_balance(line_table_, item, pieces);
    });
    if (saved == 0)
        return;
    tno->setText(QString::number(saved));
    refresh_item_balance();
    txt_remark->clear();
    mdate->clear();
    rate->clear();
    qty->clear();
    // The item stays chosen for the next line of the running issue, and so does its unit.
    txt_unit->setText(line_unit());
    fill_lines_by_job_card();
    // The next line starts on its item.
    cmb_item->setFocus(Qt::OtherFocusReason);
}

// Saves the header of the issue on screen, which stays on screen (number,
// date, worker and lines), so Print prints it. A new issue begins when the
// user asks for one: by emptying the number box, or by a job card whose
// running issue is another worker's. An issue with no line is none: Save
// stores nothing for it (a stored issue shown under another worker than its
// own gives way to a new one first, which holds no line).
void material_issue::save()
{
    if (refused(refuse_unlisted(worker_list)) || numbers_refused(save_button))
        return;
    leave_issue_of_other_worker();
    if (header_alone_refused(line_table_, number(), cmb_style))
        return;
    if (refused(refuse_blank(worker_list)))
        return;
    save_issue_header();
}

// Delete key on a line: after the question the line goes and its item's
// balance is written again from the remaining lines.
void material_issue::delete_issue_line(int row)
{
    const int id = g->id_at(row);
    if (id <= 0)
        return;
    const auto line =
        db_first("SELECT tran_no, track_code, item FROM " + quoted_identifier(table_name(line_table_)) + " WHERE id = ?", {id});
    if (!ask_delete("Confirm Want to Delete this Entry", "Delete Confirmation"))
        return;
    {
        Transaction transaction;
        if (line)
            transaction.names(document_line(g->text(row, 0), line->text("track_code") + " " + line->text("item"),
                                            "Document No. " + line->text("tran_no")),
                              Change::Deleted);
        if (delete_doc_line(line_table_, id) > 0 && line) {
            const QString job = line->text("track_code");
            // Without an order line the job card has no pieces, so no need to measure against.
            if (job_card_entry(job) >= 0)
                write_item_balance_of(line_table_, job, line->text("item"), pieces_of(job));
        }
        transaction.commit();
    }
    fill_lines_by_job_card();
    refresh_item_balance();
    recalc_amount_and_balance();
    g->setFocus();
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
    return number_field_->number().text().toInt();
}

// The issue's header as saved: its date and worker.
Columns material_issue::header_columns() const
{
    return {{"tran_date", tdate->text()},
            {"party", worker_list->current_text()},
            {"party_id", worker_list->current_id()}};
}

// ---------------------------------------------------------------- the job card list

// The job card list holds these job cards (each with its pieces); the first is chosen.
void material_issue::show_job_cards(const Rows& rows)
{
    fill_combo(cmb_style, rows, "track_code", "id");
    job_pieces_.clear();
    for (const Row& r : rows)
        job_pieces_.append(Decimal::from_stored(r.text("tot_pc")));
}

// The job card box takes the focus: the list is read whole, once. The chosen
// job card stays chosen, and the last listing stays that job card's.
void material_issue::list_all_job_cards()
{
    if (all_job_cards_ || cmb_style->count() == 0)
        return;
    const QString chosen = cmb_style->current_text();
    const QString listed = cmb_style->itemText(listed_job_);
    const Rows rows = issue_order_lines();
    all_job_cards_ = true;
    show_job_cards(rows);
    cmb_style->setCurrentIndex(cmb_style->find_entry(chosen));
    if (listed_job_ >= 0)
        listed_job_ = cmb_style->find_entry(listed);
}

// The entry of a job card, its order line read and the entry added when the
// list does not hold it yet; -1 when the job card has no order line.
int material_issue::job_card_entry(const QString& job_card)
{
    const int found = cmb_style->find_entry(job_card);
    if (found >= 0 || all_job_cards_)
        return found;
    const Rows rows = issue_order_line(job_card);
    if (rows.empty())
        return -1;
    cmb_style->add_item(rows.front().text("track_code"), int(rows.front().integer("id")));
    job_pieces_.append(Decimal::from_stored(rows.front().text("tot_pc")));
    return cmb_style->count() - 1;
}

Decimal material_issue::chosen_pieces() const
{
    return job_pieces_.value(cmb_style->chosen_index());
}

// The pieces of the chosen entry when it is this job card's, else of the
// job card's last order line.
Decimal material_issue::pieces_of(const QString& job_card) const
{
    const QString wanted = job_card.trimmed();
    if (cmb_style->current_text().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
        return chosen_pieces();
    for (int i = cmb_style->count() - 1; i >= 0; --i)
        if (cmb_style->itemText(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return job_pieces_.value(i);
    return {};
}
