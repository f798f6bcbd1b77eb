#include "stores/stock_entry.h"

#include "core/kit/columns.h"
#include "core/kit/doc_tell.h"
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
#include "core/kit/item_combo.h"
#include "core/kit/master_box.h"
#include "core/kit/number_box.h"
#include "core/kit/numbers.h"
#include "stores/stock_entry_store.h"
#include "stores/stores_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid is laid out with 1000 rows when an entry has no line yet.
constexpr int EMPTY_GRID_ROWS = 999;

// Two empty rows follow the lines.
GridFillOptions lines_grid_options()
{
    GridFillOptions options;
    options.empty_rows = 2;
    options.empty_rows_when_none = EMPTY_GRID_ROWS;
    return options;
}

} // namespace

QString StockEntry::number_text(const QString& typed)
{
    return typed_number_text(typed).value_or("0");
}

QList<GridColumn> StockEntry::stock_grid_columns(const QList<int>& widths)
{
    const QStringList captions = {"Sno", "ID", "job No", "Item", "Unit", "Qty", "Rate", "Amt", "Del Date", "Remark"};
    const QStringList sources = {{}, "id", "sku", "item", "unit", "qty", "rate", "amt", "date", "remark"};
    QList<GridColumn> columns;
    for (int c = 0; c < 15; ++c) {
        GridColumn column;
        if (c < captions.size()) {
            column.caption = captions[c];
            column.source = sources[c];
            column.width_twips = widths.value(c, GridColumn::KEEP_WIDTH);
        }
        columns << column;
    }
    columns[0].format = CellFormat::Serial;
    columns[5].format = CellFormat::Number;  // quantity
    columns[6].format = CellFormat::Rate;    // rate
    columns[7].format = CellFormat::Amount;  // money, two decimals
    return columns;
}


StockEntry::StockEntry(const Setup& setup, const HandOver& set, OwnForm)
    : Screen(setup.name, set), setup_(setup), master_(set.master_table.trimmed()), detail_(set.detail_table.trimmed())
{
}

StockEntry::StockEntry(const Setup& setup, const HandOver& set) : StockEntry(setup, set, OwnForm{})
{
    QVBoxLayout* form = start_form();
    add_header(form)->close_bands();

    // Line: job card, item, quantity, unit (the width of the picked item
    // under it), rate, amount, remark
    make_line_boxes();
    auto* line = named(new QFrame, "Frame2");
    line->setFrameShape(QFrame::StyledPanel);
    FormBuilder band(line);
    auto* job_card_label = make_label("Label3", "Job Card No");
    band.add_over(job_card_label, {job_card_->box()});
    band.add_over(make_label("Label4", "Item Name"), {item_->box()});
    band.add_over(make_label("Label5", "Qty"), {quantity_->box()});
    item_note_ = make_label("l_width", {});
    band.add_over(make_label("Label6", "Unit"), {unit_->box()}, item_note_);
    band.add_over(make_label("Label7", "Rate"), {rate_->box()});
    band.add_over(make_label("Label8", "Amount"), {amount_->box()});
    band.add_over(make_label("Label9", "Remark (If Any)"), {remark_->box()});
    band.add_over(nullptr, {add_button_});
    band.close_bands();
    amount_->box()->setEnabled(false);
    form->addWidget(line);
    job_card_label->setVisible(setup.job_card_shown);
    job_card_->box()->setVisible(setup.job_card_shown);
    item_note_->setVisible(setup.width_shown);

    add_grid(form);
    form->addLayout(save_print_exit_bar());
    connect_entry_events();
}

// ---------------------------------------------------------------- the form's pieces

QVBoxLayout* StockEntry::start_form()
{
    setWindowTitle(setup_.design_caption);
    auto* form = new QVBoxLayout(this);
    title_ = make_stores_title(setup_.design_caption);
    form->addWidget(title_);
    return form;
}

