#!/usr/bin/env bash
# Every parameterised case names its values in words: no test program's list
# of cases holds "<N>-byte object <...>", which is all a failing case would
# print of what it was given.
set -euo pipefail
build=${GERP_BUILD_DIR:?GERP_BUILD_DIR names the build folder}
failures=0 listed=0
for bin in "$build"/tests/*_test_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  listed=$((listed + 1))
  if ! out=$(QT_QPA_PLATFORM=offscreen "$bin" --gtest_list_tests 2>/dev/null); then
    echo "$(basename "$bin"): its cases could not be listed"
    failures=1
    continue
  fi
  if grep -q -- "-byte object <" <<<"$out"; then
    echo "$(basename "$bin") prints a case's values as bytes:"
    grep -- "-byte object <" <<<"$out" | head -3
    failures=1
  fi
done
[ "$listed" -gt 0 ] || { echo "no test program found in $build/tests"; exit 1; }
exit $failures
