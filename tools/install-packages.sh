#!/usr/bin/env bash
# Installs what Ruvo needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail
packages=(
  g++ cmake make pkg-config python3
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libpoppler-qt6-dev libpoppler-private-dev poppler-utils
  libsqlcipher-dev sqlcipher sqlite3 libssl-dev
  libzip-dev libcpp-httplib-dev libcairo2-dev
  fonts-noto-core fonts-farsiweb
  googletest
  libreoffice-writer-nogui
  xvfb xauth imagemagick xdotool x11-utils time
  dpkg-dev desktop-file-utils appstream lintian
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
