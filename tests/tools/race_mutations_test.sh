#!/usr/bin/env bash
# The lock proof of scripts/race-mutations.sh cannot drift from the source:
# its --check passes on this tree, and fails on copies of it where a lock
# call was renamed (its mutation changes nothing), a named lock, a GET_LOCK
# statement or a locking read was added without a mutation, one mutation
# takes out two locks, a race test was renamed, or a line it excuses as no
# lock changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

if out=$("$root/scripts/race-mutations.sh" --check 2>&1); then
  echo "ok: the tree as it is"
else
  fail "the tree as it is: $out"
fi

# expect_misfit WHAT TOLD FILE PERL: on a copy of the tree with the perl
# substitution applied to FILE, --check fails and says TOLD.
expect_misfit() {
  local what=$1 told=$2 file=$3 expr=$4 tree=$scratch/tree before out
  rm -rf "$tree"
  mkdir -p "$tree"
  cp -r "$root/src" "$root/tests" "$root/scripts" "$tree/"
  before=$(md5sum <"$tree/$file")
  perl -pi -e "$expr" "$tree/$file"
  if [ "$before" = "$(md5sum <"$tree/$file")" ]; then
    fail "$what: this test's own edit changed nothing in $file"
    return
  fi
  if out=$("$tree/scripts/race-mutations.sh" --check 2>&1); then
    fail "$what: --check passed"
  elif [[ "$out" != *"$told"* ]]; then
    fail "$what: --check did not say \"$told\":
$out"
  else
    echo "ok: $what"
  fi
}

expect_misfit "a lock call renamed" \
  "'s/NamedLock lock\(lock_name\(shown_job_\)\);//' changes nothing in src/orders/po_dist.cpp" \
  src/orders/po_dist.cpp 's/NamedLock lock\(lock_name/NamedLock held(lock_name/'
expect_misfit "a renamed lock is a lock without a mutation" \
  "the lock at src/orders/po_dist.cpp:387 has no mutation of its own" \
  src/orders/po_dist.cpp 's/NamedLock lock\(lock_name/NamedLock held(lock_name/'
expect_misfit "a new named lock" \
  "the lock at src/masters/sku_group.cpp:" \
  src/masters/sku_group.cpp 's/^(\s*if \(insert_unless_duplicate\(table_, )/    NamedLock lock(company_lock_name("sku_group"));\n$1/'
expect_misfit "a new GET_LOCK statement" \
  "the lock at src/packing/packing1.cpp:1 has no mutation of its own" \
  src/packing/packing1.cpp '$_ = "static void hold() { db_value(\"SELECT GET_LOCK(?, 5)\", {QString(\"x\")}); }\n" . $_ if $. == 1'
expect_misfit "a new locking read" \
  "the lock at src/core/data/doc_save.cpp:" \
  src/core/data/doc_save.cpp 's/^(NumberClaim store_document\()/int first_sku() { return db_value("SELECT id FROM sku ORDER BY id LIMIT 1 FOR UPDATE").toInt(); }\n$1/'
expect_misfit "one mutation taking out two locks" \
  "the lock at src/masters/bomm_size_plan.cpp:171 has no mutation of its own" \
  src/masters/bomm_size_plan.cpp '$_ .= $_ if /NamedLock lock\(company_lock_name\("bomm_det"\)\);/'
expect_misfit "a race test renamed" \
  "race despatch: tests/orders/test_po_dist.cpp has no TEST_F(PoDistTest, RacingWorkstationsDespatchTheBalanceOnce)" \
  tests/orders/test_po_dist.cpp 's/RacingWorkstationsDespatchTheBalanceOnce/RacingWorkstationsDespatchOnce/'
expect_misfit "a line excused as no lock changed" \
  "not_locks names '!sql.contains(\"GET_LOCK\", Qt::CaseInsensitive)' in src/tools/bench_floor.cpp" \
  src/tools/bench_floor.cpp 's/sql\.contains\("GET_LOCK"/sql.contains(QStringLiteral("GET_LOCK")/'

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "every check passed"
