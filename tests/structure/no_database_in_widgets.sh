#!/usr/bin/env bash
# Widget code asks the library facade (src/library/core) and never holds the database connection
# or SQL text of its own; the shell's start-up alone opens the connection. Lists the widget files
# that do and fails when there is one.
set -euo pipefail
src=$1
pattern='LibraryDatabase|data/(librarydatabase|statement)\.h|\bStatement\b|\.prepare\(Q|"(select|SELECT|insert|INSERT|update|UPDATE|delete|DELETE|create|CREATE) '
found=$(grep -rlE "$pattern" --include='*.cpp' --include='*.h' "$src" \
    | grep -vE "^$src/(data|publisher|library|reader/pdf|reader/pdfengine)/|^$src/[a-z]+/core/|^$src/app/startup\.(h|cpp)$" \
    || true)
if [[ -n $found ]]; then
    echo "widget files with the database connection or SQL:"
    echo "$found"
    exit 1
fi
echo "no widget file holds the database connection or SQL"
