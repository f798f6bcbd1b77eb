#pragma once
#include "core/data/doc_save.h"
#include "core/data/master_table.h"

class Field;
class QAbstractButton;
class QWidget;

// What the data layer decided about a save or a delete, told to the user.
// The data layer (doc_save.h, doc_number.h, master_table.h) shows nothing;
// these run its steps and then, with every lock released, say what happened.

// Tells what a number claim decided: a refused number ("Enter a document
// number from 1 to 32767", titled with the caption of the document number
// box of the window in front, the focus put on it; "Document No." where there
// is none), "Document numbers are exhausted" / "Number Limit", or a changed
// one ("Number Changed"). Nothing when the document was saved under the
// number shown.
void tell_number_claim(const NumberClaim& claim);

// store_document (doc_save.h), then tell_number_claim. Returns the number the
// document was saved under, or 0 when the number was refused.
int save_document(DocNumber& doc, int number, const Columns& header, const QString& line_table = {},
                  const Columns& line = {}, const std::function<void(const NumberClaim&)>& also = {});

// No button stores what the user did not make. Where a document has lines,
// its header is stored only with its first line: Add stores the two in one
// save (save_document with the line), and no other button (Save, Print,
// Update ...) stores a header under a number that holds no line yet, however
// much of the header the user filled in. Such a button asks this before it
// stores anything: when `line_table` holds no line of `number`, it refuses
// ("Choose the <caption> and add a line: Document No. <n> holds no line to
// save", title "Nothing to Save", <caption> naming `line_box`, the first box
// of a line; "Press <caption> and add a line" for a button that shows the
// line's boxes; "Add a line: ..." for a box of no caption), puts the focus on
// `line_box` and answers true; nothing is stored. A screen opening as it does, the next document after a Save, and a
// number typed and opened (a new document under it) all hold no line.
// With `own` false the screen neither opened nor saved document `number`
// (a proposed number another workstation took meanwhile): the lines under it
// are not this document's, and its header is refused alike.
bool header_alone_refused(const QString& line_table, int number, const Field& line_box, bool own = true);
bool header_alone_refused(const QString& line_table, int number, QAbstractButton* line_button, bool own = true);

// insert_if_new_name (master_table.h); a duplicate is told ("Entry Already
// Exist" / "Duplicate Entry") and false returned.
bool insert_unless_duplicate(const QString& table, const Columns& values, const Columns& scope = {});
// update_if_new_name (master_table.h), told the same way: the rows matched,
// or -1 for a duplicate (told, nothing written).
int update_unless_duplicate(const QString& table, int id, const Columns& values, const Columns& scope = {},
                            const RowStamp& loaded = {});

// The Delete key on a lines grid: for a row that names a line (id > 0) asks
// `question` / `title` (Yes/No, No the default) and on Yes deletes the line
// (delete_doc_line, doc_save.h); a row without an id asks nothing and deletes
// nothing. A document's last line is asked for with the document instead,
// "Document No. <n> has no line left: delete the document?" under the same
// title: Yes deletes the line and the header, No keeps both. A line that later
// documents hold is refused with their words, nothing deleted. When another
// workstation changed the document's lines meanwhile the question is put
// again as they are now. `touched` and `also` as for delete_doc_line. With `header_table`
// empty the lines have no header: only the line goes.
LineDelete ask_delete_line(const QString& header_table, const QString& line_table, int id, const QString& question,
                           const QString& title, const QString& touched = {},
                           const std::function<void(const Row& line)>& also = {});

// Shows `text` / `title` (information icon) only when `rows` is above 0, so
// "Deleted" or "Updated" is said only when a row was really affected. Returns
// whether it was.
bool tell_if_affected(int rows, const QString& text, const QString& title);
