#!/usr/bin/env bash
# A whole-program run as a person makes it, on a virtual X display: the first start shows the
# About box, a tap closes it, a stroke is dragged across the page, the "ok" button ends the
# program; the page file then holds the stroke, and a second start opens that page again.
# Usage: write-and-restart.sh PATH-TO-SKRIVO
set -euo pipefail
skrivo=$1
. "$(dirname "$0")/own-display.sh"
fail() { echo "$*" >&2; exit 1; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# What the note window shows at page point (x, y), as rrggbb.
shown() {
    import -window "$note" -crop "1x1+$(($1 * zoom))+$(((26 + $2) * zoom))" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

"$skrivo" &
app=$!
device_window '^About$' >/dev/null
note=$(screen_window)
click "$note" 100 100
no_device_window '^About$'

# A stroke along page row 100 from x 20 to x 120, in screen pixels of the zoomed window; the page
# starts below the 26-pixel task bar.
y=$(( (26 + 100) * zoom ))
xdotool mousemove --window "$note" $((20 * zoom)) "$y" mousedown 1
for x in $(seq 30 10 120); do xdotool mousemove --window "$note" $((x * zoom)) "$y"; done
xdotool mouseup 1
# The "ok" button sits at the right end of the task bar.
click "$note" $(( (240 - 12) * zoom )) $(( 13 * zoom ))
wait "$app"
app=

page="$SKRIVO_ROOT/My documents/Skrivo Doc/notefile0.dat"
[ -f "$page" ] || { echo "no page file after the first run"; exit 1; }
size=$(stat -c %s "$page")
[ "$size" -eq $((14 + 240 * 268 * 3)) ] || { echo "page file has $size bytes"; exit 1; }
# Page row 100 is stored row 267 - 100; the default ink is white (FF FF FF).
row=$(( 14 + (267 - 100) * 240 * 3 ))
ink=$(od -An -tx1 -j $((row + 60 * 3)) -N3 "$page" | tr -d ' \n')
[ "$ink" = "ffffff" ] || { echo "no ink at (60, 100): $ink"; exit 1; }
grep -q '"recentpg"=hex:01,00,00,00' "$SKRIVO_REGISTRY" || { echo "recentpg not written"; exit 1; }

# The second start opens straight on page 1 with the stroke, and no About box: the About box
# runs inside the note window's set-up, so a note window that shows means none came; the stroke
# is then on the screen, and the page file and the recent page are as the first run left them.
cp "$page" "$work/first-run.dat"
rm -f "$SKRIVO_WINDOW_LIST"
"$skrivo" &
app=$!
device_window '^Skrivo 1\.03$' >/dev/null
note=$(screen_window)
[ -z "$(device_windows_now '^About$')" ] || fail "the About box came again"
# The host paints the window once it is mapped: the stroke shows within the wait.
for _ in $(seq 50); do
    [ "$(shown 60 100)" = "ffffff" ] && break
    sleep 0.1
done
[ "$(shown 60 100)" = "ffffff" ] || fail "the second start does not show the stroke: $(shown 60 100)"
[ "$(shown 60 140)" != "ffffff" ] || fail "the page below the stroke is white too"
click "$note" $(( (240 - 12) * zoom )) $(( 13 * zoom ))
wait "$app"
app=
cmp -s "$page" "$work/first-run.dat" || fail "the second run changed the page file"
[ ! -e "$SKRIVO_ROOT/My documents/Skrivo Doc/notefile1.dat" ] || fail "the second run made a page"
grep -q '"recentpg"=hex:01,00,00,00' "$SKRIVO_REGISTRY" || fail "recentpg changed by the second run"
