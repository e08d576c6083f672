#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the sample run need.
set -euo pipefail
PACKAGES=(
  g++ cmake ninja-build pkg-config
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libxml2-dev libxml2-utils
  qt6-base-dev qt6-translations-l10n
  libgtest-dev libgmock-dev
  poppler-utils fonts-dejavu-core
  xvfb xauth x11-apps x11-utils libx11-dev libxcb1-dev libxtst-dev
  libreoffice-calc python3-uno
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
