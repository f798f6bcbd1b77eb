#include "masters/master_screen.h"

#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "masters/master_list_store.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MasterScreen::MasterScreen(const QString& name, const QString& window_title,
                           const QString& open_caption, const QString& add_caption)
    : Screen(name), add_caption_(add_caption)
{
    setWindowTitle(window_title);

    main_frame = new QFrame(this);
    main_frame->setObjectName("main_frame");
    main_frame->setFrameShape(QFrame::StyledPanel);
    fields_panel_ = new QWidget(main_frame);

    auto* name_box = make_text_box("my_name", 100, 0, fields_panel_);  // the name columns of every list master hold 100 characters
    name_ = &declare_text(name_box, {}, "Name");

    save_button = named(new QPushButton(open_caption, main_frame), "Command3");
    exit_button = named(new QPushButton("E&xit", main_frame), "Command2");

    list_grid = named(new Grid(this), "g");

    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(list_grid, &Grid::double_clicked_row, this, [this](int row) { run_guarded([&] { edit_row(row); }); });
    connect(list_grid, &Grid::delete_pressed, this, [this](int row) { run_guarded([&] { delete_row(row); }); });
}

void MasterScreen::declare_name(const QString& column, const QString& caption)
{
    declare_text(name_->box(), column, caption, {save_button});
}

void MasterScreen::place_controls()
{
    auto* panel = new QVBoxLayout(main_frame);
    panel->addWidget(fields_panel_);
    panel->addLayout(button_bar({save_button, exit_button}));

    // The panel is centred; the list starts at the panel's left edge.
    auto* column = new QVBoxLayout;
    column->addWidget(main_frame, 0, Qt::AlignLeft);
    column->addWidget(list_grid, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(column);
    layout->addStretch(1);

    // Tab and Enter walk the boxes top to bottom, then the buttons; Tab then
    // reaches the list. The first box has the focus as the screen opens.
    QList<QWidget*> boxes;
    collect_focus_widgets(fields_panel_->layout(), boxes);
    QList<QWidget*> tab_order = boxes;
    tab_order << save_button << exit_button << list_grid;
    set_tab_order(tab_order);
    // Enter walks them in the same order: a check box as the button it is,
    // each other box as its field (declared here when the screen declares it later).
    auto* chain = new EnterChain(this);
    for (QWidget* box : boxes) {
        if (auto* button = qobject_cast<QAbstractButton*>(box))
            chain->add(button);
        else
            chain->add(declare_field(box));
    }
    chain->add(save_button);
}

void MasterScreen::collect_focus_widgets(QLayout* layout, QList<QWidget*>& out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (w->focusPolicy() & Qt::TabFocus)
                out << w;
        } else if (QLayout* inner = item->layout()) {
            collect_focus_widgets(inner, out);
        }
    }
}

void MasterScreen::show_list(const QList<GridColumn>& columns, RowSet records)
{
    records_ = std::make_shared<const RowSet>(std::move(records));
    fill_grid_streamed(list_grid, columns, records_, {.empty_rows = 2, .empty_rows_when_none = 1});
    int total = 0;
    for (int c = 0; c < columns.size(); ++c)
        total += list_grid->isColumnHidden(c) ? 0 : list_grid->columnWidth(c);
    // Wide enough for its columns, within reason: a wider list scrolls.
    list_grid->setMinimumWidth(qMin(total + 40, 900));
}

void MasterScreen::save()
{
    // An entry is its name: Save with the name blank stores nothing (the
    // figures typed beside it are judged first).
    if (refused(refuse_unlisted_lists(this)) || numbers_refused(save_button) || refused(refuse_blank(*name_)))
        return;
    if (!editing_) {
        add_record();
        return;
    }
    int matched = 0;
    try {
        matched = update_record(edited_id_);
    } catch (const RecordChanged& e) {
        // Changed at another workstation: nothing stored; the list shows the
        // record as it is now, to be opened again.
        show_db_error(e);
        fill_list();
        end_edit();
        clear_after_update();
        name_->box()->setFocus();
        return;
    }
    if (matched < 0) {
        // Refused and told: still editing, the boxes as typed.
        name_->box()->setFocus();
        return;
    }
    if (matched > 0)
        message_box("Updated", "Update Confirmation", Icon::Information);
    else
        message_box("Entry no longer exists", "Update Failed", Icon::Information);
    fill_list();
    end_edit();
    if (matched > 0)
        clear_after_update();
    name_->box()->setFocus();
}

// Row 0 holds the captions; list row r shows record r - 1.
void MasterScreen::edit_row(int row)
{
    const int id = list_grid->id_at(row);
    if (id <= 0 || !records_ || row < 1 || row > records_->count())
        return;  // one of the empty rows under the list
    // A list read before another workstation changed the record is read
    // again, so the boxes show what the save compares with.
    const auto opened = open_listed(list_table(), id, records_->row(row - 1), [this] {
        fill_list();
        return records_.get();
    });
    if (!opened)
        return;
    editing_ = true;
    edited_id_ = id;
    edited_stamp_ = opened->stamp;
    load_record(opened->row);
    save_button->setText("&Update");
}

void MasterScreen::delete_row(int row)
{
    const int id = list_grid->id_at(row);
    if (!ask_delete("Sure want to delete this entry", "Confirm Deletion"))
        return;
    delete_listed(list_table(), id);
    if (editing_ && id == edited_id_)
        end_edit();
    fill_list();
}

void MasterScreen::end_edit()
{
    editing_ = false;
    edited_id_ = 0;
    edited_stamp_ = {};
    save_button->setText(add_caption_);
}
