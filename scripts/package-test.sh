#!/usr/bin/env bash
# Builds the release build, makes its Debian package with cpack and checks the package: lintian
# with its errors and warnings failing (and its notes on hardening and stripping too), its
# dependencies, its files, and those files as an installed tree.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
rm -f build/release/skrivo_*.deb
(cd build/release && cpack -G DEB >/dev/null)
version="$(sed -n 's/^project(Skrivo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
app_id="$(sed -n 's/^set(SKRIVO_APP_ID \(.*\))$/\1/p' CMakeLists.txt)"
package_version="$(dpkg-parsechangelog -l desktop/changelog -S Version)"
case "$package_version" in
"$version"-*) ;;
*) echo "FAIL: desktop/changelog's newest entry $package_version is not $version" >&2; exit 1 ;;
esac
deb="$(echo build/release/skrivo_"$package_version"_*.deb)"
[ -f "$deb" ] || { echo "FAIL: cpack made no skrivo_${package_version} package" >&2; exit 1; }

# Lintian says it would rather not run as root; that line is no finding.
status=0
report="$(lintian --fail-on error,warning --display-info "$deb" 2>&1)" || status=$?
report="$(grep -vx "running with root privileges is not recommended!" <<<"$report" || true)"
[ "$status" -eq 0 ] || { echo "FAIL: lintian:" >&2; echo "$report" >&2; exit 1; }
! grep -E "hardening-|unstripped|unneeded-section|debug-symbols" <<<"$report" ||
    { echo "FAIL: lintian finds the programs not hardened or not stripped" >&2; exit 1; }
[ -z "$report" ] || echo "$report"

tests/desktop/check-deb.sh "$deb" "$app_id" "$package_version" "$PWD"
