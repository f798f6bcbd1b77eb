#pragma once
#include "core/data/doc_save.h"
#include "core/data/master_table.h"

// What the data layer decided about a save or a delete, told to the user.
// The data layer (doc_save.h, doc_number.h, master_table.h) shows nothing;
// these run its steps and then, with every lock released, say what happened.

// Tells what a number claim decided: a refused number ("Enter a document
// number from 1 to 32767" / "Document No.", "Document numbers are exhausted" /
// "Number Limit") or a changed one ("Number Changed"). Nothing when the
// document was saved under the number shown.
void tell_number_claim(const NumberClaim& claim);

// store_document (doc_save.h), then tell_number_claim. Returns the number the
// document was saved under, or 0 when the number was refused.
int save_document(DocNumber& doc, int number, const Columns& header, const QString& line_table = {},
                  const Columns& line = {}, const std::function<void(const NumberClaim&)>& also = {});

// A document exists only when the user made one: they set its header (the
// screen tells: its party chosen, its date typed), or Add stored a line under
// it. Save of a number with no line stored under it whose header nobody set
// (a screen as it opens, or the next document after a Save or Print) is refused: "Choose the <party caption> or add a line:
// Document No. <n> holds nothing to save", title "Nothing to Save"; nothing
// is stored. True when refused (told).
bool untouched_save_refused(const QString& line_table, int number, bool party_chosen, const QString& party_caption);

// insert_if_new_name (master_table.h); a duplicate is told ("Entry Already
// Exist" / "Duplicate Entry") and false returned.
bool insert_unless_duplicate(const QString& table, const Columns& values, const QString& scope = {},
                             const QVariantList& scope_values = {});
// update_if_new_name (master_table.h), told the same way: the rows matched,
// or -1 for a duplicate (told, nothing written).
int update_unless_duplicate(const QString& table, int id, const Columns& values, const QString& scope = {},
                            const QVariantList& scope_values = {});

// The Delete key on a lines grid: for a row that names a line (id > 0) asks
// `question` / `title` (Yes/No, No the default) and on Yes deletes the line; a
// row without an id asks nothing and deletes nothing. Returns the rows deleted.
int ask_delete_line(const QString& line_table, int id, const QString& question, const QString& title);

// Shows `text` / `title` (information icon) only when `rows` is above 0, so
// "Deleted" or "Updated" is said only when a row was really affected. Returns
// whether it was.
bool tell_if_affected(int rows, const QString& text, const QString& title);
