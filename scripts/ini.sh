# Reading connection.ini by the program's own rule, and quoting values for SQL.
# Sourced by start.sh.

# ini_value FILE SECTION KEY: prints the value of KEY in [SECTION] exactly as
# written after the first "=" of its line (blanks, ',', ';', '#' and '\' kept).
# Section and key compare without case; lines starting with ';' or '#' are
# remarks; the first line of a key counts. Fails when the key is missing.
ini_value() {
  local file=$1 want="${2,,}/${3,,}" section="" line bare key
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    bare="${line#"${line%%[![:space:]]*}"}"
    bare="${bare%"${bare##*[![:space:]]}"}"
    case $bare in
      ''|\;*|\#*) continue ;;
      \[*\])
        section="${bare:1:${#bare}-2}"
        section="${section#"${section%%[![:space:]]*}"}"
        section="${section%"${section##*[![:space:]]}"}"
        section=${section,,}
        continue ;;
    esac
    case $line in *=*) ;; *) continue ;; esac
    key=${line%%=*}
    key="${key#"${key%%[![:space:]]*}"}"
    key="${key%"${key##*[![:space:]]}"}"
    if [ "$section/${key,,}" = "$want" ]; then
      printf '%s' "${line#*=}"
      return 0
    fi
  done <"$file"
  return 1
}

# ini_set FILE SECTION KEY VALUE: sets KEY of [SECTION] to VALUE: the first
# line of the key is rewritten, or the key is added at the end of the section
# (the section at the end of the file when there is none). Other lines stay.
ini_set() {
  local file=$1 want_section=${2,,} key=$3 value=$4 tmp
  tmp=$(mktemp "$file.XXXXXX")
  # Through the environment: awk -v would read backslashes as escapes.
  INI_WANT=$want_section INI_KEY=$key INI_VALUE=$value awk '
    BEGIN { want = ENVIRON["INI_WANT"]; key = ENVIRON["INI_KEY"]; value = ENVIRON["INI_VALUE"] }
    function trim(s) { sub(/^[ \t\r]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
    function add() { if (!done) { print key "=" value; done = 1 } }
    {
      bare = trim($0)
      if (bare ~ /^\[.*\]$/) {
        if (insec) add()
        name = tolower(trim(substr(bare, 2, length(bare) - 2)))
        insec = (name == want); seen = seen || insec
        print; next
      }
      if (insec && !done && bare !~ /^[;#]/ && index($0, "=") > 0 &&
          tolower(trim(substr($0, 1, index($0, "=") - 1))) == tolower(key)) {
        print key "=" value; done = 1; next
      }
      print
    }
    END { if (insec) add(); else if (!done) { if (!seen) print "[" want "]"; add() } }
  ' "$file" >"$tmp"
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
}

# sql_quote TEXT: TEXT as a quoted SQL string literal ('...'), with every
# backslash and quote escaped, so that no value can end the literal.
sql_quote() {
  local s=${1//\\/\\\\}
  s=${s//\'/\\\'}
  printf "'%s'" "$s"
}
