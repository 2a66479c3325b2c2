# Sourced by the whole-program scripts: the program's windows as the program lists them. Every
# window of the device is drawn inside the one screen window, so the desktop's window list knows
# only that one; the program writes the windows it shows on its screen to $SKRIVO_WINDOW_LIST.
# Needs a folder in $work.
export SKRIVO_WINDOW_LIST="$work/windows"

# The shown device windows whose title matches the extended regular expression, topmost last, as
# "left top right bottom" in device pixels of the screen (nothing when there is none).
device_windows_now() {
    [ -f "$SKRIVO_WINDOW_LIST" ] || return 0
    awk -v pattern="$1" '{
        title = $0
        sub(/^[-0-9]+ [-0-9]+ [-0-9]+ [-0-9]+ ?/, "", title)
        if (title ~ pattern) print $1, $2, $3, $4
    }' "$SKRIVO_WINDOW_LIST"
}

# The topmost such window once one is shown; fails the script after 20 s.
device_window() {
    local found
    for _ in $(seq 200); do
        found=$(device_windows_now "$1" | tail -1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    echo "no window titled $1 on the screen within 20 s" >&2
    exit 1
}

# Waits up to 20 s until no such window is shown.
no_device_window() {
    for _ in $(seq 200); do
        [ -z "$(device_windows_now "$1")" ] && return 0
        sleep 0.1
    done
    echo "the window titled $1 stayed on the screen" >&2
    exit 1
}

# The screen window on the desktop, once it is shown: the program's only mapped window.
screen_window() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --class '^skrivo$' | head -1) || true
    [ -n "$id" ] || { echo "no screen window within 20 s" >&2; exit 1; }
    echo "$id"
}
