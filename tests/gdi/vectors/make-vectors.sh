#!/bin/sh
# Renders every vector script in this folder with the reference GDI (needs Wine) and writes the
# expected picture beside it: NAME.txt -> NAME.ppm.
# Usage: make-vectors.sh RUN_SH ORACLE_DIR   (the oracle's run.sh and the folder its build.sh wrote)
set -eu
run=${1:?usage: make-vectors.sh RUN_SH ORACLE_DIR}
oracle=${2:?usage: make-vectors.sh RUN_SH ORACLE_DIR}
cd "$(dirname "$0")"
for script in *.txt; do
    # Wine may return before its output is written; the pipe waits for the writer.
    sh "$run" "$oracle" < "$script" 2>/dev/null | cat > "${script%.txt}.ppm"
    [ -s "${script%.txt}.ppm" ] || { echo "no picture for $script" >&2; exit 1; }
done
