#!/usr/bin/env bash
# A cancelled Open shows its notice and keeps what the user typed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

start_program "$@"

click frm1 Text1
xdotool type --delay 5 "typed codes"
click frm1 Open
await_window "Open"
focus_window "Open"
xdotool key Escape
await_window "Confirmation"
screenshot "Confirmation" message-box
focus_window "Confirmation"
xdotool key Return
wait_for "the notice to close" window_gone "Confirmation"

expect_copied "the WIP pane" "typed codes" click frm1 Text1
echo "cancelled open OK"
