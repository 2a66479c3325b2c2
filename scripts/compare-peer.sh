#!/usr/bin/env bash
# The processor time a stylus move costs Skrivo and the X server, against the same for Debian's
# xournalpp, in one run under one Xvfb: both programs up side by side, the same stroke sent to each
# in turn through XTest (skrivo-xtest-burst, a move every INTERVAL_US), several rounds taken in
# turn, medians compared. Then a zigzag sent with no pause to Skrivo, whose page file must hold
# every corner of it. Beside both, a Qt window that ignores every move (skrivo-qt-floor): what
# Qt's own delivery of an X input event costs any program built on it.
#
# Usage: scripts/compare-peer.sh [BUILD-DIR]   (default build/bench: cmake --preset bench &&
#        cmake --build --preset bench --target skrivo skrivo_bench)
# Environment: MOVES (500), INTERVAL_US (4000), ROUNDS (5), DISPLAY_NUMBER (else Xvfb picks one).
# Installs xournalpp with apt-get where it is missing: for this measurement only, never for the
# build. Exit status 1 when a bound is missed or a corner is lost.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
skrivo="$build/app/skrivo"
burst="$build/bench/skrivo-xtest-burst"
floor_program="$build/bench/skrivo-qt-floor"
moves=${MOVES:-500} interval=${INTERVAL_US:-4000} rounds=${ROUNDS:-5}
zoom=2
for f in "$skrivo" "$burst" "$floor_program"; do
    [ -x "$f" ] || { echo "no $f: build the bench preset first" >&2; exit 1; }
done
if ! command -v xournalpp >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xournalpp
fi

