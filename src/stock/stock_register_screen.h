#pragma once
#include "core/app/screen.h"

class Field;
class Grid;
class QGroupBox;
class QHBoxLayout;
class QPushButton;

// The stock register of one item: the item list, Show and Exit, and the
// register grid in its frame "Stock Register" (hidden until the first Show).
// The fabric and trims screens (stock_register_fabric, stock_register_trim)
// are this screen with their own item master, captions and grid columns.
class StockRegisterScreen : public Screen {
    Q_OBJECT
public:
    enum class Kind { Fabric, Trims };

    bool load() override;

protected:
    StockRegisterScreen(const QString& name, Kind kind);

    // Refills this workstation's stock_register for the text of the item box and lists it.
    void show_register();
    // The heading formula of the print: mcap = 'From <from> to <to>' of the hidden period.
    QString print_heading() const;

    Grid* grid() const { return grid_; }
    // The row of buttons under the item box, for a screen to add its own.
    QHBoxLayout* buttons;
    // The row of buttons under the grid (on its right), for a screen to add its own.
    QHBoxLayout* frame_buttons;

private:
    Kind kind_;
    Field* item_;         // takes typed text too
    Field* period_from_;  // start of the print heading's period; never shown
    Field* period_to_;    // its end: the day the screen was loaded; never shown
    Grid* grid_;
    QGroupBox* frame_;
};
