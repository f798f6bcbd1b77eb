#!/usr/bin/env bash
# Shows that the store's protections are tested: takes each transaction of
# src/ and each unique key of schema/ out in turn, builds the tests that
# stand for it, runs each RUNS times (default 3) and prints how often each
# failed. A fault test is no race: it fails on every run without its
# protection. With every protection in place (the first row) no test may
# fail; without its protection a test must fail in at least 9 of 10 runs.
# The last column says whether a row holds; the script ends with status 1
# when one does not.
#
# Every transaction of src/ (a line declaring or making a Transaction,
# outside comments) and every UNIQUE KEY of schema/ has a row here: a
# mutation that changes its line and no other such line, with a fault test
# that cuts it midway; or, for a transaction, an entry of unreachable with
# the reason no cut can show (it holds a single write, or nothing reads what
# a cut would leave). Never both. --check proves that, that every
# substitution still changes its file and that every test is where the
# table says, without editing or building anything (the test suite runs
# it); a full run checks it first too.
#
# A developer's check, not part of the test suite: a full run edits files of
# this tree while it runs and puts them back (also when interrupted), so run
# it on a tree whose changes are saved. Builds in build-test like
# scripts/test.sh, with GERP_JOBS parallel jobs (default: every core).
#
#   scripts/store-mutations.sh [RUNS]
#   scripts/store-mutations.sh --check
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/mutations.sh"
mutation_backup=store-mutation

# Fault tests: test program and the test in it.
declare -A fault=(
  [order-cut-midway]="orders_test_poform_faults PoformOverRelay.ASaveCutBetweenItsHeaderAndItsLineStoresNoPartOfTheOrder"
  [order-full-table]="orders_test_poform_faults PoformFaults.AFullTableIsToldPlainlyNothingIsHalfSavedAndTheNextSaveSucceeds"
  [document-commit-cut]="quality_test_doc_master DocMasterOverRelay.AFileWhoseRowWasNeverStoredIsClearedByTheNextSave"
  [issue-line-delete]="stores_test_material_issue IssueOverRelay.ALineDeleteWhoseCommitAnswerIsLostNamesTheLineAndItsDocument"
  [register-delete]="registers_test_register_delete RegisterDelete.ADeleteWhoseCommitAnswerIsLostNamesTheDocumentAsMaybeDeleted"
  [document-delete-cut]="core_test_doc_save DocSave.ADeleteRefusedBetweenItsLinesAndItsHeaderLeavesTheDocumentWhole"
  [last-line-cut]="core_test_doc_save DocSave.ALastLineDeleteRefusedAtItsHeaderKeepsTheLineAndTheHeader"
  [item-ids-cut]="admin_test_setup SetupTest.UpdateItemIdRefusedMidwayChangesNoTable"
  [maintenance-cut]="admin_test_maintenance Maintenance.ARoutineRefusedMidwayChangesNothing"
  [despatch-cut]="orders_test_po_dist PoDistTest.AnAddRefusedAtThePoDateCopyStoresNoLine"
  [carton-delete-cut]="packing_test_packing1 Packing1Test.ADeleteRefusedAtTheListsCartonCountKeepsTheCarton"
  [range-delete-cut]="packing_test_packing2_lines PackingLines.ADeleteRefusedAtTheListsCartonCountKeepsTheLine"
  [import-cut]="billing_test_invoice_import Import.AFailureMidwayLeavesTheOldInvoiceIntact"
  [balance-cut]="production_test_stage_concurrency TwoWorkstations.ABalanceRewriteRefusedMidwayKeepsTheOldRow"
  [size-plan-cut]="masters_test_bomm_size_plan SizePlan.ASaveRefusedMidwayKeepsTheRowItWouldReplace"
  [stock-fill-cut]="stock_test_stock_register_store FabricMovements.AFillRefusedMidwayLeavesTheLastFillWhole"
  [unique-keys]="core_test_unique_keys ErpTest.EachUniqueKeyRefusesASecondRow"
)
all="order-cut-midway order-full-table document-commit-cut issue-line-delete register-delete document-delete-cut"
all="$all item-ids-cut maintenance-cut despatch-cut carton-delete-cut range-delete-cut import-cut balance-cut"
all="$all size-plan-cut stock-fill-cut unique-keys last-line-cut"

# A transaction taken out: the declaration becomes an object that begins,
# names and commits nothing.
none='struct { void names(const QString\&, Change = Change::Saved) {} void commit() {} }'

