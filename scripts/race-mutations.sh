#!/usr/bin/env bash
# Shows that every race test catches the protection it stands for: takes each
# protection out of the source in turn (a named lock, every named lock, or
# every lock with the transactions and the locking reads), builds the race
# tests, runs each of them RUNS times (default 10) and prints how often each
# failed. Without its protection a race test must fail in at least 9 of 10
# runs; with every protection in place (the first row) it must never fail.
#
# A developer's check, not part of the test suite: it edits files of this
# tree while it runs and puts them back (also when interrupted), so run it on
# a tree whose changes are saved. Builds in build-test like scripts/test.sh.
#
#   scripts/race-mutations.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"
runs=${1:-10}
build=${GERP_TEST_BUILD_DIR:-$root/build-test}
cd "$root"

# Race tests: test program and the race test in it.
declare -A race=(
  [buyer-order]="orders_test_poform PoformTest.RacingWorkstationsKeepTheirOrdersApart"
  [order-screen]="procurement_test_order_lines OrderLines.RacingWorkstationsKeepTheirOrdersApart"
  [goods-receipt]="stores_test_goods_rcv GoodsRcv.RacingWorkstationsKeepTheirReceiptsApart"
  [opening-stock]="stores_test_opening_stock OpeningStock.RacingWorkstationsKeepTheirEntriesApart"
  [goods-issue]="stores_test_goods_iss GoodsIss.RacingWorkstationsKeepTheirChallansApart"
  [material-issue]="stores_test_material_issue IssueData.RacingWorkstationsKeepTheirIssuesApart"
  [packing-list]="packing_test_packing2_lines PackingLines.RacingWorkstationsKeepTheirListsApart"
  [packing-order]="packing_test_packing2_lines PackingLines.RacingWorkstationsPackAnOrderOnlyOnce"
  [invoice-import]="billing_test_invoice_import Import.RacingWorkstationsImportAnInvoiceOnceAndAskTheOthers"
  [size-plan]="masters_test_bomm_size_plan SizePlan.RacingWorkstationsLeaveOneRowOfEachKind"
)
numbered="buyer-order order-screen goods-receipt opening-stock goods-issue material-issue packing-list"
# The check of a packing line against its order runs under a packing list's number lock.
numbered="$numbered packing-order"
all="$numbered invoice-import size-plan"

# Mutations: name|races that must fail|file:perl substitution|... (each
# substitution must change its file, else the script stops: the source moved).
mutations=(
  "none (every protection in place)|$all"
  "number lock of a document save|$numbered|src/core/data/doc_save.cpp:s/NamedLock lock\(doc\.lock_name\(\)\);//"
  "number lock of the invoice import|invoice-import|src/billing/invoice_import.cpp:s/NamedLock lock\(DocNumber\(\"inv_master\"\)\.lock_name\(\)\);//"
  "lock of the size plan|size-plan|src/masters/bomm_size_plan.cpp:s/NamedLock lock\(\"bomm_det\"\);//"
  "lock and transaction of the size plan|size-plan|src/masters/bomm_size_plan.cpp:s/NamedLock lock\(\"bomm_det\"\);//|src/masters/bomm_size_plan.cpp:s/Transaction t;//|src/masters/bomm_size_plan.cpp:s/t\.commit\(\);//"
  "every named lock|$all|src/core/data/db.cpp:s/db_value\(\"SELECT GET_LOCK\(\?, \?\)\", \{name_, wait\}\)/QVariant(wait * 0 + 1)/"
  "every named lock, transaction and FOR UPDATE|$all|src/core/data/db.cpp:s/db_value\(\"SELECT GET_LOCK\(\?, \?\)\", \{name_, wait\}\)/QVariant(wait * 0 + 1)/|src/core/data/db.cpp:s/outer_ = transaction_depth == 0;/outer_ = false;/|src/core/data/doc_number.cpp:s/ FOR UPDATE//g"
)

edited=()
restore() {
  local f
  for f in "${edited[@]}"; do
    [ -f "$f.race-mutation" ] && mv "$f.race-mutation" "$f" && touch "$f"
  done
  edited=()
}
server_up=0
finish() {
  restore
  if [ "$server_up" = 1 ]; then private_server_stop; fi
}
trap finish EXIT

targets=()
for name in $all; do
  read -r program _ <<<"${race[$name]}"
  targets+=("$program")
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
private_server_start
server_up=1
export QT_QPA_PLATFORM=offscreen

table=()
for m in "${mutations[@]}"; do
  IFS='|' read -r -a parts <<<"$m"
  title=${parts[0]}
  races=${parts[1]}
  for edit in "${parts[@]:2}"; do
    file=${edit%%:*}
    expr=${edit#*:}
    if [ ! -f "$file.race-mutation" ]; then
      cp -p "$file" "$file.race-mutation"
      edited+=("$file")
    fi
    before=$(md5sum <"$file")
    perl -pi -e "$expr" "$file"
    if [ "$before" = "$(md5sum <"$file")" ]; then
      echo "race-mutations: '$expr' changed nothing in $file; update this script" >&2
      exit 1
    fi
  done
  echo "== $title: building" >&2
  cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null
  for name in $races; do
    read -r program test <<<"${race[$name]}"
    failed=0
    for _ in $(seq 1 "$runs"); do
      "$build/tests/$program" --gtest_filter="$test" >/dev/null 2>&1 || failed=$((failed + 1))
    done
    echo "   $name: failed $failed of $runs" >&2
    table+=("$(printf '%-46s %-16s %2d of %d' "$title" "$name" "$failed" "$runs")")
  done
  restore
done
# Leave the race tests built from the untouched source.
cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null

printf '\n%-46s %-16s %s\n' "protection taken out" "race test" "failed"
printf '%s\n' "${table[@]}"
