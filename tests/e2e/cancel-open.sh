#!/usr/bin/env bash
# A cancelled Open shows its notice and keeps what the user typed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
PROGRAM=$1 SCREENSHOTS=$2
cd "$(mktemp -d)"

main="TrickPack Maker" client=6600
start_program

click_control "$main" $client 120 480 4455 4575 # Text1
xdotool type --delay 5 "typed codes"
click_control "$main" $client 9000 720 1335 375 # Open
await_window "Open"
focus_window "Open"
xdotool key Escape
await_window "Confirmation"
screenshot "Confirmation" message-box
focus_window "Confirmation"
xdotool key Return
wait_for "the notice to close" window_gone "Confirmation"

expect_copied "the WIP pane" "typed codes" click_control "$main" $client 120 480 4455 4575
echo "cancelled open OK"
