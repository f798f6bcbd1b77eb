#pragma once
#include <QString>

// The staging of a stored packing list for its prints, shared by both packing
// screens; each screen first runs its own Save, then calls this and runs its
// template (pack2.rpt, paddress.rpt, p_detail.rpt or pack1.rpt).
//
// In this order: empties this connection's `bill`; one row per carton of list
// `tran_no` with the company, bill-to and style blocks (stage_carton_lines);
// the ship-to block of `ship_id` (stage_consignee_header); the order
// quantities and PO reference of `po_no` (stage_po_distribution); the title
// "Packing List"; and, when asked, the article codes XS .. XXL of each row's
// job card from its bill of material. Returns the rows staged.
int stage_packing_rows(int tran_no, int ship_id, const QString& po_no, bool with_article_codes);

// The article codes art_xs .. art_xxl of every staged row from the bomm_sku
// row of its job card; rows whose job card has none keep theirs.
void stage_article_codes();
