#!/usr/bin/env bash
# Installs what is needed, builds, makes the sample library if the library home has none, and
# starts the program. The library home is $RUVO_HOME, or ~/.local/share/ruvo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
bash tools/build.sh
home=${RUVO_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/ruvo}
if [ ! -f "$home/data/data.cab" ]; then
  echo "Making the sample library in $home ..."
  bash sample/build-library.sh build "$home"
fi
export RUVO_HOME=$home
if [ -x build/src/ruvo ]; then
  exec build/src/ruvo
else
  exec build/src/publisher/ruvo-publisher list "$home"
fi
