#include "core/kit/register_screen.h"

#include "core/kit/combo_fill.h"
#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

RegisterScreen::RegisterScreen(QWidget* screen, const RegisterLayout& layout, const std::function<void()>& show,
                               const std::function<void()>& exit)
    : QObject(screen), show_(show), grid_buttons_side_(layout.excel_side)
{
    screen->setWindowTitle(layout.window_title);
    auto* main = new QVBoxLayout(screen);
    if (!layout.title_name.isEmpty()) {
        title_band_ = make_title_band(layout.title_name, layout.title, layout.title_look);
        main->addWidget(title_band_);
    }

    // The filter row: each caption over its box (or on its left), Show and
    // Exit where the register puts them (after the boxes when it does not
    // say, or on a row of their own).
    show_button_ = make_button("Command1", "&Show");
    exit_button_ = make_button("Command3", "E&xit");
    auto* row = new QGridLayout;
    int col = 0;
    bool buttons_placed = layout.buttons_row;
    auto caption = [&](const RegisterFilter& f, int span) -> QLabel* {
        if (f.caption.isEmpty() && f.label_name.isEmpty())
            return nullptr;
        auto* label = make_label(f.label_name, f.caption);
        if (layout.captions_beside)
            row->addWidget(label, 1, col++);
        else
            row->addWidget(label, 0, col, 1, span);
        return label;
    };
    auto place_buttons = [&] {
        row->addWidget(show_button_, 1, col++);
        row->addWidget(exit_button_, 1, col++);
        buttons_placed = true;
    };
    for (const RegisterFilter& f : layout.filters) {
        QList<QWidget*> laid;  // what the filter put in the row
        switch (f.kind) {
        case RegisterFilter::Kind::Buttons:
            if (!buttons_placed)
                place_buttons();
            break;
        case RegisterFilter::Kind::List:
        case RegisterFilter::Kind::TypedList: {
            const bool typed = f.kind == RegisterFilter::Kind::TypedList;
            auto* list = named(new ItemCombo(typed ? ItemCombo::Mode::Typing : ItemCombo::Mode::PickOnly), f.name);
            if (f.width > 0)
                size_combo_by_length(list, f.width);
            filters_.insert(f.name, &declare_filter(list));
            if (!f.master.isEmpty())
                list->set_master(f.master);
            laid << caption(f, 1);
            row->addWidget(list, 1, col++);
            laid << list;
            break;
        }
        case RegisterFilter::Kind::Period: {
            laid << caption(f, 2);
            for (const QString& name : {f.name, f.to_name}) {
                auto* box = named(new QLineEdit, name);
                if (f.width > 0)
                    box->setFixedWidth(f.width);
                filters_.insert(name, &declare_filter(box));
                row->addWidget(box, 1, col++);
                laid << box;
            }
            break;
        }
        case RegisterFilter::Kind::Hidden: {
            if (!buttons_placed)
                place_buttons();
            auto* box = named(new QLineEdit, f.name);
            box->hide();
            filters_.insert(f.name, &declare_filter(box));
            row->addWidget(box, 1, col++);
            break;
        }
        }
        if (f.hidden) {
            for (QWidget* w : laid)
                if (w)
                    w->hide();
        }
    }
    if (!buttons_placed)
        place_buttons();
    row->setColumnStretch(col, 1);
    main->addLayout(row);
    if (layout.buttons_row) {
        buttons_row_ = button_bar({show_button_, exit_button_}, BarSide::Left);
        main->addLayout(buttons_row_);
    }

    // The frame with the grid, hidden until the first Show.
    if (layout.frame_caption.isEmpty()) {
        auto* panel = new QFrame;
        panel->setFrameShape(QFrame::StyledPanel);
        frame_ = panel;
    } else {
        frame_ = new QGroupBox(layout.frame_caption);
    }
    frame_->setObjectName("chg_frame");
    grid_ = named(new Grid, "g");
    frame_layout_ = new QVBoxLayout(frame_);
    frame_layout_->addWidget(grid_, 1);
    if (!layout.excel_name.isEmpty()) {
        excel_button_ = make_button(layout.excel_name, layout.excel_caption);
        add_grid_button(excel_button_);
    }
    frame_->hide();
    if (layout.grid_width > 0) {
        grid_->setMinimumWidth(layout.grid_width);
        auto* body = new QHBoxLayout;
        body->addWidget(frame_, 0);
        body->addStretch(1);
        main->addLayout(body, 1);
    } else {
        main->addWidget(frame_, 1);
    }

    connect(show_button_, &QPushButton::clicked, this, [this] { run_show(); });
    connect(exit_button_, &QPushButton::clicked, this, exit);
}

Field* RegisterScreen::filter(const QString& name) const
{
    Field* f = filters_.value(name);
    if (!f)
        throw std::logic_error(("The register has no filter " + name).toStdString());
    return f;
}

void RegisterScreen::add_grid_button(QPushButton* button)
{
    if (!grid_buttons_) {
        grid_buttons_ = button_bar({}, grid_buttons_side_);
        frame_layout_->addLayout(grid_buttons_);
    }
    // Before the stretch that ends a row on the left; after every button on the right.
    if (grid_buttons_side_ == BarSide::Left)
        grid_buttons_->insertWidget(grid_buttons_->count() - 1, button);
    else
        grid_buttons_->addWidget(button);
}

void RegisterScreen::run_show()
{
    // Emptied before the Show runs, so a refusal it shows stands over no rows.
    grid_->clear_rows();
    grid_->clear_cells();
    filled_ = false;
    run_guarded(show_);
    if (!filled_)
        clear_shown();
}

void RegisterScreen::clear_shown()
{
    grid_->clear_rows();
    grid_->clear_cells();
    // With the frame go what the register shows beside its grid (totals, a second grid).
    frame_->hide();
}

void RegisterScreen::show_captions(const QList<GridColumn>& columns)
{
    fill_grid(grid_, columns, {});
    frame_->show();
    filled_ = true;
}

bool RegisterScreen::show_rows(const QList<GridColumn>& columns, std::shared_ptr<const RowSet> rows,
                               const GridFillOptions& options, const std::optional<QString>& nothing_title)
{
    // Filled, then shown: a list that appears first and then gets its rows
    // is painted twice.
    fill_grid_streamed(grid_, columns, rows, options);
    frame_->show();
    filled_ = true;
    if (rows->count() > 0)
        return true;
    if (nothing_title)
        message_box("No Record found", *nothing_title, Icon::Information);
    return false;
}

bool RegisterScreen::show_rows(const QList<GridColumn>& columns, const Rows& rows, const GridFillOptions& options,
                               const std::optional<QString>& nothing_title)
{
    fill_grid(grid_, columns, rows, options);
    frame_->show();
    filled_ = true;
    if (!rows.empty())
        return true;
    if (nothing_title)
        message_box("No Record found", *nothing_title, Icon::Information);
    return false;
}

void RegisterScreen::add_row_button(QPushButton* button)
{
    if (!buttons_row_)
        throw std::logic_error("The register's Show and Exit stand in its filter row");
    buttons_row_->insertWidget(buttons_row_->indexOf(exit_button_), button);
}
