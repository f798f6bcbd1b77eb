#pragma once
#include "core/data/db.h"

#include <QString>

#include <memory>
#include <optional>

// The statements of the document register (inven_regi): the documents of one
// pair of a header table and a line table, the job cards an opener hands
// over, and the deletion of a whole document.

// What a pair's register shows: the order family's orders (with their extra
// percentage and ordered quantity), its other lines, invoices, packing lists.
enum class RegisterKind { Order, Line, Invoice, Packing };

// The pair the opener named, as the schema spells it, and what it shows.
struct RegisterTables {
    QString header;
    QString lines;
    RegisterKind kind;
};

// The pair of `header` and `lines` (any letter case, blanks around them
// ignored): invoices, packing lists, or a member of the order and challan
// family. Any other pair is refused with a DbError and reaches no statement.
RegisterTables register_tables(const QString& header, const QString& lines);

// Whether the header table holds a buyer's documents (invoices, packing
// lists) rather than a supplier's.
bool is_buyer_document(const QString& header);
// Whether the header table is an opening stock's.
bool is_opening_stock(const QString& header);

// The orders of the register's sort list.
enum class RegisterOrder { EntryNo, Date, Party, Item, JobCard };

// The chosen filters of a Show.
struct RegisterChoice {
    std::optional<int> party_id;        // none: every party (else the header's party_id)
    std::optional<QString> job_card;    // none: every job card (the lines' job card, trimmed, any case)
    RegisterOrder order = RegisterOrder::EntryNo;
    bool goods_received = false;        // the invoice register of the goods received note: lines with xxxs > 0
};

// The register's rows, kept as the server streams them: the documents
// numbered above 0 joined with their lines. Order and line kinds give one
// row per line with its item, unit, qty, rate, amt, remark, color and the
// header's user_time (orders also ext_perc and tot_qty); invoices and
// packing lists one row per run of lines of one document (the last line of
// the run), packing lists with inv_no and inv_date. Every row has id (the
// document's record), tran_no, tran_date, party, line_id and track_code.
// Invoice and packing lines have no item: their Item order is the entry order.
std::shared_ptr<const RowSet> read_inventory_register(const RegisterTables& tables, const RegisterChoice& choice);

// The style master's rows (id, track_code) of this job card (trimmed, any
// case), with a job card: what a register opened for one job card offers.
Rows job_card_entries(const QString& track_code);

// Deletes the document of header record `id` with every line of its number,
// in one transaction named "Document No. <n> of the <register title>, with
// its lines". False when no such document is left (another workstation
// deleted it meanwhile): nothing is deleted.
bool delete_register_document(const RegisterTables& tables, qlonglong id, const QString& register_title);
