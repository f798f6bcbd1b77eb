#pragma once
#include "core/app/screen.h"

class DateBox;
class Field;
class Grid;
class InvoiceHeader;
class ItemCombo;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Goods Received Note": the lines of a saved invoice, chosen by its number,
// with the pieces despatched, the pieces the buyer accepted and their
// difference. Enter or a double-click on a line opens the GRN frame, whose
// "Update" stores the accepted quantity of that line (inv_det.xxxs) and moves
// on to the next line. Nothing else of the invoice is changed here.
class grn_form : public Screen {
    Q_OBJECT
public:
    grn_form();

    bool load() override;
    void activate() override;

    InvoiceHeader* header;
    QLineEdit* tno;
    DateBox* tdate;
    ItemCombo* bill_to_list;
    ItemCombo* shp_cmb;
    QComboBox* cmb_border;
    QLineEdit* party_date;

    Grid* g;
    QGroupBox* gframe;        // "GRN"
    QLabel* Send_Qty;         // the line's "Qty Despatched"
    QLineEdit* qty_accepted;
    QPushButton* update_button;

    QPushButton* exit_button;

private:
    bool fill_grn_grid();
    void open_grn_line(int row);
    void record_accepted_qty();
    void select_line(int row);
    // Hides the GRN frame and empties it: no line is open.
    void close_grn_line();

    Field* accepted_field_ = nullptr;
    int grn_row = 0;  // the grid row the GRN frame was last opened on
    int grn_line_id_ = 0;  // the invoice line the GRN frame is open on
    int lines_ = 0;   // the lines the grid shows
    int shown_number_ = 0;  // the invoice number the screen shows
    bool number_typed_ = false;  // the number box was typed into since it was last left
};
