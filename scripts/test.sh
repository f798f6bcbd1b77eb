#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against a private
# MariaDB server that it starts and stops itself. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"

"$root/scripts/install-deps.sh"

build=${GERP_TEST_BUILD_DIR:-$root/build-test}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

server=$(mariadb_scratch_dir)
port=$(free_port)
cleanup() { mariadb_stop "$server"; rm -rf "$server"; }
trap cleanup EXIT
# shellcheck disable=SC2046
mariadb_start "$server" "$port" $(mariadb_relaxed_opts)

secret=$(random_secret)
mariadb_sql "$server" <<SQL
CREATE USER 'gerp_test'@'127.0.0.1' IDENTIFIED BY '$secret';
GRANT ALL PRIVILEGES ON *.* TO 'gerp_test'@'127.0.0.1';
SQL

export GERP_TEST_DB_HOST=127.0.0.1 GERP_TEST_DB_PORT=$port GERP_TEST_DB_USER=gerp_test
export GERP_TEST_DB_PASSWORD=$secret QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
