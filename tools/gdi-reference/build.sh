#!/bin/sh
# Builds gdi-reference as a Winelib program. Needs winegcc and Wine (Debian: wine64 and
# wine64-tools); nothing else in the tree is built this way or needs them. WINEGCC names the
# compiler where it is not found under one of its usual names.
# Usage: tools/gdi-reference/build.sh OUTDIR   (writes OUTDIR/gdi-reference.exe.so and a launcher)
set -eu
out=${1:?usage: build.sh OUTDIR}
if [ -z "${WINEGCC:-}" ]; then
    for WINEGCC in winegcc winegcc-stable /usr/lib/wine/winegcc ""; do
        command -v "$WINEGCC" >/dev/null 2>&1 && break
    done
fi
[ -n "$WINEGCC" ] || { echo "build.sh: no winegcc; install wine64-tools" >&2; exit 1; }
mkdir -p "$out"
"$WINEGCC" -mconsole -O2 -Wall -Wextra -o "$out/gdi-reference.exe" \
    "$(dirname "$0")/gdi-reference.c" -lgdi32
