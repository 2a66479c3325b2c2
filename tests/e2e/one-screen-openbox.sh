#!/usr/bin/env bash
# The program walked from its first start to its end through every window a user can open (the
# About box, the note window, Tools, the tool list, the "@" menu, Setting and its folder browser,
# Re-Order Note, About again and Clear Note's question), twice: once on a bare X server and once
# under openbox. At every step the program has exactly one window on the desktop (and, under
# openbox, one client in the window manager's list), nothing of it is drawn outside that window
# (its frame, under openbox), and the window shows the same pixels under openbox as on the bare
# server: a dialog that the window manager framed, placed or moved would differ there.
# Usage: one-screen-openbox.sh PATH-TO-SKRIVO
set -euo pipefail
skrivo=$1
for tool in openbox xprop xwininfo xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/own-display.sh"
fail() { echo "FAIL ($pass, $step): $*" >&2; exit 1; }
mkdir "$work/bare"

# The screen window's rectangle on the root as "x y width height".
screen_rect() {
    xwininfo -id "$screen" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /^ *Width/ { w = $NF } /^ *Height/ { h = $NF }
        END { print x, y, w, h }'
}
# The window manager's frame around it as "left right top bottom" (none on a bare server).
frame_extents() {
    local extents
    extents=$(xprop -id "$screen" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    echo "${extents:-0 0 0 0}"
}
# The root as a picture, in $1.
shoot() { import -window root -depth 8 "$1"; }
# Pixels that differ between two pictures of one size.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Where two pictures differ, as a geometry in the first one's pixels.
difference_box() {
    compare "$1" "$2" -compose src -highlight-color white -lowlight-color black "$work/diff.png" \
        2>/dev/null || true
    convert "$work/diff.png" -trim -format '%wx%h+%X+%Y' info: 2>/dev/null
}
# A picture of the root with the rectangle x y width height painted over in black.
masked() {
    convert "$1" -fill black -draw "rectangle $2,$3 $(($2 + $4 - 1)),$(($3 + $5 - 1))" "$6"
}

# The state of one step, checked once the window titled like $1 is the top one on the screen
# (the device's own list; the menu and the lists have no title) and has been painted: the program
# has one desktop window, the root outside it (and its frame) is as it was before the program
# started, and the window's pixels are the bare server's for the step.
check() {
    step=$2
    local top='' titled
    for _ in $(seq 200); do
        titled=$(device_windows_now "$1" | tail -1)
        [ -n "$titled" ] && [ "$titled" = "$(device_windows_now '' | tail -1)" ] &&
            top=$titled && break
        sleep 0.05
    done
    [ -n "$top" ] ||
        fail "the window titled $1 is not the top one:" "$(cat "$SKRIVO_WINDOW_LIST" 2>/dev/null)"

    # Polled: the screen is painted a moment after the window list is written (and framed by the
    # window manager a moment after it is mapped), and the same state is reached once more on the
    # second pass.
    local x y w h
    local want="$work/bare/$2.png" got="$work/crop.png" last="$work/last.png" same=0 diff='' since=''
    rm -f "$last"
    for _ in $(seq 100); do
        read -r x y w h < <(screen_rect)
        shoot "$work/root.png"
        convert "$work/root.png" -crop "${w}x$h+$x+$y" +repage "$got"
        if [ "$pass" = bare ]; then
            # Settled once the shots have agreed for a third of a second, on something other than
            # the step before showed (or the desktop before the program, at the first step).
            convert "$previous" -crop "${w}x$h+$x+$y" +repage "$work/before.png"
            if [ -f "$last" ] && [ "$(differing "$got" "$last")" = 0 ] &&
                [ "$(differing "$got" "$work/before.png")" != 0 ]; then
                if [ $(($(date +%s%N) - since)) -ge 300000000 ]; then
                    same=1
                    cp "$got" "$want"
                    break
                fi
            else
                since=$(date +%s%N)
            fi
            cp "$got" "$last"
        else
            diff=$(differing "$got" "$want")
            [ "$diff" = 0 ] && { same=1; break; }
        fi
        sleep 0.05
    done
    if [ "$same" -ne 1 ]; then
        [ "$pass" = bare ] && fail "the screen did not change and settle"
        fail "$diff of the screen's pixels differ from the bare server's, within" \
            "$(difference_box "$got" "$want") of the screen"
    fi

    [ "$w" -eq $((240 * zoom)) ] && [ "$h" -eq $((320 * zoom)) ] || fail "the screen is ${w}x$h"
    local mapped clients
    mapped=$(xdotool search --onlyvisible --class '^skrivo$' 2>/dev/null | wc -l)
    [ "$mapped" -eq 1 ] || fail "$mapped windows of the program are shown on the desktop"
    if [ "$pass" = openbox ]; then
        clients=$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' | sort -u)
        [ "$(grep -c . <<<"$clients")" -eq 1 ] ||
            fail "the window manager lists the clients" "$(tr '\n' ' ' <<<"$clients")"
        [ "$((clients))" -eq "$((screen))" ] || fail "the one client is not the screen window"
    fi


    local left right top_edge bottom
    read -r left right top_edge bottom < <(frame_extents)
    masked "$work/root.png" $((x - left)) $((y - top_edge)) $((w + left + right)) \
        $((h + top_edge + bottom)) "$work/outside.png"
    masked "$work/empty.png" $((x - left)) $((y - top_edge)) $((w + left + right)) \
        $((h + top_edge + bottom)) "$work/outside-before.png"
    diff=$(differing "$work/outside.png" "$work/outside-before.png")
    [ "$diff" = 0 ] || fail "$diff pixels outside the screen changed, within" \
        "$(difference_box "$work/outside.png" "$work/outside-before.png") of the root"
    cp "$work/root.png" "$work/previous.png"
    previous="$work/previous.png"
}

# Device pixels of the screen to the window's pixels.
at() { echo $(($1 * zoom)) $(($2 * zoom)); }
tap() { xdotool mousemove --window "$screen" $(at "$1" "$2") click 1; }
# The "@" menu opens upwards from its button at the bar's left end; its entries' middles.
declare -A entry=([about]=119 [clear]=162 [move]=198 [setting]=259)
menu() {
    tap 13 308
    check '^$' "menu-for-$1"
    tap 40 "${entry[$1]}"
}

walk() {
    pass=$1
    step=start
    rm -rf "$SKRIVO_ROOT" "$SKRIVO_REGISTRY" "$SKRIVO_WINDOW_LIST"
    shoot "$work/empty.png"
    previous="$work/empty.png"
    "$skrivo" >"$work/log-$pass" 2>&1 &
    app=$!
    device_window . >/dev/null
    screen=$(screen_window)

    check '^About$' first-about
    tap 120 160
    check '^Skrivo 1\.03$' note

    # The tool bar's first button; Tools' Cancel.
    tap 100 308
    check '^Tools$' tools
    tap 132 234
    check '^Skrivo 1\.03$' after-tools

    # The tool list drops from its combo's arrow.
    tap 79 308
    check '^$' tool-list
    xdotool key Escape
    check '^Skrivo 1\.03$' after-tool-list

    menu setting
    check '^Setting$' setting
    # The save path's "..." opens the folder browser.
    tap 185 146
    check '^Save Path$' browser
    # The browser's Cancel; Setting's default button, OK, by Enter.
    tap 128 263
    check '^Setting$' setting-after-browser
    xdotool key Return
    check '^Skrivo 1\.03$' after-setting

    menu move
    check '^Re-Order Note$' reorder
    xdotool key Escape
    check '^Skrivo 1\.03$' after-reorder

    menu about
    check '^About$' about
    tap 120 160
    check '^Skrivo 1\.03$' after-about

    menu clear
    check '^(Confirm|Skrivo)$' clear-question
    # No: a Yes would show the page number, which its timer takes away two seconds later, at
    # a different moment in each pass.
    xdotool key Escape
    check '^Skrivo 1\.03$' after-clear-question

    step=quit
    xdotool key ctrl+q
    timeout 20 tail --pid="$app" -f /dev/null || fail "Ctrl+Q did not end the program"
    local status=0
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] ||
        { tail -20 "$work/log-$pass"; fail "the program ended with status $status"; }
}

walk bare

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/openbox.log"; exit 1; }
walk openbox
echo "one window from start to exit, the same pixels under openbox as on a bare server"
