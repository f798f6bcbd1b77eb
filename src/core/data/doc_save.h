#pragma once
#include "core/data/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/data/doc_number.h"

// Header-and-lines documents: a header row per tran_no and line rows that carry
// their header's tran_no. Column names are the screen's own literals; every
// value is a bound parameter, and table names pass through table_name().

// Column name and value pairs of one row ("tran_no" is added by the helpers).
using Columns = std::vector<std::pair<QString, QVariant>>;

// Every text is stored as the table of column kinds (column_kinds.h) says:
// codes, names, numbers and dates without blanks around them, free text as
// given, so lists, prints and lookups show one spelling.

// Inserts one row into `table` (any master or document table, through
// table_name()); returns its id. Names are stored trimmed.
qlonglong insert_row(const QString& table, const Columns& values);

// Updates the listed columns of the row `id` of `table`; the rows matched.
// Names are stored trimmed. An id of 0 or less names no row: nothing runs, 0.
int update_row(const QString& table, int id, const Columns& values);
// Updates the listed columns of every row of `table` whose column `key` holds
// `key_value`, in one statement, stored as update_row stores them; the rows
// matched.
int update_rows_where(const QString& table, const QString& key, const QVariant& key_value, const Columns& values);

// The Add and Save of a document screen, in one transaction: saves the header
// under the number the screen shows (updated in place when `doc` owns it, else
// inserted under the number claimed, see doc_number.h) and, when `line` is not
// empty, inserts one line into `line_table` with the header's tran_no. Returns
// the claim: the number the document was saved under, or 0 when the number
// was refused (nothing written). An update in place is refused when another
// workstation changed the header since this screen opened or last saved it
// (DocNumber::loaded): RecordChanged, "Document No. <n> was
// changed at another workstation after you opened it: open it again",
// nothing written. A failed statement throws DbError and leaves
// nothing written. `also` runs the screen's further writes of the same action
// (a balance, a count on the lines) inside the same transaction and lock, with
// the claim made. Shows nothing: screens call save_document (doc_tell.h),
// which tells the user what the claim says once the lock is released. Call it
// outside any other Transaction: the number lock must outlive the commit.
NumberClaim store_document(DocNumber& doc, int number, const Columns& header,
                           const QString& line_table = {}, const Columns& line = {},
                           const std::function<void(const NumberClaim&)>& also = {});

// A line table whose lines name an `item` of an item master table: its lines
// get item_id from that master (insert_doc_line). The subsystem that owns the
// line table registers it at start-up; any letter case.
void register_item_master(const QString& line_table, const QString& item_table);

// Inserts one line with tran_no `number`; returns its id. When the table has
// `item_id` and an item master (register_item_master), the line names an
// `item` and gives no item_id itself, item_id is set to the id of the item of
// that name (trimmed, upper-cased) in the master; 0 for an unknown name.
// Part of the caller's transaction.
qlonglong insert_doc_line(const QString& line_table, int number, const Columns& line);

// Updates the listed columns of the line `id` (as update_row); the rows
// matched. An id of 0 or less (a caption, empty or total row of a grid) names no
// line: nothing runs, 0.
int update_doc_line(const QString& line_table, int id, const Columns& values);

// ---- Deleting a line
//
// A line that later documents count (received, packed, invoiced, despatched)
// is held by what they hold: it cannot go while they would then hold more than
// the lines left give. And no header stays without a line: the delete of a
// document's last line takes its header with it.

// What later documents hold beyond what is left once a line went: told, and
// the delete undone.
struct HeldLine {
    QString text;
    QString title;
};

// The words of every held line, under the title "Held by Later Documents":
//   "<what> is held by later documents: <held>; without this <line> <left>
//    would be <verb>. Nothing is deleted."
// e.g. what "Size M of Job Card JC1", held "300 packed, 250 invoiced", left
// "0", verb "ordered".
HeldLine held_line(const QString& what, const QString& held, const QString& left, const QString& verb,
                   const QString& line = "line");

// What holds the lines of a line table; registered at start-up by the
// subsystem whose documents count them (register_line_hold).
struct LineHold {
    // The locks every save of those later documents takes while it checks
    // itself against the lines, named from the line as stored: the delete
    // takes them too, so that neither sees the other half done.
    std::function<QStringList(const Row& line)> locks;
    // Run in the delete's transaction after the line is deleted: what the
    // later documents hold beyond the lines left; nullopt when nothing.
    std::function<std::optional<HeldLine>(const Row& line)> beyond;
};
void register_line_hold(const QString& line_table, LineHold hold);

// What a line delete did.
struct LineDelete {
    int rows = 0;                  // rows deleted, the header counted with its last line
    bool document = false;         // the line was its document's last: the header went too
    bool lines_changed = false;    // another workstation added or deleted lines of the
                                   // document meanwhile, so the line is no longer (or now
                                   // is) the last: nothing deleted, ask again
    std::optional<HeldLine> held;  // refused: what later documents hold; nothing deleted
};

// The document number of line `id` when it is its document's last line; nullopt
// when the document has other lines, or there is no such line.
std::optional<int> last_line_of(const QString& line_table, int id);

// Deletes the line `id` of `line_table` in one transaction, under the
// document number lock of `header_table` (every Add of the document takes it)
// and the locks of what holds the line (register_line_hold). `last` says what
// the user was asked: the document's last line, to go with its header (whose
// row is deleted too), or one line among others. When the lines are no longer
// as the user was asked, nothing is deleted (lines_changed). A held line is
// refused (held) and nothing deleted. `also` runs the screen's further writes
// of the same delete (counts, balances) inside the transaction, after the
// line went and the header stayed, given the line as it was. An id of 0 or
// less, or a line already gone: nothing, 0 rows. With `header_table` empty
// (lines of no header) only the line goes. `touched` names the line for a
// COMMIT whose answer is lost (document_line, db.h); "Document No. <n>" by
// default and whenever the document goes. Shows nothing.
LineDelete delete_doc_line(const QString& header_table, const QString& line_table, int id, bool last,
                           const QString& touched = {}, const std::function<void(const Row& line)>& also = {});

// Deletes the header `number` and every line with that tran_no, in one
// transaction; the rows deleted, header and lines together.
int delete_document(const QString& header_table, const QString& line_table, int number);

// Whether a line with tran_no `number` is stored in `line_table`.
bool document_has_lines(const QString& line_table, int number);

// The header row `number`, and its lines in the order of their ids.
std::optional<Row> read_doc_header(const QString& header_table, int number);
Rows read_doc_lines(const QString& line_table, int number);
