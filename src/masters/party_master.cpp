#include "masters/party_master.h"

#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/kit/guarded.h"
#include "core/data/db.h"
#include "core/data/doc_save.h"
#include "core/kit/dialogs.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/app/globals.h"
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor FRAME_COLOUR(100, 149, 237);
const QColor HIGHLIGHT(255, 228, 196);

// Text1_k holds the column at position k + 2.
constexpr int FIRST_BOX_COLUMN = 2;

void set_colour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

} // namespace

const QStringList& party_columns()
{
    static const QStringList columns = {
        "id",       "code",     "name",     "add1",     "add2",     "add3",     "city",
        "pin",      "state",    "st_code",  "tel",      "mobile",   "email",    "cont_pers",
        "whatsapp", "detail_1", "detail_2", "detail_3", "detail_4", "detail_5", "detail_6",
        "pan",      "gstin",    "cin",      "type",     "loc_name", "sn"};
    return columns;
}

party_master::party_master(const QString& name, const QString& design_caption, const QString& table,
                           const QString& list_screen)
    : Screen(name), table_(table), list_screen_(list_screen)
{
    setWindowTitle(design_caption);

    main_frame_ = new QFrame(this);
    main_frame_->setObjectName("main_frame");
    main_frame_->setFrameShape(QFrame::StyledPanel);
    main_frame_->setAutoFillBackground(true);
    set_colour(main_frame_, QPalette::Window, FRAME_COLOUR);

    details_ = new QGroupBox("Details", main_frame_);
    details_->setObjectName("details_frame");
    details_->setAutoFillBackground(true);
    set_colour(details_, QPalette::Window, FRAME_COLOUR);
    auto* panel = new QHBoxLayout(details_);
    panel->setSpacing(24);
    for (QGridLayout*& column : fields_) {
        column = new QGridLayout;
        column->setColumnMinimumWidth(1, 260);
        column->setVerticalSpacing(4);
        panel->addLayout(column);
    }

    // The PAN and GST numbers take as much as their columns hold (255), every
    // other box 50 characters.
    for (int k = 0; k < int(column_boxes.size()); ++k) {
        column_boxes[k] = new_box(QString("Text1_%1").arg(k), (k == 19 || k == 20) ? 255 : 50);
        on_focus_in(column_boxes[k], [this, k] { highlight(k); });
    }

    cmb_type = new ItemCombo(ItemCombo::Mode::PickOnly, details_);
    cmb_type->setObjectName("cmb_type");

    save_button = named(new QPushButton("&Save", main_frame_), "Command1");
    exit_button = named(new QPushButton("E&xit", main_frame_), "Command2");
    view_all_button = named(new QPushButton("&View All", main_frame_), "Command3");
    for (QPushButton* b : {save_button, exit_button})
        set_colour(b, QPalette::Button, FRAME_COLOUR);

    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(view_all_button, &QPushButton::clicked, this, guarded([this] { show_screen(list_screen_); }));
}

QLineEdit* party_master::new_box(const QString& name, int max_length)
{
    auto* box = new QLineEdit(details_);
    box->setObjectName(name);
    if (max_length > 0)
        box->setMaxLength(max_length);
    return box;
}

void party_master::keep_in_column(const QString& column, QLineEdit* box)
{
    extra_boxes_.append({column, box});
}

// Declares a box of the details to the kit: the column it is saved in, named
// by its caption; a box kept in no column stores nothing.
void party_master::declare_box(QWidget* w, const QString& caption)
{
    const QString name = QString(caption).remove('*').trimmed();
    if (w == cmb_type) {
        cmb_type->set_master(name);
        return;
    }
    auto* box = qobject_cast<QLineEdit*>(w);
    if (!box)
        return;
    const int k = int(std::find(column_boxes.begin(), column_boxes.end(), box) - column_boxes.begin());
    if (k < int(column_boxes.size())) {
        declare_text(box, table_ + "." + party_columns()[FIRST_BOX_COLUMN + k], name, {save_button});
        return;
    }
    for (const auto& [column, extra] : extra_boxes_)
        if (extra == box) {
            declare_text(box, table_ + "." + column, name, {save_button});
            return;
        }
    declare_filter(box);
}

void party_master::add_field(int column, const QString& caption, const QList<QWidget*>& widgets,
                             bool side_by_side)
{
    auto* label = new QLabel(caption, details_);
    QBoxLayout* cell = side_by_side ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                    : static_cast<QBoxLayout*>(new QVBoxLayout);
    cell->setSpacing(2);
    for (QWidget* w : widgets) {
        cell->addWidget(w);
        tab_chain_.append(w);
        declare_box(w, caption);
    }
    QGridLayout* fields = fields_[column];
    const int row = fields->count() / 2;  // a label and a cell per field
    fields->addWidget(label, row, 0, Qt::AlignTop | Qt::AlignLeft);
    fields->addLayout(cell, row, 1);
}

