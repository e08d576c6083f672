#!/usr/bin/env bash
# The main job on a fresh machine: installs what is needed, builds, creates the sample exercise database
# (sample/) and writes zunt.ini and AUDESP.INI beside the program, then starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
PROGRAM_DIR="$PWD/build/src/app"
mkdir -p "$PROGRAM_DIR"
if [ ! -f sample/ZUNT_8/CIDADE/ARQ2011/ZUNT2011.FDB ] || [ "${ZUNT_NEW_SAMPLE:-0}" = 1 ]; then
  rm -rf sample
  ./build/tools/sample/zunt-amostra sample "$PROGRAM_DIR" 2011
fi
if [ -x "$PROGRAM_DIR/varoza" ]; then
  exec "$PROGRAM_DIR/varoza" "$@"
fi
echo "Sample exercise ready: $PWD/sample/ZUNT_8/CIDADE/ARQ2011/ZUNT2011.FDB (zunt.ini and AUDESP.INI in $PROGRAM_DIR)."