work=$(mktemp -d)
# Ends only what this script started.
cleanup() {
    for pid in ${app:-} ${peer:-} ${floor:-} ${xvfb:-}; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb ${DISPLAY_NUMBER:+":$DISPLAY_NUMBER"} -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp \
    3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORM

# Processor time of every thread of a process so far, in nanoseconds.
cpu() {
    local sum=0 ns rest
    for f in /proc/"$1"/task/*/schedstat; do
        read -r ns rest <"$f" && sum=$((sum + ns))
    done
    echo "$sum"
}
window() {
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1) || true
    [ -n "$id" ] || { echo "no window named $1 within 30 s" >&2; exit 1; }
    echo "$id"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Skrivo started before, black ink, the one-pixel pen; its window beside the peer's.
export SKRIVO_ROOT="$work/root" SKRIVO_REGISTRY="$work/registry.reg" SKRIVO_ZOOM=$zoom
mkdir -p "$SKRIVO_ROOT"
cat >"$SKRIVO_REGISTRY" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\tarvik\lumo]
"run"=hex:01,00,00,00
"ink"=hex:07,00,00,00
"size"=hex:01,00,00,00
EOF
"$skrivo" &
app=$!
note=$(window '^Skrivo 1\.03$')
xdotool windowmove "$note" 900 0
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$note")"
page_x=$X page_y=$((Y + 26 * zoom))

xournalpp >"$work/peer.log" 2>&1 &
peer=$!
peer_window=$(window 'Xournal\+\+')
sleep 2
eval "$(xdotool getwindowgeometry --shell "$peer_window")"
# The middle of the peer's page, well inside its canvas.
peer_x=$((X + WIDTH / 2)) peer_y=$((Y + HEIGHT / 2))

"$floor_program" >"$work/floor.log" 2>&1 &
floor=$!
floor_window=$(window '^Qt floor$')
xdotool windowmove "$floor_window" 900 680
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$floor_window")"
floor_x=$((X + WIDTH / 2)) floor_y=$((Y + HEIGHT / 2))

# Back and forth by a few pixels from (x, y): the pace of a pen.
stroke_args() {
    local args="$interval" i
    for i in $(seq 0 "$moves"); do
        if [ $((i % 2)) = 0 ]; then args="$args $1 $2"; else args="$args $(($1 + 8)) $(($2 + 4))"; fi
    done
    echo "$args"
}
skrivo_args=$(stroke_args $((page_x + 100 * zoom)) $((page_y + 100 * zoom)))
peer_args=$(stroke_args "$peer_x" "$peer_y")
floor_args=$(stroke_args "$floor_x" "$floor_y")

# One stroke to a program: its processor time and the X server's per move, in microseconds.
measure() {
    local pid=$1 a b c d
    shift
    a=$(cpu "$pid") b=$(cpu "$xvfb")
    # shellcheck disable=SC2068
    "$burst" $@
    sleep 0.3
    c=$(cpu "$pid") d=$(cpu "$xvfb")
    echo "$(((c - a) / moves / 1000)) $(((d - b) / moves / 1000))"
}
: >"$work/skrivo" && : >"$work/peer" && : >"$work/floor"
for _ in $(seq "$rounds"); do
    measure "$app" "$skrivo_args" >>"$work/skrivo"
    measure "$peer" "$peer_args" >>"$work/peer"
    measure "$floor" "$floor_args" >>"$work/floor"
done
sp=$(cut -d' ' -f1 "$work/skrivo" | median) sx=$(cut -d' ' -f2 "$work/skrivo" | median)
st=$(awk '{ print $1 + $2 }' "$work/skrivo" | median)
pp=$(cut -d' ' -f1 "$work/peer" | median) px=$(cut -d' ' -f2 "$work/peer" | median)
pt=$(awk '{ print $1 + $2 }' "$work/peer" | median)
fp=$(cut -d' ' -f1 "$work/floor" | median) fx=$(cut -d' ' -f2 "$work/floor" | median)
ft=$(awk '{ print $1 + $2 }' "$work/floor" | median)

missed=0
row() { # what, skrivo, peer, bound, floor
    local ratio floor_ratio
    ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", a / b }')
    floor_ratio=$(awk -v a="$5" -v b="$3" 'BEGIN { printf "%.2f", a / b }')
    local reached=-
    if [ "$4" != - ]; then
        reached=$(awk -v r="$ratio" -v l="$4" 'BEGIN { print (r <= l) ? "yes" : "NO" }')
        [ "$reached" = yes ] || missed=$((missed + 1))
    fi
    local bound=-
    [ "$4" = - ] || bound="<= $4"
    echo "| $1 | $2 us | $3 us | $ratio | $bound | $reached | $5 us ($floor_ratio) |"
}
echo
echo "Processor time per stylus move, medians of $rounds rounds of $moves moves, one every" \
    "$((interval / 1000)) ms, zoom $zoom, under one Xvfb ($(nproc) processors):"
echo
echo "| per move | Skrivo | xournalpp | ratio | must reach | reached | a Qt window that ignores moves (ratio) |"
echo "|---|---|---|---|---|---|---|"
row "program" "$sp" "$pp" 0.25 "$fp"
row "X server" "$sx" "$px" - "$fx"
row "program + X server" "$st" "$pt" 0.35 "$ft"

# A zigzag with no pause between the moves: every corner must be ink in the page file.
zigzag="0"
corners=()
for i in $(seq 0 39); do
    cx=$((20 + (i % 2) * 200)) cy=$((150 + i * 2))
    corners+=("$cx,$cy")
    zigzag="$zigzag $((page_x + cx * zoom)) $((page_y + cy * zoom))"
done
# shellcheck disable=SC2086
"$burst" $zigzag
sleep 0.5
# The "ok" button at the right end of the task bar saves the page and ends the program.
xdotool mousemove $((page_x + (240 - 12) * zoom)) $((page_y - 13 * zoom)) click 1
wait "$app" || true
app=
file="$SKRIVO_ROOT/My documents/Skrivo Doc/notefile0.dat"
lost=0
for corner in "${corners[@]}"; do
    cx=${corner%,*} cy=${corner#*,}
    # Rows are stored bottom first, three bytes a pixel, after a 14-byte header.
    ink=$(od -An -tx1 -j $((14 + (267 - cy) * 240 * 3 + cx * 3)) -N3 "$file" | tr -d ' \n')
    [ "$ink" = 000000 ] || { echo "corner ($cx, $cy) is $ink, not ink"; lost=$((lost + 1)); }
done
echo
echo "Zigzag of ${#corners[@]} points sent with no pause: $((${#corners[@]} - lost)) corners of" \
    "${#corners[@]} are ink in the page file."
[ "$missed" -eq 0 ] && [ "$lost" -eq 0 ]
