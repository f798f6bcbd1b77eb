#pragma once
#include "core/app/screen.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Software Setup Parameters": the maintenance screen. A box that runs one
// statement typed by the user after a question; the invoice prefix kept in
// `company` (shown on the packing list's invoice number); and four fixed
// repairs that bring an older database to the layout the screens expect. It
// has no Exit button: the window's close box closes it.
class setup : public Screen {
    Q_OBJECT
public:
    setup();

    bool load() override;

    QPlainTextEdit* mtext;
    QPushButton* Command1;  // "Update Query"
    QLabel* Label1;         // "Invoice Prefix"
    QLineEdit* prefix;
    QPushButton* Command8;  // "Update  "
    QPushButton* Command7;  // "Update June-29-2018"
    QPushButton* Command4;  // "Create Item Id"
    QPushButton* Command5;  // "Update Item Id"
    QPushButton* Command6;  // "21/05"

    void run_typed_statement();
    void save_invoice_prefix();
    void widen_bill_invoice_number();
    void add_carton_number_columns();
    void add_item_id_columns();
    void fill_item_ids();
};
