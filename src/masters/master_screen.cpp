#include "masters/master_screen.h"

#include "core/data/identifier.h"
#include "core/kit/guarded.h"
#include "core/kit/number_box.h"
#include "core/kit/refusals.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/kit/enter_chain.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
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

    my_name = new QLineEdit(main_frame);
    my_name->setObjectName("my_name");
    my_name->setMaxLength(100);  // the name columns of every list master hold 100 characters

    save_button = named(new QPushButton(open_caption, main_frame), "Command3");
    exit_button = named(new QPushButton("E&xit", main_frame), "Command2");

    g = new Grid(this);
    g->setObjectName("g");

    connect(save_button, &QPushButton::clicked, this, guarded([this] { save(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(g, &Grid::double_clicked_row, this, [this](int row) { run_guarded([&] { edit_row(row); }); });
    connect(g, &Grid::delete_pressed, this, [this](int row) { run_guarded([&] { delete_row(row); }); });
}

void MasterScreen::place_controls(QFormLayout* fields)
{
    auto* panel = new QVBoxLayout(main_frame);
    panel->addLayout(fields);
    panel->addLayout(button_bar({save_button, exit_button}));

    // The panel is centred; the list starts at the panel's left edge.
    auto* layout = new QGridLayout(this);
    layout->addWidget(main_frame, 0, 1, Qt::AlignLeft);
    layout->addWidget(g, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);

    // Tab and Enter walk the boxes top to bottom, then the buttons; Tab then
    // reaches the list.
    QList<QWidget*> boxes;
    collect_focus_widgets(fields, boxes);
    QList<QWidget*> tab_order = boxes;
    tab_order << save_button << exit_button << g;
    for (int i = 1; i < tab_order.size(); ++i)
        setTabOrder(tab_order[i - 1], tab_order[i]);
    auto* chain = new EnterChain(this);
    for (QWidget* box : boxes)
        chain->add(box);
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
    fill_grid_streamed(g, columns, std::make_shared<const RowSet>(std::move(records)), {.empty_rows = 2, .empty_rows_when_none = 1});
    int total = 0;
    for (int c = 0; c < columns.size(); ++c)
        total += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
    // Wide enough for its columns, within reason: a wider list scrolls.
    g->setMinimumWidth(qMin(total + 40, 900));
}

void MasterScreen::save()
{
    // An entry is its name: Save with the name blank stores nothing (the
    // figures typed beside it are judged first).
    if (refused(refuse_unlisted_lists(this)) || numbers_refused(save_button) || refused(refuse_blank(my_name)))
        return;
    if (!editing_) {
        add_record();
        return;
    }
    const int matched = update_record(edited_id_);
    if (matched < 0) {
        // Refused and told: still editing, the boxes as typed.
        my_name->setFocus();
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
    my_name->setFocus();
}

void MasterScreen::edit_row(int row)
{
    const int id = g->id_at(row);
    if (id <= 0)
        return;  // one of the empty rows under the list
    editing_ = true;
    edited_id_ = id;
    load_record(row);
    save_button->setText("&Update");
}

void MasterScreen::delete_row(int row)
{
    const int id = g->id_at(row);
    if (!ask_delete("Sure want to delete this entry", "Confirm Deletion"))
        return;
    db_exec("DELETE FROM " + quoted_identifier(list_table()) + " WHERE id = ?", {id});
    if (editing_ && id == edited_id_)
        end_edit();
    fill_list();
}

void MasterScreen::end_edit()
{
    editing_ = false;
    edited_id_ = 0;
    save_button->setText(add_caption_);
}
