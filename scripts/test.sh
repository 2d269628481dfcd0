#!/usr/bin/env bash
# make test: installs what is missing, builds native and wasm, runs the unit
# and server tests (CTest, against a throwaway PostgreSQL cluster), the shell
# test under Xvfb and the browser tests; ends with "N passed, N failed".
set -euo pipefail
. "$(dirname "$0")/lib.sh"

"$ROOT/scripts/setup.sh"
"$ROOT/scripts/onkosullar.sh" test
# The browser and window tests' server listens on a port fixed per checkout,
# which the test build of the till window is made to call.
TEST_PORT="$(test_http_portu)"
"$ROOT/scripts/build.sh" native-debug "-DTABVELA_KASA_SUNUCU=http://127.0.0.1:$TEST_PORT"
BIN="$ROOT/build/native-debug"
OUT="$VAR/test"
rm -rf "$OUT"; mkdir -p "$OUT"

# A throwaway cluster of its own, so tests never touch the run cluster's data.
export TABVELA_PG_DIR="$(test_pg_klasoru)" TABVELA_PG_PORT="${TABVELA_TEST_PG_PORT:-54321}" TABVELA_PG_DB=tabvela_e2e TABVELA_PG_FSYNC=off
sunucu_pids=()
temizle() {
  local p
  for p in "${sunucu_pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  sunucu_pids=()
  "$ROOT/scripts/pg.sh" stop >/dev/null 2>&1 || true
  rm -rf "$TABVELA_PG_DIR"
}
trap temizle EXIT
temizle
"$ROOT/scripts/pg.sh" start
PG_RUN="$TABVELA_PG_DIR/run"
export TABVELA_TEST_DATABASE_URL="host=$PG_RUN port=$TABVELA_PG_PORT user=postgres dbname=postgres"
export TABVELA_TEST_CIKTI="$OUT"

bilgi "Birim, sunucu ve kabuk testleri (CTest)"
ctest_rc=0
# TABVELA_CTEST_FILTRE (a CTest -R expression) narrows a developer's run.
ctest --test-dir "$BIN" --output-on-failure -j "$(jobs_say)" --output-junit "$OUT/ctest.xml" \
  ${TABVELA_CTEST_FILTRE:+-R "$TABVELA_CTEST_FILTRE"} || ctest_rc=$?
ozet=$(tr '\n\t' '  ' < "$OUT/ctest.xml" 2>/dev/null | grep -o '<testsuite [^>]*' | head -1 || true)
ctest_toplam=$(sed -n 's/.* tests="\([0-9]*\)".*/\1/p' <<<"$ozet")
ctest_kalan=$(sed -n 's/.* failures="\([0-9]*\)".*/\1/p' <<<"$ozet")
ctest_toplam=${ctest_toplam:-0}; ctest_kalan=${ctest_kalan:-0}
# A crash before any result still counts as a failure.
if [ "$ctest_rc" != 0 ] && [ "$ctest_kalan" = 0 ]; then ctest_kalan=1; fi

bilgi "Tarayıcı ve kasa penceresi testleri (Chromium, WebKitWebDriver)"
e2e_rc=0
export TABVELA_DATABASE_URL="host=$PG_RUN port=$TABVELA_PG_PORT user=tabvela dbname=tabvela_e2e"
sunucu_ortami "$OUT"
# Every browser test signs a new owner up from this one address.
export TABVELA_SIGNUPS_PER_ADDRESS="${TABVELA_SIGNUPS_PER_ADDRESS:-1000}"
# The group worker passes every second, so a group's send is seen at once.
export TABVELA_GRUP_ARALIK_SN="${TABVELA_GRUP_ARALIK_SN:-1}"
# The demo business and its printed login, as `make run` makes them.
"$BIN/server/tabvela-sunucu" demo-kur "$OUT/demo-giris.txt" >"$OUT/demo.log" 2>&1 \
  || { cat "$OUT/demo.log" >&2; hata "Demo işletme kurulamadı."; }
# sunucu_baslat <log> <port> [NAME=value ...]: a tabvela-sunucu on the port
# with the extra settings; `baslayan` is its address once
# it listens, empty if it did not start.
sunucu_baslat() {
  local gunluk="$1" port="$2" _; shift 2
  baslayan=""
  : >"$gunluk"  # there before the server's shell opens it, for the reads below
  env "$@" TABVELA_PORT="$port" TABVELA_LISTEN=127.0.0.1 "$BIN/server/tabvela-sunucu" >"$gunluk" 2>&1 &
  sunucu_pids+=($!)
  for _ in $(seq 1 100); do
    baslayan=$(sed -n 's/.*"olay":"sunucu.basladi","adres":"\([^"]*\)".*/\1/p' "$gunluk" | head -1)
    [ -n "$baslayan" ] && break
    kill -0 "${sunucu_pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
}
sunucu_baslat "$OUT/sunucu.log" "$TEST_PORT"
adres="$baslayan"
# The examples' build (the demonstration screens the glue's and the runtime's
# tests drive) from a second server on the same database.
ornek_adres=""
if [ -n "$adres" ]; then
  sunucu_baslat "$OUT/sunucu-ornekler.log" "$((TEST_PORT + 500))" \
    TABVELA_WEB_ROOT="$ROOT/build/wasm/dist-ornekler" TABVELA_PANEL_ROOT="$ROOT/build/wasm/dist-ornekler"
  ornek_adres="$baslayan"
fi
if [ -z "$adres" ] || [ -z "$ornek_adres" ]; then
  cat "$OUT/sunucu.log" "$OUT/sunucu-ornekler.log" >&2 2>/dev/null || true
  hata "tabvela-sunucu tarayıcı testleri için başlamadı."
  echo "0 1" > "$OUT/e2e.txt"
else
  # The till window needs a display: a private Xvfb unless one is given.
  ekranli=()
  [ -n "${DISPLAY:-}" ] || ekranli=(xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp")
  TABVELA_E2E_URL="$adres" TABVELA_E2E_ORNEK_URL="$ornek_adres" TABVELA_E2E_SONUC="$OUT/e2e.txt" TABVELA_E2E_DEMO="$OUT/demo-giris.txt" \
    TABVELA_KASA="$BIN/shell/tabvela-kasa" TABVELA_TEST_CIKTI="$OUT" \
    "${ekranli[@]}" node "$ROOT/tests/e2e/run.mjs" || e2e_rc=$?
  [ -f "$OUT/e2e.txt" ] || echo "0 1" > "$OUT/e2e.txt"
fi
read -r e2e_gecen e2e_kalan < "$OUT/e2e.txt"

gecen=$((ctest_toplam - ctest_kalan + e2e_gecen))
kalan=$((ctest_kalan + e2e_kalan))
echo "$gecen passed, $kalan failed"
[ "$kalan" = 0 ] && [ "$ctest_rc" = 0 ] && [ "$e2e_rc" = 0 ]
