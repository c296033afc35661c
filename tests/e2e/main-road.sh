#!/usr/bin/env bash
# The main road: type codes, Transfer, Save (the first dialog in the documents folder), Save to
# a folder and Save there again without touching the dialog's folder, New, Open the file back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
# A home of its own, so that the dialogs' first folder is known and nothing lands in the real one.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
documents=$HOME/Documents
cheats=$work/cheats
mkdir -p "$documents" "$cheats" "$work/program"
# Started from elsewhere, as from a menu: the dialogs never start in the working folder.
cd "$work/program"
start_program "$@"

# Shows the dialog of WINDOW with the button, enters NAME when given (over the name it shows)
# and accepts.
file_dialog() {
    local button=$1 window=$2 name=${3:-}
    click frm1 "$button"
    await_window "$window"
    focus_window "$window"
    if [[ -n $name ]]; then
        xdotool key ctrl+a
        xdotool type --delay 5 "$name"
    fi
    xdotool key Return
    wait_for "the dialog \"$window\" to close" window_gone "$window"
}

type_and_transfer_sample_codes
codes=$SAMPLE_CODES
once=$codes$'\r\n\r\n'
file_dialog Save "Save As" codes
wait_for "codes.tch in the documents folder" file_is "$documents/codes.tch" "$once"
file_dialog Save "Save As" "$cheats/codes"
wait_for "codes.tch in the chosen folder" file_is "$cheats/codes.tch" "$once"
# The dialog shows the folder and name saved to last: accepted as it is, it adds to that file.
file_dialog Save "Save As"
wait_for "codes.tch to hold both copies" file_is "$cheats/codes.tch" "$once$once"
file_is "$documents/codes.tch" "$once" || fail "the last Save went to the documents folder"
[[ -z $(ls -A "$work/program") ]] || fail "Save wrote to the working folder: $(ls -A "$work/program")"
[[ ! -e $cheats/codes ]] || fail "Save wrote a file without the .tch extension"
screenshot "$(caption frm1)" main-window

click frm1 New
# Open starts where Save left off too.
file_dialog Open "Open" codes.tch

expect_copied "the WIP pane" "$once$once" click frm1 Text1
expect_copied "the final pane" "$once$once" click frm1 Text2

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "main road OK"
