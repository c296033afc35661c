#!/usr/bin/env bash
# Runs a command on a private headless Wayland compositor (sway), once it answers, with a
# keyboard and a pointer on its seat: WAYLAND_SCALE (1 unless given) is the screen's scale, and
# the screen is 1280 x 1024 in the compositor's own units at any scale. The first argument is the
# virtual pointer tool (virtual-pointer.c). X is out of reach, so nothing falls back to it.
set -euo pipefail
source "$(dirname "$0")/../servers.sh"
POINTER_TOOL=$1
shift
SCALE=${WAYLAND_SCALE:-1}

# Sway refuses to run as root: then it runs as nobody, in a folder of its own that root's
# programs reach all the same.
as_compositor_user=()
[[ $(id -u) -ne 0 ]] || as_compositor_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

launch_sway() {
    COMPOSITOR_DIR=$(mktemp -d)
    local config=$COMPOSITOR_DIR/config
    local width height
    width=$(awk "BEGIN { print int(1280 * $SCALE) }")
    height=$(awk "BEGIN { print int(1024 * $SCALE) }")
    cat >"$config" <<CONFIG
xwayland disable
output HEADLESS-1 resolution ${width}x${height} scale $SCALE
CONFIG
    chmod 755 "$COMPOSITOR_DIR"
    chmod 644 "$config"
    [[ ${#as_compositor_user[@]} -eq 0 ]] || chown nobody "$COMPOSITOR_DIR"
    env -i PATH="$PATH" HOME="$COMPOSITOR_DIR" XDG_RUNTIME_DIR="$COMPOSITOR_DIR" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_compositor_user[@]}" sway -c "$config" \
        >"$SERVER_LOG" 2>&1 &
    SERVER_PID=$!
    polled compositor_sockets && SERVER_ADDRESS=$COMPOSITOR_DIR || SERVER_ADDRESS=''
}

compositor_sockets() {
    [[ -S $(wayland_socket) && -S $(ipc_socket) ]]
}
wayland_socket() {
    find "$COMPOSITOR_DIR" -maxdepth 1 -type s -name 'wayland-*' | head -n 1
}
ipc_socket() {
    find "$COMPOSITOR_DIR" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1
}

sway_answers() {
    swaymsg -s "$(ipc_socket)" -t get_version >/dev/null 2>&1
}

seat_has() {
    swaymsg -t get_seats 2>/dev/null | grep -q "\"type\": \"$1\""
}

HELD=()
stop_all() {
    local pid
    for pid in "${HELD[@]}"; do kill "$pid" 2>/dev/null || true; done
    stop_server "${SERVER_PID:-}" "${SERVER_LOG:-}"
    [[ -z ${COMPOSITOR_DIR:-} ]] || rm -rf "$COMPOSITOR_DIR"
    [[ -z ${CLIENT_DIR:-} ]] || rm -rf "$CLIENT_DIR"
}
trap stop_all EXIT

start_server "sway" launch_sway sway_answers
unset DISPLAY
export WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM=wayland E2E_PLATFORM=wayland
WAYLAND_DISPLAY=$(wayland_socket)
SWAYSOCK=$(ipc_socket)
# Qt wants a runtime folder of the user's own.
CLIENT_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR=$CLIENT_DIR

# Held for the whole run: a keyboard made for each key typed would come too late for the first.
wtype -s 3600000 &
HELD+=($!)
"$POINTER_TOOL" >/dev/null &
HELD+=($!)
TIMEOUT=${E2E_TIMEOUT:-30}
deadline=$((SECONDS + TIMEOUT))
until seat_has keyboard && seat_has pointer; do
    ((SECONDS < deadline)) || { echo "error: the seat got no keyboard and pointer" >&2; exit 1; }
    sleep 0.05
done
"$@"
