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

# sql_quote TEXT: TEXT as a quoted SQL string literal ('...'), with every
# backslash and quote escaped, so that no value can end the literal.
sql_quote() {
  local s=${1//\\/\\\\}
  s=${s//\'/\\\'}
  printf "'%s'" "$s"
}
