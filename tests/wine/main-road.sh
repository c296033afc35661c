#!/usr/bin/env bash
# The main road under Wine: type codes, Transfer, Save through the file dialog (the first one in
# the user's Documents), Save to a folder and Save there again without touching the dialog's
# folder, New, Open the file back, check the panes, exit. Leaves a screenshot of the main window.
# Usage: main-road.sh PROGRAM.exe SCREENSHOTS DEFINITIONS CLIPBOARD.exe
set -euo pipefail
here=$(dirname "$0")
source "$here/../e2e/lib.sh"
source "$here/wine.sh"
PROGRAM=$1 SCREENSHOTS=$2 CLIPBOARD=$4
source "$3"
work=$(mktemp -d)
cheats=$work/cheats
mkdir -p "$cheats" "$work/program"
# Started in a folder of its own, as the installed program is from its Start-menu entry: the
# dialogs never start in the working folder.
cd "$work/program"
documents=$(unix_path "$(windows_variable USERPROFILE)\\Documents")
[[ -d $documents ]] || fail "Wine gave no Documents folder"
rm -f "$documents/codes.tch"

"$WINE" "$PROGRAM" &
PROGRAM_PID=$!
trap 'kill $PROGRAM_PID 2>/dev/null || true; wine_stop; rm -rf "$work"' EXIT
await_window "$(caption frm1)"
main=$(find_window "$(caption frm1)")

# Wine leaves the Windows file dialog's title empty: it is found as the dialog the main window
# owns.
owned_dialog() {
    local id
    for id in $(xdotool search --onlyvisible --class "^$(basename "$PROGRAM")\$" 2>/dev/null); do
        if [[ $(xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null) == *"window id # $(printf '0x%x' "$main")" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
dialog_shown() { owned_dialog >/dev/null; }
no_dialog() { ! owned_dialog >/dev/null; }

# No window but the main one: no message box came up.
only_main_window() {
    local id
    for id in $(xdotool search --onlyvisible --class "^$(basename "$PROGRAM")\$" 2>/dev/null); do
        [[ $id == "$main" ]] || fail "a window besides the main one is up: \"$(xdotool getwindowname "$id")\""
    done
}

# Types NAME, when given, into the file dialog that is up (its name box has the keyboard) over
# the name it shows, and accepts. Without a window manager the keys go to the window under the
# pointer. Wine's name box, a classic edit control, takes no Ctrl+A: Home, Shift+End selects.
enter_file_name() {
    wait_for "the file dialog" dialog_shown
    geometry "$(owned_dialog)"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    if [[ -n ${1:-} ]]; then
        xdotool key Home shift+End
        xdotool type --delay 5 "$1"
    fi
    xdotool key Return
    wait_for "the file dialog to close" no_dialog
}

type_and_transfer_sample_codes
codes=$SAMPLE_CODES
once=$codes$'\r\n\r\n'
click frm1 Save
enter_file_name codes
wait_for "codes.tch in Documents" file_is "$documents/codes.tch" "$once"
only_main_window
click frm1 Save
enter_file_name "$(windows_path "$cheats")\\codes"
wait_for "codes.tch in the chosen folder" file_is "$cheats/codes.tch" "$once"
only_main_window
# The dialog shows the folder and name saved to last: accepted as it is, it adds to that file.
click frm1 Save
enter_file_name
wait_for "codes.tch to hold both copies" file_is "$cheats/codes.tch" "$once$once"
only_main_window
file_is "$documents/codes.tch" "$once" || fail "the last Save went to Documents"
[[ -z $(ls -A "$work/program") ]] || fail "Save wrote to the working folder: $(ls -A "$work/program")"
[[ ! -e $cheats/codes ]] || fail "Save wrote a file without the .tch extension"
screenshot "$(caption frm1)" main-window

# The text of a pane, copied out through the clipboard as a user would, and read on the Windows
# side of it: Wine gives X the text with LF for CR LF.
windows_clipboard_is() {
    [[ "$("$WINE" "$CLIPBOARD" print | od -An -c)" == "$(printf '%s' "$1" | od -An -c)" ]]
}
expect_copied() {
    local what=$1 expected=$2
    shift 2
    # Another program may hold the clipboard a moment (Wine's own, handing it to X).
    wait_for "the clipboard to be emptied" "$WINE" "$CLIPBOARD" empty
    "$@"
    xdotool key ctrl+a ctrl+c
    local deadline=$((SECONDS + TIMEOUT))
    until windows_clipboard_is "$expected"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what to hold $(printf '%q' "$expected");" \
            "the clipboard holds $(printf '%q' "$("$WINE" "$CLIPBOARD" print)")"
        sleep 0.05
    done
}

click frm1 New
# Open starts where Save left off too.
click frm1 Open
enter_file_name codes.tch

expect_copied "the WIP pane" "$once$once" click frm1 Text1
expect_copied "the final pane" "$once$once" click frm1 Text2

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "main road under Wine OK"
