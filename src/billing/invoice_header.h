#pragma once
#include "core/data/db.h"

#include <QList>
#include <QWidget>
#include <optional>

class Field;
class QAbstractButton;
class QLabel;

// The header band that the invoice and the goods received note share: the
// invoice number and date, the bill-to and ship-to parties and the buyer's PO
// number and date. The parties and the PO number are shown, never chosen here
// (the lists are disabled): they come with the invoice header.
class InvoiceHeader : public QWidget {
    Q_OBJECT
public:
    // The invoice stores the band's boxes in its header (inv_master) with
    // the buttons `stored_by`; the goods received note stores none of them:
    // its number is the invoice it records, and the rest is shown.
    enum class Use { Invoice, ReceivedNote };
    InvoiceHeader(Use use, const QList<QAbstractButton*>& stored_by = {}, QWidget* parent = nullptr);

    QLabel* number_label;
    Field* invoice_no;  // "Invoice No" / "GRN No"
    Field* date;
    Field* bill_to;
    Field* ship_to;
    Field* buyer_po;    // "Buyer Ref (PO No)"
    Field* po_date;     // "PO Date"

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
