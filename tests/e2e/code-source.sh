#!/usr/bin/env bash
# Get Codes opens the code source window with the link; Help ! opens the help window, whose
# File > Exit ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

start_program "$@"

menu_item frm1 mnuDatabase # Get Codes !
await_window "$(caption tools)"
click tools txttools # to show the window as used
click tools cmdhelp
expect_copied "the link box" "$LINK" click_to_type tools txtlink
screenshot "$(caption tools)" tools-window

click tools cmd # Help !
await_window "$(caption Help)"
click Help opt3 # Where do I get cheats ?
expect_copied "the answer box" "$LINK" click_to_type Help txt
screenshot "$(caption Help)" help-window

menu_item Help mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
window_gone "$(caption frm1)" || fail "the main window is still shown"
echo "code source OK"
