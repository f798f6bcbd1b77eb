#!/usr/bin/env bash
# The workstation set-up of scripts/start.sh, run through its own functions
# with a home of its own in a scratch folder (the real one is never touched)
# and the program of an existing build (GERP_BUILD_DIR): a fresh home gets the
# demo company with its sample, a second run keeps what the user entered, a
# saved port that another program has taken moves to a free one, and the
# server stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/mariadb.sh"
source "$root/scripts/ini.sh"
source "$root/scripts/workstation.sh"

build=${GERP_BUILD_DIR:?GERP_BUILD_DIR names the build with year_gen and garment-passwd}
scratch=$(mariadb_scratch_dir)
export GARMENT_ERP_HOME=$scratch/home
unset GARMENT_ERP_DRIVES
export GARMENT_ERP_PORT
GARMENT_ERP_PORT=$(free_port)
program_dir=$scratch/program
mkdir -p "$program_dir"
listener=""
cleanup() {
  [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
  local_server_stop >/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}
count() { mariadb_sql "$server" -N demo20172018 -e "SELECT COUNT(*) FROM $1"; }
above_zero() { [ "$(count "$1")" -gt 0 ]; }
# The program's way in: the settings' account over TCP on the settings' port.
connects() {
  MYSQL_PWD=$secret mariadb --no-defaults -h127.0.0.1 -P"$(ini_value "$ini" connection port)" -u"$account" \
    demo20172018 -e 'SELECT 1' >/dev/null
}

# 1. A fresh home: the server, the demo company with a small sample year.
workstation_setup demo "Demo Garments Pvt Ltd" sample "$program_dir" >"$scratch/setup.out"
cat "$scratch/setup.out"
# Another program may take the port between its choice and the server's
# start: the server then moves to another port and says so.
check "the first port is the one asked for, or the move is told" \
  bash -c '[ "$1" = "$2" ] || grep -q "Port $2 was taken" "$3"' _ "$port" "$GARMENT_ERP_PORT" "$scratch/setup.out"
check "the company is the demo company" \
  [ "$(mariadb_sql "$server" -N demo20172018 -e 'SELECT name FROM company')" = "Demo Garments Pvt Ltd" ]
for table in buyer supplier sup_group color unit fabric \`trim\` sku bomm po_master po_det grey_po_master \
    trim_po_master dye_po_master grey_rec_master cut_iss_master cutting stich packing pack_master inv_master; do
  check "the sample fills $table" above_zero "$table"
done
check "the sample holds a goods received note" above_zero "inv_det WHERE xxxs > 0"
# (365 days ago when midnight passed since the sample was filled)
opened=$(mariadb_sql "$server" -N demo20172018 -e 'SELECT MIN(tran_date) FROM grey_open_master')
check "the sample's year ends today: its opening stock is dated 364 days ago" \
  bash -c '[ "$1" = "$(date -d "364 days ago" +%d/%m/%Y)" ] || [ "$1" = "$(date -d "365 days ago" +%d/%m/%Y)" ]' _ "$opened"
# Each quality document of the sample opens its file: the store (the style
# picture folder less its last four characters) holds <group code>/<company
# database>/<name>.<TYPE>, the stored name <company database>\<name> as the
# screen gives it, for every row.
misplaced_documents() {  # prints each row whose name or file is not the store's
  mariadb_sql "$server" -N -r demo20172018 -e "SELECT id, po_order, TRIM(grp_code), doc_location, UPPER(TRIM(doc_type))
      FROM doc_master" |
    while IFS=$'\t' read -r id job_card code name type; do
      local file=$zalvo/style_pict/$code/${name//\\//}.$type magic=
      case $type in PDF) magic=25504446 ;; JPG) magic=ffd8ff ;; esac  # %PDF, a JPEG's start of image
      if [ "$name" != "demo20172018\\$job_card-$id.${type,,}" ]; then echo "document $id named $name"
      elif [ ! -f "$file" ]; then echo "document $id: no file $file"
      elif [ -z "$magic" ] || [ "$(head -c $((${#magic} / 2)) "$file" | od -An -tx1 | tr -d ' \n')" != "$magic" ]; then
        echo "document $id: $file is no $type file"
      fi
    done
}
check "the sample holds quality documents" above_zero doc_master
misplaced=$(misplaced_documents)
[ -z "$misplaced" ] || echo "$misplaced" >&2
check "every quality document names its file as the screen does, and the file is in the store" [ -z "$misplaced" ]
check "the cutting and embroidery job worker groups" [ "$(count 'sup_group WHERE id IN (4, 6)')" = 2 ]
check "the login ADMIN" [ "$(count "\`user\` WHERE name = 'ADMIN'")" = 1 ]
check "the program is pointed at the demo company" [ "$(tr -d '\r' <"$program_dir/MYDATA.TXT")" = demo ]
check "the settings give the server's port" [ "$(ini_value "$ini" connection port)" = "$port" ]
check "the settings' account logs in" connects

# 2. A second run keeps what the user entered and fills nothing again.
buyers=$(count buyer)
mariadb_sql "$server" demo20172018 -e "INSERT INTO color (name) VALUES ('Entered By The User')"
mariadb_sql "$server" demo20172018 -e "DELETE FROM inv_det WHERE tran_no = (SELECT MAX(tran_no) FROM inv_master)"
lines=$(count inv_det)
workstation_setup demo "Demo Garments Pvt Ltd" sample "$program_dir"
check "a second run keeps the user's row" [ "$(count "color WHERE name = 'Entered By The User'")" = 1 ]
check "a second run keeps the user's deletion" [ "$(count inv_det)" = "$lines" ]
check "a second run adds no sample" [ "$(count buyer)" = "$buyers" ]
check "a second run adds no company" [ "$(count company)" = 1 ]

# 3. start.sh --company: an empty company for real use, on the same server.
company_setup abc "ABC Garments Pvt Ltd" empty
abc() { mariadb_sql "$server" -N abc20172018 -e "$1"; }
check "an empty company gets its own company row" [ "$(abc 'SELECT code, name FROM company')" = $'ABC\tABC Garments Pvt Ltd' ]
check "an empty company holds no sample" [ "$(abc 'SELECT COUNT(*) FROM buyer') $(abc 'SELECT COUNT(*) FROM sku')" = "0 0" ]
check "an empty company has the job worker groups" [ "$(abc 'SELECT COUNT(*) FROM sup_group WHERE id IN (4, 6)')" = 2 ]
check "an empty company has the login ADMIN" [ "$(abc "SELECT COUNT(*) FROM \`user\` WHERE name = 'ADMIN'")" = 1 ]
check "the demo company has its address, state, state code and GSTIN" \
  [ "$(count "company WHERE address1 <> '' AND city <> '' AND state <> '' AND st_code <> '' AND tin <> ''")" = 1 ]
# The README's statement that sets a company's name, address and GSTIN, run as written there.
statement=$(awk '/^## The company.s name, address and GSTIN/ {on = 1} on && /^```sh/ {grab = 1; next}
  grab && /^```/ {exit} grab {print}' "$root/README.md")
check "the README gives the statement that sets the company" [ -n "$statement" ]
bash -c "$statement"
check "the README's statement sets name, address, state, state code and GSTIN" \
  [ "$(abc "SELECT CONCAT_WS('|', name, address1, city, state, st_code, tin) FROM company")" = \
    "ABC Garments Pvt Ltd|4 Mill Street|Tiruppur|Tamil Nadu|33|33ABCDE1234F1Z5" ]

# 3b. Documents stored before each company had its own folder name a bare
# file, which lay in the group folder: a start moves the company's own there
# into its folder, and leaves one that another company's row names too.
demo_doc() { mariadb_sql "$server" -N -r demo20172018 -e "SELECT $1 FROM doc_master ORDER BY id LIMIT 1 OFFSET $2"; }
own_name=$(demo_doc "SUBSTRING_INDEX(doc_location, '\\\\', -1)" 0)
own_group=$(demo_doc "TRIM(grp_code)" 0)
own_type=$(demo_doc "UPPER(TRIM(doc_type))" 0)
both_name=$(demo_doc "SUBSTRING_INDEX(doc_location, '\\\\', -1)" 1)
both_group=$(demo_doc "TRIM(grp_code)" 1)
both_type=$(demo_doc "UPPER(TRIM(doc_type))" 1)
store=$zalvo/style_pict
mariadb_sql "$server" demo20172018 -e "UPDATE doc_master SET doc_location = SUBSTRING_INDEX(doc_location, '\\\\', -1),
  doc_file_name = doc_location ORDER BY id LIMIT 2"
mv "$store/$own_group/demo20172018/$own_name.$own_type" "$store/$own_group/"
mv "$store/$both_group/demo20172018/$both_name.$both_type" "$store/$both_group/"
mariadb_sql "$server" abc20172018 -e "INSERT INTO doc_master (grp_code, doc_location, doc_type)
  VALUES ($(sql_quote "$both_group"), $(sql_quote "$both_name"), $(sql_quote "$both_type"))"
company_setup demo "Demo Garments Pvt Ltd" sample 2>"$scratch/own.err"
check "a start moves a company's old document file into its own folder" \
  bash -c '[ -f "$1" ] && [ ! -e "$2" ]' _ "$store/$own_group/demo20172018/$own_name.$own_type" \
  "$store/$own_group/$own_name.$own_type"
check "a file another company's row names too is left in the group folder" \
  bash -c '[ -f "$1" ] && [ ! -e "$2" ]' _ "$store/$both_group/$both_name.$both_type" \
  "$store/$both_group/demo20172018/$both_name.$both_type"
check "and named" grep -q "$both_name.$both_type is named by documents of demo20172018 and of abc20172018" "$scratch/own.err"

# 4. The saved port taken by another program while the server was stopped.
local_server_stop >/dev/null
check "stop.sh's function stops the server" bash -c "! mariadb-admin --no-defaults --socket='$server/mysqld.sock' -uroot ping >/dev/null 2>&1"
taken=$port
python3 -c 'import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(1); print("listening", flush=True); time.sleep(600)' "$taken" \
  >"$scratch/listener.out" &
listener=$!
for _ in $(seq 1 50); do grep -q listening "$scratch/listener.out" 2>/dev/null && break; sleep 0.1; done
check "another program listens on the saved port" port_taken "$taken"
said=$(local_server_start)
local_server_start >/dev/null  # sets port, server, ini in this shell (the server runs already)
check "the server moved to another port" [ "$port" != "$taken" ]
check "the new port is saved" [ "$(cat "$server/port")" = "$port" ]
check "it says which port it took" grep -q "Port $taken is taken .* now uses port $port" <<<"$said"
check "the settings follow the new port" [ "$(ini_value "$ini" connection port)" = "$port" ]
check "the server answers on the new port" connects
check "the data is still there" [ "$(count "color WHERE name = 'Entered By The User'")" = 1 ]

# 5. stop.sh stops it.
"$root/scripts/stop.sh" >/dev/null
check "scripts/stop.sh stops the server" bash -c "! mariadb-admin --no-defaults --socket='$server/mysqld.sock' -uroot ping >/dev/null 2>&1"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "All checks passed."
