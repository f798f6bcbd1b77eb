#pragma once
#include "core/data/db.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// A stored record as a screen opened it, so that its save overwrites nothing
// another workstation changed meanwhile: a digest of every column of its row,
// taken when the record is opened and after each save of this workstation.
// The save locks the row inside its transaction (SELECT ... FOR UPDATE),
// compares, and is refused when the row is no longer as it was loaded;
// nothing is written then.
class RowStamp {
public:
    // No record: a save checks nothing (a new record).
    RowStamp() = default;

    // The row of `table` whose `key_column` holds `key`, as it is now (any
    // table of the company database, through table_name()); inside a save's
    // transaction, after its writes, the row as this workstation stored it.
    // An empty stamp when there is no such row.
    static RowStamp of(const QString& table, const QString& key_column, const QVariant& key);
    // A record kept in several rows: every row of `table` whose `key_column`
    // holds `key`, in id order (the lines of a job card's bill of material);
    // with no key column, every row of the table (a setting every company
    // row holds). Having no row is a state like any other: rows added since
    // count as a change, and so do rows gone since. Given `columns`, only
    // those are compared: what other documents keep up to date in the same
    // rows (a balance, a unit) is no change to the record.
    static RowStamp of_rows(const QString& table, const QString& key_column = {}, const QVariant& key = {},
                            const QStringList& columns = {});

    bool empty() const { return table_.isEmpty(); }
    const QVariant& key() const { return key_; }
    // A column of the (first) row as stamped; '' for an empty stamp or no such column.
    QString text(const QString& column) const;
    // Whether a list row `listed` (as the list read it, any subset of the
    // columns, more of its own) shows the record as stamped: every column of
    // it that the table has holds the same text. A screen that opens a record
    // from its list reads the list again when it does not.
    bool shows(const Row& listed) const;

    // Inside the save's transaction: locks the row and tells whether it is
    // there and no longer as stamped. False for an empty stamp, and for a row
    // gone since: the save's write then matches nothing, and the screen says
    // so its own way. A stamp of rows (of_rows) is changed by any row added,
    // gone or altered since.
    bool changed() const;

private:
    QString table_;
    QString key_column_;
    QVariant key_;
    bool rows_ = false;  // of_rows: every row under the key, none included
    QStringList columns_;  // the columns compared; empty: all
    Row row_;
    QByteArray digest_;  // empty: no row
};

// A record opened from a list row (a master's list, read as the server sent
// it): `stamp` the record as it is now, `row` the list row that shows it so.
struct ListedRecord {
    RowStamp stamp;
    Row row;
};

// Opens the record of `table` whose "id" is `id` from the list row `listed`.
// When the list shows it otherwise (read before another workstation changed
// it), `refill` reads the list again and returns it, and the record is taken
// from there by its id. Nothing when the record is gone, or changed again
// meanwhile: the list then shows it as it is.
std::optional<ListedRecord> open_listed(const QString& table, int id, const Row& listed,
                                        const std::function<const RowSet*()>& refill);

// "<record> was changed at another workstation after you opened it: open it
// again", e.g. "Document No. 12 was changed ...".
QString changed_elsewhere_text(const QString& record);

// A save refused because another workstation changed its record since it
// was opened: nothing was stored. Its message is changed_elsewhere_text; the
// kit shows it under the title "Not Saved" (information icon).
class RecordChanged : public DbError {
public:
    explicit RecordChanged(const QString& record);
};

// Inside the save's transaction: throws RecordChanged for `record` when the
// row is no longer as stamped (RowStamp::changed); the transaction then rolls
// back and nothing is stored. Nothing for an empty stamp or a row gone since.
void refuse_if_changed(const RowStamp& stamp, const QString& record);
