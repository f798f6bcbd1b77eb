# The machinery race-mutations.sh and store-mutations.sh share, sourced by
# both: each keeps its own tables (which mutations, which tests, the lines it
# excuses and why) and its own messages.
#
# A mutation is "name|tests that must fail|file:perl substitution|...". The
# functions below read the sourcing script's own variables: mutations,
# mutation_backup (the suffix of the copies a full run keeps), and, inside
# its check(), the locals changed and misfit.

# The lines one mutation changes, applied in order as a full run applies
# them (without touching the files): "changed FILE:LINE" for each, and
# "unchanged FILE<TAB>SUBSTITUTION" or "missing FILE" for an edit that misfits.
mutation_lines() {
  perl -e '
    my (%now, %was);
    for my $edit (@ARGV) {
      my ($file, $expr) = split /:/, $edit, 2;
      if (!exists $now{$file}) {
        open(my $in, "<", $file) or do { print "missing $file\n"; next };
        $now{$file} = [<$in>];
        $was{$file} = [@{$now{$file}}];
      }
      my $apply = eval "sub { $expr }" or die "$expr: $@";
      my $changed = 0;
      for (@{$now{$file}}) {
        my $before = $_;
        $apply->();
        $changed ||= $_ ne $before;
      }
      print "unchanged $file\t$expr\n" unless $changed;
    }
    for my $file (sort keys %now) {
      for my $n (0 .. $#{$now{$file}}) {
        print "changed $file:", $n + 1, "\n" if $now{$file}[$n] ne $was{$file}[$n];
      }
    }' -- "$@"
}

# mutations_changed TABLE WORD: for check(); a misfit for each test a
# mutation names that TABLE lacks (WORD says what a test is called there) and
# for each substitution that no longer fits, and changed["I|FILE:LINE"] for
# each line mutation I (from 1) changes.
mutations_changed() {
  local -n tests_of=$1
  local word=$2 i=0 m name kind what
  local -a parts
  for m in "${mutations[@]}"; do
    i=$((i + 1))
    IFS='|' read -r -a parts <<<"$m"
    for name in ${parts[1]}; do
      [ -n "${tests_of[$name]:-}" ] || misfit "mutation '${parts[0]}' names the $word '$name', which is not in the $word table"
    done
    [ "${#parts[@]}" -gt 2 ] || continue
    while IFS=' ' read -r kind what; do
      case $kind in
        changed) changed["$i|$what"]=1 ;;
        unchanged) misfit "mutation '${parts[0]}': '${what#*$'\t'}' changes nothing in ${what%%$'\t'*}" ;;
        missing) misfit "mutation '${parts[0]}': there is no $what" ;;
      esac
    done < <(mutation_lines "${parts[@]:2}")
  done
}

# mutation_owners OWNERS SITE...: OWNERS[SITE] becomes the names of the
# mutations, joined by "; ", that change SITE and no other of the SITEs
# (empty for a site without one); reads changed from mutations_changed.
mutation_owners() {
  local -n owners=$1
  shift
  local i m site
  local -A count=()
  for ((i = 1; i <= ${#mutations[@]}; i++)); do
    count[$i]=0
    for site in "$@"; do
      [ -z "${changed["$i|$site"]:-}" ] || count[$i]=$((count[$i] + 1))
    done
  done
  for site in "$@"; do
    owners[$site]=""
    for ((i = 1; i <= ${#mutations[@]}; i++)); do
      if [ -n "${changed["$i|$site"]:-}" ] && [ "${count[$i]}" = 1 ]; then
        m=${mutations[$((i - 1))]}
        owners[$site]+="${owners[$site]:+; }${m%%|*}"
      fi
    done
  done
}

# A full run's edits: mutation_apply applies the substitutions of one row
# (file:perl ...) after keeping a copy of each file, mutation_restore puts the
# copies back, and mutation_finish (the EXIT trap) also stops the server.
edited=()
server_up=0
mutation_apply() {
  local edit file expr
  for edit in "$@"; do
    file=${edit%%:*}
    expr=${edit#*:}
    if [ ! -f "$file.$mutation_backup" ]; then
      cp -p "$file" "$file.$mutation_backup"
      edited+=("$file")
    fi
    perl -pi -e "$expr" "$file"
  done
}
mutation_restore() {
  local f
  for f in "${edited[@]}"; do
    [ -f "$f.$mutation_backup" ] && mv "$f.$mutation_backup" "$f" && touch "$f"
  done
  edited=()
}
mutation_finish() {
  mutation_restore
  if [ "$server_up" = 1 ]; then private_server_stop; fi
}

# mutation_failures PROGRAM TEST RUNS: how many of RUNS runs of the test
# failed.
mutation_failures() {
  local failed=0
  for _ in $(seq 1 "$3"); do
    "$build/tests/$1" --gtest_filter="$2" >/dev/null 2>&1 || failed=$((failed + 1))
  done
  echo "$failed"
}

# mutation_holds FAILED RUNS PROTECTIONS_TAKEN: "ok" when a row holds (no
# failure with every protection in place, at least 9 of 10 without one),
# else "NO".
mutation_holds() {
  if [ "$3" = 0 ]; then
    [ "$1" = 0 ] && echo ok || echo NO
  else
    [ $(($1 * 10)) -ge $(($2 * 9)) ] && echo ok || echo NO
  fi
}
