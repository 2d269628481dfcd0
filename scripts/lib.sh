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

# The folder that holds this checkout's PostgreSQL clusters. As root the
# clusters run as "postgres", which cannot be expected to reach into the
# checkout (root's home is mode 0700, and so may any user's be): their data
# then lives in postgres's own home, one folder per checkout, named after it
# and a hash of its path. Otherwise the user runs them, under var/.
pg_kok() {
  if [ "$(id -u)" != 0 ]; then echo "$VAR"; return; fi
  local ev ad
  ev="$(getent passwd postgres | cut -d: -f6)"
  [ -n "$ev" ] || olum "'postgres' kullanıcısı yok: postgresql-15 paketini kurun (scripts/setup.sh)."
  ad="$(basename "$ROOT" | tr -c 'A-Za-z0-9._\n-' '_' | cut -c1-24)"
  echo "$ev/tabvela/$ad-$(printf %s "$ROOT" | sha256sum | cut -c1-12)"
}

# The throwaway cluster of `make test`, one per checkout and port, so the
# test runs of several checkouts (or ports) never share one.
test_pg_klasoru() { echo "$(pg_kok)/test-pg-${TABVELA_TEST_PG_PORT:-54321}"; }

# The port of the server that `make test` runs the browser and window tests
# against; the till window's test build is made to call it.
test_http_portu() { echo "${TABVELA_TEST_PORT:-$(( ${TABVELA_TEST_PG_PORT:-54321} + 1000 ))}"; }

# Debian's emscripten runs each compiler call through "python3" from PATH; a
# version manager's shim there costs every call several shell scripts (seconds
# apiece on a loaded machine), so the system's own interpreter is used.
if [ -z "${EMSDK_PYTHON:-}" ] && [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi

jobs_say() { echo "${TABVELA_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# The server's keys (made once under DIR/anahtarlar, never committed), its
# mail spool and file store, exported for tabvela-sunucu.
sunucu_ortami() {
  local kok="$1" d="$1/anahtarlar"
  mkdir -p "$d"; chmod 700 "$d"
  [ -s "$d/jwt.key" ] || (umask 077; head -c 48 /dev/urandom | base64 -w0 > "$d/jwt.key")
  [ -s "$d/dogrulama.key" ] || (umask 077; head -c 48 /dev/urandom | base64 -w0 > "$d/dogrulama.key")
  [ -s "$d/istemci.key" ] \
    || (umask 077; printf 'tbv_pub_%s' "$(head -c 96 /dev/urandom | base64 -w0 | tr -dc 'A-Za-z0-9' | cut -c1-31)" > "$d/istemci.key")
  export TABVELA_JWT_KEY_FILE="$d/jwt.key" TABVELA_CHALLENGE_KEY_FILE="$d/dogrulama.key"
  export TABVELA_MAIL_SPOOL="${TABVELA_MAIL_SPOOL:-$kok/posta}" TABVELA_STORAGE_DIR="${TABVELA_STORAGE_DIR:-$kok/depo}"
}
