#pragma once
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/data/doc_number.h"
#include "core/data/doc_save.h"
#include "core/data/row_stamp.h"
#include "shared_store/order_lines.h"

#include <QString>
#include <QStringList>
#include <optional>

// The statements of the invoice and the goods received note: an invoice's
// header (inv_master) and lines (inv_det), the choices of its entry frame,
// and its saves. Nothing here shows anything: the screens tell the user what
// a save returns.

// The header of invoice `number`; nothing when there is none.
std::optional<Row> invoice_header(int number);

// The date of the invoice of the highest number, as stored; '' when there is
// no invoice. Invoices are numbered in order of date.
QString last_invoice_date();

// The buyer POs of the lines of invoice `number` (trimmed, upper-cased, each
// once, in the order of their first line); lines of no PO are left out.
QStringList invoice_orders(int number);

// The lines of invoice `number` as the invoice grid shows them, in the order
// they were stored: id, sku, color, detail, size, hsn, article, tot_pc, gst,
// rate, cgst_p, sgst_p.
Rows invoice_lines(int number);

// The lines of invoice `number` as the goods received note shows them, in the
// order they were stored: id, sku, color, detail, size, tot_pc (despatched),
// xxxs (accepted).
Rows received_lines(int number);

// The job cards of the order lines under buyer PO `po_no` (compared trimmed
// and upper-cased), each once, as order_job_cards gives them.
Rows po_job_cards(const QString& po_no);

// The style of job card `job` (sku.track_key): its hsncode, detail and gst_p;
// nothing when the job card has no style.
std::optional<Row> style_of_job_card(const QString& job);

// The job card's rows of bomm_sku (its per-size article codes, avg_wt and
// carton_wt_empty), in the order they were stored; `job` is compared trimmed
// and upper-cased.
Rows job_card_sizes(const QString& job);

// The outcome of an invoice save: the number claim (doc_number.h), or, when
// the save would take a size beyond what its buyer order leaves, that
// refusal (nothing stored, no claim).
struct InvoiceSave {
    NumberClaim claim;
    std::optional<BeyondOrderLine> beyond;
};

// Saves the header of invoice `number` (store_document, under the invoice
// number lock). An invoice this screen owns moved to another ship-to party
// (`header`'s ship_id against the stored one) holds its lines to what the
// orders send that party: refused when they take a size beyond it.
InvoiceSave store_invoice_header(DocNumber& doc, int number, const Columns& header);

// Saves the header of invoice `number` with a line added by hand, in one
// transaction under the number lock: refused (nothing stored) when the line,
// taking `added` pieces of each size, goes beyond what `order_line` leaves to
// invoice. Two workstations adding at once never bill more than the order
// line between them.
InvoiceSave store_invoice_line(DocNumber& doc, int number, const Columns& header, const Columns& line,
                              const OrderLineOf& order_line, const SizePieces& added);

// The pieces despatched on invoice line `line_id`; nothing for no such line.
std::optional<Decimal> despatched_pieces(int line_id);

// Invoice line `line_id` as it is now, for the record of the pieces the
// buyer accepted of it to compare with (row_stamp.h); empty for no line.
RowStamp invoice_line_stamp(int line_id);

// Stores the pieces the buyer accepted of invoice line `line_id`
// (inv_det.xxxs), in one transaction that locks the line: refused when
// another workstation changed it since `loaded` was taken (RecordChanged,
// "The line (<job card> <colour> <size>) of Document No. <n> was changed at
// another workstation after you opened it: open it again"), nothing stored.
void record_accepted_pieces(int line_id, const Decimal& accepted, const RowStamp& loaded);

// The State code of buyer `party_id` as stored, trimmed (code), with its name
// and loc_name; nothing for no such party.
std::optional<Row> party_state_code(int party_id);

// The State code of the company `company_code` (its code compared trimmed and
// case-blind; the first record of that code), as stored; '' when there is none.
QString company_state_code(const QString& company_code);

// What an invoice's lines hold of their buyer orders. Each line takes its
// pieces from the order line of its job card and colour under its buyer PO
// (and from what the order sends the invoice's ship-to party), as every
// invoice line does (beyond_order_line).

// Whether invoice `tran_no`, as now stored (inside the transaction that
// stores it, under the invoice number lock every invoice save and import
// takes), takes any size of an order line beyond what the order leaves: its
// lines by buyer PO, job card and colour, each group counted as adding all
// its pieces, for the ship-to party of its header. The first refusal, or
// nullopt. For an invoice imported afresh, or one moved to another ship-to party.
std::optional<BeyondOrderLine> invoice_beyond_its_orders(int tran_no);
