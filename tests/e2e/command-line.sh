#!/usr/bin/env bash
# Both programs' command lines where there is no display at all: --help and --version answer on
# standard output with status 0 and touch no file, an unknown option is one line on standard
# error with status 2.
# Usage: command-line.sh PATH-TO-SKRIVO PATH-TO-SKRIVO-EXPORT VERSION
set -euo pipefail
skrivo=$1 export_tool=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

# No display of any kind, and a home of its own, so a program that made its folders or reached
# for the window system would show it.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SKRIVO_ROOT -u SKRIVO_REGISTRY \
        -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" "$@" \
        >"$work/out" 2>"$work/err" </dev/null && status=0 || status=$?
}

for program in "$skrivo" "$export_tool"; do
    name=$(basename "$program")
    for option in --help -h; do
        run "$program" "$option"
        [ "$status" -eq 0 ] || fail "$name $option: status $status: $(cat "$work/err")"
        [ ! -s "$work/err" ] || fail "$name $option wrote on standard error: $(cat "$work/err")"
        head -n 1 "$work/out" | grep -q "^Usage: $name " || fail "$name $option: $(cat "$work/out")"
        grep -q -- "--version" "$work/out" || fail "$name $option does not name --version"
    done
    for option in --version -v; do
        run "$program" "$option"
        [ "$status" -eq 0 ] || fail "$name $option: status $status: $(cat "$work/err")"
        [ "$(cat "$work/out")" = "$name $version" ] || fail "$name $option: $(cat "$work/out")"
        [ ! -s "$work/err" ] || fail "$name $option wrote on standard error: $(cat "$work/err")"
    done
    run "$program" --no-such-option
    [ "$status" -eq 2 ] || fail "$name --no-such-option: status $status"
    [ ! -s "$work/out" ] || fail "$name --no-such-option wrote on standard output"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name --no-such-option: $(cat "$work/err")"
    grep -q "^$name: .*no-such-option" "$work/err" || fail "$name: $(cat "$work/err")"
done
[ -z "$(ls -A "$work/home")" ] || fail "answering the command line made files: $(ls -AR "$work/home")"
echo "command lines of $skrivo and $export_tool: OK"
