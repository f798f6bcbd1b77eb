# What the drift tests of scripts/race-mutations.sh and
# scripts/store-mutations.sh share, sourced by both after they set root (the
# tree) and script (the mutation script's name in scripts/).

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

if out=$("$root/scripts/$script" --check 2>&1); then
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
  if out=$("$tree/scripts/$script" --check 2>&1); then
    fail "$what: --check passed"
  elif [[ "$out" != *"$told"* ]]; then
    fail "$what: --check did not say \"$told\":
$out"
  else
    echo "ok: $what"
  fi
}

# The end of a drift test: its status says whether every check passed.
drift_end() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "every check passed"
}
