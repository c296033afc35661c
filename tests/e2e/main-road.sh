#!/usr/bin/env bash
# The main road: type codes, Transfer, Save twice, New, Open the file back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
PROGRAM=$1 SCREENSHOTS=$2
work=$(mktemp -d)
cd "$work" # the file dialogs start in the current folder

main="TrickPack Maker" client=6600
start_program

click_control "$main" $client 120 480 4455 4575 # Text1
xdotool type --delay 5 "_C0 Infinite Health"
xdotool key Return
xdotool type --delay 5 "_L 0x2012F3A8 0x000003E7"
click_control "$main" $client 9000 1680 1335 375 # transfer

codes=$'_C0 Infinite Health\r\n_L 0x2012F3A8 0x000003E7'
for copy in 1 2; do
    click_control "$main" $client 9000 1200 1335 375 # Save
    await_window "Save As"
    focus_window "Save As"
    xdotool key ctrl+a
    xdotool type --delay 5 "codes"
    xdotool key Return
    wait_for "the save dialog to close" window_gone "Save As"
    expected=$codes$'\r\n\r\n'
    [[ $copy == 2 ]] && expected=$expected$expected
    wait_for "codes.tch to hold copy $copy" file_is "$work/codes.tch" "$expected"
done
[[ ! -e "$work/codes" ]] || fail "Save wrote a file without the .tch extension"
screenshot "$main" main-window

click_control "$main" $client 9000 240 1335 375 # New

click_control "$main" $client 9000 720 1335 375 # Open
await_window "Open"
focus_window "Open"
xdotool key ctrl+a
xdotool type --delay 5 "codes.tch"
xdotool key Return
wait_for "the open dialog to close" window_gone "Open"

file=$codes$'\r\n\r\n'$codes$'\r\n\r\n'
expect_copied "the WIP pane" "$file" click_control "$main" $client 120 480 4455 4575
expect_copied "the final pane" "$file" click_control "$main" $client 4680 480 4095 4575

menu_item "$main" $client 0 6 # File > Exit, the seventh item after the separator
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "main road OK"
