#!/bin/sh
# Runs the gdi-reference that build.sh wrote: a drawing script on standard input, its picture as a
# PPM on standard output. The Wine prefix is kept beside the program unless WINEPREFIX names one;
# WINE names the loader where it is not found under one of its usual names.
# Usage: tools/gdi-reference/run.sh OUTDIR < script.txt > picture.ppm
set -eu
out=${1:?usage: run.sh OUTDIR}
if [ -z "${WINE:-}" ]; then
    for WINE in wine wine64 wine64-stable /usr/lib/wine/wine64 ""; do
        command -v "$WINE" >/dev/null 2>&1 && break
    done
fi
[ -n "$WINE" ] || { echo "run.sh: no wine; install wine64" >&2; exit 1; }
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-$(cd "$out" && pwd)/prefix}"
exec "$WINE" "$out/gdi-reference.exe.so"
