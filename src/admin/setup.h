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

    QPlainTextEdit* query_box;
    QPushButton* run_query_button;
    QLabel* prefix_caption;
    QLineEdit* prefix;
    QPushButton* save_prefix_button;
    QPushButton* widen_invoice_number_button;
    QPushButton* create_item_ids_button;
    QPushButton* fill_item_ids_button;
    QPushButton* carton_columns_button;

    void run_typed_statement();
    void save_invoice_prefix();
    void widen_bill_invoice_number();
    void add_carton_number_columns();
    void add_item_id_columns();
    void fill_item_ids();
};
