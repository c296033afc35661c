#!/usr/bin/env bash
# The main road: type codes, Transfer, Save (the first dialog in the documents folder), Save to
# a folder and Save there again without touching the dialog's folder, New, Open the file back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
use_documents_folder "$work"
cheats=$work/cheats
mkdir -p "$cheats" "$work/program"
# Started from elsewhere, as from a menu: the dialogs never start in the working folder.
cd "$work/program"
start_program "$@"

type_and_transfer_sample_codes
codes=$SAMPLE_CODES
once=$codes$'\r\n\r\n'
file_dialog Save "Save As" codes
wait_for "codes.tch in the documents folder" file_is "$DOCUMENTS/codes.tch" "$once"
expect_only_main_window
file_dialog Save "Save As" "$(dialog_path "$cheats/codes")"
wait_for "codes.tch in the chosen folder" file_is "$cheats/codes.tch" "$once"
expect_only_main_window
# The dialog shows the folder and name saved to last: accepted as it is, it adds to that file.
file_dialog Save "Save As"
wait_for "codes.tch to hold both copies" file_is "$cheats/codes.tch" "$once$once"
expect_only_main_window
file_is "$DOCUMENTS/codes.tch" "$once" || fail "the last Save went to the documents folder"
[[ -z $(ls -A "$work/program") ]] || fail "Save wrote to the working folder: $(ls -A "$work/program")"
[[ ! -e $cheats/codes ]] || fail "Save wrote a file without the .tch extension"
screenshot "$(caption frm1)" main-window

click frm1 New
# Open starts where Save left off too.
file_dialog Open "Open" codes.tch

expect_copied "the WIP pane" "$once$once" click_to_type frm1 Text1
expect_copied "the final pane" "$once$once" click_to_type frm1 Text2

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "main road OK"
