# Sourced last by tests/e2e/lib.sh when E2E_PLATFORM is wine: the end-to-end roads drive the
# Windows build under Wine. X sees Wine's top-level windows (by their titles), not Qt's controls
# inside them; what the program copies is read on the Windows side of the clipboard, with the tool
# WINE_CLIPBOARD, and where the keyboard focus is with WINE_FOCUS.
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
: "${WINE_CLIPBOARD:?}" "${WINE_FOCUS:?}"

# Qt scales the windows by the prefix's screen density (dots per inch; 96 is 100 %, Wine's own
# when the key has none).
log_pixels() {
    local desktop value
    desktop=$(wine_answer reg query 'HKCU\Control Panel\Desktop') || fail "Wine gave no desktop settings"
    value=$(sed -n 's/^ *LogPixels *REG_DWORD *//p' <<<"$desktop")
    echo $((${value:-96}))
}
SCALE_PERCENT=$(($(log_pixels) * 100 / 96))

run_program() {
    "$WINE" "$PROGRAM" &
    PROGRAM_PID=$!
}

stop_program() {
    kill "${PROGRAM_PID:-}" 2>/dev/null || true
    wine_stop
}

# The focus as Windows has it (WINE_FOCUS, which keeps running; wine_stop ends it): a native
# control by its class and id, a top-level window by its title. Qt's controls are no windows of
# their own: the one a click chose has the focus once its window has it, as the click comes to
# the program before the keys typed after it.
start_focus_probe() {
    coproc FOCUS_PROBE { exec "$WINE" "$WINE_FOCUS"; }
}
control_focus() {
    echo "window:$(caption "$1")"
}
box_focus() {
    echo "window:$1"
}
# Wine's file dialogs name their name field as the classic ones do: an edit control, edt1.
file_name_focus() {
    echo 'Edit:1152'
}

# PROGRAM_PID is Wine's loader: the program's windows bear its file name as their class.
program_windows() {
    xdotool search --onlyvisible --class "^$(basename "$PROGRAM")\$" 2>/dev/null || true
}

use_documents_folder() {
    local profile
    profile=$(windows_variable USERPROFILE) || fail "Wine gave no user profile"
    DOCUMENTS=$(unix_path "$profile\\Documents") || fail "Wine gave no path for $profile\\Documents"
    [[ -d $DOCUMENTS ]] || fail "Wine's Documents folder $DOCUMENTS is not a folder"
    rm -f "$DOCUMENTS"/*.tch
}

# Wine leaves the Windows file dialog's title empty: it is found as the window the main window
# owns.
owned_dialog() {
    local main id
    main=$(printf '0x%x' "$(find_window "$(caption frm1)")")
    for id in $(program_windows); do
        if [[ $(xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null) == *"window id # $main" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
file_dialog_shown() { owned_dialog >/dev/null; }
no_file_dialog() { ! owned_dialog >/dev/null; }

# Without a window manager the keys go to the window under the pointer.
await_file_dialog() {
    wait_for "the file dialog" file_dialog_shown
    geometry "$(owned_dialog)"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    await_focus "the file dialog's name field" "$(file_name_focus)"
}

# Wine's name box, a classic edit control, takes no Ctrl+A: Home, Shift+End selects.
enter_file_name() {
    press Home shift+End
    type_text "$1"
}

await_file_dialog_closed() {
    wait_for "the file dialog to close" no_file_dialog
}

dialog_path() {
    windows_path "$1"
}

# The Windows clipboard holds TEXT, byte for byte: Wine gives X the text with LF for CR LF.
windows_clipboard_is() {
    [[ "$("$WINE" "$WINE_CLIPBOARD" print | od -An -c)" == "$(printf '%s' "$1" | od -An -c)" ]]
}

# empty_clipboard_then COMMAND...: runs COMMAND once the clipboard is empty. Another program may
# hold the clipboard a moment (Wine's own, handing it to X).
empty_clipboard_then() {
    wait_for "the clipboard to be emptied" "$WINE" "$WINE_CLIPBOARD" empty
    "$@"
}

expect_copied() {
    local what=$1 expected=$2
    shift 2
    empty_clipboard_then "$@"
    press ctrl+a ctrl+c
    local deadline=$((SECONDS + TIMEOUT))
    until windows_clipboard_is "$expected"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what to hold $(printf '%q' "$expected");" \
            "the clipboard holds $(printf '%q' "$("$WINE" "$WINE_CLIPBOARD" print)")"
        sleep 0.05
    done
}

# Qt copies a box as its title, its text and its buttons, each a line between dashed ones.
box_copy_says() {
    "$WINE" "$WINE_CLIPBOARD" print | tr -d '\r' | grep -qxE "$1"
}

expect_box() {
    await_window "$1"
    focus_window "$1"
    [[ -n ${2:-} ]] || return 0
    await_focus "\"$1\"" "$(box_focus "$1")"
    empty_clipboard_then press ctrl+c
    local deadline=$((SECONDS + TIMEOUT))
    until box_copy_says "$2"; do
        ((SECONDS < deadline)) || fail "timed out waiting for the box \"$1\" to say $(printf '%q' "$2");" \
            "it copied $(printf '%q' "$("$WINE" "$WINE_CLIPBOARD" print)")"
        sleep 0.05
    done
}
