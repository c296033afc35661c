#!/usr/bin/env bash
# Under a window manager, message boxes belong to the window that showed them: the notice after
# a cancelled Open and the second Credits box are transient for the main window, centred over it
# and stacked above it, even though no window is active when they come.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

openbox --sm-disable &
WM_PID=$!
trap 'kill $WM_PID 2>/dev/null || true' EXIT
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_for "openbox to manage the screen" wm_running

start_program "$@"
trap 'stop_program; kill $WM_PID 2>/dev/null || true' EXIT
main=$(find_window "$(caption frm1)")

# The window a window is transient for, in decimal.
transient_for() {
    printf '%d' "$(xprop -id "$1" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')"
}

# Where a window stands in the window manager's stacking order, from the bottom.
stacking_place() {
    local ids index=0 id
    ids=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')
    for id in $ids; do
        if (($(printf '%d' "$id") == $1)); then
            echo $index
            return
        fi
        index=$((index + 1))
    done
    echo -1
}

# expect_owned_by_main TITLE: the box of that title belongs to the main window.
expect_owned_by_main() {
    await_window "$1"
    local box
    box=$(find_window "$1")
    [[ $(transient_for "$box") == "$main" ]] || fail "\"$1\" is not transient for the main window"
    geometry "$main"
    local left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
    geometry "$box"
    local centre_x=$((X + WIDTH / 2)) centre_y=$((Y + HEIGHT / 2))
    ((centre_x > left && centre_x < right && centre_y > top && centre_y < bottom)) \
        || fail "\"$1\" is not over the main window"
    box_above() {
        (($(stacking_place "$box") > $(stacking_place "$main")))
    }
    wait_for "\"$1\" to stand above the main window" box_above
}

click frm1 Open
await_file_dialog "Open"
press Escape
expect_owned_by_main "Confirmation"
screenshot "Confirmation" owned-message-box
close_box "Confirmation"

menu_item frm1 mnucredits
await_window "Trickpack"
close_box "Trickpack" # By - Morvane
expect_owned_by_main "Trickpack" # Special thanks to - Ostrel
close_box "Trickpack"

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "boxes belong to their window OK"
