#!/usr/bin/env bash
# The lock proof of scripts/race-mutations.sh cannot drift from the source:
# its --check passes on this tree, and fails on copies of it where a lock
# call was renamed (its mutation changes nothing), a named lock, a GET_LOCK
# statement or a locking read was added without a mutation, one mutation
# takes out two locks, a race test was renamed, or a line it excuses as no
# lock changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

script=race-mutations.sh
source "$root/tests/tools/mutations_drift.sh"

expect_misfit "a lock call renamed" \
  "'s/NamedLock lock\(despatch_lock_name\(job_card\)\);//' changes nothing in src/orders/despatch_store.cpp" \
  src/orders/despatch_store.cpp 's/NamedLock lock\(despatch_lock_name/NamedLock held(despatch_lock_name/'
despatch_lock=$(grep -n 'NamedLock lock(despatch_lock_name(job_card));' "$root/src/orders/despatch_store.cpp" | cut -d: -f1)
expect_misfit "a renamed lock is a lock without a mutation" \
  "the lock at src/orders/despatch_store.cpp:$despatch_lock has no mutation of its own" \
  src/orders/despatch_store.cpp 's/NamedLock lock\(despatch_lock_name/NamedLock held(despatch_lock_name/'
expect_misfit "a new named lock" \
  "the lock at src/masters/sku_group.cpp:" \
  src/masters/sku_group.cpp 's/^(\s*if \(insert_unless_duplicate\(table_, )/    NamedLock lock(company_lock_name("sku_group"));\n$1/'
expect_misfit "a new GET_LOCK statement" \
  "the lock at src/packing/packing1.cpp:1 has no mutation of its own" \
  src/packing/packing1.cpp '$_ = "static void hold() { db_value(\"SELECT GET_LOCK(?, 5)\", {QString(\"x\")}); }\n" . $_ if $. == 1'
expect_misfit "a new locking read" \
  "the lock at src/core/data/doc_save.cpp:" \
  src/core/data/doc_save.cpp 's/^(NumberClaim store_document\()/int first_sku() { return db_value("SELECT id FROM sku ORDER BY id LIMIT 1 FOR UPDATE").toInt(); }\n$1/'
plan_lock=$(grep -n 'NamedLock lock(company_lock_name("bomm_det"));' "$root/src/masters/bomm_store.cpp" | cut -d: -f1)
expect_misfit "one mutation taking out two locks" \
  "the lock at src/masters/bomm_store.cpp:$plan_lock has no mutation of its own" \
  src/masters/bomm_store.cpp '$_ .= $_ if /NamedLock lock\(company_lock_name\("bomm_det"\)\);/'
expect_misfit "a race test renamed" \
  "race despatch: tests/orders/test_po_dist.cpp has no TEST_F(PoDistTest, RacingWorkstationsDespatchTheBalanceOnce)" \
  tests/orders/test_po_dist.cpp 's/RacingWorkstationsDespatchTheBalanceOnce/RacingWorkstationsDespatchOnce/'
expect_misfit "a line excused as no lock changed" \
  "not_locks names '!sql.contains(\"GET_LOCK\", Qt::CaseInsensitive)' in src/tools/bench_floor.cpp" \
  src/tools/bench_floor.cpp 's/sql\.contains\("GET_LOCK"/sql.contains(QStringLiteral("GET_LOCK")/'

drift_end
