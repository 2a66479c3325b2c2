#!/usr/bin/env bash
# Checks a Debian package of the program: its name, version and dependencies (the libraries the
# programs link, as dpkg-shlibdeps found them, the faces the text is set in, and no sanitizer
# runtime), its changelog (the repository's), exactly the program's files, and those files once
# unpacked as an installed tree.
# Usage: check-deb.sh PACKAGE.deb APP-ID PACKAGE-VERSION SOURCE-FOLDER
set -euo pipefail
deb="$1" id="$2" version="$3" source="$4"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = skrivo ] || fail "the package is not named skrivo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends="$(dpkg-deb -f "$deb" Depends)"
names="$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')"
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core \
    fonts-liberation; do
    grep -Fqx "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
! grep -Eq "libasan|libubsan" <<<"$depends" || fail "a sanitizer build was packaged: $depends"

expected="./usr/bin/skrivo
./usr/bin/skrivo-export
./usr/share/applications/$id.desktop
./usr/share/doc/skrivo/changelog.Debian.gz
./usr/share/doc/skrivo/copyright"
for size in 128 16 256 32 48 64; do
    expected+="
./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+="
./usr/share/lintian/overrides/skrivo
./usr/share/man/man1/skrivo-export.1.gz
./usr/share/man/man1/skrivo.1.gz
./usr/share/metainfo/$id.metainfo.xml"
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)"
[ "$files" = "$expected" ] || fail "the package's files differ:
$(diff <(echo "$expected") <(echo "$files") || true)"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
cmp -s <(zcat "$unpacked/usr/share/doc/skrivo/changelog.Debian.gz") "$source/desktop/changelog" ||
    fail "the package's changelog is not desktop/changelog"
[ "$(dpkg-parsechangelog -l "$source/desktop/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's newest entry is not version $version"
# The overrides are the package's own; the rest is what any install of the program holds.
rm -r "$unpacked/usr/share/lintian"
"$(dirname "$0")/check-installed-tree.sh" "$unpacked/usr" "$id" "$source"
echo "package $deb: OK ($depends)"
