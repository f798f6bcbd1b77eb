#include "masters/party_master.h"

#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/kit/guarded.h"
#include "core/kit/dialogs.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/item_combo.h"
#include "core/app/screen_host.h"
#include "masters/party_store.h"

#include <QFrame>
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
    for (FormBuilder*& form : forms_) {
        auto* column = new QWidget(details_);
        form = new FormBuilder(column);
        form->layout()->setContentsMargins(0, 0, 0, 0);
        form->layout()->setColumnMinimumWidth(1, 260);
        form->layout()->setVerticalSpacing(4);
        panel->addWidget(column, 0, Qt::AlignTop);
    }

    save_button = named(new QPushButton("&Save", main_frame_), "Command1");
    exit_button = named(new QPushButton("E&xit", main_frame_), "Command2");
    view_all_button = named(new QPushButton("&View All", main_frame_), "Command3");
    for (QPushButton* b : {save_button, exit_button})
        set_colour(b, QPalette::Button, FRAME_COLOUR);

    // The PAN and GST numbers take as much as their columns hold (255), every
    // other box 50 characters.
    for (int k = 0; k < int(column_fields_.size()); ++k) {
        QLineEdit* box = new_box(QString("Text1_%1").arg(k), (k == 19 || k == 20) ? 255 : 50);
        column_fields_[k] =
            &declare_text(box, table_ + "." + party_columns()[FIRST_BOX_COLUMN + k], {}, {save_button});
        on_focus_in(*column_fields_[k], [this, k] { highlight(k); });
    }

    auto* type = named(new ItemCombo(ItemCombo::Mode::PickOnly, details_), "cmb_type");
    type_ = &declare_master(type);

    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(view_all_button, &QPushButton::clicked, this, guarded([this] { show_screen(list_screen_); }));
}

party_master::~party_master()
{
    for (FormBuilder* form : forms_)
        delete form;
}

QLineEdit* party_master::new_box(const QString& name, int max_length)
{
    auto* box = new QLineEdit(details_);
    box->setObjectName(name);
    if (max_length > 0)
        box->setMaxLength(max_length);
    return box;
}

Field* party_master::keep_in_column(const QString& column, QLineEdit* box)
{
    Field* field = &declare_text(box, table_ + "." + column, {}, {save_button});
    extra_fields_.append({column, field});
    return field;
}

QWidget* party_master::column_box(int k) const
{
    return column_fields_[k]->box();
}

Field* party_master::own_field(const QWidget* box) const
{
    for (Field* f : column_fields_)
        if (f->box() == box)
            return f;
    for (const auto& extra : extra_fields_)
        if (extra.second->box() == box)
            return extra.second;
    return type_->box() == box ? type_ : nullptr;
}

// Each box of the details is named by its caption.
void party_master::add_field(int column, const QString& caption, const QList<QWidget*>& widgets,
                             bool side_by_side)
{
    const QString name = QString(caption).remove('*').trimmed();
    auto* cell = new QWidget;
    QBoxLayout* boxes = side_by_side ? static_cast<QBoxLayout*>(new QHBoxLayout(cell))
                                     : static_cast<QBoxLayout*>(new QVBoxLayout(cell));
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(2);
    for (QWidget* w : widgets) {
        boxes->addWidget(w);
        tab_chain_.append(w);
        if (Field* f = own_field(w)) {
            if (f == type_)
                type_->list()->set_master(name);
            else
                f->set_caption(name);
        }
    }
    QLabel* label = forms_[column]->add(caption, cell);
    forms_[column]->layout()->setAlignment(label, Qt::AlignTop | Qt::AlignLeft);
}

void party_master::add_place_and_phones()
{
    add_field(0, "City*", {column_box(4)});
    add_field(0, "PIN  ", {column_box(5)});
    add_field(0, "State*", {column_box(6)});
    add_field(0, "State Code*", {column_box(7)});
    add_field(0, "Contact Nos", {column_box(8)});
    add_field(0, "Mobile No", {column_box(9)});
}

