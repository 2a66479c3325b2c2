#!/usr/bin/env bash
# Checks an installed tree (PREFIX, a DESTDIR install's /usr, or a package's files): exactly the
# files the program installs; the desktop entry and the metainfo clean under their validators,
# naming each other, the installed program and icon, and screenshots that the repository holds;
# and programs that start from where they were installed.
# Usage: check-installed-tree.sh PREFIX APP-ID SOURCE-FOLDER
set -euo pipefail
prefix="$1" id="$2" source="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }

expected="./bin/skrivo
./bin/skrivo-export
./share/applications/$id.desktop"
for size in 128 16 256 32 48 64; do
    expected+="
./share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+="
./share/metainfo/$id.metainfo.xml"
actual="$(cd "$prefix" && find . -type f -o -type l | LC_ALL=C sort)"
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual") || true)"

entry="$prefix/share/applications/$id.desktop"
out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
grep -qx "Exec=skrivo" "$entry" || fail "the entry does not start skrivo"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli: $out"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
shots="$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g')"
[ -n "$shots" ] || fail "the metainfo shows no screenshot"
for url in $shots; do
    [ -f "$source/docs/screenshots/$(basename "$url")" ] ||
        fail "screenshot $url is not in docs/screenshots"
done

for program in skrivo skrivo-export; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done
"$prefix/bin/skrivo-export" --help | grep -q "^Usage: skrivo-export" ||
    fail "the installed skrivo-export does not run"
echo "installed tree under $prefix: OK"
