#!/usr/bin/env bash
# Builds the Debian package of Ruvo into build/ (ruvo_VERSION-1_ARCH.deb) and checks it with
# lintian. Install it with: sudo apt install ./build/ruvo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
bash tools/build.sh
(cd build && cpack -G DEB)
deb=$(ls -t build/ruvo_*.deb | head -n 1)
lintian --info --tag-display-limit 0 "$deb" || true
echo "$deb"
