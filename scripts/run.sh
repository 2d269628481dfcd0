#!/usr/bin/env bash
# make run: installs what is missing, builds, starts the private PostgreSQL
# cluster, applies migrations, seeds the demo business on first start, serves
# the backend and the web app, and opens the desktop shell when a display is
# present; restarts the server if it dies. Ctrl-C stops everything this
# script started.
# Settings: TABVELA_PORT (default 8080), TABVELA_LISTEN (default 127.0.0.1).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
PORT="${TABVELA_PORT:-8080}"
LISTEN="${TABVELA_LISTEN:-127.0.0.1}"

"$ROOT/scripts/setup.sh"
"$ROOT/scripts/onkosullar.sh" run
# The till window's build calls this server with this server's client key.
sunucu_ortami "$VAR"
kasa_konak="$LISTEN"
case "$kasa_konak" in 0.0.0.0|::|'') kasa_konak=127.0.0.1 ;; esac
"$ROOT/scripts/build.sh" native-release "-DTABVELA_KASA_SUNUCU=http://$kasa_konak:$PORT" \
  "-DTABVELA_KASA_ISTEMCI_ANAHTARI=$(cat "$VAR/anahtarlar/istemci.key")"
BIN="$ROOT/build/native-release"

sunucu_pid=""; kasa_pid=""; pg_basladi=0
temizle() {
  trap - EXIT INT TERM
  [ -n "$kasa_pid" ] && kill "$kasa_pid" 2>/dev/null || true
  if [ -n "$sunucu_pid" ]; then kill "$sunucu_pid" 2>/dev/null || true; wait "$sunucu_pid" 2>/dev/null || true; fi
  if [ "$pg_basladi" = 1 ]; then "$ROOT/scripts/pg.sh" stop || true; fi
}
trap temizle EXIT
trap 'exit 130' INT TERM

# Checked before the build too; a server started meanwhile is caught here.
if (exec 3<>"/dev/tcp/$LISTEN/$PORT") 2>/dev/null; then
  olum "Port $PORT kullanımda: çalışan eski bir tabvela-sunucu'yu kapatın ya da TABVELA_PORT ile başka bir port seçin."
fi

"$ROOT/scripts/pg.sh" status >/dev/null 2>&1 || pg_basladi=1
"$ROOT/scripts/pg.sh" start
export TABVELA_DATABASE_URL="$("$ROOT/scripts/pg.sh" url)"
export TABVELA_PORT="$PORT" TABVELA_LISTEN="$LISTEN"

"$BIN/server/tabvela-sunucu" demo-kur "$VAR/demo-giris.txt" || olum "Veritabanı hazırlanamadı (göçler ya da demo işletme)."

# The server is watched: if it ever dies (a crash, the kernel's OOM killer) it
# is started again, and the console says so. A stop by this script is not a death.
bekci() {
  local cocuk="" kod=0
  trap '[ -n "$cocuk" ] && kill "$cocuk" 2>/dev/null; wait "$cocuk" 2>/dev/null || true; exit 0' TERM INT
  while true; do
    "$BIN/server/tabvela-sunucu" & cocuk=$!
    kod=0; wait "$cocuk" || kod=$?
    hata "tabvela-sunucu beklenmedik biçimde durdu (çıkış kodu $kod); 1 saniye sonra yeniden başlatılıyor."
    sleep 1
  done
}
bekci & sunucu_pid=$!
for _ in $(seq 1 100); do
  if curl -fsS "http://$LISTEN:$PORT/health" >/dev/null 2>&1; then break; fi
  kill -0 "$sunucu_pid" 2>/dev/null || olum "tabvela-sunucu başlamadı (yukarıdaki iletiye bakın)."
  sleep 0.1
done
curl -fsS "http://$LISTEN:$PORT/health" >/dev/null || olum "tabvela-sunucu /health sorusuna yanıt vermiyor."

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$BIN/shell/tabvela-kasa" & kasa_pid=$!
fi

echo
bilgi "Tabvela çalışıyor: http://$LISTEN:$PORT"
if [ -f "$VAR/demo-giris.txt" ]; then
  echo "Demo işletme girişi ($VAR/demo-giris.txt):"
  sed 's/^/    /' "$VAR/demo-giris.txt"
fi
[ -n "$kasa_pid" ] && echo "Kasa penceresi açıldı." || echo "Ekran yok: kasa penceresi açılmadı (tarayıcıdan açın)."
echo "Durdurmak için Ctrl-C."
wait "$sunucu_pid"
