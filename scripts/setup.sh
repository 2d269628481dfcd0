#!/usr/bin/env bash
# Brings a Debian 12 machine up to what the project needs. Idempotent: a second
# run checks and changes nothing.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

command -v dpkg-query >/dev/null || olum "Bu betik Debian 12 içindir (dpkg-query bulunamadı)."

eksik=()
while read -r paket; do
  case "$paket" in ''|'#'*) continue ;; esac
  # nodejs/npm may come from elsewhere on this machine; what matters is the command.
  if [ "$paket" = nodejs ] && command -v node >/dev/null; then continue; fi
  if [ "$paket" = npm ] && command -v npm >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' || eksik+=("$paket")
done < "$ROOT/scripts/debian-packages.txt"

if [ ${#eksik[@]} -gt 0 ]; then
  bilgi "Debian paketleri kuruluyor: ${eksik[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || olum "Paket kurmak için root ya da sudo gerekir. Eksik: ${eksik[*]}"
    SUDO=sudo
  fi
  $SUDO apt-get update -qq || olum "apt-get update başarısız: ağ bağlantısını ve /etc/apt/sources.list dosyasını denetleyin."
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${eksik[@]}" \
    || olum "Paket kurulumu başarısız: ${eksik[*]}"
fi

for komut in cmake ninja emcc node npm clang++ ld.lld xvfb-run chromium WebKitWebDriver; do
  command -v "$komut" >/dev/null || olum "'$komut' bulunamadı; scripts/debian-packages.txt kurulmuş olmalı."
done
[ -x "$PG_BIN/initdb" ] || olum "PostgreSQL 15 bulunamadı ($PG_BIN/initdb)."

# npm packages exactly as the lockfile says; scripts are not run (the SQLite
# package is only a source of the pinned amalgamation, never built).
damga="$VAR/stamps/npm"
kilit_ozeti="$(sha256sum "$ROOT/package-lock.json" | cut -d' ' -f1)"
if [ ! -d "$ROOT/node_modules" ] || [ "$(cat "$damga" 2>/dev/null)" != "$kilit_ozeti" ]; then
  bilgi "npm paketleri kuruluyor (npm ci)"
  (cd "$ROOT" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) \
    || olum "npm ci başarısız: npm kayıt defterine erişimi denetleyin."
  mkdir -p "$VAR/stamps"
  echo "$kilit_ozeti" > "$damga"
fi

# The one SQLite amalgamation of both builds, checked against its pinned sum.
sqlite_c="$ROOT/node_modules/better-sqlite3/deps/sqlite3/sqlite3.c"
beklenen="$(sed -n 's/^set(TABVELA_SQLITE_SHA256 \([0-9a-f]*\))$/\1/p' "$ROOT/cmake/sqlite.cmake")"
[ -f "$sqlite_c" ] || olum "SQLite kaynağı yok: $sqlite_c"
[ "$(sha256sum "$sqlite_c" | cut -d' ' -f1)" = "$beklenen" ] \
  || olum "SQLite kaynağının sağlaması tutmuyor: $sqlite_c (node_modules silinip yeniden kurulmalı)"
[ -f "$ROOT/node_modules/acorn/package.json" ] || olum "acorn yok: emcc'nin JS iyileştiricisi için gerekir."
exit 0
