#!/usr/bin/env bash
# The main road under Wine: type codes, Transfer, Save through the file dialog, New, Open the
# file back, check the panes, exit. Leaves a screenshot of the main window.
# Usage: main-road.sh PROGRAM.exe SCREENSHOTS DEFINITIONS CLIPBOARD.exe
set -euo pipefail
here=$(dirname "$0")
source "$here/../e2e/lib.sh"
source "$here/wine.sh"
PROGRAM=$1 SCREENSHOTS=$2 CLIPBOARD=$4
source "$3"
work=$(mktemp -d)
cd "$work" # the file dialogs start in the current folder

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

# Types a name into the file dialog that is up (its name box has the keyboard) over the name
# it shows, and accepts it. Without a window manager the keys go to the window under the
# pointer. Wine's name box, a classic edit control, takes no Ctrl+A: Home, Shift+End selects.
enter_file_name() {
    wait_for "the file dialog" dialog_shown
    geometry "$(owned_dialog)"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    xdotool key Home shift+End
    xdotool type --delay 5 "$1"
    xdotool key Return
    wait_for "the file dialog to close" no_dialog
}

type_and_transfer_sample_codes
codes=$SAMPLE_CODES
for copy in 1 2; do
    click frm1 Save
    enter_file_name codes
    expected=$codes$'\r\n\r\n'
    [[ $copy == 2 ]] && expected=$expected$expected
    wait_for "codes.tch to hold copy $copy" file_is "$work/codes.tch" "$expected"
    only_main_window
done
[[ ! -e "$work/codes" ]] || fail "Save wrote a file without the .tch extension"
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
click frm1 Open
enter_file_name codes.tch

file=$codes$'\r\n\r\n'$codes$'\r\n\r\n'
expect_copied "the WIP pane" "$file" click frm1 Text1
expect_copied "the final pane" "$file" click frm1 Text2

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "main road under Wine OK"
