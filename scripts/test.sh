#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against a private
# MariaDB server that it starts and stops itself. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"

"$root/scripts/install-deps.sh"

build=${GERP_TEST_BUILD_DIR:-$root/build-test}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "${GERP_JOBS:-$(nproc)}"

private_server_start
trap private_server_stop EXIT
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "${GERP_JOBS:-$(nproc)}" "$@"
