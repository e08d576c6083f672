#!/usr/bin/env bash
# The main job on a fresh machine: installs what is needed, builds the program and the sample builder (the tests
# and benchmarks are built by scripts/test.sh), creates the sample installation (sample/) and writes zunt.ini and
# AUDESP.INI beside the program, then starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh varoza zunt-amostra
PROGRAM_DIR="$PWD/build/src/app"
# The sample is made again when asked, when a part of it is missing (a sample of an older version has no
# collector folder) or when the program's folder lacks the INI files that point at it.
if [ ! -f sample/ZUNT_8/CIDADE/ARQ2011/ZUNT2011.FDB ] || [ ! -f sample/COLETOR/Coletor.bat ] ||
  [ ! -f "$PROGRAM_DIR/zunt.ini" ] || [ ! -f "$PROGRAM_DIR/AUDESP.INI" ] || [ "${ZUNT_NEW_SAMPLE:-0}" = 1 ]; then
  rm -rf sample
  ./build/tools/sample/zunt-amostra sample "$PROGRAM_DIR" 2011
fi
# The main window needs a screen. Without one (no X11 or Wayland display, no Qt platform chosen) everything is
# ready all the same: say how to run it under a virtual X server instead of letting Qt fail with a plugin error.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sample exercise ready: $PWD/sample/ZUNT_8/CIDADE/ARQ2011/ZUNT2011.FDB (zunt.ini and AUDESP.INI in $PROGRAM_DIR)."
  echo "No display found to show the main window. Run it under a virtual X server:"
  echo "  xvfb-run -a -s '-screen 0 1280x800x24' bash scripts/run.sh"
  echo "(or set DISPLAY to an X server you can see; QT_QPA_PLATFORM=offscreen runs it without any screen)."
  exit 0
fi
exec "$PROGRAM_DIR/varoza" "$@"
