#!/usr/bin/env bash
# The proof of scripts/store-mutations.sh cannot drift from the source: its
# --check passes on this tree, and fails on copies of it where a
# transaction's line changed (its mutation changes nothing), a transaction
# was added without a row, or a fault test was renamed. (Every unique key of
# schema/ gets its mutation by itself; the unique key test's own table must
# name it, which that test checks.)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

if out=$("$root/scripts/store-mutations.sh" --check 2>&1); then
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
  cp -r "$root/src" "$root/tests" "$root/scripts" "$root/schema" "$tree/"
  before=$(md5sum <"$tree/$file")
  perl -pi -e "$expr" "$tree/$file"
  if [ "$before" = "$(md5sum <"$tree/$file")" ]; then
    fail "$what: this test's own edit changed nothing in $file"
    return
  fi
  if out=$("$tree/scripts/store-mutations.sh" --check 2>&1); then
    fail "$what: --check passed"
  elif [[ "$out" != *"$told"* ]]; then
    fail "$what: --check did not say \"$told\":
$out"
  else
    echo "ok: $what"
  fi
}

expect_misfit "a transaction renamed" \
  "changes nothing in src/registers/inven_regi.cpp" \
  src/registers/inven_regi.cpp 's/^    Transaction t;/    Transaction deleting;/'
expect_misfit "a new transaction" \
  "the protection at src/packing/packing_list_screen.cpp:" \
  src/packing/packing_list_screen.cpp '$_ = "    Transaction held;\n" . $_ if $. == 1'
expect_misfit "a fault test renamed" \
  "test unique-keys: tests/core/test_unique_keys.cpp has no TEST_F(ErpTest, EachUniqueKeyRefusesASecondRow)" \
  tests/core/test_unique_keys.cpp 's/EachUniqueKeyRefusesASecondRow/EachKeyRefusesASecondRow/'

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "every check passed"
