#!/usr/bin/env bash
# The set-up checks and the private cluster, run from a copy of the scripts
# in a checkout under a folder of mode 0700 (root's home, or any user's that
# is kept private): the cluster must start there without a folder's
# permissions being changed, and each check that fails says so in one line.
set -euo pipefail
KAYNAK="$(cd "$(dirname "$0")" && pwd)"
gecici="$(mktemp -d)"
ev="$gecici/ev"
kopya="$ev/tabvela"
mkdir -m 700 "$ev"
mkdir -p "$kopya"
cp -r "$KAYNAK" "$kopya/scripts"
export TABVELA_PG_PORT="${TABVELA_TEST_PG_PORT:-54321}" TABVELA_TEST_PG_PORT="${TABVELA_TEST_PG_PORT:-54321}"
unset TABVELA_PG_DIR
pg() { "$kopya/scripts/pg.sh" "$@"; }
kume="$(pg dir)"
dinleyici=""
temizle() {
  [ -n "$dinleyici" ] && kill "$dinleyici" 2>/dev/null
  pg stop >/dev/null 2>&1 || true
  TABVELA_PG_DIR="$(dirname "$kume")/test-pg-$TABVELA_TEST_PG_PORT" pg stop >/dev/null 2>&1 || true
  case "$kume" in "$kopya"/*) ;; *) rm -rf "$(dirname "$kume")" ;; esac
  rm -rf "$gecici"
}
trap temizle EXIT
kalan=0
hata() { echo "FAIL: $*"; kalan=$((kalan + 1)); }

izin_once="$(stat -c %a "$ev")"
if [ "$(id -u)" = 0 ]; then
  case "$kume" in "$ev"/*) hata "as root the cluster must live outside the checkout, not at $kume" ;; esac
fi

# The checks pass on a usable machine, with the display that this run has.
bos="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
for hedef in run test; do
  cikti="$(TABVELA_PORT=$bos TABVELA_TEST_PORT=$bos "$kopya/scripts/onkosullar.sh" "$hedef" 2>&1)" || hata "$hedef checks failed: $cikti"
done

# The cluster starts, answers and stops from there.
pg start >/dev/null 2>&1 || hata "the cluster did not start from a checkout under a 0700 folder: $(pg start 2>&1 | tail -n 3)"
[ "$(pg psql -tAc 'SELECT 41 + 1' 2>&1)" = 42 ] || hata "the cluster does not answer"
pg stop || hata "the cluster did not stop"
[ "$(stat -c %a "$ev")" = "$izin_once" ] || hata "the checkout's parent folder changed mode: $izin_once -> $(stat -c %a "$ev")"

# Each failing check is one line with what to do. A listener makes a port busy.
python3 -c 'import socket,sys,time
s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(); print(s.getsockname()[1], flush=True); time.sleep(60)' \
  > "$gecici/port" & dinleyici=$!
for _ in $(seq 1 50); do [ -s "$gecici/port" ] && break; sleep 0.1; done
mesgul="$(cat "$gecici/port")"
test_kumesi="$(dirname "$kume")/test-pg-$TABVELA_TEST_PG_PORT"
TABVELA_PG_DIR="$test_kumesi" pg start >/dev/null 2>&1 || hata "the test cluster did not start"
# [target, environment, expected beginning of the message]
durumlar=(
  "run|TABVELA_PORT=$mesgul|HATA: Port $mesgul kullanımda"
  "run|TABVELA_PORT=$bos TABVELA_PG_PORT=70000|HATA: TABVELA_PG_PORT=70000 geçerli bir port değil"
  "run|TABVELA_PORT=$bos DISPLAY=:9876|HATA: DISPLAY=:9876 ekranı yok"
  "test|TABVELA_TEST_PORT=$bos DISPLAY=:9876|HATA: DISPLAY=:9876 ekranı yok"
  "test|TABVELA_TEST_PORT=$bos TABVELA_TEST_PG_PORT=x|HATA: TABVELA_TEST_PG_PORT=x geçerli bir port değil"
  "test|TABVELA_TEST_PORT=$mesgul|HATA: Test sunucusunun portu $mesgul kullanımda"
  "test|TABVELA_TEST_PORT=$bos|HATA: Bu çalışma kopyasının $TABVELA_TEST_PG_PORT portlu test kümesi zaten çalışıyor"
)
for d in "${durumlar[@]}"; do
  IFS='|' read -r hedef ortam beklenen <<<"$d"
  rc=0
  cikti="$(env $ortam "$kopya/scripts/onkosullar.sh" "$hedef" 2>&1)" || rc=$?
  if [ "$rc" = 0 ] || [ "$(printf '%s\n' "$cikti" | wc -l)" != 1 ] || [ "${cikti#"$beklenen"}" = "$cikti" ]; then
    hata "$hedef with '$ortam': expected one line starting '$beklenen', got (rc $rc): $cikti"
  fi
done

[ "$kalan" = 0 ] && echo "kurulum denetimleri: geçti"
exit "$kalan"
