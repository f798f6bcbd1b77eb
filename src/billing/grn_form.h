#pragma once
#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/data/row_stamp.h"

class Field;
class Grid;
class InvoiceHeader;
class QGroupBox;
class QLabel;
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
    Grid* lines_grid;
    QGroupBox* line_frame;        // "GRN"
    QLabel* despatched_label;     // the line's "Qty Despatched"
    Field* accepted;              // "Qty Accepted"
    QPushButton* update_button;

    QPushButton* exit_button;

private:
    bool fill_grn_grid();
    void open_grn_line(int row);
    void record_accepted_qty();
    void select_line(int row);
    // Hides the GRN frame and empties it: no line is open.
    void close_grn_line();

    int grn_row = 0;  // the grid row the GRN frame was last opened on
    int grn_line_id_ = 0;  // the invoice line the GRN frame is open on
    RowStamp grn_line_stamp_;  // that line as it was when the frame opened
    Rows lines_;      // the lines the grid shows
    int shown_number_ = 0;  // the invoice number the screen shows
    bool number_typed_ = false;  // the number box was typed into since it was last left
};
