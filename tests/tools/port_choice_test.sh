#!/usr/bin/env bash
# The port choice of scripts/mariadb.sh: free_port never draws from the
# kernel's range for outgoing connections, counts a port held by a connection
# (not only a listener) as taken, and a server whose port is taken between
# choice and start starts on another one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/mariadb.sh"

scratch=$(mariadb_scratch_dir)
holder=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  mariadb_stop "$scratch/server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what" >&2; failures=$((failures + 1)); fi
}

read -r low high </proc/sys/net/ipv4/ip_local_port_range
outside_kernel_range() { [ "$1" -lt "$low" ] || [ "$1" -gt "$high" ]; }

# 1. Never a port the kernel may hand to an outgoing connection.
inside=0
for _ in $(seq 1 40); do
  p=$(free_port)
  outside_kernel_range "$p" || inside=$((inside + 1))
done
check "free_port stays outside the kernel's range $low-$high" [ "$inside" = 0 ]

# hold PYTHON: runs a holder of ports in the background on a free port of
# its own (port), tried again on another one should something take the port
# first; holder is its process and $scratch/holder.out what it printed.
hold() {
  local attempt
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    rm -f "$scratch/holder.out"
    python3 -c "$1" "$port" >"$scratch/holder.out" 2>/dev/null &
    holder=$!
    for _ in $(seq 1 50); do [ -s "$scratch/holder.out" ] && return 0; kill -0 "$holder" 2>/dev/null || break; sleep 0.1; done
    kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; holder=""
  done
  echo "no port could be held" >&2
  return 1
}
release() { kill "$holder"; wait "$holder" 2>/dev/null || true; holder=""; }

# 2. Ports held by connections: an outgoing connection from a port of our
#    choosing (which nothing listens on) and one from a port the kernel chose.
hold 'import socket, sys, time
server = socket.socket(); server.bind(("127.0.0.1", 0)); server.listen(2)
fixed = socket.socket(); fixed.bind(("127.0.0.1", int(sys.argv[1]))); fixed.connect(server.getsockname())
kernel = socket.socket(); kernel.connect(server.getsockname())
print(fixed.getsockname()[1], kernel.getsockname()[1], flush=True); time.sleep(600)'
own=$port
read -r held kernel_port <"$scratch/holder.out"
check "the connection holds the chosen port" [ "$held" = "$own" ]
check "nothing listens on it" bash -c "! (exec 3<>/dev/tcp/127.0.0.1/$own) 2>/dev/null"
check "a port held by an outgoing connection is taken" port_taken "$own"
check "a port the kernel gave an outgoing connection is taken" port_taken "$kernel_port"
check "free_port does not offer a port held by a connection" bash -c "! (source '$root/scripts/mariadb.sh'; free_port $own $own)"
release

# 3. A server start that loses its port to another program moves to another.
hold 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(1)
print("listening", flush=True); time.sleep(600)'
taken=$port
mariadb_start "$scratch/server" "$taken" 2>"$scratch/start.err"
check "the server started on another port" [ "$mariadb_port" != "$taken" ]
check "it says the port was taken" grep -q "Port $taken was taken" "$scratch/start.err"
answers() { mariadb --no-defaults -h127.0.0.1 -P"$1" -uroot --skip-password -e 'SELECT 1' -s -N >/dev/null; }
check "the server answers on its new port" answers "$mariadb_port"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "All checks passed."
