#!/usr/bin/env bash
# The code source window's advice buttons each put their advice in the box; its File > Exit ends
# the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

start_program "$@"

menu_item frm1 mnuDatabase # Get Codes !
await_window "$(caption tools)"
click tools cmdlink # Invalid Link
expect_copied "the advice box" "Make sure you are copying and pasting the correct link !" click_to_type tools txttools
click tools cmdhelp # I dont understand
expect_copied "the advice box" \
    "Copy and paste the above link to your Internet Browser's Address Bar and press ENTER." click tools txttools

menu_item tools mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
window_gone "$(caption frm1)" || fail "the main window is still shown"
echo "code source advice OK"
