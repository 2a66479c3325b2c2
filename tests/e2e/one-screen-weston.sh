#!/usr/bin/env bash
# The program on Wayland, under Weston's desktop shell (on its X11 back end, in a virtual X
# display of the script's own): Weston places every new toplevel where it likes, so a dialog that
# were a window of its own would land somewhere on the desktop. Opening Tools must change only
# pixels inside the program's one window, found as what its start changed on the desktop.
# Usage: one-screen-weston.sh PATH-TO-SKRIVO
set -euo pipefail
skrivo=$1
for tool in weston xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# Qt's Wayland back end is a plug-in of its own package.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
[ -z "$plugins" ] || [ -e "$plugins/platforms/libqwayland-generic.so" ] ||
    { echo "SKIP: Qt's Wayland platform plug-in is not installed"; exit 77; }
. "$(dirname "$0")/own-display.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
# Both ended and gone before the work folder, which holds their sockets, is removed.
stop() {
    for pid in ${app:-} ${compositor:-}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    app=
    cleanup
}
trap stop EXIT

# Nothing on the desktop changes by itself: no clock, no animations, no fading when idle, no
# on-screen keyboard.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
background-color=0xff204060
clock-format=none
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
EOF
# Tall enough for the window at zoom 2 with its title bar below the shell's panel.
width=1000 height=760
export WAYLAND_DISPLAY="skrivo-test-$$"
weston --backend=x11-backend.so --width=$width --height=$height --socket="$WAYLAND_DISPLAY" \
    --config="$work/weston.ini" --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!

shoot() { import -window root -depth 8 -crop "${width}x$height+0+0" +repage "$1"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Where two pictures differ, as "width height x y" (nothing where they are the same).
difference_box() {
    [ "$(differing "$1" "$2")" = 0 ] && return 0
    compare "$1" "$2" -compose src -highlight-color white -lowlight-color black "$work/diff.png" \
        2>/dev/null || true
    convert "$work/diff.png" -threshold 0 -trim -format '%w %h %X %Y\n' info: | tr -d +
}
# Shoots the desktop into $1 once it differs from the picture $2 and then stays the same for half
# a second (up to ten seconds): a window is drawn a moment after the program lists it, and a
# window placed elsewhere would come in that time too.
settled() {
    local since=
    for _ in $(seq 200); do
        shoot "$1"
        if [ -n "$since" ] && [ "$(differing "$1" "$work/last.png")" = 0 ]; then
            [ $(($(date +%s%N) - since)) -ge 500000000 ] && return 0
        else
            since=
            [ -z "$2" ] || [ "$(differing "$1" "$2")" != 0 ] && since=$(date +%s%N)
        fi
        cp "$1" "$work/last.png"
        sleep 0.05
    done
    fail "the desktop did not change and settle for $3"
}
# The shell is up once its background shows in the middle of the output.
middle() { convert "$work/desktop.png" -format "%[hex:p{$((width / 2)),$((height / 2))}]" info:; }
for _ in $(seq 200); do
    kill -0 "$compositor" 2>/dev/null || { cat "$work/weston.log"; fail "weston ended"; }
    shoot "$work/desktop.png"
    [ "$(middle)" = 204060 ] && break
    sleep 0.05
done
[ "$(middle)" = 204060 ] || { cat "$work/weston.log"; fail "the shell's background never showed"; }
# Weston draws the pointer itself: it rests on the shell's panel, at its right end, until the
# program's window is found. It is taken out of Weston's window first: one that Weston made under
# the pointer may not have had its arrival.
xdotool mousemove $((width + 10)) $((height + 4))
xdotool mousemove $((width - 8)) 8
settled "$work/desktop.png" "" "the shell"

# The Wayland client library and the software GL driver that Qt's Wayland back end loads (and
# unloads, so that it cannot be named in a suppression) keep allocations past the end; the
# program's own leaks are looked for in the X11 and offscreen runs, over the same code.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" QT_QPA_PLATFORM=wayland \
    "$skrivo" >"$work/log" 2>&1 &
app=$!
device_window '^About$' >/dev/null
settled "$work/about.png" "$work/desktop.png" "the About box"
# The program's window as Weston shows it: everything its start changed.
read -r w h x y < <(difference_box "$work/desktop.png" "$work/about.png") || true
[ -n "${w:-}" ] || fail "the program's start changed nothing on the desktop"
[ "$w" -ge $((240 * zoom)) ] && [ "$h" -ge $((320 * zoom)) ] ||
    fail "the program's start changed only ${w}x$h at $x,$y"

# The About box goes with a tap, and Tools is opened by the tool bar's first button, the pointer
# brought over it before the shot that Tools is compared with. The screen's content ends its
# window at the bottom and spans its width between equal borders.
border=$(((w - 240 * zoom) / 2))
left=$((x + border)) top=$((y + h - border - 320 * zoom))
# Each click comes once Weston has drawn the pointer where it went, so that the window has had
# the pointer's arrival before the press.
xdotool mousemove $((left + 120 * zoom)) $((top + 160 * zoom))
settled "$work/pointed.png" "$work/about.png" "the pointer over the About box"
xdotool click 1
no_device_window '^About$'
xdotool mousemove $((left + 100 * zoom)) $((top + 308 * zoom))
settled "$work/note.png" "$work/about.png" "the note window"
xdotool click 1
device_window '^Tools$' >/dev/null
settled "$work/tools.png" "$work/note.png" "Tools"

read -r cw ch cx cy < <(difference_box "$work/note.png" "$work/tools.png") || true
[ -n "${cw:-}" ] || fail "opening Tools changed nothing on the desktop"
[ "$cx" -ge "$x" ] && [ "$cy" -ge "$y" ] && [ $((cx + cw)) -le $((x + w)) ] &&
    [ $((cy + ch)) -le $((y + h)) ] ||
    fail "opening Tools changed ${cw}x$ch at $cx,$cy, outside the window's ${w}x$h at $x,$y"
echo "Tools changed ${cw}x$ch at $cx,$cy, inside the program's ${w}x$h at $x,$y"

xdotool key Escape
no_device_window '^Tools$'
xdotool key ctrl+q
timeout 20 tail --pid="$app" -f /dev/null || fail "Ctrl+Q did not end the program"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || { cat "$work/log"; fail "the program ended with status $status"; }
