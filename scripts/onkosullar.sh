#!/usr/bin/env bash
# What would stop `make run` or `make test` after the long build, checked
# before it: the cluster's folder, the ports and the display. Each failure is
# one line that says what to do.
#   scripts/onkosullar.sh run | test
set -euo pipefail
. "$(dirname "$0")/lib.sh"

port_denetle() {  # <setting> <value>
  [[ "$2" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] \
    || olum "$1=$2 geçerli bir port değil: 1 ile 65535 arasında bir sayı verin."
}

bos_mu() { ! (exec 3<>"/dev/tcp/$2/$1") 2>/dev/null; }  # <port> <address>

# A display that is named but answers nowhere would fail only once the
# window opens.
ekran_denetle() {
  local d="${DISPLAY:-}" w="${WAYLAND_DISPLAY:-}"
  if [[ "$d" =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]] && [ ! -S "/tmp/.X11-unix/X${BASH_REMATCH[2]}" ]; then
    olum "DISPLAY=$d ekranı yok: çalışan bir ekranı verin ya da DISPLAY'i boşaltın${1:+ ($1)}."
  fi
  if [ -n "$w" ]; then
    case "$w" in /*) ;; *) w="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$w" ;; esac
    [ -S "$w" ] || olum "WAYLAND_DISPLAY=${WAYLAND_DISPLAY} ekranı yok: çalışan bir ekranı verin ya da WAYLAND_DISPLAY'i boşaltın${1:+ ($1)}."
  fi
}

case "${1:-}" in
  run)
    port="${TABVELA_PORT:-8080}"
    port_denetle TABVELA_PORT "$port"
    port_denetle TABVELA_PG_PORT "${TABVELA_PG_PORT:-54320}"
    bos_mu "$port" "${TABVELA_LISTEN:-127.0.0.1}" \
      || olum "Port $port kullanımda: çalışan eski bir tabvela-sunucu'yu kapatın ya da TABVELA_PORT ile başka bir port seçin."
    ekran_denetle "pencere olmadan yalnız sunucu açılır"
    "$ROOT/scripts/pg.sh" check
    ;;
  test)
    port_denetle TABVELA_TEST_PG_PORT "${TABVELA_TEST_PG_PORT:-54321}"
    port="$(test_http_portu)"
    port_denetle TABVELA_TEST_PORT "$port"
    bos_mu "$port" 127.0.0.1 \
      || olum "Test sunucusunun portu $port kullanımda: başka bir 'make test' bitsin ya da TABVELA_TEST_PORT ile başka bir port seçin."
    ekran_denetle "testler kendi Xvfb'lerini açar"
    if [ -z "${DISPLAY:-}" ]; then
      for komut in Xvfb openbox; do
        command -v "$komut" >/dev/null || olum "'$komut' yok: pencere testleri için scripts/setup.sh ile kurun."
      done
    fi
    TABVELA_PG_DIR="$(test_pg_klasoru)" TABVELA_PG_PORT="${TABVELA_TEST_PG_PORT:-54321}" "$ROOT/scripts/pg.sh" check free
    ;;
  *)
    echo "kullanım: scripts/onkosullar.sh run|test" >&2; exit 2 ;;
esac
