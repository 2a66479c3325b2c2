#!/usr/bin/env bash
# Checks an installed tree (PREFIX, a DESTDIR install's /usr, or a package's files): exactly the
# files the program installs; the desktop entry and the metainfo clean under their validators,
# naming each other, the installed program and icon, and screenshots that the repository holds;
# the manual pages rendering without a warning and naming every option and variable of their
# program's help; the copyright file carrying LICENSE; and programs that start from where they
# were installed and answer their command lines without a display.
# Usage: check-installed-tree.sh PREFIX APP-ID SOURCE-FOLDER
set -euo pipefail
prefix="$1" id="$2" source="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }

expected="./bin/skrivo
./bin/skrivo-export
./share/applications/$id.desktop
./share/doc/skrivo/changelog.Debian.gz
./share/doc/skrivo/copyright"
for size in 128 16 256 32 48 64; do
    expected+="
./share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+="
./share/man/man1/skrivo-export.1.gz
./share/man/man1/skrivo.1.gz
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

grep -qx "  <project_license>MIT</project_license>" "$metainfo" ||
    fail "the metainfo's project licence is not MIT"

for program in skrivo skrivo-export; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done
version="$(sed -n 's/^project(Skrivo VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")"
"$source/tests/e2e/command-line.sh" "$prefix/bin/skrivo" "$prefix/bin/skrivo-export" "$version" \
    >/dev/null

# Each manual page renders without a warning, and says every option and variable that its
# program's help names.
for program in skrivo skrivo-export; do
    page="$prefix/share/man/man1/$program.1.gz"
    out="$(zcat "$page" | groff -ww -man -Tutf8 -z 2>&1)"
    [ -z "$out" ] || fail "groff -ww warns on $program.1: $out"
    out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$out" ] || fail "man -l warns on $program.1: $out"
    rendered="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page")"
    grep -q "^NAME" <<<"$rendered" || fail "$program.1 does not render"
    help="$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --help)"
    for word in $(grep -oE -- '--[a-z]+|SKRIVO_[A-Z]+' <<<"$help" | sort -u); do
        grep -qF -- "$word" <<<"$rendered" || fail "$program.1 does not mention $word"
    done
done

# The copyright file is machine-readable, and its MIT licence is LICENSE's word for word.
copyright="$prefix/share/doc/skrivo/copyright"
head -n 1 "$copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not machine-readable"
# The licence's own paragraph, the one that starts with its name, unindented.
licence="$(awk 'on { print } prev == "" && $0 == "License: MIT" { on = 1 } { prev = $0 }' \
    "$copyright" | sed 's/^ //; s/^\.$//')"
[ "$licence" = "$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE")" ] ||
    fail "the copyright file's licence is not LICENSE's"
echo "installed tree under $prefix: OK"
