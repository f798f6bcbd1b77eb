#!/usr/bin/env bash
# The proof of scripts/store-mutations.sh cannot drift from the source: its
# --check passes on this tree, and fails on copies of it where a
# transaction's line changed (its mutation changes nothing), a transaction
# was added without a row (declared or made), a transaction is both taken out
# by a mutation and named unreachable, or a fault test was renamed. (Every unique key of
# schema/ gets its mutation by itself; the unique key test's own table must
# name it, which that test checks.)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

script=store-mutations.sh
source "$root/tests/tools/mutations_drift.sh"

expect_misfit "a transaction renamed" \
  "changes nothing in src/registers/inven_regi_store.cpp" \
  src/registers/inven_regi_store.cpp 's/^    Transaction t;/    Transaction deleting;/'
expect_misfit "a new transaction" \
  "the protection at src/packing/packing_list_screen.cpp:" \
  src/packing/packing_list_screen.cpp '$_ = "    Transaction held;\n" . $_ if $. == 1'
expect_misfit "a new transaction made by make_unique" \
  "the protection at src/packing/packing_list_screen.cpp:" \
  src/packing/packing_list_screen.cpp '$_ = "    auto held = std::make_unique<Transaction>();\n" . $_ if $. == 1'
expect_misfit "a proven transaction named unreachable" \
  "is taken out by 'transaction of a line delete' and named unreachable" \
  scripts/store-mutations.sh '$_ .= "  \"src/core/data/doc_save.cpp|Transaction line_delete;|a cut cannot be seen\"\n" if /^unreachable=\(/'
expect_misfit "a fault test renamed" \
  "test unique-keys: tests/core/test_unique_keys.cpp has no TEST_F(ErpTest, EachUniqueKeyRefusesASecondRow)" \
  tests/core/test_unique_keys.cpp 's/EachUniqueKeyRefusesASecondRow/EachKeyRefusesASecondRow/'

drift_end
