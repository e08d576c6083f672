#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info): the targets named as arguments, or
# everything (the program, its tools, the tests and the benchmarks) when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  # Relative paths in the cache keys, so that several checkouts of the project share one cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" >/dev/null
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${TARGETS[@]}"
