#include "stores/stock_entry.h"

#include "core/kit/columns.h"
#include "core/kit/doc_tell.h"
#include "core/app/globals.h"
#include "core/data/db.h"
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
#include "stores/stores_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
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
    columns[6].format = CellFormat::Number;  // rate
    columns[7].format = CellFormat::Amount;  // money, two decimals
    return columns;
}


StockEntry::StockEntry(const Setup& setup, OwnForm) : Screen(setup.name), setup_(setup)
{
    master_ = g_master_table.trimmed();
    detail_ = g_detail_table.trimmed();
}

StockEntry::StockEntry(const Setup& setup) : StockEntry(setup, OwnForm{})
{
    QVBoxLayout* form = start_form();
    add_header(form);

    // Line: job card, item, quantity, unit, rate, amount, remark
    auto* line = named(new QFrame, "Frame2");
    line->setFrameShape(QFrame::StyledPanel);
    auto* l = new QGridLayout(line);
    auto* job_card_label = make_label("Label3", "Job Card No");
    cmb_style = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_style");
    size_combo_by_length(cmb_style, 14);
    auto* item_label = make_label("Label4", "Item Name");
    cmb_item = named(new ItemCombo(ItemCombo::Mode::Typing), "cmb_item");
    size_combo_by_length(cmb_item, 30);
    auto* qty_label = make_label("Label5", "Qty");
    qty = make_text_box("qty", 0, 90);
    auto* unit_label = make_label("Label6", "Unit");
    txt_unit = make_text_box("txt_unit", 0, 70);
    l_width = make_label("l_width", {});
    item_note = l_width;
    auto* rate_label = make_label("Label7", "Rate");
    rate = make_text_box("rate", 0, 70);
    auto* amount_label = make_label("Label8", "Amount");
    txt_amt = make_text_box("txt_amt", 0, 100);
    txt_amt->setEnabled(false);
    auto* remark_label = make_label("Label9", "Remark (If Any)");
    txt_remark = make_text_box("txt_remark", 255, 200);
    okk = make_button("okk", "&Add");
    int c = 0;
    auto column = [&](QLabel* caption, QWidget* box, QWidget* under = nullptr) {
        l->addWidget(caption, 0, c);
        l->addWidget(box, 1, c);
        if (under)
            l->addWidget(under, 2, c);
        ++c;
    };
    column(job_card_label, cmb_style);
    column(item_label, cmb_item);
    column(qty_label, qty);
    column(unit_label, txt_unit, l_width);
    column(rate_label, rate);
    column(amount_label, txt_amt);
    column(remark_label, txt_remark);
    l->addWidget(okk, 1, c++);
    l->setColumnStretch(c, 1);
    form->addWidget(line);
    job_card_label->setVisible(setup.job_card_shown);
    cmb_style->setVisible(setup.job_card_shown);
    l_width->setVisible(setup.width_shown);

    add_grid(form);
    form->addLayout(save_print_exit_bar());
    connect_entry_events();
}

// ---------------------------------------------------------------- the form's pieces

QVBoxLayout* StockEntry::start_form()
{
    setWindowTitle(setup_.design_caption);
    auto* form = new QVBoxLayout(this);
    toplabel = make_stores_title(setup_.design_caption);
    form->addWidget(toplabel);
    return form;
}

QGridLayout* StockEntry::add_header(QVBoxLayout* form, int more_columns)
{
    auto* header = named(new QFrame, "Frame1");
    header->setFrameShape(QFrame::StyledPanel);
    auto* h = new QGridLayout(header);
    number_label = make_label("Label1", setup_.number_caption);
    tno = make_text_box("tno", 6, 80);
    tno->setText("1");
    tdate = named(new DateBox, "tdate");
    tdate->setFixedWidth(120);
    tdate->calendar()->setObjectName("MonthView1");
    party_label = make_label("Label2", setup_.party_caption);
    party_list = named(new ItemCombo(ItemCombo::Mode::Typing), "Combo1");
    size_combo_by_length(party_list, 30);
    auto* number_date = new QHBoxLayout;
    number_date->addWidget(tno);
    number_date->addWidget(tdate);
    h->addWidget(number_label, 0, 0);
    h->addLayout(number_date, 1, 0);
    h->addWidget(party_label, 0, 1);
    h->addWidget(party_list, 1, 1);
    h->setColumnStretch(2 + more_columns, 1);
    form->addWidget(header);
    return h;
}

void StockEntry::add_grid(QVBoxLayout* form)
{
    g = named(new Grid, "g");
    form->addWidget(g, 1);
}

