#!/usr/bin/env bash
# A cold CI run as a later machine sees it: a fresh clone of HEAD, two cores,
# no compile cache. Prints the build and test phases and the whole run
# against the 40-minute budget.
#   bench/ci/soguk.sh [cores]      (default 0,1)
set -euo pipefail
KOK="$(cd "$(dirname "$0")/../.." && pwd)"
CEKIRDEK="${1:-0,1}"
YER="$(mktemp -d /tmp/tabvela-soguk.XXXXXX)"
git clone -q "$KOK" "$YER/tabvela"
git -C "$YER/tabvela" checkout -q "$(git -C "$KOK" rev-parse HEAD)"
GUNLUK="$YER/ci.log"
bas=$(date +%s)
# Each line is stamped with the second it was printed, so the phases can be
# read off the run's own headings.
( cd "$YER/tabvela" && set +e && CCACHE_DISABLE=1 TABVELA_JOBS=2 TABVELA_E2E_ISCI=2 \
    taskset -c "$CEKIRDEK" .ci/run; echo "ci-cikis $?" ) 2>&1 | while IFS= read -r satir; do
  printf '%s %s\n' "$(date +%s)" "$satir"; done >"$GUNLUK" || true
rc=$(awk '$2 == "ci-cikis" { print $3 }' "$GUNLUK"); rc=${rc:-1}
son=$(date +%s)
toplam=$((son - bas))
an() { awk -v d="$1" 'index($0, d) { print $1; exit }' "$GUNLUK"; }
ctest_bas=$(an "Birim, sunucu ve kabuk testleri"); e2e_bas=$(an "Tarayıcı ve kasa penceresi testleri")
[ -n "$ctest_bas" ] && printf 'setup and build: %d s\n' "$((ctest_bas - bas))"
[ -n "$ctest_bas" ] && [ -n "$e2e_bas" ] && printf 'CTest: %d s\n' "$((e2e_bas - ctest_bas))"
[ -n "$e2e_bas" ] && printf 'browser and window tests: %d s\n' "$((son - e2e_bas))"
awk -v c="$CEKIRDEK" -v t="$toplam" -v r="$rc" 'BEGIN {
  printf "cold .ci/run on cores %s: %d s (%.1f min), %.2f of the 40-minute budget, exit %d\n", c, t, t / 60, t / 2400, r }'
tail -n 3 "$GUNLUK"
echo "log: $GUNLUK"
