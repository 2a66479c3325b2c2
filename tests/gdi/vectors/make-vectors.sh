#!/bin/sh
# Renders every vector script in this folder with the reference GDI (tools/gdi-reference, which
# needs Wine) and writes the expected picture beside it: NAME.txt -> NAME.ppm.
# Usage: make-vectors.sh REFERENCE_DIR   (the folder tools/gdi-reference/build.sh wrote)
set -eu
reference=$(cd "${1:?usage: make-vectors.sh REFERENCE_DIR}" && pwd)
cd "$(dirname "$0")"
run=../../../tools/gdi-reference/run.sh
for script in *.txt; do
    # Wine may return before its output is written; the pipe waits for the writer.
    sh "$run" "$reference" < "$script" 2>/dev/null | cat > "${script%.txt}.ppm"
    [ -s "${script%.txt}.ppm" ] || { echo "no picture for $script" >&2; exit 1; }
done
