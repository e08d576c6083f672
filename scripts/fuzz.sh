#!/usr/bin/env bash
# Builds the entity-file loader's fuzzing harness with clang (libFuzzer, AddressSanitizer) in build-fuzz/ and
# runs it for a bounded time (seconds, 60 by default) from a corpus of files of every kind written by the
# program's own model. A crash, a refused file that changed the database or a transaction left open fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
SEGUNDOS="${1:-60}"
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZUNT_FUZZ=ON \
  "${LAUNCHER[@]}" >/dev/null
cmake --build build-fuzz --target carga_fuzz carga_fuzz_sementes -j "$(nproc)"
# The embedded database engine and the libraries it loads keep their memory until the process ends: leaks are
# not what is looked for here.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
build-fuzz/fuzz/carga_fuzz_sementes "$corpus"
build-fuzz/fuzz/carga_fuzz -max_total_time="$SEGUNDOS" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
  "$corpus"
