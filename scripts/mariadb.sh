# Functions for a MariaDB server of our own in a data folder, on 127.0.0.1.
# Sourced by start.sh and test.sh.

mariadb_as_root_opts() {
  if [ "$(id -u)" -eq 0 ]; then echo "--user=root"; fi
}

# mariadb_start DIR PORT [OPTION...]: initialises DIR on first use, starts the
# server (with any further mariadbd options) and waits for it. When another
# program takes PORT between its choice and the server's bind, the server
# starts again on another free port. Sets mariadb_port to the port it runs on.
mariadb_start() {
  local dir=$1 port=$2
  shift 2
  mkdir -p "$dir"
  if [ ! -d "$dir/data/mysql" ]; then
    # Its own temporary folder, as the server's below: the install's scratch
    # tables in a shared /tmp can be swept away by anything cleaning up there.
    mkdir -p "$dir/tmp"
    mariadb-install-db --no-defaults $(mariadb_as_root_opts) --datadir="$dir/data" --tmpdir="$dir/tmp" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 || {
        cat "$dir/install.log" >&2; return 1; }
  fi
  mariadb_port=$port
  if mariadb_running "$dir"; then return 0; fi
  local attempt status
  for attempt in 1 2 3 4 5; do
    mariadb_start_once "$dir" "$mariadb_port" "$@" && return 0
    status=$?
    [ "$status" -eq 2 ] || break
    echo "Port $mariadb_port was taken while the database server started; trying another." >&2
    mariadb_port=$(free_port) || break
  done
  echo "The database server in $dir did not start; see $dir/server.log" >&2
  tail -n 20 "$dir/server.log" >&2 2>/dev/null
  return 1
}

# mariadb_start_once DIR PORT [OPTION...]: one start of the server; returns 2
# when it stopped because its port was in use.
mariadb_start_once() {
  local dir=$1 port=$2
  shift 2
  rm -f "$dir/mysqld.sock" "$dir/mysqld.pid"
  # A temporary folder of its own: files the server keeps open in a shared
  # /tmp can be swept away by anything else cleaning up there.
  mkdir -p "$dir/tmp"
  # This start's messages only: the log of an earlier start is kept beside it.
  [ -f "$dir/server.log" ] && mv -f "$dir/server.log" "$dir/server.log.old"
  mariadbd --no-defaults $(mariadb_as_root_opts) --datadir="$dir/data" --socket="$dir/mysqld.sock" \
    --tmpdir="$dir/tmp" \
    --pid-file="$dir/mysqld.pid" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --log-error="$dir/server.log" "$@" >/dev/null 2>&1 &
  local pid=$! i
  for i in $(seq 1 150); do
    if mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" 2>/dev/null || true
      if grep -q "Address already in use" "$dir/server.log" 2>/dev/null; then return 2; fi
      return 1
    fi
    sleep 0.2
  done
  return 1
}

# Options for a throw-away server: nothing is flushed to disk at commit, so a
# suite that creates and drops many databases runs at memory speed. A crash
# may lose the last second of work, which a test server does not mind.
mariadb_relaxed_opts() {
  echo "--innodb-flush-log-at-trx-commit=0 --sync-binlog=0 --skip-log-bin" \
       "--innodb-doublewrite=0 --innodb-flush-method=nosync --innodb-log-file-size=32M" \
       "--innodb-buffer-pool-size=256M --skip-innodb-adaptive-hash-index"
}

# A folder for a throw-away server: in memory (/dev/shm) when there is one we
# may write to, else under /tmp. Short, so the socket path stays short.
mariadb_scratch_dir() {
  local base=/tmp
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
  mktemp -d "$base/gerp.XXXXXX"
}

mariadb_running() {
  local dir=$1
  [ -S "$dir/mysqld.sock" ] && mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1
}

# mariadb_stop DIR: stops the server and waits until its process has gone.
mariadb_stop() {
  local dir=$1 pid=""
  [ -f "$dir/mysqld.pid" ] && pid=$(cat "$dir/mysqld.pid")
  mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot shutdown >/dev/null 2>&1 || true
  if [ -n "$pid" ]; then
    local i
    for i in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || return 0
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
}

# mariadb_sql DIR: runs SQL from standard input as root over the socket.
mariadb_sql() {
  local dir=$1; shift
  mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot "$@"
}

