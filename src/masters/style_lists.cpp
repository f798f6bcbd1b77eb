/*
 * Builds the style screens' shared parts: a fixed sort list, the grid fill that uses it, the two
 * frames, the screen layout, icon buttons and the picture box. The sort list and style_sort_order
 * both index sort_choices, so list entry i orders by sort_choices[i].order. fill_style_grid reads
 * only the columns the grid names and appends that order.
 */
#include "masters/style_lists.h"

#include "core/data/db.h"
#include "core/kit/form_builder.h"
#include "core/kit/grid.h"
#include "core/kit/item_combo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <memory>

namespace {

// Every order except ID's ends in id, so styles with equal values keep one fixed order.
struct SortChoice {
    const char* caption;
    const char* order;
};

const SortChoice sort_choices[] = {
    {"ID", "id DESC"},
    {"Sku", "name, id"},
    {"Job Card", "track_code, id"},
    {"Buyer", "buyer, id"},
    {"Brand", "brand, id"},
    {"Color", "color, id"},
};

} // namespace

void fill_style_sort_list(ItemCombo* cmb_sort)
{
    cmb_sort->clear_items();
    for (const SortChoice& c : sort_choices)
        cmb_sort->add_item(c.caption);
    cmb_sort->setCurrentIndex(0);
}

QString style_sort_order(const ItemCombo* cmb_sort)
{
    const int i = cmb_sort->chosen_index();
    // An index outside the table, such as -1 when nothing is chosen, adds no ORDER BY and leaves
    // the server's order.
    if (i < 0 || i >= int(std::size(sort_choices)))
        return {};
    return QString(" ORDER BY ") + sort_choices[i].order;
}

void fill_style_grid(Grid* grid, const QList<GridColumn>& columns, const ItemCombo* cmb_sort)
{
    // Only columns with a source are read, in grid order. For example, with Sku chosen, columns
    // Sno (no source), ID "id" and Style No "name" read "SELECT id, name FROM sku ORDER BY name,
    // id".
    QStringList read;
    for (const GridColumn& c : columns)
        if (!c.source.isEmpty())
            read << c.source;
    auto rows = std::make_shared<const RowSet>(
        db_rows("SELECT " + read.join(", ") + " FROM sku" + style_sort_order(cmb_sort)));
    fill_grid_streamed(grid, columns, rows, {.empty_rows = 2, .empty_rows_when_none = 1});
}

StyleFrames make_style_frames(QWidget* screen)
{
    auto* main_frame = named(new QFrame(screen), "main_frame");
    auto* entry_panel = named(new QFrame(main_frame), "Frame1");
    entry_panel->setFrameShape(QFrame::StyledPanel);
    return {main_frame, entry_panel};
}

void place_style_screen(QWidget* screen, QFrame* main_frame, Grid* grid, QWidget* under)
{
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(main_frame);
    centred->addStretch(1);
    auto* outer = new QVBoxLayout(screen);
    outer->addLayout(centred);
    if (under)
        outer->addWidget(under, 0, Qt::AlignLeft);
    outer->addWidget(grid, 1);
}

QPushButton* picture_button(const QString& name, const QString& caption, QWidget* parent,
                            QStyle::StandardPixmap picture)
{
    auto* b = make_button(name, caption, parent);
    b->setIcon(standard_icon(parent, picture));
    return b;
}

QLabel* make_picture_box(QWidget* parent)
{
    auto* box = new QLabel(parent);
    box->setObjectName("Image1");
    box->setFixedSize(220, 220);
    box->setFrameShape(QFrame::Box);
    box->setScaledContents(true);
    return box;
}
