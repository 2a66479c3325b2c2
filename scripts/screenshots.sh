#!/usr/bin/env bash
# Makes the README's screenshots (docs/screenshots/*.png) by driving the real program under a
# private X server: the About box of the first start, the note window with handwriting, and
# every dialog that the "@" menu opens (and the folder browser that the Setting dialog opens), and
# the page overview of a book of eight pages, each shot cropped to the note window and whatever
# covers it. A menu command that opens no
# window yet is left out and said so. Needs Xvfb, xdotool and ImageMagick (scripts/setup.sh).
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
xvfb_pid="" app_pid="" desktop_pid=""
cleanup() {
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

# The program's visible windows: every visible window but the desktop.
visible_windows() {
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "${desktop:-none}" || true
}

# The id of a visible window titled exactly $1, waited for up to two seconds.
window_named() {
    for _ in $(seq 20); do
        for w in $(visible_windows); do
            [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# A visible window other than those listed, waited for up to two seconds.
new_window() {
    for _ in $(seq 20); do
        for w in $(visible_windows); do
            case " $* " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}

# The screen cropped to the bounding box of every visible window.
shoot() {
    sleep 0.3
    local box="" x y w h left=99999 top=99999 right=0 bottom=0
    for win in $(visible_windows); do
        eval "$(xdotool getwindowgeometry --shell "$win")"
        x=$X y=$Y w=$WIDTH h=$HEIGHT
        [ "$w" -gt 1 ] || continue
        ((x < left)) && left=$x
        ((y < top)) && top=$y
        ((x + w > right)) && right=$((x + w))
        ((y + h > bottom)) && bottom=$((y + h))
    done
    box="$((right - left))x$((bottom - top))+$left+$top"
    import -window root -crop "$box" +repage "$shots/$1.png"
    echo "  $shots/$1.png"
}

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
desktop="$(window_named desktop)"

mkdir -p "$shots"
"$program" >"$work/skrivo.log" 2>&1 &
app_pid=$!

echo "screenshots:"
about="$(window_named "About")"
shoot about
eval "$(xdotool getwindowgeometry --shell "$about")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1

main="$(window_named "Skrivo 1.03")"
eval "$(xdotool getwindowgeometry --shell "$main")"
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
window_named "Re-Order Note" >/dev/null && shoot move-note && xdotool key Escape

for command in "6 Tools tools" "7 Setting setting"; do
    set -- $command
    before="$(visible_windows)"
    menu_command "$1"
    if dialog="$(new_window $before)"; then
        shoot "$3"
        if [ "$2" = Setting ]; then
            # The "..." button beside the save folder, at 117 + 6, 61 + 6 dialog units.
            eval "$(xdotool getwindowgeometry --shell "$dialog")"
            inner="$(visible_windows)"
            xdotool mousemove $((X + 123 * 3 * zoom / 2)) $((Y + 67 * 13 * zoom / 8)) click 1
            if browser="$(new_window $inner)"; then
                # The device root and "My documents" opened, by taps on their "+".
                eval "$(xdotool getwindowgeometry --shell "$browser")"
                xdotool mousemove $((X + 8 * zoom)) $((Y + 34 * zoom)) click 1
                sleep 0.3
                xdotool mousemove $((X + 24 * zoom)) $((Y + 52 * zoom)) click 1
                shoot folder-browser
                xdotool key Escape
            else
                echo "  (no folder browser opens from the Setting dialog yet)"
            fi
        fi
        xdotool key Escape
    else
        echo "  (no $2 dialog yet)"
    fi
done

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
