#pragma once
#include "core/kit/grid_fill.h"

#include <QList>
#include <QString>
#include <QStyle>

class Grid;
class ItemCombo;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// What the style master and the piece-rate screen share.

// The sort list of the style grids: "ID", "Sku", "Job Card", "Buyer", "Brand",
// "Color", with the first entry chosen.
void fill_style_sort_list(ItemCombo* cmb_sort);

// " ORDER BY ..." for the sort choice; the choice picks one of a fixed set of
// columns, so nothing typed into the list reaches the statement. Empty when no
// entry is chosen (text typed into the list).
QString style_sort_order(const ItemCombo* cmb_sort);

// Fills a style grid with every style in the order the sort list names: the
// columns of sku that `columns` show (their sources, in their order), the
// styles kept as the server sent them (the grid turns into text only the rows
// it shows), then two empty rows; one empty row when there is no style.
void fill_style_grid(Grid* grid, const QList<GridColumn>& columns, const ItemCombo* cmb_sort);

// The two frames of a style screen: `main_frame` holding the entry panel
// `Frame1` (a framed panel), both children of the screen.
struct StyleFrames {
    QFrame* main_frame;
    QFrame* entry_panel;
};
StyleFrames make_style_frames(QWidget* screen);

// Lays out a style screen: its main frame centred at the top, then `under`
// (when given) at the left, then the style grid taking the rest.
void place_style_screen(QWidget* screen, QFrame* main_frame, Grid* grid, QWidget* under = nullptr);

// A button of a style screen with its name, caption and the style's picture
// of `picture` (Save, Export, Exit).
QPushButton* picture_button(const QString& name, const QString& caption, QWidget* parent,
                            QStyle::StandardPixmap picture);

// The square picture box of a style screen, its picture stretched to fill it.
QLabel* make_picture_box(QWidget* parent);