# Mutations: name|tests that must fail|file:perl substitution|...
mutations=(
  "none (every protection in place)|$all"
  "transaction of a document save|order-cut-midway order-full-table|src/core/data/doc_save.cpp:s/^        Transaction transaction;/        $none transaction;/"
  "transaction of a document's delete|document-delete-cut|src/core/data/doc_save.cpp:s/^    Transaction transaction;/    $none transaction;/"
  "transaction of a quality document's save|document-commit-cut|src/quality/doc_store.cpp:s/^        Transaction t;/        $none t;/"
  "transaction of a line delete|issue-line-delete carton-delete-cut range-delete-cut last-line-cut|src/core/data/doc_save.cpp:s/^        Transaction line_delete;/        $none line_delete;/"
  "transaction of a register's document delete|register-delete|src/registers/inven_regi_store.cpp:s/^    Transaction t;/    $none t;/"
  "transaction of the set-up's item ids|item-ids-cut|src/admin/setup_store.cpp:s/^    Transaction tx;/    $none tx;/"
  "transaction of the date rewrite|maintenance-cut|src/admin/maintenance_store.cpp:s/^    Transaction t;/    $none t;/"
  "transaction of the reindexing|maintenance-cut|src/admin/maintenance_store.cpp:s/^    Transaction tx;/    $none tx;/"
  "transaction of a despatch line's add|despatch-cut|src/orders/despatch_store.cpp:s/^    Transaction t;/    $none t;/"
  "transaction of the invoice import|import-cut|src/billing/invoice_import_store.cpp:s/^    Transaction transaction;/    $none transaction;/"
  "transaction of a stage's job card|balance-cut|src/production/stage_store.h:s/^    Transaction transaction_;/    $none transaction_;/"
  "transaction of the size plan's save|size-plan-cut|src/masters/bomm_store.cpp:s/^    Transaction plan;/    $none plan;/"
  "transaction of the stock register's fill|stock-fill-cut|src/stock/stock_register_store.cpp:s/^    Transaction t;/    $none t;/"
)
for key in $(grep -ho 'UNIQUE KEY [a-z_]*' schema/*.sql | awk '{print $3}'); do
  file=$(grep -l "UNIQUE KEY $key " schema/*.sql)
  mutations+=("unique key $key|unique-keys|$file:s/UNIQUE KEY $key /KEY $key /")
done

# Transactions no cut can show, each with the reason: it holds a single
# write, or nothing ever reads what a cut would leave. file|text in the
# line|reason.
unreachable=(
  "src/masters/bomm_store.cpp|Transaction codes;|holds a single write (the UPDATE or the INSERT of the job card's row of bomm_sku, after its read): a cut leaves nothing half-done; the article codes race holds the read and the write together (race-mutations.sh)"
  "src/core/data/master_table.cpp|Transaction transaction;|holds a single write (the INSERT of the record, or its UPDATE, after the duplicate check of its name): a cut leaves nothing half-done; the name masters' race holds the check and the write together (race-mutations.sh)"
  "src/masters/bomm_store.cpp|Transaction staging;|the bill of material's print staging in this connection's own copy of bomm_bill: a staging cut midway stops the print, and nothing else reads the copy (every print stages it afresh)"
  "src/core/data/db.cpp|Transaction transaction;|holds a single write (the statement that stores a chosen master entry, after the entry is read again): a cut leaves nothing half-done"
  "src/masters/party_store.cpp|Transaction transaction;|holds a single write (the UPDATE of the party, after its locked compare with the row as loaded): a cut leaves nothing half-done; the party race holds the compare and the write together (race-mutations.sh)"
  "src/masters/style_store.cpp|Transaction transaction;|holds a single write (the UPDATE of the style or of its rates, after its locked compare with the row as loaded): a cut leaves nothing half-done"
  "src/production/stage_store.cpp|Transaction transaction;|holds a single write (the UPDATE of the receive row's bill details, after its locked compare with the row as loaded): a cut leaves nothing half-done"
  "src/stores/goods_rcv_store.cpp|Transaction transaction;|holds a single write (the UPDATE of the corrected receipt line, after its locked compare with the line as loaded): a cut leaves nothing half-done"
  "src/masters/bomm_store.cpp|Transaction roll_up;|holds a single write (the UPDATE of the roll-up on the job card's lines, after its locked compare with the lines as loaded): a cut leaves nothing half-done"
  "src/billing/invoice_store.cpp|Transaction transaction;|holds a single write (the UPDATE of the accepted pieces of the invoice line, after its locked compare with the line as loaded): a cut leaves nothing half-done"
  "src/admin/setup_store.cpp|Transaction transaction;|holds a single write (the UPDATE of every company's invoice prefix, after its locked compare with the rows as loaded): a cut leaves nothing half-done"
  "src/tools/year_parts.h|guard_(std::make_unique<Transaction>())|the sample year's loader of year_gen and the benchmark, not the program: no user action reaches it"
)

# The lines that take a transaction or a unique key: file:line<TAB>text.
protection_lines() {
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort | xargs perl -ne '
    next if m{^\s*(//|/\*|\*\s)};
    print "$ARGV:$.\t$_" if /^\s*Transaction\s+[A-Za-z_]\w*\s*;/ || /<\s*Transaction\s*>\s*\(/;
  } continue { close ARGV if eof'
  LC_ALL=C ls schema/*.sql | xargs perl -ne '
    next if m{^\s*--};
    print "$ARGV:$.\t$_" if /\bUNIQUE\s+KEY\b/i;
  } continue { close ARGV if eof'
}

check() {
  local misfits=0 name program test file site text reason own entry
  local -a parts sites=()
  local -A changed=() line_text=() raw_text=() excused=() owner=()
  misfit() { echo "MISFIT: $*"; misfits=$((misfits + 1)); }

  for name in "${!fault[@]}"; do
    read -r program test <<<"${fault[$name]}"
    file="tests/${program%%_test_*}/test_${program#*_test_}.cpp"
    grep -qE "TEST(_F)?\(${test%%.*}, ${test#*.}\)" "$file" 2>/dev/null ||
      misfit "test $name: $file has no TEST_F(${test%%.*}, ${test#*.})"
  done

  mutations_changed fault test

  while IFS=$'\t' read -r site text; do
    sites+=("$site")
    raw_text[$site]=$text
    line_text[$site]=${text#"${text%%[![:space:]]*}"}
  done < <(protection_lines)

  mutation_owners owner "${sites[@]}"
  for site in "${sites[@]}"; do
    own=${owner[$site]}
    reason=""
    for entry in "${unreachable[@]}"; do
      IFS='|' read -r -a parts <<<"$entry"
      [ "${site%%:*}" = "${parts[0]}" ] || continue
      # A text given with its indentation names the line of that indentation alone.
      if [[ "${raw_text[$site]}" == "${parts[1]}"* ]] ||
         { [ "${parts[1]}" = "${parts[1]#" "}" ] && [[ "${line_text[$site]}" == *"${parts[1]}"* ]]; }; then
        reason=${parts[2]}
        excused["${parts[0]}|${parts[1]}"]=1
      fi
    done
    if [ -n "$own" ] && [ -n "$reason" ]; then
      misfit "the protection at $site is taken out by '$own' and named unreachable ($reason): say which"
    elif [ -n "$own" ]; then
      echo "proven: $site: $own"
    elif [ -n "$reason" ]; then
      echo "unreachable: $site ($reason)"
    else
      misfit "the protection at $site has no mutation of its own and no reason in unreachable: ${line_text[$site]}"
    fi
  done
  for entry in "${unreachable[@]}"; do
    IFS='|' read -r -a parts <<<"$entry"
    [ -n "${excused["${parts[0]}|${parts[1]}"]:-}" ] ||
      misfit "unreachable names '${parts[1]}' in ${parts[0]}, which no transaction of the source holds"
  done
  if [ "$misfits" -gt 0 ]; then
    echo "store-mutations: $misfits misfit(s) between this script and the source; update the script" >&2
    return 1
  fi
  echo "store-mutations: every transaction and unique key is proven, or named unreachable with its reason"
}

if [ "${1:-}" = --check ]; then
  check
  exit
fi
if ! report=$(check); then
  echo "$report" >&2
  exit 1
fi

source "$root/scripts/mariadb.sh"
runs=${1:-3}
build=${GERP_TEST_BUILD_DIR:-$root/build-test}

trap mutation_finish EXIT

targets=()
for name in $all; do
  read -r program _ <<<"${fault[$name]}"
  [[ " ${targets[*]} " == *" $program "* ]] || targets+=("$program")
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
private_server_start
server_up=1
export QT_QPA_PLATFORM=offscreen

table=()
short=0
for m in "${mutations[@]}"; do
  IFS='|' read -r -a parts <<<"$m"
  title=${parts[0]}
  tests=${parts[1]}
  build_targets=()
  mutation_apply "${parts[@]:2}"
  # A schema edit needs no build: each test program loads schema/ as it starts.
  for name in $tests; do
    read -r program _ <<<"${fault[$name]}"
    build_targets+=("$program")
  done
  echo "== $title: building" >&2
  cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}" --target "${build_targets[@]}" >/dev/null
  for name in $tests; do
    read -r program test <<<"${fault[$name]}"
    failed=$(mutation_failures "$program" "$test" "$runs")
    echo "   $name: failed $failed of $runs" >&2
    holds=$(mutation_holds "$failed" "$runs" $((${#parts[@]} - 2)))
    [ "$holds" = ok ] || short=1
    table+=("$(printf '%-52s %-20s %2d of %-4d %s' "$title" "$name" "$failed" "$runs" "$holds")")
  done
  mutation_restore
done
# Leave the tests built from the untouched source.
cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null

printf '\n%-52s %-20s %-10s %s\n' "protection taken out" "fault test" "failed" "holds"
printf '%s\n' "${table[@]}"
exit "$short"
