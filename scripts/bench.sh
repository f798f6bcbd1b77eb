#!/usr/bin/env bash
# Times every screen on a year of data (see scripts/year.sh): opens each one
# as a user does, on an X server as the program runs (a virtual one, Xvfb, of
# the 1,366 x 768 desktop the program is made for, through Qt's xcb platform,
# so each window is mapped, exposed and its pixels put on screen as a user's
# are), shows its main content for a typical job card,
# supplier or document, and prints one table of medians next to the floor: the
# same statements' rows streamed through the MariaDB client library. One case
# types into a supplier list of 80,000 entries (a temporary table of its own)
# a key every 40 ms and times each key until its matches are on screen.
#
#   scripts/bench.sh [--runs N] [--database NAME] [--scale F] [--double NAME] [--only TEXT] [--statements]
#   scripts/bench.sh --smoke
#
# The database (default year20172018) is filled by year.sh at the scale given
# (default 1) when it holds no styles yet. It lives on the local server of
# scripts/start.sh, or on the private server of scripts/test.sh when its
# GERP_TEST_DB_* settings are in the environment. --smoke (used by the tests)
# makes a tiny year in a database of its own on that private server, runs
# every case once and drops the database; it fails only when a case cannot run.
# Otherwise the exit status is 1 when a case missed its bound or its floor or
# showed nothing. --double NAME runs every case on a doubled year too (the
# database NAME, filled at twice the scale when it holds no styles), in the
# same run, each run there right after one on the year, at least 11 runs: a
# screen of one document or one job card whose least time and median (or
# floor) grow more than a tenth there, or that shows another document there
# (other rows or lines), misses, and so does a fill of 1,000 rows or more whose
# time per row there is more than 15 % above the year's (by the least and the
# median). Buttons are pressed by their Alt+letter, as a user does.
# GERP_BENCH_UNTUNED=1 times with Qt's and the C library's memory and thread defaults
# instead of the program's tuning (see tune_process in src/core/app/startup.cpp).
# --only runs the cases whose screen names contain TEXT;
# --statements lists each case's SELECT statements, whole, with their values, times and rows.
# GERP_BUILD_DIR names a build to use instead of building.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"
source "$root/scripts/ini.sh"

runs=5
scale=1
database=year20172018
smoke=0
doubled=
extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --database) database=$2; shift 2 ;;
    --double) doubled=$2; shift 2 ;;
    --smoke) smoke=1; extra+=(--smoke); shift ;;
    --only) extra+=(--only "$2"); shift 2 ;;
    --statements) extra+=(--statements); shift ;;
    *) echo "usage: scripts/bench.sh [--runs N] [--database NAME] [--scale F] [--double NAME] [--only TEXT] [--statements] | --smoke" >&2; exit 2 ;;
  esac
done
for name in "$database" ${doubled:+"$doubled"}; do
  case $name in
    *[!A-Za-z0-9_]*|'') echo "bench.sh: a database name is letters, digits and _ only" >&2; exit 2 ;;
  esac
done

build=${GERP_BUILD_DIR:-}
if [ -z "$build" ]; then
  "$root/scripts/install-deps.sh"
  build=$root/build
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi
export GERP_BUILD_DIR=$build

if [ "$smoke" = 1 ]; then
  if [ -z "${GERP_TEST_DB_PORT:-}" ]; then
    echo "bench.sh --smoke runs on the private server of scripts/test.sh: GERP_TEST_DB_PORT is not set" >&2
    exit 1
  fi
  database=smoke_$$
  scale=0.004
  runs=1
  trap 'company_sql "$database" -e "DROP DATABASE \`$database\`" || true' EXIT
fi

company_server "$database"
if [ "$(company_sql "$database" -N -e "SELECT COUNT(*) FROM sku")" = "0" ]; then
  "$root/scripts/year.sh" --database "$database" --scale "$scale"
fi
if [ -n "$doubled" ] && [ "$smoke" = 0 ]; then
  company_server "$doubled"
  if [ "$(company_sql "$doubled" -N -e "SELECT COUNT(*) FROM sku")" = "0" ]; then
    "$root/scripts/year.sh" --database "$doubled" --scale "$(awk -v s="$scale" 'BEGIN { print 2 * s }')"
  fi
  extra+=(--double "$doubled")
fi
GERP_DB_PASSWORD=$db_password QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24 -dpi 96 -nolisten tcp" \
  "$build/garment-bench" --database "$database" \
  --host "$db_host" --port "$db_port" --user "$db_user" --reports "$root/reports" --runs "$runs" \
  ${extra[@]+"${extra[@]}"}
