#!/usr/bin/env bash
# Stops the local database server that scripts/start.sh started (data in
# $GARMENT_ERP_HOME/mariadb, by default ~/.local/share/garment-erp/mariadb).
# The next scripts/start.sh starts it again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/mariadb.sh"
local_server_stop
