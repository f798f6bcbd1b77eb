#pragma once
#include "billing/invoice_amounts.h"
#include "core/app/screen.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"

#include <optional>
#include <vector>

class DateBox;
class Field;
class Grid;
class InvoiceHeader;
class InvoiceStyleFrame;
class ItemCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Invoice": one GST tax invoice at a time, by its number. Leaving the number
// box loads the invoice: its header, its lines with their taxable amounts and
// IGST, and the totals block. Invoices are made from packing lists ("Load
// Invoice From Packing List"); the header is completed and saved here, lines
// can be added by hand ("&Show" opens the entry frame) and deleted (Delete).
class invoice : public Screen {
    Q_OBJECT
public:
    invoice();

    bool load() override;
    void activate() override;

    QLabel* title_label;
    InvoiceHeader* header;
    QLineEdit* tno;
    DateBox* tdate;
    ItemCombo* bill_to_list;
    ItemCombo* shp_cmb;
    ItemCombo* cmb_border;
    QLineEdit* party_date;
    QPushButton* import_button;  // "Load Invoice From Packing List"
    QPushButton* show_button;    // opens the line entry frame

    Grid* g;
    InvoiceStyleFrame* style_frame;

    // Transport
    QLineEdit* transport;
    QLineEdit* document;
    QLineEdit* eway;
    QLineEdit* tmode;
    QLineEdit* lr_no;
    QLineEdit* lr_date;
    ItemCombo* pack_format;

    // Totals
    QLineEdit* gamt;
    QLabel* cgstp;
    QLineEdit* cgst;
    QLabel* sgstp;
    QLineEdit* sgst;
    QLabel* igstp;
    QLineEdit* igst;
    QLineEdit* tgst;
    QLineEdit* trans;
    QLineEdit* pkg;
    QLineEdit* net;

    QPushButton* save_button;
    QPushButton* print_button;
    QPushButton* exit_button;
    // The import and print buttons by their former member names, for the
    // tests of the packing and order screens that press them; to go once
    // those name import_button and print_button.

    // Whether the last header save stored the header.
    bool header_saved = false;

private:
    QWidget* build_transport_panel();
    QWidget* build_totals_panel();

    void fill_invoice_grid();
    void load_invoice_header();
    void compute_invoice_totals();
    std::optional<Columns> checked_header();
    bool save_invoice_header();
    void save();
    void start_next_invoice();
    // Another invoice opened: its header and lines, nothing of the entry
    // frame or the charges of the one shown before.
    void open_invoice_shown();
    void clear_entry_and_charges();
    void add_line();
    void delete_line(int row);
    void show_style_frame();
    void import_from_packing_lists();
    void print();

    DocNumber doc_{"inv_master"};
    // Freight and packing charges: added to the printed invoice, stored nowhere.
    Field* freight_field_ = nullptr;
    Field* packing_field_ = nullptr;
    std::vector<InvoiceLine> lines_;  // the lines the grid shows
    // The caption, rate and box of each tax head, shown only for the heads
    // the invoice is charged (all of them while it has no line).
    QList<QWidget*> cgst_row_, sgst_row_, igst_row_;
};
