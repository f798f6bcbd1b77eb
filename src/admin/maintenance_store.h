#pragma once

// The statements of the two maintenance routines of the main menu. Both
// repair stored data in place without asking first; each runs its statements
// in one transaction, so a failure leaves the data as it was. They tell
// nothing: the menu routine shows what the user is told.

// "Update Date": rewrites the dates kept as text in the document and stage
// tables to "dd/mm/yyyy" (a value of two digits, a separator, two digits, a
// separator and four digits gets "/" separators and loses what follows the
// year; any other value is left alone), then copies each buyer order's PO date
// onto its order lines. The routine ends with "Over".
void rewrite_date_separators();

// "Reindexing": refreshes the item ids, costing-only flags and units of the
// bill of material lines from the fabric and trim masters, and the store ids of
// the fabric opening stock headers from the supplier master, matching names
// trimmed and upper-cased. Rows that match nothing keep their values. Silent.
void relink_bom_and_opening_ids();
