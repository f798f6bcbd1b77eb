#!/usr/bin/env bash
# Installs what is missing, builds, sets up a local MariaDB server with a demo
# company (a small sample year, filled once) and user, writes the settings
# files, and starts the program.
#
#   scripts/start.sh                                   the demo company
#   scripts/start.sh --company abc [--name "ABC Ltd"]  an empty company abc20172018 for real use
#
# The server keeps running after the program quits; scripts/stop.sh stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"
source "$root/scripts/ini.sh"
source "$root/scripts/workstation.sh"

prefix=demo
name="Demo Garments Pvt Ltd"
while [ $# -gt 0 ]; do
  case $1 in
    --company) prefix=${2,,}; name=${2^^}; shift 2 ;;
    --name) name=$2; shift 2 ;;
    *) echo "usage: scripts/start.sh [--company PREFIX [--name \"Company Name\"]]" >&2; exit 2 ;;
  esac
done
case $prefix in
  *[!a-z0-9_]*|'') echo "start.sh: a company prefix is letters, digits and _ only" >&2; exit 2 ;;
esac
sample=empty
if [ "$prefix" = demo ]; then sample=sample; fi

"$root/scripts/install-deps.sh"

build=$root/build
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
# The program and the tools the set-up runs; the tests are built by scripts/test.sh.
cmake --build "$build" -j "$(nproc)" --target garment-erp garment-passwd year_gen

workstation_setup "$prefix" "$name" "$sample" "$build"

echo
echo "Garment ERP is set up: database $database on 127.0.0.1:$port (data in $server)."
echo "Log in to \"$(mariadb_sql "$server" -N "$database" -e 'SELECT name FROM company WHERE active = 1 ORDER BY priority LIMIT 1')\" with"
echo "User: ADMIN"
echo "Password: admin"
echo "The database server keeps running after the program quits: scripts/stop.sh stops it."
echo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available here: run this command from a desktop session to see the program." >&2
  exit 0
fi
exec "$build/garment-erp"
