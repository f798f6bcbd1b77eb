#!/usr/bin/env bash
# Installs what is missing, builds, sets up a local MariaDB server with a demo
# company and user (kept for the next run), writes the settings files, and
# starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"
source "$root/scripts/ini.sh"

"$root/scripts/install-deps.sh"

build=$root/build
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

local_server_start
# The quality document store: the style picture folder (c:\zalvo\style_pictures) less its
# last four characters, with one folder per document group code.
for code in FIT PP SZ SS FTR GTR HLP INS; do mkdir -p "$zalvo/style_pict/$code"; done

prefix=demo
database=${prefix}20172018
local_database "$database"

# The demo company and its supplier groups, and the demo user, once.
mariadb_sql "$server" "$database" <"$root/scripts/demo.sql"
local_login_user "$database" ADMIN admin

# The workstation's settings files.
printf '127.0.0.1\r\n' >"$zalvo/IP.DAT"
printf 'c:\\zalvo\\rate_pictures\r\nc:\\zalvo\\style_pictures\r\n%s\r\n' "$root/reports" >"$zalvo/sms/message.txt"
printf '%s\r\n' "$prefix" >"$build/MYDATA.TXT"
# The stock outward challans read their template at the fixed path c:\zalvo\bill\stkout.rpt.
cp "$root/reports/stkout.rpt" "$zalvo/bill/stkout.rpt"
# The despatch instruction print reads its template at the fixed path c:\zalvo\bill\job.rpt.
cp "$root/reports/despatch_instruction.rpt" "$zalvo/bill/job.rpt"
# Templates that the program reads from a fixed path rather than the report folder.
mkdir -p "$GARMENT_ERP_DRIVES/c/tobrin"
cp "$root/reports/stock_regi.rpt" "$GARMENT_ERP_DRIVES/c/tobrin/stock_regi.rpt"

echo
echo "Garment ERP is set up: database $database on 127.0.0.1:$port (data in $server)."
echo "Log in to \"Demo Garments Pvt Ltd\" with"
echo "User: ADMIN"
echo "Password: admin"
echo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available here: run this command from a desktop session to see the program." >&2
  exit 0
fi
exec "$build/garment-erp"
