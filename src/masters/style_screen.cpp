/*
 * Builds the widgets both style screens share, fills the sort list and grid, and tracks which
 * style is picked. load fills the sort list from style_sort_choices and calls the subclass's
 * refresh. fill_styles keeps the rows it shows in styles_, so pick can hand the same record to
 * open_listed and then to show_style. The subclass's save reads picked_id_ and picked_stamp_,
 * which pick sets and leave_picked resets after end_update or tell_changed.
 */
#include "masters/style_screen.h"

#include "core/kit/dialogs.h"
#include "core/kit/focus_events.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/guarded.h"
#include "core/kit/inputs.h"
#include "core/kit/item_combo.h"
#include "masters/style_store.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StyleScreen::StyleScreen(const QString& name, const QString& window_title, const QString& save_caption)
    : Screen(name)
{
    setWindowTitle(window_title);
    main_frame = named(new QFrame(this), "main_frame");
    entry_panel = named(new QFrame(main_frame), "Frame1");
    entry_panel->setFrameShape(QFrame::StyledPanel);

    picture = named(new QLabel(main_frame), "Image1");
    picture->setFixedSize(220, 220);
    picture->setFrameShape(QFrame::Box);
    picture->setScaledContents(true);

    sort_label = make_label("Label12", "Sort By", main_frame);
    // The order of the list: one of its entries, never text typed over it.
    auto* sort = named(new ItemCombo(ItemCombo::Mode::PickOnly, main_frame), "cmb_sort");
    sort_ = &declare_filter(sort);
    refresh_button = make_button("Command3", "Refresh", this);
    save_button = picture_button("Command1", save_caption, entry_panel, QStyle::SP_DialogSaveButton);
    exit_button = picture_button("Command2", "        E&xit", entry_panel, QStyle::SP_DialogCloseButton);
    style_grid = named(new Grid(this), "g");

    // Refresh and Exit are wired here; each subclass connects Save itself.
    connect(refresh_button, &QPushButton::clicked, this, guarded([this] { refresh(); }));
    connect(exit_button, &QPushButton::clicked, this, [this] { exit_screen(); });
    connect(style_grid, &Grid::double_clicked_row, this, [this](int row) { run_guarded([&] { pick(row); }); });
}

bool StyleScreen::load()
{
    // Index 0, ID, is chosen before the first refresh, so the grid first comes ordered by id
    // descending.
    ItemCombo* sort = sort_->list();
    sort->clear_items();
    for (const QString& caption : style_sort_choices())
        sort->add_item(caption);
    sort->setCurrentIndex(0);
    refresh();
    return true;
}

QPushButton* StyleScreen::picture_button(const QString& name, const QString& caption, QWidget* parent,
                                         QStyle::StandardPixmap picture)
{
    auto* b = make_button(name, caption, parent);
    b->setIcon(standard_icon(parent, picture));
    return b;
}

void StyleScreen::place_screen(QWidget* under)
{
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(main_frame);
    centred->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(centred);
    if (under)
        outer->addWidget(under, 0, Qt::AlignLeft);
    outer->addWidget(style_grid, 1);
}

void StyleScreen::chain_tabs(const QList<QWidget*>& order)
{
    set_tab_order(order);
}

void StyleScreen::fill_styles(const QList<GridColumn>& columns)
{
    QStringList read;
    for (const GridColumn& c : columns)
        if (!c.source.isEmpty())
            read << c.source;
    // The sort list's chosen index picks the ORDER BY; the rows are kept in styles_ for pick to
    // index.
    styles_ = std::make_shared<const RowSet>(style_rows(read, sort_->list()->chosen_index()));
    fill_grid_streamed(style_grid, columns, styles_, {.empty_rows = 2, .empty_rows_when_none = 1});
}

// Row 0 holds the captions; grid row r shows style r - 1.
void StyleScreen::pick(int row)
{
    const int id = style_grid->id_at(row);
    // With five styles, grid rows 1 to 5 are styles and rows 6 and 7 are the empty ones. Those
    // rows, row 0 and any row with id 0 all return here.
    if (id == 0 || !styles_ || row < 1 || row > styles_->count())
        return;  // one of the empty rows at the end
    // A list read before another workstation changed the style is read
    // again, so the boxes show what the save compares with.
    const auto opened = open_listed("sku", id, styles_->row(row - 1), [this] {
        refresh();
        return styles_.get();
    });
    if (!opened)
        return;
    // Only an open that succeeded sets the pick: the id and the stamp the next update compares
    // with.
    picked_id_ = id;
    picked_stamp_ = opened->stamp;
    show_style(opened->row);
    save_button->setText("&Update");
}

void StyleScreen::tell_changed(const RecordChanged& e)
{
    show_db_error(e);
    refresh();
    leave_picked();
}

void StyleScreen::end_update(bool changed)
{
    if (changed)
        message_box("Updated", "Update Confirmation", Icon::Information);
    else
        message_box("Entry no longer exists", "Update Failed", Icon::Information);
    refresh();
    leave_picked();
}

void StyleScreen::leave_picked()
{
    // 0 means no pick; skurate's save returns while picked_id is 0 or below.
    picked_id_ = 0;
    picked_stamp_ = {};
    save_button->setText("&Save");  // after an update the caption loses its blanks
}
