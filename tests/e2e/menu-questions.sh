#!/usr/bin/env bash
# The "@" menu's questions chosen as a hand does, in one stroke: press on the menu button, drag up
# onto the item, let go; then the question is answered with a key. Under X the menu that has just
# closed is still the active window while the command runs, and is deleted from the loop while the
# box is up: the box must not be the menu's. Each of Revert to Saved, Clear Note and Delete Note
# is asked twice, answered No and then Yes, and the program must live through all of it and save
# what the answers left.
# Usage: menu-questions.sh PATH-TO-SKRIVO
set -euo pipefail
skrivo=$1
. "$(dirname "$0")/own-display.sh"
# Device pixels to the zoomed window's pixels; the page starts below the 26-pixel task bar.
at() { echo $(($1 * zoom)) $((($2 + 26) * zoom)); }
alive() {
    kill -0 "$app" 2>/dev/null && return
    wait "$app" || true
    echo "the program ended $1"
    grep -A12 "ERROR: AddressSanitizer" "$work/log" || tail -20 "$work/log"
    exit 1
}

"$skrivo" >"$work/log" 2>&1 &
app=$!
device_window '^About$' >/dev/null
note=$(screen_window)
xdotool mousemove --window "$note" 100 100 click 1
no_device_window '^About$'

stroke() {
    xdotool mousemove --window "$note" $(at "$1" "$2") mousedown 1 \
        mousemove --window "$note" $(at $(($1 + 20)) $(($2 + 10))) \
        mousemove --window "$note" $(at $(($1 + 40)) $(($2 + 20))) mouseup 1
    sleep 0.3
}
# The menu opens upwards from the bar (rows 294-319 of the screen); its entries' middles, on the
# screen, for the three questions.
declare -A entry=([new]=144 [clear]=162 [delete]=180 [revert]=216)
menu() {
    local y=$((entry[$1] * zoom))
    xdotool mousemove --window "$note" 20 $((307 * zoom)) mousedown 1 \
        mousemove --window "$note" 30 $((y + 60)) mousemove --window "$note" 40 $((y + 20)) \
        mousemove --window "$note" 40 "$y" mouseup 1
    sleep 1
    alive "when $1 was chosen"
}
# A question's box by its caption: "Confirm", or the program's name alone.
box() { device_windows_now '^(Confirm|Skrivo)$'; }
# Waits up to ten seconds for the box to be shown (up), or gone (down).
await() {
    for _ in $(seq 50); do
        alive "while the $2 question was awaited"
        if [ "$1" = up ]; then [ -n "$(box)" ] && return; else [ -z "$(box)" ] && return; fi
        sleep 0.2
    done
    echo "the $2 question's box did not go $1"
    exit 1
}
ask() {
    menu "$1"
    await up "$1"
    # The box takes the keys: Return is its default Yes, Escape its No.
    xdotool key "$2"
    await down "$1"
    sleep 0.5
    alive "when the $1 question was answered with $2"
}
inked() {  # page file, device x and y: the stored pixel's bytes
    od -An -tx1 -j $((14 + (267 - $3) * 240 * 3 + $2 * 3)) -N3 "$1" | tr -d ' \n'
}
folder="$SKRIVO_ROOT/My documents/Skrivo Doc"

stroke 20 100
for q in revert clear delete; do ask "$q" Escape; done
# The first page saved with its stroke, and a second page with one of its own.
menu new
stroke 100 40
ask revert Return  # a new page has nothing saved to go back to: the stroke stays
ask clear Return
stroke 60 200
ask delete Return
alive "after the questions"
xdotool mousemove --window "$note" $(( (240 - 12) * zoom )) $(( 13 * zoom )) click 1
wait "$app" || { echo "the program ended with status $?"; tail -40 "$work/log"; exit 1; }
app=
grep -q "ERROR: AddressSanitizer" "$work/log" && { tail -40 "$work/log"; exit 1; }

# One page is left, the first, with its stroke.
pages=$(find "$folder" -name 'notefile*.dat' | wc -l)
[ "$pages" -eq 1 ] || { echo "$pages page files, not 1"; ls "$folder"; exit 1; }
[ "$(inked "$folder/notefile0.dat" 40 110)" = ffffff ] || { echo "the first page lost its stroke"; exit 1; }
echo "the questions were asked and answered, the program ended cleanly"
