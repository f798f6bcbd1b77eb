#pragma once
#include "core/app/screen.h"

class Field;
class RegisterScreen;

// The stock register of one item, laid on the kit's register screen: the
// item list with its caption beside it, Show and Exit on their own row, and
// the register grid in its frame "Stock Register" (hidden until the first
// Show). The fabric and trims screens (stock_register_fabric,
// stock_register_trim) are this screen with their own item master, captions
// and grid columns.
class StockRegisterScreen : public Screen {
    Q_OBJECT
public:
    enum class Kind { Fabric, Trims };

    bool load() override;

    RegisterScreen* view() const { return view_; }

protected:
    StockRegisterScreen(const QString& name, Kind kind);

    // Refills this workstation's stock_register for the text of the item box and lists it.
    void show_register();
    // The heading formula of the print: mcap = 'From <from> to <to>' of the hidden period.
    QString print_heading() const;

private:
    Kind kind_;
    RegisterScreen* view_;
    Field* item_;         // takes typed text too
    Field* period_from_;  // start of the print heading's period; never shown
    Field* period_to_;    // its end: the day the screen was loaded; never shown
};
