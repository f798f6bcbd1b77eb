#include "quality/document_list.h"

#include "core/kit/combo_fill.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DocumentListScreen::DocumentListScreen(const QString& name, const QString& title, const QString& group_label_name,
                                       const QString& group_caption)
    : Screen(name)
{
    setWindowTitle(title);

    group_label = make_label(group_label_name, group_caption);
    stk_type = named(new ItemCombo(ItemCombo::Mode::Typing), "stk_type");
    size_combo_by_length(stk_type, 30);
    stk_type->set_master("Document Group");
    show_button = make_button("Command1", "&Show");
    exit_button = make_button("Command3", "E&xit");

    auto* main = new QVBoxLayout(this);
    auto* choice = new QGridLayout;
    choice->addWidget(group_label, 0, 0);
    choice->addWidget(stk_type, 1, 0);
    choice->addWidget(show_button, 1, 1);
    choice->addWidget(exit_button, 1, 2);
    choice->setColumnStretch(3, 1);
    main->addLayout(choice);

    chg_frame = named(new QGroupBox(" Document L"), "chg_frame");
    g = named(new Grid, "g");
    new_document_button = make_button("Command7", "New Document");
    cmd_view = make_button("cmd_view", "View");
    frame_ = new QVBoxLayout(chg_frame);
    frame_->addWidget(g, 1);
    list_buttons_ = button_bar({new_document_button, cmd_view}, BarSide::Left);
    frame_->addLayout(list_buttons_);
    main->addWidget(chg_frame, 1);
    chg_frame->hide();

    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

void DocumentListScreen::add_list_button(QPushButton* button)
{
    // Before the stretch that ends the row.
    list_buttons_->insertWidget(list_buttons_->count() - 1, button);
}
