# Shared by the scripts: paths, messages, and running a command as the
# PostgreSQL user (initdb and the server refuse to run as root).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VAR="$ROOT/var"
export NODE_PATH="$ROOT/node_modules"
PG_BIN="${TABVELA_PG_BIN:-/usr/lib/postgresql/15/bin}"

bilgi() { printf '\033[1m==>\033[0m %s\n' "$*"; }
hata() { printf 'HATA: %s\n' "$*" >&2; }
olum() { hata "$@"; exit 1; }

# Runs a command as the cluster's owner: the "postgres" user when we are root.
pg_olarak() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

jobs_say() { nproc 2>/dev/null || echo 2; }
