# Sourced by the whole-program scripts that run on one X display of their own: a work folder,
# a virtual display (Xvfb) and the program's root, settings and runtime folder inside that folder,
# at zoom 2. Sets work, xvfb, zoom and DISPLAY; at exit ends the program the script started ($app)
# and the display, and removes the folder.
work=$(mktemp -d)
# Ends only what the script started: with nothing started, a bare "kill 0" would signal the
# whole process group, the test runner included.
cleanup() {
    for pid in ${app:-} ${xvfb:-}; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes its display number into the pipe once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
read -r display <"$work/display"
export DISPLAY=":$display"
zoom=2
export SKRIVO_ROOT="$work/root" SKRIVO_REGISTRY="$work/registry.reg" SKRIVO_ZOOM=$zoom
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
. "$(dirname "${BASH_SOURCE[0]}")/device-windows.sh"