QHBoxLayout* StockEntry::save_print_exit_bar()
{
    save_button = make_button("Command1", "&Save");
    print_button = make_button("Command4", "&Print");
    exit_button = make_button("Command2", "E&xit");
    return button_bar({save_button, print_button, exit_button});
}

void StockEntry::connect_entry_events()
{
    chain = new EnterChain(this);
    // Only entries of their masters are stored from these lists.
    party_list->set_master(setup_.party_caption.trimmed());
    cmb_style->set_master("Job Card No");
    cmb_item->set_master("Item Name");

    // A number the user typed, or this screen's own entry, is opened; a
    // proposed number stays a new entry.
    on_focus_out(tno, [this] {
        if (number_box_opens(tno, *doc_))
            fill_lines(true);
    });
    connect(tdate, &DateBox::date_picked, this, [this] { party_list->setFocus(Qt::OtherFocusReason); });
    connect(cmb_item, &ItemCombo::picked, this, [this] { show_item(); });
    for (QLineEdit* e : {qty, rate})
        connect(e, &QLineEdit::textChanged, this, [this] { recalc_amount(); });
    // A negative quantity stands (an opening correction, fabric coming back).
    number_field = &declare_number(tno, NumberKind::DocumentNumber,
                                   setup_.number_caption.section("Date", 0, 0).simplified(), master_ + ".tran_no",
                                   {okk, save_button});
    declare_date(tdate, "Date");  // save_header() refuses a date that is none
    qty_field = &declare_number(qty, NumberKind::Quantity, "Qty", detail_ + ".qty", {okk}, Negative::Allowed);
    declare_text(txt_unit, detail_ + ".unit", "Unit", {okk});
    rate_field = &declare_number(rate, NumberKind::Rate, "Rate", detail_ + ".rate", {okk});
    amount_field = &declare_number(txt_amt, NumberKind::Money, "Amount", detail_ + ".amt", {okk}, Negative::Allowed);
    declare_text(txt_remark, detail_ + ".remark", "Remark (If Any)", {okk});
    connect(okk, &QPushButton::clicked, this, guarded([this] { add_line(); }));
    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([=, this] { delete_line(row); }); });
}

QChar StockEntry::mode_letter() const
{
    return master_.isEmpty() ? QChar() : master_.at(0).toUpper();
}

int StockEntry::number() const
{
    // A whole number once the box passed its check; text that is none reads 0.
    return number_field->number().text().toInt();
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
    g->clear_cells();
    if (!fill_parties() || !fill_job_card_box(cmb_style) || !fill_items() || !fill_more_lists())
        return false;
    tdate->setText(today_text());
    shown_number_ = doc_->propose();
    tno->setText(QString::number(shown_number_));
    tno->setModified(false);
    return true;
}

bool StockEntry::fill_parties()
{
    if (fill_master_box(party_list, setup_.parties) == 0) {
        message_box("Please Enter supplier Master", "Supplier Not Defined", Icon::Information);
        return false;
    }
    return true;
}

QString StockEntry::item_note_column() const
{
    return mode_letter() == 'T' ? "''" : "width";
}

