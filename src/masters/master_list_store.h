#pragma once
#include "core/data/db.h"
#include "core/kit/master_box.h"

#include <QString>

#include <optional>

// The reads and writes of the list masters (the name master, the item master,
// the time-and-action steps) beyond the kit's duplicate-checked add and
// update (master_table.h). `table` is always one the screen passed through
// master_table(); names are compared and shown as stored.

// Deletes the record `id` of `table`; the rows deleted (0: already gone).
int delete_listed(const QString& table, int id);

// The name master's list: id and name of every record, by name.
RowSet name_list(const QString& table);

// The entries of the unit master (id, name) by name.
Rows unit_entries();
// The entries of an item group master (fabric_group or trim_group): id and
// the trimmed name, by trimmed name.
Rows group_entries(const QString& group_table);
// The item master's list (fabric or trim): id, name, unit, unit_id, width,
// categ and ocp of every item, by trimmed name.
RowSet item_list(const QString& table);

// The main buyers as the step master's buyer list shows them, "name (location)".
MasterSource step_buyers();
// The quality document groups (id, name) by name, as the step master lists them.
Rows step_document_groups();
// The code of document group `id`; empty for none.
QString document_group_code(int id);
// The steps of one buyer in sequence: id, name, days, duration, seq,
// buyer_name, and the document group of the step's type (grp_name and grp_id,
// empty and 0 for none).
RowSet buyer_steps(int buyer_id);
// The buyer a step belongs to; nothing when the step is gone.
std::optional<int> step_buyer(int step_id);
