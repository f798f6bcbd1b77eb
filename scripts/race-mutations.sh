#!/usr/bin/env bash
# Shows that every race test catches the lock it stands for: takes each
# protection out of the source in turn (one lock of src/ at a time, then every
# named lock, then every lock with the transactions and the locking reads),
# builds the race tests, runs each of them RUNS times (default 10) and prints
# how often each failed. Without its protection a race test must fail in at
# least 9 of 10 runs; with every protection in place (the first row) it must
# never fail. The last column says whether a row holds to that; the script
# ends with status 1 when one does not.
#
# Every lock of src/ has a mutation of its own here: each line that takes a
# named lock (a NamedLock object, a GET_LOCK statement) or a locking read
# (FOR UPDATE, LOCK IN SHARE MODE, FOR SHARE, LOCK TABLES), outside comments,
# must be changed by a mutation that changes no other such line. Lines the
# search finds that take no lock are named in not_locks with their reason.
# --check proves that, and that every substitution still changes its file
# and every race test is where the table says, without editing or building
# anything (the test suite runs it); a full run checks it first too.
#
# A developer's check, not part of the test suite: a full run edits files of
# this tree while it runs and puts them back (also when interrupted), so run
# it on a tree whose changes are saved. Builds in build-test like
# scripts/test.sh, with GERP_JOBS parallel jobs (default: every core).
#
#   scripts/race-mutations.sh [RUNS]
#   scripts/race-mutations.sh --check
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/mutations.sh"
mutation_backup=race-mutation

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
  [invoice-hand-line]="billing_test_invoice_lines HeldByOrder.RacingWorkstationsBillNoMoreThanTheOrder"
  [packing-colour]="orders_test_held_by_order_line HeldByOrderLine.RacingWorkstationsPackTheLastPiecesOfAColourOnce"
  [number-claim]="core_test_doc_number DocNumbers.RacingSavesInAnOlderTransactionKeepTheirNumbersApart"
  [invoice-import]="billing_test_invoice_import Import.RacingWorkstationsImportAnInvoiceOnceAndAskTheOthers"
  [size-plan]="masters_test_bomm_size_plan SizePlan.RacingWorkstationsLeaveOneRowOfEachKind"
  [article-codes]="masters_test_bomm_size_plan SizePlan.RacingWorkstationsLeaveOneRowOfArticleCodes"
  [despatch]="orders_test_po_dist PoDistTest.RacingWorkstationsDespatchTheBalanceOnce"
  [stage]="production_test_stage_concurrency ProductionTest.RacingWorkstationsReceiveTheBalanceOnce"
  [names]="masters_test_sku_group NameMaster.RacingWorkstationsAddEachNameOnce"
  [record-stamp]="masters_test_party_store PartyStore.RacingWorkstationsSaveAPartyOnceOverAnother"
)
numbered="buyer-order order-screen goods-receipt opening-stock goods-issue material-issue packing-list number-claim"
# The checks of a packing line and of a hand-added invoice line against their
# order line run under their document's number lock.
numbered="$numbered packing-order packing-colour invoice-hand-line"
all="$numbered invoice-import size-plan article-codes despatch stage names"
# A record opened from the store is compared under its row's lock, not a named one.
unnamed="record-stamp"

# Mutations: name|races that must fail|file:perl substitution|... (each
# substitution must change its file, else the script stops: the source moved).
mutations=(
  "none (every protection in place)|$all"
  "number lock of a document save|$numbered|src/core/data/doc_save.cpp:s/std::deque<NamedLock> held;/std::deque<QString> held;/"
  "locking read of the number claimed|number-claim|src/core/data/doc_number.cpp:s/(WHERE tran_no = \?) FOR UPDATE/\$1/"
  "locking read of the highest number|number-claim|src/core/data/doc_number.cpp:s/(MAX\(tran_no\).*) FOR UPDATE/\$1/"
  "number lock of the invoice import|invoice-import|src/billing/invoice_import_store.cpp:s/NamedLock lock\(DocNumber\(\"inv_master\"\)\.lock_name\(\)\);//"
  "lock of the size plan|size-plan|src/masters/bomm_store.cpp:s/NamedLock lock\(company_lock_name\(\"bomm_det\"\)\);//"
  "lock and transaction of the size plan|size-plan|src/masters/bomm_store.cpp:s/NamedLock lock\(company_lock_name\(\"bomm_det\"\)\);//|src/masters/bomm_store.cpp:s/Transaction plan;/struct { void names(const QString&) {} void commit() {} } plan;/"
  "lock of the article codes|article-codes|src/masters/bomm_store.cpp:s/NamedLock lock\(company_lock_name\(\"bomm_sku\"\)\);//"
  "lock of a job card's despatch|despatch|src/orders/despatch_store.cpp:s/NamedLock lock\(despatch_lock_name\(job_card\)\);//"
  "lock of a job card in a stage|stage|src/production/stage_store.h:s/NamedLock lock_;/int lock_ = 0;/|src/production/stage_store.cpp:s/ : lock_\(stage_lock_name\(stage, job_card\)\)//"
  "duplicate-name lock of a name master|names|src/core/data/master_table.cpp:s/NamedLock lock\(duplicate_lock_name\(t\)\);//"
  "locking read of a record opened from the store|record-stamp|src/core/data/row_stamp.cpp:s/ \+ \(locked \? \" FOR UPDATE\" : \"\"\)//"
  "every named lock|$all|src/core/data/db.cpp:s/db_value\(\"SELECT GET_LOCK\(\?, \?\)\", \{name_, wait\}\)/QVariant(wait * 0 + 1)/"
  "every named lock, transaction and FOR UPDATE|$all $unnamed|src/core/data/db.cpp:s/db_value\(\"SELECT GET_LOCK\(\?, \?\)\", \{name_, wait\}\)/QVariant(wait * 0 + 1)/|src/core/data/db.cpp:s/outer_ = transaction_depth == 0;/outer_ = false;/|src/core/data/doc_number.cpp:s/ FOR UPDATE//g"
)

