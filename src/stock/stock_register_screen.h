#pragma once
#include "core/app/screen.h"
#include "core/kit/grid_fill.h"

class Grid;
class ItemCombo;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The stock register of one item: the item list, Show and Exit, and the
// register grid in its frame (hidden until the first Show). The fabric and
// trims screens (stock_register_fabric, stock_register_trim) are this screen
// with their own item table, captions, fill and grid columns.
class StockRegisterScreen : public Screen {
    Q_OBJECT
public:
    enum class Kind { Fabric, Trims };

    bool load() override;

    QLabel* title_label;
    QLabel* item_caption;
    ItemCombo* item_list;  // takes typed text too
    QLabel* period_caption;  // never shown
    QLineEdit* tdate1;   // start of the print heading's period; never shown
    QLineEdit* tdate2;   // end of that period: the day the screen was loaded; never shown
    QPushButton* show_button;
    QPushButton* exit_button;
    QGroupBox* chg_frame;
    Grid* g;

protected:
    StockRegisterScreen(const QString& name, Kind kind);

    // Refills stock_register for the text of the item box and lists it.
    void show_register();
    // The heading formula of the print: mcap = 'From <tdate1> to <tdate2>'.
    QString print_heading() const;

    // The row of buttons under the item box, for a screen to add its own.
    QHBoxLayout* buttons;
    // The row of buttons under the grid (on its right), for a screen to add its own.
    QHBoxLayout* frame_buttons;

private:
    // Empties the grid to its captions and widths; returns those columns.
    QList<GridColumn> prepare_grid();
    Kind kind_;
};
