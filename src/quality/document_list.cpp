#include "quality/document_list.h"

#include "core/kit/combo_fill.h"
#include "core/kit/fields.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"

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
    auto* groups = named(new ItemCombo(ItemCombo::Mode::Typing), "stk_type");
    size_combo_by_length(groups, 30);
    show_button = make_button("Command1", "&Show");
    exit_button = make_button("Command3", "E&xit");

    // The caption over the list, Show and Exit beside the list.
    auto* main = new QVBoxLayout(this);
    auto* group_column = new QVBoxLayout;
    group_column->addWidget(group_label);
    group_column->addWidget(groups);
    auto* choice = new QHBoxLayout;
    choice->addLayout(group_column);
    choice->addWidget(show_button, 0, Qt::AlignBottom);
    choice->addWidget(exit_button, 0, Qt::AlignBottom);
    choice->addStretch(1);
    main->addLayout(choice);
    groups->set_master("Document Group");
    group_ = &declare_master(groups);

    documents_frame = named(new QGroupBox(" Document L"), "chg_frame");
    documents_grid = named(new Grid, "g");
    new_document_button = make_button("Command7", "New Document");
    view_button = make_button("cmd_view", "View");
    frame_ = new QVBoxLayout(documents_frame);
    frame_->addWidget(documents_grid, 1);
    list_buttons_ = button_bar({new_document_button, view_button}, BarSide::Left);
    frame_->addLayout(list_buttons_);
    main->addWidget(documents_frame, 1);
    documents_frame->hide();

    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
}

void DocumentListScreen::add_list_button(QPushButton* button)
{
    // Before the stretch that ends the row.
    list_buttons_->insertWidget(list_buttons_->count() - 1, button);
}

QList<GridColumn> first_document_columns(const QString& date_caption)
{
    return {
        {"Sno", 800, {}, CellFormat::Serial},
        {"Doc Id", 1200, "id"},
        {"Doc No", 1500, "doc_no"},
        {"Description", 4000, "doc_name"},
        {date_caption, 1500, "st_date"},
        {"Creaed By", 1200, "created_by"},
        {"Verified By", 1100, "verified_by"},
    };
}
