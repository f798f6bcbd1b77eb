#pragma once

#include "core/data/db.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The order a register lists its lines in.
enum class RegisterSort {
    None,      // the database's order
    EntryNo,   // document number, then line
    Id,        // document record, then line
    Date,      // document date (dd/mm/yyyy read as a date), number, line
    Party,     // party name, then the register's document order
    Item,      // item name, then line
    JobCard,   // job card, then line
    Line,      // line record only
};

// One register read: the numbered documents of `header` (alias a) joined with
// their lines in `lines` (alias b) on the document number, narrowed by the
// chosen filters and sorted. The table names must already have passed
// through table_name(); every filter value is bound.
struct RegisterQuery {
    QString header;
    QString lines;
    QString columns;               // the select list over a and b
    QStringList conditions;        // fixed conditions without values, e.g. "b.xxxs > 0"
    std::optional<int> party_id;   // none: every party
    std::optional<QString> job_card;  // none: every job card (matched by the lines' track_key)
    struct Item {
        int id;
        QString name;  // lines saved before their item id was filled match by name
    };
    std::optional<Item> item;      // none: every item
    RegisterSort sort = RegisterSort::None;
    bool party_by_id = false;      // Party sort: documents by record instead of number
    // One row per run of consecutive lines (in the sort order) of one
    // document: the last line of the run. A register of documents reads one
    // row per document this way, not every line.
    bool last_line_of_each_run = false;
};

// The register's rows, kept as the server streams them (db_rows): a register
// of the year has many thousand lines, and a grid turns into text those it
// shows (fill_grid_streamed).
std::shared_ptr<const RowSet> read_register(const RegisterQuery& q);
