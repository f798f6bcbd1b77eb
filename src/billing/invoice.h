#pragma once
#include "billing/invoice_amounts.h"
#include "core/app/screen.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"

#include <optional>
#include <vector>

class Field;
class QAbstractButton;
class Grid;
class InvoiceHeader;
class InvoiceStyleFrame;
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
    QPushButton* import_button;  // "Load Invoice From Packing List"
    QPushButton* show_button;    // opens the line entry frame

    Grid* lines_grid;
    InvoiceStyleFrame* style_frame;

    QPushButton* save_button;
    QPushButton* print_button;
    QPushButton* exit_button;

    // Whether the last header save stored the header.
    bool header_saved = false;

private:
    QWidget* build_transport_panel(const QList<QAbstractButton*>& stored_by);
    QWidget* build_totals_panel();

    void fill_invoice_grid();
    void load_invoice_header();
    void compute_invoice_totals();
    bool charges_refused(const QList<Field*>& boxes);
    std::optional<Columns> checked_header();
    bool save_invoice_header();
    void save();
    // The next invoice, under the next number; with `keep_carry_overs` it
    // keeps the values named in the carry-overs, else it starts as the screen
    // opens.
    void start_next_invoice(bool keep_carry_overs);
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

    // Transport
    Field* transport_ = nullptr;
    Field* document_ = nullptr;
    Field* eway_bill_ = nullptr;
    Field* transport_mode_ = nullptr;
    Field* lr_no_ = nullptr;
    Field* lr_date_ = nullptr;
    Field* pack_format_ = nullptr;

    // Totals, worked out and shown
    QLineEdit* taxable_box_ = nullptr;
    QLabel* cgst_rate_label_ = nullptr;
    QLineEdit* cgst_box_ = nullptr;
    QLabel* sgst_rate_label_ = nullptr;
    QLineEdit* sgst_box_ = nullptr;
    QLabel* igst_rate_label_ = nullptr;
    QLineEdit* igst_box_ = nullptr;
    QLineEdit* total_gst_box_ = nullptr;
    QLineEdit* net_box_ = nullptr;
    // Freight and packing charges: added to the printed invoice, stored nowhere.
    Field* freight_ = nullptr;
    Field* packing_charges_ = nullptr;

    std::vector<InvoiceLine> lines_;  // the lines the grid shows
    // The caption, rate and box of each tax head, shown only for the heads
    // the invoice is charged (all of them while it has no line).
    QList<QWidget*> cgst_row_, sgst_row_, igst_row_;
};
