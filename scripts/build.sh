#!/usr/bin/env bash
# Builds the wasm web app first (the shell embeds it), then the native preset.
#   scripts/build.sh [native-debug|native-release]   (default native-debug)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
NATIVE="${1:-native-debug}"
cd "$ROOT"

for preset in wasm "$NATIVE"; do
  dir="$ROOT/build/$preset"
  if [ ! -f "$dir/build.ninja" ]; then
    bilgi "CMake yapılandırması: $preset"
    mkdir -p "$ROOT/build"
    cmake --preset "$preset" >"$ROOT/build/$preset.configure.log" 2>&1 \
      || { tail -n 30 "$ROOT/build/$preset.configure.log" >&2; olum "CMake yapılandırması başarısız: $preset"; }
  fi
  bilgi "Derleme: $preset"
  cmake --build --preset "$preset" -j "$(jobs_say)" || olum "Derleme başarısız: $preset"
done
