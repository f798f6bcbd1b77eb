# Setting up this workstation: the local server, a company database and the
# settings files the program reads. Sourced by start.sh (and by the test of
# the set-up); needs mariadb.sh and ini.sh, $root, and $build (garment-passwd,
# year_gen).

# The scale of the demo company's sample year (YEAR_DEMO_SCALE of year_data.h): a few buyers, suppliers and
# styles with their orders carried through to invoices.
demo_scale=0.004

# company_holds_data DATABASE: the company has masters or documents of its own.
company_holds_data() {
  local database=$1 n
  n=$(mariadb_sql "$server" -N "$database" -e "SELECT
      (SELECT COUNT(*) FROM buyer) + (SELECT COUNT(*) FROM supplier) + (SELECT COUNT(*) FROM sku) +
      (SELECT COUNT(*) FROM fabric) + (SELECT COUNT(*) FROM \`trim\`) + (SELECT COUNT(*) FROM color) +
      (SELECT COUNT(*) FROM unit) + (SELECT COUNT(*) FROM po_master) + (SELECT COUNT(*) FROM inv_master)")
  [ "$n" != "0" ]
}

# demo_sample DATABASE: fills a company that holds nothing yet with the small
# sample year of year_gen, under the demo company's name. The year ends today:
# the look-ahead and the order dashboard, which look from today, find its work. A company that holds
# anything is left as it is, so what the user entered stays.
demo_sample() {
  local database=$1 log
  if company_holds_data "$database"; then return 0; fi
  echo "Filling the demo company with a small sample year (masters, orders, receipts, production, packing, invoices)..."
  log=$server/demo_sample.log
  if ! GERP_DB_PASSWORD=$secret "$build/year_gen" --database "$database" --host 127.0.0.1 --port "$port" \
      --user "$account" --scale "$demo_scale" --last-day "$(date +%d/%m/%Y)" >"$log" 2>&1; then
    cat "$log" >&2
    return 1
  fi
  # The sample keeps the demo company's name (demo.sql adds it).
  mariadb_sql "$server" "$database" -e "DELETE FROM company"
  demo_documents "$database"
}

# demo_documents DATABASE: a small file for each quality document of the
# sample, placed in the document store as the quality document screen places
# a copy: <store>/<group code>/<database>/<stored name>.<TYPE>, the stored
# name (doc_location) being <database>\<name>, the store the style picture
# folder (c:\zalvo\style_pictures) less its last four characters. A file
# already there is kept.
demo_documents() {
  local database=$1 code name type file place
  mariadb_sql "$server" -N -r "$database" -e "SELECT TRIM(grp_code), doc_location, UPPER(TRIM(doc_type)) FROM doc_master" |
    while IFS=$'\t' read -r code name type; do
      case $type in
        PDF) file=$root/scripts/demo-documents/document.pdf ;;
        JPG) file=$root/scripts/demo-documents/document.jpg ;;
        *) echo "demo_documents: document $name has the type $type, which the store does not take" >&2; return 1 ;;
      esac
      place=$zalvo/style_pict/$code/${name//\\//}.$type
      mkdir -p "$(dirname "$place")"
      [ -e "$place" ] || cp "$file" "$place"
    done
}

# own_documents DATABASE: a quality document stored before each company had
# its own folder in the document store names a bare file (JC-04001-1.pdf),
# which lay in the group folder itself, shared by every company; the program
# reads such a row only in the company's own folder. Moves each such file of
# the company there, unless a company database of this server has a row
# naming the same file too: whose it is cannot then be told, and it is left
# where it is, and named.
own_documents() {
  local database=$1 others other code name type file n shared
  others=$(mariadb_sql "$server" -N -r -e "SELECT table_schema FROM information_schema.tables
      WHERE table_name = 'doc_master' AND table_schema <> $(sql_quote "$database")")
  mariadb_sql "$server" -N -r "$database" -e "SELECT DISTINCT TRIM(COALESCE(g.code, m.grp_code)), m.doc_location,
      UPPER(TRIM(m.doc_type)) FROM doc_master m LEFT JOIN doc_group g ON g.id = m.grp_id
      WHERE m.doc_location <> '' AND LOCATE('\\\\', m.doc_location) = 0 AND LOCATE('/', m.doc_location) = 0" |
    while IFS=$'\t' read -r code name type; do
      file=$zalvo/style_pict/$code/$name.$type
      if [ ! -f "$file" ] || [ -L "$file" ] || [ -e "$zalvo/style_pict/$code/$database/$name.$type" ]; then continue; fi
      shared=""
      for other in $others; do
        n=$(mariadb_sql "$server" -N -r "$other" -e "SELECT COUNT(*) FROM doc_master m LEFT JOIN doc_group g
            ON g.id = m.grp_id WHERE TRIM(COALESCE(g.code, m.grp_code)) = $(sql_quote "$code")
            AND m.doc_location = $(sql_quote "$name")")
        [ "$n" = 0 ] || shared="$shared $other"
      done
      if [ -n "$shared" ]; then
        echo "The document file $file is named by documents of $database and of$shared: it is left where it is." \
          "Move it into the folder of the company it belongs to (docs/admin.md)." >&2
        continue
      fi
      mkdir -p "$zalvo/style_pict/$code/$database"
      mv -n "$file" "$zalvo/style_pict/$code/$database/"
    done
}

# company_setup PREFIX NAME SAMPLE: the company database PREFIX20172018 on the
# local server, with every table, a company row (code PREFIX, NAME, when it
# has none), the supplier groups with fixed roles and the login ADMIN / admin;
# with SAMPLE "sample" a company that holds nothing yet gets the demo sample.
# Sets database.
company_setup() {
  local prefix=$1 name=$2 sample=$3
  database=${prefix}20172018
  local_database "$database"
  if [ "$sample" = sample ]; then demo_sample "$database"; fi
  own_documents "$database"
  # Another company than the demo gets a company row of its own when it has
  # none (demo.sql then adds no demo company).
  if [ "$prefix" != demo ]; then
    mariadb_sql "$server" "$database" -e "INSERT INTO company (code, name, active, priority)
      SELECT $(sql_quote "${prefix^^}"), $(sql_quote "$name"), 1, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM company)"
  fi
  mariadb_sql "$server" "$database" <"$root/scripts/demo.sql"
  local_login_user "$database" ADMIN admin
}

# workstation_files PREFIX PROGRAM_DIR: the settings files of this workstation
# (server address, folders, templates at fixed paths) and MYDATA.TXT beside
# the program, naming the company PREFIX.
workstation_files() {
  local prefix=$1 program_dir=$2 code
  # The quality document store: the style picture folder (c:\zalvo\style_pictures) less its
  # last four characters, with one folder per document group code.
  for code in FIT PP SZ SS FTR GTR HLP INS; do mkdir -p "$zalvo/style_pict/$code"; done
  printf '127.0.0.1\r\n' >"$zalvo/IP.DAT"
  printf 'c:\\zalvo\\rate_pictures\r\nc:\\zalvo\\style_pictures\r\n%s\r\n' "$root/reports" >"$zalvo/sms/message.txt"
  printf '%s\r\n' "$prefix" >"$program_dir/MYDATA.TXT"
  # The stock outward challans read their template at the fixed path c:\zalvo\bill\stkout.rpt.
  cp "$root/reports/stkout.rpt" "$zalvo/bill/stkout.rpt"
  # The despatch instruction print reads its template at the fixed path c:\zalvo\bill\job.rpt.
  cp "$root/reports/despatch_instruction.rpt" "$zalvo/bill/job.rpt"
  # Templates that the program reads from a fixed path rather than the report folder.
  mkdir -p "$GARMENT_ERP_DRIVES/c/tobrin"
  cp "$root/reports/stock_regi.rpt" "$GARMENT_ERP_DRIVES/c/tobrin/stock_regi.rpt"
}

# workstation_setup PREFIX NAME SAMPLE PROGRAM_DIR: all of the above, on the
# local server (started when it is not running).
workstation_setup() {
  local prefix=$1 name=$2 sample=$3 program_dir=$4
  local_server_start
  company_setup "$prefix" "$name" "$sample"
  workstation_files "$prefix" "$program_dir"
}
