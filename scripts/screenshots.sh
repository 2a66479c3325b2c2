#!/usr/bin/env bash
# Makes the README's screenshots (docs/screenshots/*.png) by driving the real program under a
# private X server: the About box of the first start, the note window with handwriting, and
# every dialog that the "@" menu opens (and the folder browser that the Setting dialog opens), and
# the page overview of a book of eight pages, each shot cropped to the program's one window, the
# screen, inside which every dialog is drawn; then, under openbox, the screen as a desktop shows
# it, decorated, with the Tools dialog open. Needs Xvfb, xdotool, ImageMagick and openbox
# (scripts/setup.sh).
#   SCREENSHOT_DISPLAY   the X display to use, which must be free (default: one Xvfb finds free)
#   SKRIVO               the program (default: the release build's, brought up to date)
set -euo pipefail
cd "$(dirname "$0")/.."

display="${SCREENSHOT_DISPLAY:-}"
program="${SKRIVO:-}"
shots="docs/screenshots"
zoom=2

if [ -z "$program" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --parallel "$(nproc)" --target skrivo >/dev/null
    program=build/release/app/skrivo
fi

work="$(mktemp -d)"
xvfb_pid="" app_pid="" desktop_pid="" wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$desktop_pid" ] && kill "$desktop_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A server of our own, never one that runs already: the shots would be of its windows. Xvfb
# writes the number of the display it took into the pipe once it accepts clients, and nothing
# when it could not take the one named (another server holds it).
if [ -n "$display" ] && DISPLAY="$display" xdpyinfo >/dev/null 2>&1; then
    echo "an X server runs on $display already; name a free display" >&2
    exit 1
fi
mkfifo "$work/display"
Xvfb ${display:+"$display"} -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp \
    3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
number=""
read -r number <"$work/display" || true
[ -n "$number" ] || { echo "Xvfb could not start${display:+ on $display}" >&2; exit 1; }
display=":$number"
export DISPLAY="$display"

# A device and settings of their own: blue ink, the 3-pixel pen, and never started before, so
# that the About box opens at the first start.
export SKRIVO_ROOT="$work/root" SKRIVO_REGISTRY="$work/registry.reg" SKRIVO_ZOOM="$zoom"
cat >"$SKRIVO_REGISTRY" <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\tarvik\lumo]
"ink"=hex:04,00,00,00
"size"=hex:03,00,00,00
EOF

# Every window of the program is drawn inside its one screen window; the program lists the
# windows on its screen in $SKRIVO_WINDOW_LIST, which these helpers read.
. tests/e2e/device-windows.sh

# The screen window's place on the desktop: X, Y, WIDTH and HEIGHT.
screen_place() { eval "$(xdotool getwindowgeometry --shell "$screen")"; }

# The screen window, cropped to itself.
shoot() {
    sleep 0.3
    screen_place
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shots/$1.png"
    echo "  $shots/$1.png"
}

# The host pixel of the desktop at device pixel ($1 + $3, $2 + $4) of the screen.
tap_device() { xdotool mousemove $((X + ($1 + $3) * zoom)) $((Y + ($2 + $4) * zoom)) click 1; }