void party_master::finish_layout(const QList<QPushButton*>& buttons)
{
    for (FormBuilder* form : forms_)
        form->layout()->setRowStretch(form->rows(), 1);

    // The buttons stand in the middle of their line.
    QHBoxLayout* button_row = button_bar(buttons);
    button_row->addStretch(1);
    tab_chain_.append(QList<QWidget*>(buttons.begin(), buttons.end()));

    auto* frame_layout = new QVBoxLayout(main_frame_);
    frame_layout->addWidget(details_);
    frame_layout->addLayout(button_row);

    // The frame sits in the middle of the window.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(main_frame_);
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);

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
    if (type_->list()->chosen_index() >= 0)
        keep_type = type_->current_id();
    if (activation() == Activation::Opened)
        take_hand_over(keep_type);

    if (!fill_type_list(shown_id_)) {
        exit_screen();
        return;
    }
    // A new party starts as the list fills it: the buyer on "<Main>", the
    // supplier on no group; a type no longer listed is no type.
    if (keep_type && !type_->list()->select_id(*keep_type))
        type_->clear();
    column_box(0)->setFocus(Qt::OtherFocusReason);
}

void party_master::take_hand_over(std::optional<int>& keep_type)
{
    const HandOver& set = hand_over();
    if (!set.title.isEmpty())
        setWindowTitle(set.title);
    if (set.party_id == shown_id_)
        return;
    if (set.party_id > 0) {
        show_record(set.party_id, keep_type);
        return;
    }
    // A new party asked for while a record is shown.
    clear_boxes();
    shown_id_ = 0;
    keep_type.reset();
}

void party_master::show_record(int id, std::optional<int>& keep_type)
{
    // Stamped before it is read: a change in between refuses the save rather
    // than being overwritten.
    RowStamp stamp = party_stamp(table_, id);
    const auto row = party_record(table_, id);
    if (!row) {
        message_box("Error due to powe failure", "Pleas Contact Service Provided for Assistance", Icon::Error);
        shown_id_ = 0;
        return;
    }
    for (int k = 0; k < int(column_fields_.size()); ++k)
        column_fields_[k]->set_text(row->text(FIRST_BOX_COLUMN + k));
    for (const auto& [column, field] : extra_fields_)
        field->set_text(row->text(column));
    shown_id_ = id;
    shown_stamp_ = std::move(stamp);
    keep_type = int(row->integer("type"));
}

void party_master::clear_boxes()
{
    for (Field* f : column_fields_)
        f->clear();
    for (const auto& extra : extra_fields_)
        extra.second->clear();
}

void party_master::save()
{
    // A text longer than its box takes is refused, naming the box; a party is
    // its name: Save with the name blank stores nothing.
    // A party is of a type the user chose ("<Main>" being one for a buyer).
    if (numbers_refused(save_button) || refused(refuse_blank(*column_fields_[0])) ||
        refused(refuse_unchosen(*type_)))
        return;
    Columns values = stored_columns(save_button, table_);
    values.push_back({"type", type_->current_id()});
    // A new party gets the code "d"; an edit keeps the code the party has.
    if (store_party(table_, shown_id_, values, shown_stamp_) < 0) {
        refused(Refusal{"Entry Already Exist", "Duplicate Entry", column_box(0)});
        return;
    }

    // Ready for the next party. The type list is filled again (a buyer just
    // saved as a main buyer is offered at once) and keeps its choice, so several
    // despatch locations of one main buyer go in one after another.
    clear_boxes();
    shown_id_ = 0;
    const int keep_type = type_->current_id();
    if (fill_type_list(0) && !type_->list()->select_id(keep_type))
        type_->clear();
    column_box(0)->setFocus(Qt::OtherFocusReason);
}

void party_master::highlight(int k)
{
    for (int i = 0; i < int(column_fields_.size()); ++i)
        set_colour(column_box(i), QPalette::Base, i == k ? HIGHLIGHT : QColor(Qt::white));
}