std::unique_ptr<FormBuilder> StockEntry::add_header(QVBoxLayout* form)
{
    auto* header = named(new QFrame, "Frame1");
    header->setFrameShape(QFrame::StyledPanel);
    form->addWidget(header);
    auto band = std::make_unique<FormBuilder>(header);
    number_label_ = make_label("Label1", setup_.number_caption);
    auto* number_box = make_text_box("tno", 6, 80);
    number_box->setText("1");
    auto* date_box = named(new DateBox, "tdate");
    date_box->setFixedWidth(120);
    date_box->calendar()->setObjectName("MonthView1");
    party_label_ = make_label("Label2", setup_.party_caption);
    auto* party_box = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(party_box, 30);
    // The number and the date share the width of their caption.
    band->add_over(number_label_, {side_by_side({number_box, date_box})});
    band->add_over(party_label_, {party_box});

    number_ = &declare_number(number_box, NumberKind::DocumentNumber,
                              setup_.number_caption.section("Date", 0, 0).simplified(), master_ + ".tran_no", {});
    // A date that is none is refused before anything is stored.
    date_ = &declare_date(date_box, "Date");
    date_->set_column(master_ + ".tran_date");
    // Only entries of the master are stored from the party list.
    party_box->set_master(setup_.party_caption.trimmed());
    party_ = &declare_master(party_box);
    party_->set_column(master_ + ".party");
    return band;
}

void StockEntry::make_line_boxes()
{
    auto* job_card_box = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(job_card_box, 14);
    auto* item_box = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_item");
    size_combo_by_length(item_box, 30);
    // A negative quantity stands (an opening correction, fabric coming back).
    quantity_ = &declare_number(make_text_box("qty", 0, 90), NumberKind::Quantity, "Qty", detail_ + ".qty", {},
                           Negative::Allowed);
    unit_ = &declare_text(make_text_box("txt_unit", 0, 70), detail_ + ".unit", "Unit");
    rate_ = &declare_number(make_text_box("rate", 0, 70), NumberKind::Rate, "Rate", detail_ + ".rate", {});
    amount_ = &declare_number(make_text_box("txt_amt", 0, 100), NumberKind::Money, "Amount", detail_ + ".amt", {},
                              Negative::Allowed);
    remark_ = &declare_text(make_text_box("txt_remark", 255, 200), detail_ + ".remark", "Remark (If Any)");
    add_button_ = make_button("okk", "&Add");
    // Only entries of their masters are stored from these lists.
    job_card_box->set_master("Job Card No");
    job_card_ = &declare_master(job_card_box);
    job_card_->set_column(detail_ + ".track_code");
    item_box->set_master("Item Name");
    item_ = &declare_master(item_box);
    item_->set_column(detail_ + ".item");
}

void StockEntry::add_grid(QVBoxLayout* form)
{
    lines_grid_ = named(new Grid, "g");
    form->addWidget(lines_grid_, 1);
}

QHBoxLayout* StockEntry::save_print_exit_bar()
{
    save_button_ = make_button("Command1", "&Save");
    print_button_ = make_button("Command4", "&Print");
    exit_button_ = make_button("Command2", "E&xit");
    return button_bar({save_button_, print_button_, exit_button_});
}