# port_taken PORT: the TCP port is in use on this machine: something listens
# on it, or a connection (incoming or outgoing) has it as its own end.
port_taken() {
  local hex
  hex=$(printf '%04X' "$1")
  if [ -r /proc/net/tcp ]; then
    cat /proc/net/tcp /proc/net/tcp6 2>/dev/null | awk -v hex="$hex" '
      NR > 1 && $2 ~ (":" hex "$") { found = 1 } END { exit !found }'
    return
  fi
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# free_port_candidates: the ports free_port draws from, as "LOW HIGH" lines:
# 10000-65535 less the kernel's range for outgoing connections
# (ip_local_port_range), so no outgoing connection takes the port between its
# choice and the server's bind.
free_port_candidates() {
  local low=32768 high=60999
  if [ -r /proc/sys/net/ipv4/ip_local_port_range ]; then
    read -r low high </proc/sys/net/ipv4/ip_local_port_range
  fi
  local any=""
  if [ "$low" -gt 10000 ]; then echo "10000 $((low - 1))"; any=1; fi
  if [ "$high" -lt 65535 ]; then echo "$((high + 1)) 65535"; any=1; fi
  # The whole range is the kernel's: nothing outside it to choose from.
  [ -n "$any" ] || echo "10000 65535"
}

# free_port [LOW HIGH]: a TCP port that nothing on this machine uses, drawn
# from LOW-HIGH or else from free_port_candidates.
free_port() {
  local ranges p
  if [ $# -eq 2 ]; then ranges="$1 $2"; else ranges=$(free_port_candidates); fi
  for p in $(while read -r low high; do seq "$low" "$high"; done <<<"$ranges" | shuf -n 200); do
    if ! port_taken "$p"; then echo "$p"; return 0; fi
  done
  return 1
}

random_secret() {
  head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20
}

# private_server_start: a throw-away server in a scratch folder on a free
# port, with an account of its own that may do everything. Exports the
# GERP_TEST_DB_* settings the tests, year.sh and bench.sh read, and sets
# private_server (the folder) for private_server_stop.
private_server_start() {
  private_server=$(mariadb_scratch_dir)
  local port secret
  port=$(free_port)
  # shellcheck disable=SC2046
  mariadb_start "$private_server" "$port" $(mariadb_relaxed_opts)
  port=$mariadb_port
  secret=$(random_secret)
  mariadb_sql "$private_server" <<SQL
CREATE USER 'gerp_test'@'127.0.0.1' IDENTIFIED BY '$secret';
GRANT ALL PRIVILEGES ON *.* TO 'gerp_test'@'127.0.0.1';
SQL
  export GERP_TEST_DB_HOST=127.0.0.1 GERP_TEST_DB_PORT=$port GERP_TEST_DB_USER=gerp_test
  export GERP_TEST_DB_PASSWORD=$secret
}

private_server_stop() {
  mariadb_stop "$private_server"
  rm -rf "$private_server"
}

# local_server_start: the workstation's own server that start.sh sets up (data
# in $home/mariadb, a port chosen once) and its connection settings file. Sets
# home, server, port, zalvo, ini, account and secret. Needs ini.sh.
local_server_start() {
  home=${GARMENT_ERP_HOME:-$HOME/.local/share/garment-erp}
  export GARMENT_ERP_DRIVES=${GARMENT_ERP_DRIVES:-$home/drives}
  zalvo=$GARMENT_ERP_DRIVES/c/zalvo
  server=$home/mariadb
  mkdir -p "$server" "$zalvo/sms" "$zalvo/rate_pictures" "$zalvo/style_pictures" "$zalvo/bill"

  # The server: 127.0.0.1 on a port of its own, chosen once (GARMENT_ERP_PORT,
  # default 3406, or a free one) and kept in $server/port. When another
  # program has taken the saved port meanwhile, a free one replaces it.
  if [ -f "$server/port" ]; then
    port=$(cat "$server/port")
    if ! mariadb_running "$server" && port_taken "$port"; then
      local taken=$port
      port=$(free_port)
      echo "$port" >"$server/port"
      echo "Port $taken is taken by another program: the database server of $home now uses port $port."
    fi
  else
    port=${GARMENT_ERP_PORT:-3406}
    if port_taken "$port"; then port=$(free_port); fi
    echo "$port" >"$server/port"
  fi
  # The buffer pool holds a year or two of a factory's tables (a year is
  # about 300 MB), so registers are read from memory, not from the disk.
  mariadb_start "$server" "$port" --innodb-buffer-pool-size=1G
  if [ "$mariadb_port" != "$port" ]; then
    echo "Port $port was taken by another program: the database server of $home now uses port $mariadb_port."
    port=$mariadb_port
    echo "$port" >"$server/port"
  fi

  # The connection settings: account, password, port and options (mode 600).
  ini=$zalvo/connection.ini
  if [ ! -f "$ini" ]; then
    umask 077
    cat >"$ini" <<INI
[connection]
user=garment
password=$(random_secret)
port=$port
options=3
INI
    umask 022
  fi
  chmod 600 "$ini"
  # The program connects to the port the settings give: keep it the server's.
  if [ "$(ini_value "$ini" connection port || true)" != "$port" ]; then
    ini_set "$ini" connection port "$port"
  fi
  # Read as the program reads it; every value goes into SQL quoted and escaped.
  account=$(ini_value "$ini" connection user) || account=root
  secret=$(ini_value "$ini" connection password) || secret=""
}

# local_server_stop: stops the workstation's own server of start.sh, if it runs.
local_server_stop() {
  home=${GARMENT_ERP_HOME:-$HOME/.local/share/garment-erp}
  server=$home/mariadb
  if mariadb_running "$server"; then
    mariadb_stop "$server"
    echo "The database server in $server is stopped."
  else
    echo "The database server in $server is not running."
  fi
}

# local_database DATABASE: creates the company database on the local server
# when missing, gives the settings' account its rights, and adds the tables a
# newer build brings.
local_database() {
  local database=$1 f
  mariadb_sql "$server" <<SQL
CREATE USER IF NOT EXISTS $(sql_quote "$account")@'127.0.0.1' IDENTIFIED BY $(sql_quote "$secret");
CREATE DATABASE IF NOT EXISTS \`$database\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
GRANT ALL PRIVILEGES ON \`$database\`.* TO $(sql_quote "$account")@'127.0.0.1';
SQL
  for f in "$root"/schema/*.sql; do
    mariadb_sql "$server" "$database" <"$f"
  done
}

# local_login_user DATABASE NAME PASSWORD: adds a login account with the
# password in stored (hashed) form when the database has none of that name.
# Needs $build (garment-passwd) and ini.sh.
local_login_user() {
  local database=$1 name=$2 password=$3 stored
  if [ "$(mariadb_sql "$server" -N "$database" -e "SELECT COUNT(*) FROM \`user\` WHERE name = $(sql_quote "$name")")" = "0" ]; then
    stored=$(printf '%s\n' "$password" | "$build/garment-passwd")
    mariadb_sql "$server" "$database" \
      -e "INSERT INTO \`user\` (name, password) VALUES ($(sql_quote "$name"), $(sql_quote "$stored"))"
  fi
}

# company_server DATABASE: the server year.sh and bench.sh work on. With the
# GERP_TEST_DB_* settings in the environment (scripts/test.sh exports them) it
# is that private server; else the local server of start.sh, started when
# needed. Creates DATABASE with every table when missing and sets db_host,
# db_port, db_user and db_password for the programs. Needs $root, $build and ini.sh.
company_server() {
  local database=$1 f
  if [ -n "${GERP_TEST_DB_PORT:-}" ]; then
    db_host=$GERP_TEST_DB_HOST db_port=$GERP_TEST_DB_PORT db_user=$GERP_TEST_DB_USER
    db_password=${GERP_TEST_DB_PASSWORD:-}
    MYSQL_PWD=$db_password mariadb --no-defaults -h"$db_host" -P"$db_port" -u"$db_user" \
      -e "CREATE DATABASE IF NOT EXISTS \`$database\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"
    for f in "$root"/schema/*.sql; do
      MYSQL_PWD=$db_password mariadb --no-defaults -h"$db_host" -P"$db_port" -u"$db_user" "$database" <"$f"
    done
  else
    local_server_start
    local_database "$database"
    db_host=127.0.0.1 db_port=$port db_user=$account db_password=$secret
  fi
}

# company_sql DATABASE: runs SQL from standard input on the server company_server chose.
company_sql() {
  local database=$1; shift
  MYSQL_PWD=$db_password mariadb --no-defaults -h"$db_host" -P"$db_port" -u"$db_user" "$database" "$@"
}
