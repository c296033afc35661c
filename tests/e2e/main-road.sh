#!/usr/bin/env bash
# The main road: type codes, Transfer, Save twice, New, Open the file back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
cd "$work" # the file dialogs start in the current folder
start_program "$@"

type_and_transfer_sample_codes
codes=$SAMPLE_CODES
for copy in 1 2; do
    click frm1 Save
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
screenshot "$(caption frm1)" main-window

click frm1 New

click frm1 Open
await_window "Open"
focus_window "Open"
xdotool key ctrl+a
xdotool type --delay 5 "codes.tch"
xdotool key Return
wait_for "the open dialog to close" window_gone "Open"

file=$codes$'\r\n\r\n'$codes$'\r\n\r\n'
expect_copied "the WIP pane" "$file" click frm1 Text1
expect_copied "the final pane" "$file" click frm1 Text2

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "main road OK"
