#pragma once
#include "core/data/db.h"

#include <QString>

#include <memory>
#include <optional>

// The statements of the pending report (pend_regi): the order lines of one
// kind of order and the receipt lines of its receipts, narrowed alike.

// The order pair and the receipt pair of a report, as the schema spells them.
struct PendingTables {
    QString order_header;
    QString order_lines;
    QString receipt_header;
    QString receipt_lines;
};

// The tables the opener handed over (any letter case, blanks around them
// ignored): the header and line tables of one member of the order family and
// of one member of the receipt family. Anything else is refused with a
// DbError ("Unknown table: <header> / <lines>") and reaches no statement.
PendingTables pending_tables(const QString& order_header, const QString& order_lines, const QString& receipt_header,
                             const QString& receipt_lines);

// The chosen filters of a Show; none filters nothing.
struct PendingChoice {
    std::optional<int> party_id;      // the header's party_id
    std::optional<QString> job_card;  // the line's job card, trimmed, any case
    struct Item {
        int id;
        QString name;  // lines saved before their item id was filled match by name
    };
    std::optional<Item> item;
    // The sort list's caption: "ID", "Date", "Party", "Item", "Job Card";
    // any other text gives the database's order.
    QString sort;
};

// The numbered documents' lines of one side, kept as the server streams
// them, narrowed and sorted as chosen. Every row has tran_date, tran_no,
// party, user_time (of the header), item, unit, qty, track_code, remark (of
// the line); order lines also ext_perc, tot_qty, balance and date.
enum class PendingSide { Orders, Receipts };
std::shared_ptr<const RowSet> pending_lines(const PendingTables& tables, PendingSide side, const PendingChoice& choice);

// The style master's rows (id, track_code) of this job card (trimmed, any
// case), with a job card: what a report opened for one job card offers.
Rows pending_job_cards(const QString& track_code);
