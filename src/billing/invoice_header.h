#pragma once
#include "core/data/db.h"

#include <QWidget>
#include <optional>

class DateBox;
class ItemCombo;
class QComboBox;
class QLabel;
class QLineEdit;

// The header band that the invoice and the goods received note share: the
// invoice number and date, the bill-to and ship-to parties and the buyer's PO
// number and date. The parties and the PO number are shown, never chosen here
// (the lists are disabled): they come with the invoice header.
class InvoiceHeader : public QWidget {
    Q_OBJECT
public:
    // number_caption: "Invoice No && Date" or "GRN No && Date".
    explicit InvoiceHeader(const QString& number_caption, QWidget* parent = nullptr);

    QLabel* number_label;
    QLineEdit* tno;
    DateBox* tdate;
    QLabel* bill_to_label;
    ItemCombo* bill_to_list;
    QLabel* ship_to_label;
    ItemCombo* shp_cmb;   // "Ship To"
    QLabel* po_label;
    ItemCombo* cmb_border;  // "Buyer Ref (PO No)"
    QLabel* po_date_label;
    QLineEdit* party_date;  // "PO Date"

    // Fills both party lists with every buyer and despatch location ("name
    // (location)", id kept), in order of name, the first bill-to entry chosen
    // and no ship-to entry. False, after "Please Enter Buyer Master", when
    // there is no buyer.
    bool fill_party_lists();

    // The invoice number in the number box (its leading number; 0 for none).
    int number() const;

    // Reads the header of invoice `number` and shows its PO number, date and
    // parties (each list chooses the entry of the stored id, none when no entry
    // has it). The PO list holds the buyer orders of the invoice's lines; an
    // invoice over several orders (no PO number in its header) shows the
    // first of them. Returns the header row, or nothing when there is none
    // (the band is left as it is).
    std::optional<Row> load(int number, bool with_po_date);

    // The buyer PO number the header stores: the one shown, or none when the
    // invoice's lines come from several orders.
    QString header_po() const;
    // Whether the invoice's lines come from several buyer orders.
    bool several_orders() const;

    // Empties the boxes and the party choice; the date becomes today's.
    void clear_fields();
};
