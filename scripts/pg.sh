#!/usr/bin/env bash
# The project's private PostgreSQL 15 cluster: its own folder, port and socket
# folder, never the machine's system cluster. Data is kept between runs.
#   scripts/pg.sh start | stop | status | url | dir | check [free] | psql [args]
# Settings: TABVELA_PG_DIR (default: "pg" in the checkout's cluster folder,
# see pg_kok in lib.sh), TABVELA_PG_PORT (default 54320), TABVELA_PG_DB
# (default tabvela).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

DIR="${TABVELA_PG_DIR:-$(pg_kok)/pg}"
PORT="${TABVELA_PG_PORT:-54320}"
DB="${TABVELA_PG_DB:-tabvela}"
DATA="$DIR/data"
RUN="$DIR/run"
LOG="$DIR/postgres.log"

[ -x "$PG_BIN/pg_ctl" ] || olum "PostgreSQL 15 bulunamadı ($PG_BIN). Önce scripts/setup.sh çalıştırın."

# The cluster's folder, made and handed to its owner; fails with one line
# when the owner could still not write there (a TABVELA_PG_DIR it cannot reach).
klasor_hazirla() {
  if [ "$(id -u)" = 0 ]; then
    id postgres >/dev/null 2>&1 || olum "'postgres' kullanıcısı yok: postgresql-15 paketini kurun (scripts/setup.sh)."
    local kok; kok="$(pg_kok)"
    if [ "${DIR#"$kok"/}" != "$DIR" ]; then
      # The checkout's own folder under postgres's home, private to it; the
      # note says which checkout it belongs to.
      install -d -o postgres -g postgres -m 700 "$(dirname "$kok")" "$kok"
      [ -f "$kok/kaynak" ] || echo "$ROOT" > "$kok/kaynak"
    fi
    mkdir -p "$DIR" "$RUN"
    chown postgres "$DIR" "$RUN"
    pg_olarak test -w "$DIR" \
      || olum "'postgres' kullanıcısı $DIR klasörüne yazamıyor: TABVELA_PG_DIR'i kaldırın (varsayılan $kok) ya da postgres'in ulaşabildiği bir klasör verin."
  else
    mkdir -p "$DIR" "$RUN" 2>/dev/null && test -w "$DIR" || olum "$DIR klasörüne yazılamıyor: TABVELA_PG_DIR ile yazılabilir bir klasör verin."
  fi
  chmod 700 "$RUN"
}

hazirla() {
  klasor_hazirla
  if [ ! -f "$DATA/PG_VERSION" ]; then
    bilgi "PostgreSQL kümesi oluşturuluyor: $DATA"
    pg_olarak "$PG_BIN/initdb" -D "$DATA" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1 \
      || { cat "$DIR/initdb.log" >&2; olum "initdb başarısız (ayrıntı: $DIR/initdb.log)."; }
  fi
  # Socket only, in our own folder that only the cluster's owner may enter.
  cat > "$DIR/tabvela.conf" <<CONF
listen_addresses = ''
port = $PORT
unix_socket_directories = '$RUN'
unix_socket_permissions = 0700
fsync = ${TABVELA_PG_FSYNC:-on}
CONF
  chown --reference="$DATA" "$DIR/tabvela.conf" 2>/dev/null || true
  grep -q "^include_if_exists = '$DIR/tabvela.conf'" "$DATA/postgresql.conf" \
    || pg_olarak sh -c "echo \"include_if_exists = '$DIR/tabvela.conf'\" >> '$DATA/postgresql.conf'"
}

calisiyor() { pg_olarak "$PG_BIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; }

psql_() { "$PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$RUN" -p "$PORT" -U postgres "$@"; }

case "${1:-}" in
  start)
    hazirla
    if ! calisiyor; then
      : > "$LOG"; chown --reference="$DATA" "$LOG" 2>/dev/null || true
      if ! pg_olarak "$PG_BIN/pg_ctl" -D "$DATA" -l "$LOG" -w -t 60 start >/dev/null; then
        tail -n 20 "$LOG" >&2
        olum "PostgreSQL başlamadı (günlük: $LOG). Port $PORT başka bir küme tarafından kullanılıyorsa TABVELA_PG_PORT ile başka bir port seçin."
      fi
    fi
    # The application's own role and database, made once.
    psql_ -d postgres -tAc "SELECT 1 FROM pg_roles WHERE rolname = 'tabvela'" | grep -q 1 \
      || psql_ -d postgres -c "CREATE ROLE tabvela LOGIN"
    # Requests run as tabvela_uye so that row-level security applies to them.
    psql_ -d postgres -tAc "SELECT 1 FROM pg_roles WHERE rolname = 'tabvela_uye'" | grep -q 1 \
      || psql_ -d postgres -c "CREATE ROLE tabvela_uye NOLOGIN"
    psql_ -d postgres -c "GRANT tabvela_uye TO tabvela" 2>/dev/null
    psql_ -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$DB'" | grep -q 1 \
      || psql_ -d postgres -c "CREATE DATABASE \"$DB\" OWNER tabvela"
    ;;
  stop)
    if [ -f "$DATA/PG_VERSION" ] && calisiyor; then
      pg_olarak "$PG_BIN/pg_ctl" -D "$DATA" -m fast -w -t 60 stop >/dev/null
    fi
    ;;
  status)
    if calisiyor; then echo "çalışıyor ($DATA, port $PORT)"; else echo "durmuş ($DATA)"; exit 3; fi
    ;;
  check)
    # Before the long build: the folder is usable; with "free", no other run
    # of this checkout has the cluster started.
    klasor_hazirla
    if [ "${2:-}" = free ] && calisiyor; then
      olum "Bu çalışma kopyasının $PORT portlu test kümesi zaten çalışıyor ($DIR): öteki 'make test' bitsin ya da TABVELA_TEST_PG_PORT ile başka bir port seçin."
    fi
    ;;
  dir)
    echo "$DIR"
    ;;
  url)
    echo "host=$RUN port=$PORT dbname=$DB user=tabvela"
    ;;
  psql)
    shift; psql_ -d "$DB" "$@"
    ;;
  *)
    echo "kullanım: scripts/pg.sh start|stop|status|url|dir|check|psql" >&2; exit 2 ;;
esac