// The item master of the mode, with each item's unit and note: the items
// matching what is typed (master_box.h).
bool StockEntry::fill_items()
{
    const MasterSource items = {mode_letter() == 'T' ? "trim" : "fabric", "unit, " + item_note_column() + " AS note"};
    const int listed = fill_master_box(cmb_item, items, [this](const Rows& rows) {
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
    item_note->clear();  // no item chosen: nothing of one shown
    return true;
}

void StockEntry::activate()
{
    const QString caption = mode_caption();
    if (!caption.isEmpty()) {
        setWindowTitle(caption);
        toplabel->setText(caption);
    }
    g->clear_cells();
    tno->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- entry

void StockEntry::clear_items()
{
    // The screen's own entries stay whatever is typed.
    keep_entries_as_typed(cmb_item);
    cmb_item->clear_items();
    item_units_.clear();
    item_notes_.clear();
}

void StockEntry::add_item(const QString& name, int id, const QString& unit, const QString& note)
{
    cmb_item->add_item(name, id);
    item_units_ << unit;
    item_notes_ << note;
}

void StockEntry::show_item()
{
    const int i = cmb_item->chosen_index();
    if (i < 0 || i >= item_units_.size())
        return;
    txt_unit->setText(item_units_.at(i));
    item_note->setText(item_notes_.at(i));
}

QString StockEntry::line_unit() const
{
    return typed_or_entry_value(txt_unit, cmb_item, item_units_);
}

void StockEntry::recalc_amount()
{
    // Shown as the line stores it: the amount of the quantity and rate as stored.
    txt_amt->setText(worked_out_text(
        [this] {
            return as_stored(qty_field->number(), qty_field->column()) *
                   as_stored(rate_field->number(), rate_field->column());
        },
        amount_field->column()));
}

// Save stores the header only: only the header's lists are checked. The
// party is the user's choice: a blank party list is refused, never stored.
std::optional<Refusal> StockEntry::header_refusal() const
{
    if (auto r = refuse_unlisted(party_list))
        return r;
    return refuse_blank(party_list);
}

Columns StockEntry::header_columns() const
{
    return {
        {"tran_date", tdate->text()},
        {"party_no", "0"},
        {"party", party_list->current_text()},
        {"party_id", party_list->current_id()},
    };
}

int StockEntry::save_header(const Columns& line)
{
    if (!date_accepted(tdate) || refused(header_refusal()))
        return 0;
    const int saved = save_document(*doc_, number(), header_columns(), detail_, line);
    if (saved > 0) {
        shown_number_ = saved;
        tno->setText(QString::number(saved));
        tno->setModified(false);
    }
    return saved;
}

bool StockEntry::entry_has_lines() const
{
    return doc_->owns(number()) && document_has_lines(detail_, number());
}

// A header is stored only with its first line: every refusal comes before
// anything is written.
void StockEntry::add_line()
{
    if (refused(refuse_unlisted_lists(this)))
        return;
    if (numbers_refused(okk))
        return;
    if (!date_accepted(tdate) || refused(header_refusal()) || refused(refuse_blank(cmb_item)))
        return;
    if (qty_field->number().is_zero()) {
        refused(Refusal{"Please Enter Qty", "Qty is Blank", qty});
        return;
    }
    if (line_unit().isEmpty()) {
        refused(Refusal{"Please Enter Unit", "Unit is Blank", txt_unit});
        return;
    }
    // The line's boxes Add stores; the unit is the item's when its box is blank.
    Columns line = stored_columns(okk, detail_);
    set_column_value(line, "unit", line_unit());
    line.push_back({"item", cmb_item->current_text()});
    for (const auto& column : more_line_columns())
        line.push_back(column);
    if (save_header(line) == 0)
        return;
    clear_line_boxes();
    fill_lines();
    // The next line starts on its first box.
    (cmb_style->isVisibleTo(this) ? cmb_style : cmb_item)->setFocus(Qt::OtherFocusReason);
}

// Saves the header of an entry with its lines and starts a new entry,
// whatever the save said. An entry without a line is none: nothing is saved
// and the screen stays.
void StockEntry::save()
{
    if (numbers_refused(save_button) || header_alone_refused(detail_, number(), cmb_item))
        return;
    if (refused(header_refusal()))
        return;
    save_header();
    start_next_document();
    tno->setFocus(Qt::OtherFocusReason);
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
    for (QComboBox* list : {static_cast<QComboBox*>(cmb_style), static_cast<QComboBox*>(cmb_item)}) {
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
    item_note->clear();
    clear_line_boxes();
    txt_amt->clear();  // as the screen opens: no amount worked out
}

void StockEntry::clear_line_boxes()
{
    txt_remark->clear();
    rate->clear();
    qty->clear();
    txt_unit->clear();
}

// The date and party of the stored entry of the number box; the screen owns
// that entry from now on. A number of no stored entry starts a new one under
// it: today's date and no party, as when the screen opens.
void StockEntry::load_header()
{
    const auto header = read_doc_header(master_, number());
    if (!header) {
        tdate->setText(today_text());
        fill_master_box(party_list, setup_.parties);  // nothing chosen
        header_shown(header);
        return;
    }
    doc_->opened(number());
    tdate->setText(header->text("tran_date"));
    // The party by its id, whether or not the list holds it; a party kept by
    // name is shown as stored, with the entries of that name listed.
    if (setup_.party_from_list) {
        choose_master_entry(party_list, setup_.parties, int(header->integer("party_id")));
    } else {
        find_master_entry(party_list, setup_.parties, header->text("party"));
        party_list->setEditText(header->text("party"));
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
    const Rows lines = read_doc_lines(detail_, number());
    fill_grid(g, setup_.grid_columns, lines, lines_grid_options());
    // The lines take the focus, but from a button the user pressed: it acts
    // on the entry just opened.
    if (!lines.empty() && !qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        g->setFocus(Qt::OtherFocusReason);
}

void StockEntry::delete_line(int row)
{
    ask_delete_line(detail_, g->id_at(row), "Confirm Want to Delete this Entry", "Delete Confirmation");
    fill_lines();
    g->setFocus(Qt::OtherFocusReason);
}