# A pen stroke through the points given as "x,y" in page pixels.
stroke() {
    local first=1 px py
    for point in "$@"; do
        px=$((page_x + ${point%,*} * zoom)) py=$((page_y + ${point#*,} * zoom))
        xdotool mousemove "$px" "$py"
        if [ "$first" = 1 ]; then xdotool mousedown 1; first=0; fi
    done
    xdotool mouseup 1
}

# Handwriting-like loops along a line: a curtate cycloid from x0 for n loops at baseline y.
loops() {
    awk -v x0="$1" -v y="$2" -v n="$3" 'BEGIN {
        for (t = 0; t <= n * 6.2832; t += 0.35)
            printf "%d,%d ", x0 + 4 * t - 8 * sin(t), y - 8 - 8 * cos(t)
    }'
}

# "@" menu command number $1 (0 About, 4 Move Note, 6 Tools..., 7 Setting...).
menu_command() {
    xdotool mousemove "$menu_x" "$menu_y" click 1
    sleep 0.3
    xdotool key --repeat $(($1 + 1)) --delay 30 Down
    xdotool key Return
}

# A calm desktop for the paper to be captured from: a window of its own over the whole screen,
# since a root background goes when its client does and the screen under a closed window then
# turns black.
convert -size 1600x1200 gradient:'#dfe8f2'-'#6f88a8' "$work/desktop.png"
display -geometry +0+0 -borderwidth 0 -title desktop "$work/desktop.png" &
desktop_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^desktop$' >/dev/null

mkdir -p "$shots"
"$program" >"$work/skrivo.log" 2>&1 &
app_pid=$!

echo "screenshots:"
device_window '^About$' >/dev/null
screen="$(screen_window)"
shoot about
screen_place
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
no_device_window '^About$'

page_x=$X page_y=$((Y + 26 * zoom))
menu_x=$((X + 13 * zoom)) menu_y=$((Y + HEIGHT - 13 * zoom))

# Three lines of writing, an underline and a small drawing.
# shellcheck disable=SC2046
stroke $(loops 20 40 8)
# shellcheck disable=SC2046
stroke $(loops 20 75 6)
# shellcheck disable=SC2046
stroke $(loops 20 110 7)
stroke 18,124 120,122 200,125
stroke 170,200 185,170 200,200 165,182 205,182 170,200
shoot note-window

menu_command 4
device_window '^Re-Order Note$' >/dev/null
shoot move-note
xdotool key Escape
no_device_window '^Re-Order Note$'

menu_command 6
device_window '^Tools$' >/dev/null
shoot tools
xdotool key Escape
no_device_window '^Tools$'

menu_command 7
read -r left top _ <<<"$(device_window '^Setting$')"
shoot setting
# The "..." button beside the save folder, at 117 + 6, 61 + 6 dialog units.
tap_device "$left" "$top" $((123 * 3 / 2)) $((67 * 13 / 8))
read -r left top _ <<<"$(device_window '^Save Path$')"
# The device root and "My documents" opened, by taps on their "+".
tap_device "$left" "$top" 8 34
sleep 0.3
tap_device "$left" "$top" 24 52
shoot folder-browser
xdotool key Escape
no_device_window '^Save Path$'
xdotool key Escape
no_device_window '^Setting$'

# The page overview (Ctrl+G) of a book of eight pages: seven more pages of writing and drawings,
# then the overview shown from the fifth page.
for page in 2 3 4 5 6 7 8; do
    xdotool key ctrl+n
    sleep 0.2
    # shellcheck disable=SC2046
    stroke $(loops 20 40 $((3 + page % 5)))
    # shellcheck disable=SC2046
    stroke $(loops 20 80 $((8 - page % 4)))
    case $((page % 3)) in
        0) stroke 40,150 200,150 200,240 40,240 40,150 ;;
        1) stroke 120,140 60,240 180,240 120,140 ;;
        2) stroke 30,200 70,160 110,200 150,160 190,200 ;;
    esac
done
for _ in 1 2 3; do xdotool key Left; done
sleep 0.2
xdotool key ctrl+g
shoot overview
xdotool key Escape

# On a desktop with a window manager (openbox): one decorated window, the Tools dialog inside it.
if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    sleep 0.5
    screen_place
    menu_x=$((X + 13 * zoom)) menu_y=$((Y + HEIGHT - 13 * zoom))
    menu_command 6
    device_window '^Tools$' >/dev/null
    sleep 0.5
    screen_place
    # The frame's sizes: left, right, top, bottom.
    IFS=', ' read -r fl fr ft fb <<<"$(xprop -id "$screen" _NET_FRAME_EXTENTS | sed 's/.*= //')"
    margin=24
    import -window root -crop "$((WIDTH + fl + fr + 2 * margin))x$((HEIGHT + ft + fb + 2 * margin))+$((X - fl - margin))+$((Y - ft - margin))" +repage "$shots/desktop.png"
    echo "  $shots/desktop.png"
    xdotool key Escape
else
    echo "  (no openbox: the desktop picture is not made)"
fi
