#!/usr/bin/env bash
# The program as the desktop around it ends, doubles and shares it, on virtual X displays of the
# script's own: SIGTERM, SIGHUP and SIGINT (one of them with a dialog open) each end it with status
# 0 and the stroke drawn just before in its page file; the X server killed under it leaves the
# stroke on disk, whether the autosave had written it yet or not; the autosave writes within 2 s of
# the pen lifting and nothing while idle, and its page survives kill -9; a second start ends with
# status 0 and leaves one window; a lock held by another process gives one message and no file is
# touched.
# Usage: desktop-session.sh PATH-TO-SKRIVO
set -euo pipefail
skrivo=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export SKRIVO_ROOT="$work/root" SKRIVO_REGISTRY="$work/registry.reg" SKRIVO_ZOOM=1
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
folder="$SKRIVO_ROOT/My documents/Skrivo Doc"
page="$folder/notefile0.dat"
. "$(dirname "$0")/device-windows.sh"

# Starts an X server of this script's own, one at a time: the one before is ended first. Its
# display number comes back through the pipe once it accepts clients; SKRIVO_TEST_DISPLAY picks
# the number, else the first free one is taken. Sets DISPLAY and xvfb.
start_x() {
    if [ -n "${xvfb:-}" ]; then
        kill -9 "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -f "$work/display"
    mkfifo "$work/display"
    # shellcheck disable=SC2086
    Xvfb ${SKRIVO_TEST_DISPLAY:+:$SKRIVO_TEST_DISPLAY} -displayfd 3 -screen 0 800x600x24 \
        -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    pids+=("$xvfb")
    local display
    read -r display <"$work/display"
    export DISPLAY=":$display"
}

# Starts the program and waits for its window (closing the About box of a first start when asked
# to). Sets app and note.
start_app() {
    rm -f "$SKRIVO_WINDOW_LIST"
    "$skrivo" 2>>"$work/stderr" &
    app=$!
    pids+=("$app")
    device_window '^Skrivo 1\.03$' >/dev/null
    note=$(screen_window)
}

# A stroke along page row $1 from x 20 to x 120; the page starts below the 26-pixel task bar.
stroke() {
    local y=$((26 + $1))
    xdotool mousemove --window "$note" 20 "$y" mousedown 1
    for x in $(seq 30 10 120); do xdotool mousemove --window "$note" "$x" "$y"; done
    xdotool mouseup 1
}

# The ink at (60, row $1) of page 1: the default ink is white. Page row r is stored row 267 - r.
ink_at() {
    [ -f "$page" ] || { echo none; return; }
    od -An -tx1 -j $((14 + (267 - $1) * 240 * 3 + 60 * 3)) -N3 "$page" | tr -d ' \n'
}

# Waits for the program to end; its status in status.
wait_app() {
    status=0
    wait "$app" || status=$?
    app=
}

# Nothing the pen has not yet lifted from gets there: the program is given a moment to take in
# the stroke's events, far less than the autosave's second, before the desktop ends it.
settle() { sleep 0.3; }

start_x

# A first start shows the About box: a signal ends the program from inside the box's loop.
rm -f "$SKRIVO_WINDOW_LIST"
"$skrivo" 2>>"$work/stderr" &
app=$!
pids+=("$app")
device_window '^About$' >/dev/null
kill -TERM "$app"
wait_app
[ "$status" -eq 0 ] || fail "SIGTERM with the About box open: status $status"

# Each signal: the stroke drawn just before is in the page file, and the status is 0.
row=40
for signal in TERM HUP INT; do
    start_app
    stroke "$row"
    settle
    [ "$(ink_at "$row")" != ffffff ] || fail "SIG$signal: the autosave came first, nothing shown"
    kill "-$signal" "$app"
    wait_app
    [ "$status" -eq 0 ] || fail "SIG$signal: status $status"
    [ "$(ink_at "$row")" = ffffff ] || fail "SIG$signal: no ink at row $row: $(ink_at "$row")"
    row=$((row + 20))
done

# A second start on the same note book: status 0, and the first window stays the only one.
start_app
first=$app
"$skrivo" 2>>"$work/stderr" &
second=$!
pids+=("$second")
status=0
timeout 20 tail --pid="$second" -f /dev/null || fail "the second start did not end"
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the second start: status $status"
windows=$(xdotool search --onlyvisible --class '^skrivo$' | wc -l)
[ "$windows" -eq 1 ] || fail "$windows windows after the second start"
kill -0 "$first" || fail "the first program ended"
kill -TERM "$first"
wait_app

# The autosave: the stroke is on disk within 2 s of the pen lifting, an idle program writes
# nothing, and kill -9 then loses nothing.
start_app
stroke "$row"
for _ in $(seq 1 20); do
    [ "$(ink_at "$row")" = ffffff ] && break
    sleep 0.1
done
[ "$(ink_at "$row")" = ffffff ] || fail "autosave: no ink at row $row after 2 s"
before=$(stat -c '%i %s %Y %Z' "$page" "$folder/note.info")
sleep 2.5
[ "$(stat -c '%i %s %Y %Z' "$page" "$folder/note.info")" = "$before" ] ||
    fail "an idle program wrote its files"
kill -9 "$app"
wait_app
[ "$(ink_at "$row")" = ffffff ] || fail "kill -9 after the autosave: no ink at row $row"
row=$((row + 20))

# The X server killed under the program: before the autosave (the program's end saves the page),
# and after it.
for when in before after; do
    start_x
    start_app
    stroke "$row"
    if [ "$when" = before ]; then settle; else sleep 2; fi
    kill -9 "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=
    timeout 20 tail --pid="$app" -f /dev/null || fail "the program outlived its X server"
    wait_app
    [ "$(ink_at "$row")" = ffffff ] || fail "X server killed $when the autosave: no ink at row $row"
    row=$((row + 20))
done

# A lock held by another process: one message, status 1, and no file touched.
start_x
lockfile="$folder/notelock.dat"
flock "$lockfile" sleep 60 &
holder=$!
pids+=("$holder")
for _ in $(seq 1 50); do [ -e "$lockfile" ] && break; sleep 0.1; done
files() { find "$SKRIVO_ROOT" "$SKRIVO_REGISTRY" -printf '%p %s %T@ %C@ %i\n' | sort; }
before=$(files)
rm -f "$SKRIVO_WINDOW_LIST"
"$skrivo" 2>>"$work/stderr" &
app=$!
pids+=("$app")
device_window '^Skrivo$' >/dev/null
[ -z "$(device_windows_now '^Skrivo 1\.03$')" ] || fail "a note window opened on a locked book"
xdotool windowfocus --sync "$(screen_window)" key Return
wait_app
[ "$status" -eq 1 ] || fail "a locked book: status $status"
[ "$(files)" = "$before" ] || fail "a locked book: files changed"
kill "$holder"
echo ok