void StockEntry::connect_entry_events()
{
    chain_ = new EnterChain(this);
    // Add stores the header with the line; Save stores it again (a date
    // refused there still leaves the entry, its lines stored by Add).
    for (Field* header : {number_, party_})
        header->add_buttons({add_button_, save_button_});
    date_->add_buttons({add_button_});
    for (Field* line : {job_card_, item_, quantity_, unit_, rate_, amount_, remark_})
        line->add_buttons({add_button_});

    // A number the user typed, or this screen's own entry, is opened; a
    // proposed number stays a new entry.
    on_focus_out(*number_, [this] {
        if (number_box_opens(*number_, *doc_))
            fill_lines(true);
    });
    connect(date_->widget<DateBox>(), &DateBox::date_picked, this,
            [this] { party_->box()->setFocus(Qt::OtherFocusReason); });
    connect(item_->list(), &ItemCombo::picked, this, [this] { show_item(); });
    for (Field* figure : {quantity_, rate_})
        connect(figure->widget<QLineEdit>(), &QLineEdit::textChanged, this, [this] { recalc_amount(); });
    connect(add_button_, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(save_button_, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button_, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(lines_grid_, &Grid::delete_pressed, this,
            [this](int row) { run_guarded([=, this] { delete_line(row); }); });
}

QChar StockEntry::mode_letter() const
{
    return master_.isEmpty() ? QChar() : master_.at(0).toUpper();
}

int StockEntry::number() const
{
    // A whole number once the box passed its check; text that is none reads 0.
    return number_->number().text().toInt();
}

// ---------------------------------------------------------------- loading

bool StockEntry::load()
{
    if (!tables_fit())
        return false;
    doc_.emplace(master_);
    // A list the entry needs is empty: told, and the screen does not open.
    return load_lists();
}

// The lists open with nothing chosen: the user picks the party, the job card
// and the item of each entry.
bool StockEntry::load_lists()
{
    lines_grid_->clear_cells();
    if (!fill_parties() || !fill_job_card_box(*job_card_) || !fill_items() || !fill_more_lists())
        return false;
    date_->set_text(today_text());
    shown_number_ = doc_->propose();
    show_number(shown_number_);
    return true;
}

bool StockEntry::fill_parties()
{
    if (fill_master_box(*party_, setup_.parties) == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }
    return true;
}

// The item master of the mode, with each item's unit and note: the items
// matching what is typed (master_box.h).
bool StockEntry::fill_items()
{
    const MasterSource items = stock_items(mode_letter() == 'T', item_note_ordered());
    const int listed = fill_master_box(*item_, items, [this](const Rows& rows) {
        item_units_.clear();
        item_notes_.clear();
        for (const Row& r : rows) {
            item_units_ << r.text("unit");
            item_notes_ << r.text("note");
        }
    });
    if (listed == 0) {
        message_box(setup_.item_missing_text, setup_.item_missing_title, Icon::Information);
        return false;
    }
    item_note_->clear();  // no item chosen: nothing of one shown
    return true;
}

void StockEntry::activate()
{
    const QString caption = mode_caption();
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
        title_->setText(caption);
    }
    lines_grid_->clear_cells();
    number_->box()->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- entry

void StockEntry::clear_items()
{
    // The screen's own entries stay whatever is typed.
    keep_entries_as_typed(*item_);
    item_->list()->clear_items();
    item_units_.clear();
    item_notes_.clear();
}

void StockEntry::add_item(const QString& name, int id, const QString& unit, const QString& note)
{
    item_->list()->add_item(name, id);
    item_units_ << unit;
    item_notes_ << note;
}

void StockEntry::show_item()
{
    const int i = item_->list()->chosen_index();
    if (i < 0 || i >= item_units_.size())
        return;
    unit_->set_text(item_units_.at(i));
    item_note_->setText(item_notes_.at(i));
}

QString StockEntry::line_unit() const
{
    return typed_or_entry_value(*unit_, *item_, item_units_);
}

void StockEntry::recalc_amount()
{
    // Shown as the line stores it: the amount of the quantity and rate as stored.
    show_worked_out(*amount_, [this] {
        return as_stored(quantity_->number(), quantity_->column()) * as_stored(rate_->number(), rate_->column());
    });
}

// Save stores the header only: only the header's lists are checked. The
// party is the user's choice: a blank party list is refused, never stored.
std::optional<Refusal> StockEntry::header_refusal() const
{
    if (auto r = refuse_unlisted(*party_))
        return r;
    return refuse_blank(*party_);
}

// The header's boxes (date, party), the party's id and no party number.
Columns StockEntry::header_columns() const
{
    Columns header = stored_columns(add_button_, master_);
    header.push_back({"party_no", "0"});
    header.push_back({"party_id", party_->chosen_id()});
    return header;
}

void StockEntry::show_number(int number)
{
    number_->set_text(QString::number(number));
    number_->widget<QLineEdit>()->setModified(false);
}

int StockEntry::save_header(const Columns& line)
{
    if (!date_accepted(*date_) || refused(header_refusal()))
        return 0;
    const int saved = save_document(*doc_, number(), header_columns(), detail_, line);
    if (saved > 0) {
        shown_number_ = saved;
        show_number(saved);
    }
    return saved;
}

bool StockEntry::entry_has_lines() const
{
    return doc_->owns(number()) && stock_entry_has_lines(detail_, number());
}

// A header is stored only with its first line: every refusal comes before
// anything is written.
void StockEntry::add_line()
{
    if (refused(refuse_unlisted_lists(this)))
        return;
    if (numbers_refused(add_button_))
        return;
    if (!date_accepted(*date_) || refused(header_refusal()) ||
        refused(refuse_blank(*item_)))
        return;
    if (quantity_->number().is_zero()) {
        refused(Refusal{"Please Enter Qty", "Qty is Blank", quantity_->box()});
        return;
    }
    if (line_unit().isEmpty()) {
        refused(Refusal{"Please Enter Unit", "Unit is Blank", unit_->box()});
        return;
    }
    // The line's boxes Add stores; the unit is the item's when its box is
    // blank, and the job card is kept as the line's sku too.
    Columns line = stored_columns(add_button_, detail_);
    set_column_value(line, "unit", line_unit());
    set_column_value(line, "sku", column_value(line, "track_code"));
    more_line_columns(line);
    if (save_header(line) == 0)
        return;
    clear_line_boxes();
    fill_lines();
    // The next line starts on its first box.
    (job_card_->box()->isVisibleTo(this) ? job_card_ : item_)->box()->setFocus(Qt::OtherFocusReason);
}

// Saves the header of an entry with its lines and starts a new entry,
// whatever the save said. An entry without a line is none: nothing is saved
// and the screen stays.
void StockEntry::save()
{
    if (numbers_refused(save_button_) || header_alone_refused(detail_, number(), *item_))
        return;
    if (refused(header_refusal()))
        return;
    save_header();
    start_next_document();
    number_->box()->setFocus(Qt::OtherFocusReason);
}

// A new entry: the lists and number of the opening, every line box empty
// (nothing kept for the next line reaches the next entry).
void StockEntry::start_next_document()
{
    load_lists();
    blank_line_entry();
}

void StockEntry::blank_line_entry()
{
    for (Field* list : {job_card_, item_}) {
        list->clear();
        list->list()->clearEditText();
    }
    item_note_->clear();
    clear_line_boxes();
    amount_->clear();  // as the screen opens: no amount worked out
}

void StockEntry::clear_line_boxes()
{
    for (Field* box : {remark_, rate_, quantity_, unit_})
        box->clear();
}

// The date and party of the stored entry of the number box; the screen owns
// that entry from now on. A number of no stored entry starts a new one under
// it: today's date and no party, as when the screen opens.
void StockEntry::load_header()
{
    const auto header = stock_entry_header(master_, number());
    if (!header) {
        date_->set_text(today_text());
        fill_master_box(*party_, setup_.parties);  // nothing chosen
        header_shown(header);
        return;
    }
    doc_->opened(number());
    date_->set_text(header->text("tran_date"));
    // The party by its id, whether or not the list holds it; a party kept by
    // name is shown as stored, with the entries of that name listed.
    if (setup_.party_from_list) {
        choose_master_entry(*party_, setup_.parties, int(header->integer("party_id")));
    } else {
        find_master_entry(*party_, setup_.parties, header->text("party"));
        party_->list()->setEditText(header->text("party"));
    }
    header_shown(header);
}

void StockEntry::fill_lines(bool opening)
{
    load_header();
    if (opening && number() != shown_number_) {
        shown_number_ = number();
        blank_line_entry();  // the line being entered belonged to the entry left
    }
    const Rows lines = stock_entry_lines(detail_, number());
    fill_grid(lines_grid_, setup_.grid_columns, lines, lines_grid_options());
    // The lines take the focus, but from a button the user pressed: it acts
    // on the entry just opened.
    if (!lines.empty() && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        lines_grid_->setFocus(Qt::OtherFocusReason);
}

// The entry's last line goes with its header, and a new entry follows.
void StockEntry::delete_line(int row)
{
    const LineDelete done = ask_delete_line(master_, detail_, lines_grid_->id_at(row),
                                            "Confirm Want to Delete this Entry", "Delete Confirmation");
    if (done.document) {
        start_next_document();
        fill_lines();
        number_->box()->setFocus(Qt::OtherFocusReason);
        return;
    }
    fill_lines();
    lines_grid_->setFocus(Qt::OtherFocusReason);
}
