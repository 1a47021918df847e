#!/usr/bin/env bash
# Exporting a 200-page note to RTF and DOCX, side by side with LibreOffice converting the same
# RTF on its own. Arguments: pages (200), rounds (3).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh >/dev/null
QT_QPA_PLATFORM=offscreen exec build/bench/ruvo-bench-export "${1:-200}" "${2:-3}"
