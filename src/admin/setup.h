#pragma once
#include "core/app/screen.h"
#include "core/data/row_stamp.h"

class Field;
class QLabel;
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

    QPushButton* run_query_button;
    QLabel* prefix_caption;
    QPushButton* save_prefix_button;
    QPushButton* widen_invoice_number_button;
    QPushButton* create_item_ids_button;
    QPushButton* fill_item_ids_button;
    QPushButton* carton_columns_button;

private:
    void run_query();
    void save_invoice_prefix();
    void add_item_id_columns();

    Field* query_ = nullptr;   // the statement to run
    Field* prefix_ = nullptr;  // the invoice prefix
    RowStamp companies_;       // the company rows as the prefix was read from them
};
