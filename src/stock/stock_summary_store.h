#pragma once
#include "core/data/db.h"

#include <QDate>
#include <QString>

// The stock summary: for every fabric and every trim of the item masters, the
// opening stock, the quantity that came into the store and the quantity that
// went out, summed over every document line of the item's store (the sources
// of stock_movement_store.h, the same the stock registers read: a line counts with
// its document) whose item is the item's name (trimmed, any letter case),
// within a range of days, and the balance. Two items of one name both get the
// sums of that name.
//
// Over the days from `from` to `to`: the opening stock is the stock before
// `from` (opening stock entered up to `to`, plus every receipt and less every
// issue dated before `from`); the quantities in and out are those dated from
// `from` to `to`; the balance is the stock at the end of `to`. A line whose
// stored date is no date counts as before every day. A null `from` or `to`
// leaves that side open.
//
// One query that sums each item's lines through their stored, indexed item
// key (no grouping of every line by a computed name): nothing is written, so
// two workstations showing the summary at once never mix their figures.
// A line whose document header is missing is not a document and counts
// nowhere, as in the stock registers, so both always show one figure.
//
// Columns, as the summary table store_regi holds them: id (the item's, in its
// master), name, code, hname (the item's group, trimmed), description, open,
// pur, dept_in, dept_out, job_in, job_out, balance = open + pur + dept_in -
// dept_out - job_out + job_in. dept_in, dept_out and job_in have no source
// and are 0.

// The items with a non-empty name and any figure not zero, narrowed to one
// item and/or one group when given (compared trimmed, any letter case),
// ordered by group, then name.
Rows stock_summary(const QString& item = {}, const QString& group = {}, const QDate& from = {},
                   const QDate& to = {});

// The summary's item list: the fabrics and trims with a name, by name
// (columns id, name).
Rows summary_items();
// Its group list: the fabric and trim groups' names, trimmed, each name once
// with its lowest id, by name (columns id, name).
Rows summary_groups();
