#!/usr/bin/env bash
# Builds the release build, makes its Debian package with cpack and checks the package: its
# dependencies, its files, and those files as an installed tree.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
rm -f build/release/skrivo_*.deb
(cd build/release && cpack -G DEB >/dev/null)
version="$(sed -n 's/^project(Skrivo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
app_id="$(sed -n 's/^set(SKRIVO_APP_ID \(.*\))$/\1/p' CMakeLists.txt)"
tests/desktop/check-deb.sh build/release/skrivo_"$version"_*.deb "$app_id" "$version" "$PWD"
