#!/usr/bin/env bash
# Builds the wasm web app first (the shell embeds it), then the native preset.
#   scripts/build.sh [native-debug|native-release] [-DNAME=value ...]
# (default native-debug); the -D settings go to the native preset's cache,
# which is configured again only when one of them changed.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
NATIVE="${1:-native-debug}"
shift || true
cd "$ROOT"

# True when every NAME=value setting is already in the cache of folder $1.
ayarlar_ayni() {
  local dir="$1" a ad deger; shift
  for a in "$@"; do
    ad="${a#-D}"; ad="${ad%%=*}"; deger="${a#*=}"
    [ "$(sed -n "s/^$ad:[A-Z]*=//p" "$dir/CMakeCache.txt" 2>/dev/null)" = "$deger" ] || return 1
  done
}

for preset in wasm "$NATIVE"; do
  dir="$ROOT/build/$preset"
  ayar=()
  [ "$preset" = "$NATIVE" ] && ayar=("$@")
  if [ ! -f "$dir/build.ninja" ] || ! ayarlar_ayni "$dir" "${ayar[@]}"; then
    bilgi "CMake yapılandırması: $preset"
    mkdir -p "$ROOT/build"
    cmake --preset "$preset" "${ayar[@]}" >"$ROOT/build/$preset.configure.log" 2>&1 \
      || { tail -n 30 "$ROOT/build/$preset.configure.log" >&2; olum "CMake yapılandırması başarısız: $preset"; }
  fi
  bilgi "Derleme: $preset"
  cmake --build --preset "$preset" -j "$(jobs_say)" || olum "Derleme başarısız: $preset"
done
