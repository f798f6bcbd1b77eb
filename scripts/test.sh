#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against a private
# MariaDB server that it starts and stops itself. Extra arguments go to ctest.
#
# --sanitize (first argument): builds the suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize and runs it there; any finding
# fails the test that made it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"

"$root/scripts/install-deps.sh"

build=${GERP_TEST_BUILD_DIR:-$root/build-test}
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build=${GERP_TEST_BUILD_DIR:-$root/build-sanitize}
  san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  flags=(-DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san")
  # The tests are also run while building (to list them): the same options
  # hold there. Leak reports name only the suppressed system libraries'
  # leaks, each with its reason, in the suppression file. strndup is not
  # intercepted: the X keyboard library (libxkbcommon-x11, which the benchmark
  # loads on its X server) copies names with strndup from buffers that hold
  # exactly their length and no terminating zero, which the interceptor reads
  # past; this program calls no strndup.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:intercept_strndup=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON "${flags[@]}" >/dev/null
cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}"

private_server_start
# The tests and the scripts they run get a home of their own, so that nothing
# they write (Excel exports into the documents folder, settings, caches)
# lands in the developer's; each test program also makes its own inside it.
test_home=$(mktemp -d)
trap 'private_server_stop; rm -rf "$test_home"' EXIT
export HOME=$test_home
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "${GERP_JOBS:-$(nproc)}" "$@"
