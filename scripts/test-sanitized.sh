#!/usr/bin/env bash
# The data-layer tests (Firebird access and datasets) built with AddressSanitizer and UndefinedBehaviorSanitizer,
# into build-sanitized/: use after free, double free, overflows and undefined behaviour on every path they take,
# the close paths of the connection included. Only the platform test program is built, so the run stays short.
set -euo pipefail
cd "$(dirname "$0")/.."
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNT_SANITIZE=ON "${LAUNCHER[@]}" >/dev/null
cmake --build build-sanitized --target platform_tests -j "$(nproc)"
# The embedded engine keeps some memory until the process ends: leaks inside the client library and the engine
# are not ours to find (scripts/lsan-suppressions.txt); anything else fails the run.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitized --output-on-failure -j "$(nproc)" \
  -R '^(ConnectionTest|Decimal|Date|DataSetTest|ParseParams|CloseTest|ApplyTest|Locate|Conversion|ReadingTest|StatementsTest)\.'
