#!/usr/bin/env bash
# The primary selection between programs: a line selected in WIP with the keys is offered to
# other programs exactly, and a middle click in WIP pastes what another program selected, at the
# end of the text when clicked below it, without touching the clipboard.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

start_program "$@"

click_to_type frm1 Text1
type_text "first line"
press Return
type_text "selected"
press shift+Home
wait_for "the selection to offer \"selected\"" primary_is "selected"

offer_clipboard "on the clipboard"
wait_for "the clipboard to be offered" clipboard_is "on the clipboard"
offer_primary "another program's"
wait_for "the other program's selection" primary_is "another program's"
# Below the two lines: the caret goes to the end of the text, where the selection is pasted.
click frm1 Text1 2
expect_copied "the WIP pane" $'first line\r\nselectedanother program\'s' click_to_type frm1 Text1

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "primary selection OK"