# Lines the lock search finds that take no lock: file|text in the line|reason.
not_locks=(
  "src/core/data/db.cpp|throw DbError(busy_text(name_), \"SELECT GET_LOCK(?, ?)\"|the busy error names the statement of the line before, which takes the lock"
  "src/tools/bench_floor.cpp|!sql.contains(\"GET_LOCK\", Qt::CaseInsensitive)|the benchmark leaves lock statements out of its floor"
)

# The lines of src/ that take a lock, outside comments: file:line<TAB>text.
lock_lines() {
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort | xargs perl -ne '
    next if m{^\s*(//|/\*|\*\s)};
    print "$ARGV:$.\t$_" if /\bNamedLock\s+[A-Za-z_]\w*\s*[({;=]/ || /<\s*NamedLock\s*>/ || /GET_LOCK/ ||
                             /\bFOR\s+(UPDATE|SHARE)\b/i || /\bLOCK\s+IN\s+SHARE\s+MODE\b/i || /\bLOCK\s+TABLES?\b/i;
  } continue { close ARGV if eof'
}

# Proves the tables above still fit the source; prints each lock with its
# mutation and every misfit, and fails on a misfit.
check() {
  local misfits=0 name program test file site text reason own entry
  local -a parts sites=()
  local -A changed=() lock_text=() excused=() owner=()
  misfit() { echo "MISFIT: $*"; misfits=$((misfits + 1)); }

  for name in "${!race[@]}"; do
    read -r program test <<<"${race[$name]}"
    file="tests/${program%%_test_*}/test_${program#*_test_}.cpp"
    grep -qF "TEST_F(${test%%.*}, ${test#*.})" "$file" 2>/dev/null ||
      misfit "race $name: $file has no TEST_F(${test%%.*}, ${test#*.})"
  done

  mutations_changed race race

  while IFS=$'\t' read -r site text; do
    reason=""
    for entry in "${not_locks[@]}"; do
      IFS='|' read -r -a parts <<<"$entry"
      if [ "${site%%:*}" = "${parts[0]}" ] && [[ "$text" == *"${parts[1]}"* ]]; then
        reason=${parts[2]}
        excused["${parts[0]}|${parts[1]}"]=1
      fi
    done
    if [ -n "$reason" ]; then
      echo "takes no lock: $site ($reason)"
    else
      sites+=("$site")
      lock_text[$site]=${text#"${text%%[![:space:]]*}"}
    fi
  done < <(lock_lines)
  for entry in "${not_locks[@]}"; do
    IFS='|' read -r -a parts <<<"$entry"
    [ -n "${excused["${parts[0]}|${parts[1]}"]:-}" ] ||
      misfit "not_locks names '${parts[1]}' in ${parts[0]}, which no lock line of src/ holds any more"
  done

  # A lock's own mutation changes its line and no other lock line.
  mutation_owners owner "${sites[@]}"
  for site in "${sites[@]}"; do
    own=${owner[$site]}
    if [ -n "$own" ]; then
      echo "lock: $site: $own"
    else
      misfit "the lock at $site has no mutation of its own (one that changes its line and no other lock line): ${lock_text[$site]}"
    fi
  done
  if [ "$misfits" -gt 0 ]; then
    echo "race-mutations: $misfits misfit(s) between this script and the source; update the script" >&2
    return 1
  fi
  echo "race-mutations: every lock has its mutation and every mutation changes its file"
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
runs=${1:-10}
build=${GERP_TEST_BUILD_DIR:-$root/build-test}

trap mutation_finish EXIT

targets=()
for name in $all; do
  read -r program _ <<<"${race[$name]}"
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
  races=${parts[1]}
  mutation_apply "${parts[@]:2}"
  echo "== $title: building" >&2
  cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null
  for name in $races; do
    read -r program test <<<"${race[$name]}"
    failed=$(mutation_failures "$program" "$test" "$runs")
    echo "   $name: failed $failed of $runs" >&2
    holds=$(mutation_holds "$failed" "$runs" $((${#parts[@]} - 2)))
    [ "$holds" = ok ] || short=1
    table+=("$(printf '%-46s %-16s %2d of %-4d %s' "$title" "$name" "$failed" "$runs" "$holds")")
  done
  mutation_restore
done
# Leave the race tests built from the untouched source.
cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null

printf '\n%-46s %-16s %-10s %s\n' "protection taken out" "race test" "failed" "holds"
printf '%s\n' "${table[@]}"
exit "$short"
