#!/usr/bin/env bash
# Fills a company database with a deterministic synthetic year (01/04/2017 to
# 31/03/2018) of a mid-size garment factory: buyers, suppliers, items, 5,000
# styles with their job cards, orders, receipts, issues, production stages,
# packing lists and invoices. Every table the year fills is emptied first.
#
#   scripts/year.sh [--scale F] [--database NAME]
#
# --scale 1 (the default) is the mid-size factory; smaller scales make a
# smaller year. The database (default year20172018) is made on the local
# server of scripts/start.sh, or on the private server of scripts/test.sh when
# its GERP_TEST_DB_* settings are in the environment. GERP_BUILD_DIR names a
# build to use instead of building.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"
source "$root/scripts/ini.sh"

scale=1
database=year20172018
while [ $# -gt 0 ]; do
  case $1 in
    --scale) scale=$2; shift 2 ;;
    --database) database=$2; shift 2 ;;
    *) echo "usage: scripts/year.sh [--scale F] [--database NAME]" >&2; exit 2 ;;
  esac
done
case $database in
  *[!A-Za-z0-9_]*|'') echo "year.sh: a database name is letters, digits and _ only" >&2; exit 2 ;;
esac

build=${GERP_BUILD_DIR:-}
if [ -z "$build" ]; then
  "$root/scripts/install-deps.sh"
  build=$root/build
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi

company_server "$database"
if [ -z "${GERP_TEST_DB_PORT:-}" ]; then
  local_login_user "$database" ADMIN admin
fi
GERP_DB_PASSWORD=$db_password "$build/year_gen" --database "$database" --host "$db_host" --port "$db_port" \
  --user "$db_user" --scale "$scale"
if [ -z "${GERP_TEST_DB_PORT:-}" ]; then
  echo "To open it in the program, write ${database%20172018} into $build/MYDATA.TXT and log in as ADMIN / admin"
  echo "(scripts/start.sh sets it back to the demo company)."
fi