void party_master::finish_layout(const QList<QPushButton*>& buttons)
{
    for (QGridLayout* fields : fields_)
        fields->setRowStretch(fields->count() / 2, 1);

    // The buttons stand in the middle of their line.
    QHBoxLayout* button_row = button_bar(buttons);
    button_row->addStretch(1);
    tab_chain_.append(QList<QWidget*>(buttons.begin(), buttons.end()));

    auto* frame_layout = new QVBoxLayout(main_frame_);
    frame_layout->addWidget(details_);
    frame_layout->addLayout(button_row);

    // The frame sits in the middle of the window.
    auto* outer = new QGridLayout(this);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    outer->addWidget(main_frame_, 1, 1);

    for (int i = 1; i < tab_chain_.size(); ++i)
        setTabOrder(tab_chain_[i - 1], tab_chain_[i]);
}

bool party_master::load()
{
    return fill_type_list(shown_id_);
}

void party_master::activate()
{
    // The type the list keeps after the refill: the one chosen now, the
    // loaded record's, or (nullopt) the one a new party starts with.
    std::optional<int> keep_type;
    if (cmb_type->chosen_index() >= 0)
        keep_type = cmb_type->current_id();
    if (activation() == Activation::Opened)
        take_hand_over(keep_type);

    if (!fill_type_list(shown_id_)) {
        exit_screen();
        return;
    }
    // A new party starts as the list fills it: the buyer on "<Main>", the
    // supplier on no group; a type no longer listed is no type.
    if (keep_type && !cmb_type->select_id(*keep_type))
        cmb_type->setCurrentIndex(-1);
    column_boxes[0]->setFocus(Qt::OtherFocusReason);
}

void party_master::take_hand_over(std::optional<int>& keep_type)
{
    if (g_party_id == shown_id_)
        return;
    if (g_party_id > 0) {
        show_record(g_party_id, keep_type);
        return;
    }
    // A new party asked for while a record is shown.
    clear_boxes();
    shown_id_ = 0;
    keep_type.reset();
}

void party_master::show_record(int id, std::optional<int>& keep_type)
{
    const auto row = db_first("SELECT * FROM " + table_name(table_) + " WHERE id = ?", {id});
    if (!row) {
        message_box("Error due to powe failure", "Pleas Contact Service Provided for Assistance", Icon::Error);
        shown_id_ = 0;
        return;
    }
    for (int k = 0; k < int(column_boxes.size()); ++k)
        column_boxes[k]->setText(row->text(FIRST_BOX_COLUMN + k));
    for (const auto& [column, box] : extra_boxes_)
        box->setText(row->text(column));
    shown_id_ = id;
    keep_type = int(row->integer("type"));
}

void party_master::clear_boxes()
{
    for (QLineEdit* box : column_boxes)
        box->clear();
    for (const auto& extra : extra_boxes_)
        extra.second->clear();
}

void party_master::save()
{
    // A text longer than its box takes is refused, naming the box; a party is
    // its name: Save with the name blank stores nothing.
    // A party is of a type the user chose ("<Main>" being one for a buyer).
    if (numbers_refused(save_button) || refused(refuse_blank(column_boxes[0])) ||
        refused(refuse_unchosen(cmb_type)))
        return;
    Columns values;
    for (auto& column : stored_columns(save_button, table_))
        values.push_back(std::move(column));
    values.push_back({"type", cmb_type->current_id()});

    // A new party gets the code "d"; an edit keeps the code the party has.
    if (shown_id_ > 0) {
        update_row(table_, shown_id_, values);
    } else {
        values.insert(values.begin(), {"code", "d"});
        insert_row(table_, values);
    }

    // Ready for the next party. The type list is filled again (a buyer just
    // saved as a main buyer is offered at once) and keeps its choice, so several
    // despatch locations of one main buyer go in one after another.
    clear_boxes();
    shown_id_ = 0;
    g_party_id = 0;
    const int keep_type = cmb_type->current_id();
    if (fill_type_list(0) && !cmb_type->select_id(keep_type))
        cmb_type->setCurrentIndex(-1);
    column_boxes[0]->setFocus(Qt::OtherFocusReason);
}

void party_master::highlight(int k)
{
    for (int i = 0; i < int(column_boxes.size()); ++i)
        set_colour(column_boxes[i], QPalette::Base, i == k ? HIGHLIGHT : QColor(Qt::white));
}
