# Helpers for driving the real program on an X server with xdotool. Windows, controls and menu
# items are named as in the window definitions, which the build prints as shell variables
# (DEFINITIONS): places in twips (twips_per_pixel to a pixel), relative to the client area below
# the menu bar. Every wait polls a condition with a time bound, and a key is typed only once the
# control it is meant for holds the keyboard focus. What differs on another platform (starting the
# program, the clipboard, the file dialogs, a box's text, where the focus is) is defined again by
# that platform's layer, which E2E_PLATFORM names (sourced last).

# Screen pixels per hundred window pixels: the program's QT_SCALE_FACTOR, which may be a fraction
# (1.25), in percent. A platform that scales by the screen's density sets it itself.
SCALE_PERCENT=${SCALE_PERCENT:-$(awk "BEGIN { printf \"%d\", ${QT_SCALE_FACTOR:-1} * 100 + 0.5 }")}
TIMEOUT=${E2E_TIMEOUT:-30}
# The folder of the tests, found before a script leaves the one it started in.
TESTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# A script's own command that ends it through set -e says which, rather than failing silently.
trap 'status=$?; echo "FAIL: line $LINENO: $BASH_COMMAND (status $status)" >&2' ERR

# wait_for DESCRIPTION COMMAND...: polls until COMMAND succeeds.
wait_for() {
    local what=$1 deadline=$((SECONDS + TIMEOUT))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.05
    done
}

find_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

window_shown() {
    [[ -n $(find_window "$1") ]]
}

window_gone() {
    [[ -z $(find_window "$1") ]]
}

await_window() {
    wait_for "the window \"$1\"" window_shown "$1"
}

# geometry ID: sets X, Y, WIDTH, HEIGHT of a window on the screen, inside any frame a window
# manager adds (xdotool's own figure is off by the frame under a reparenting manager).
geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Sets X, Y, WIDTH, HEIGHT of the window and BAR, the height of its menu bar, given the height
# of its client area in twips.
measure() {
    local id
    await_window "$1"
    id=$(find_window "$1") || true
    [[ -n $id ]] || fail "no window \"$1\""
    geometry "$id"
    BAR=$((HEIGHT - $(to_screen "$2")))
    # Smaller than its client area: the window is not at the scale the clicks are placed by.
    ((BAR > 0)) || fail "the window \"$1\" is $HEIGHT pixels high, no more than its client area at $SCALE_PERCENT %"
}

# to_screen TWIPS: the screen pixels of a length in twips, rounded.
to_screen() {
    echo $((($1 * SCALE_PERCENT + 50 * twips_per_pixel) / (100 * twips_per_pixel)))
}

# definition WINDOW FIELD: a value of a window's definition (caption, client_width,
# client_height, tab_order, the place of a control or of a menu item, by its name).
definition() {
    local variable="$1_$2"
    [[ -n ${!variable:-} ]] || fail "no $2 in the definition of $1"
    echo "${!variable}"
}

# caption WINDOW: the window's title, as find_window and await_window take it.
caption() {
    definition "$1" caption
}

# press KEY...: presses each key (a key name with its modifiers, as ctrl+a) in turn.
press() {
    xdotool key "$@"
}

# type_text TEXT: types TEXT a key at a time, as a user would.
type_text() {
    xdotool type --delay 5 "$1"
}

# click_at X Y [BUTTON]: clicks a mouse button (the first unless given, 2 the middle one) at that
# point of the screen.
click_at() {
    # Asked to move where the pointer already is, xdotool would wait seconds for a move that
    # never comes.
    [[ $(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ') == "X=$1 Y=$2 " ]] \
        || xdotool mousemove --sync "$1" "$2"
    xdotool click "${3:-1}"
}

# drag_from X Y TO_X TO_Y: presses the first mouse button at a point of the screen, moves to
# another, past a point halfway, and lets go there, as a user drags.
drag_from() {
    xdotool mousemove --sync "$1" "$2" mousedown 1
    xdotool mousemove --sync $((($1 + $3) / 2)) $((($2 + $4) / 2))
    xdotool mousemove --sync "$3" "$4" mouseup 1
}

# control_rectangle WINDOW CONTROL: sets LEFT, TOP, WIDTH, HEIGHT of a control on the screen.
control_rectangle() {
    local left top width height
    read -r left top width height <<<"$(definition "$1" "$2")"
    measure "$(caption "$1")" "$(definition "$1" client_height)"
    LEFT=$((X + $(to_screen "$left"))) TOP=$((Y + BAR + $(to_screen "$top")))
    WIDTH=$(to_screen "$width") HEIGHT=$(to_screen "$height")
}

# click WINDOW CONTROL [BUTTON]: clicks the middle of a control.
click() {
    local left top width height
    read -r left top width height <<<"$(definition "$1" "$2")"
    measure "$(caption "$1")" "$(definition "$1" client_height)"
    click_at $((X + $(to_screen $((left + width / 2))))) $((Y + BAR + $(to_screen $((top + height / 2))))) "${3:-1}"
}

# The keyboard focus inside the program, which X does not see: a screen reader's view of it, over
# the AT-SPI bus (tests/atspi/focused-control.py, which keeps running and answers each question in
# a few calls on the bus). The program runs with Qt's accessibility on, in a private D-Bus session
# whose accessibility bus the first call starts.
start_focus_probe() {
    source "$TESTS_DIR/servers.sh"
    start_dbus_session || fail "no D-Bus session for the accessibility bus"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null \
        || fail "the accessibility bus did not start"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    coproc FOCUS_PROBE { exec /usr/bin/python3 "$TESTS_DIR/atspi/focused-control.py"; }
}

# Ends the probe and its D-Bus session.
stop_focus_probe() {
    [[ -z ${FOCUS_PROBE_PID:-} ]] || kill "$FOCUS_PROBE_PID" 2>/dev/null || true
    ! declare -F stop_servers >/dev/null || stop_servers
}

# focused_control: the control that holds the keyboard focus in the program, as a screen reader
# names it (ROLE:NAME, "text:WIP"), or nothing while none does.
focused_control() {
    local answer
    [[ -n ${FOCUS_PROBE[1]:-} ]] || fail "the focus probe has ended"
    echo "$PROGRAM_PID" >&"${FOCUS_PROBE[1]}"
    IFS= read -r -t "$TIMEOUT" answer <&"${FOCUS_PROBE[0]}" || fail "the focus probe did not answer"
    echo "$answer"
}

# await_focus DESCRIPTION MATCH: waits until focused_control's answer matches MATCH, a pattern as
# [[ == ]] takes it; for the keys typed next.
await_focus() {
    local focused='' deadline=$((SECONDS + TIMEOUT))
    while :; do
        focused=$(focused_control) || fail "no answer from the focus probe"
        [[ $focused == $2 ]] && return 0
        ((SECONDS < deadline)) || fail "timed out waiting for $1 to hold the keyboard focus; $(printf '%q' "$focused") holds it"
        sleep 0.05
    done
}

# control_focus WINDOW CONTROL: what focused_control answers while that control of the program's
# windows holds the focus: the role a screen reader gives its kind, and its spoken name.
control_focus() {
    local role
    case $(definition "$1" "$2_kind") in
        Button) role='push button' ;;
        Option) role='radio button' ;;
        List) role=list ;;
        TextBox | ReadOnlyBox | Pane) role=text ;;
        *) fail "$2 of $1 takes no focus" ;;
    esac
    echo "$role:$(definition "$1" "$2_spoken")"
}

# What focused_control answers while the file dialog's name field, or a message box's OK, holds
# the focus.
file_name_focus() {
    echo 'text:File name:'
}
box_focus() {
    echo 'push button:OK'
}

# click_to_type WINDOW CONTROL: gives a control the keyboard with a click, as a user does before
# typing in it, and waits until it holds the focus.
click_to_type() {
    click "$1" "$2"
    await_focus "$2 of $1" "$(control_focus "$1" "$2")"
}

# menu_item WINDOW ITEM: chooses a menu item with the keyboard, by its name: opens the first menu
# with a click, moves Right to the item's menu and Down to the item (its place among the menu's
# items, which the keyboard passes separators by). A menu opened by a click has no item
# highlighted; one reached with Right has its first item highlighted. The keys need no wait for
# the focus: the menu opens as the program takes the click, which comes before them, and it holds
# no focus a screen reader would show until an item is highlighted.
menu_item() {
    local menu item
    read -r menu item <<<"$(definition "$1" "$2")"
    measure "$(caption "$1")" "$(definition "$1" client_height)"
    click_at $((X + BAR / 2)) $((Y + BAR / 2))
    local step downs=$((item + 1))
    ((menu > 0)) && downs=$item
    for ((step = 0; step < menu; step++)); do press Right; done
    for ((step = 0; step < downs; step++)); do press Down; done
    press Return
}

# Gives the keyboard to a window, as clicking its title bar would. Asked again of the window that
# has it, xdotool would wait a while for a move and a change of focus that never come.
focus_window() {
    local id
    id=$(find_window "$1")
    [[ $(xdotool getwindowfocus 2>/dev/null) != "$id" ]] || return 0
    geometry "$id"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + 5)) windowfocus --sync "$id"
}

# The text the clipboard holds, byte for byte.
clipboard_text() {
    xclip -o -selection clipboard 2>/dev/null
}

# offer_clipboard TEXT: puts TEXT on the clipboard, as another program would.
offer_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard
}

# The text of the primary selection, which a middle click pastes.
primary_text() {
    xclip -o -selection primary 2>/dev/null
}

# offer_primary TEXT: selects TEXT in another program.
offer_primary() {
    printf '%s' "$1" | xclip -selection primary
}

primary_is() {
    [[ "$(primary_text | od -An -c)" == "$(printf '%s' "$1" | od -An -c)" ]]
}

clipboard_is() {
    [[ "$(clipboard_text | od -An -c)" == "$(printf '%s' "$1" | od -An -c)" ]]
}

# The text of a pane or box, copied out through the clipboard as a user would.
expect_copied() {
    local what=$1 expected=$2
    shift 2
    # The offering program takes the clipboard a while after it starts: wait for it, or it could
    # take it over from the copy made below.
    offer_clipboard 'nothing copied yet'
    wait_for "the clipboard to be offered" clipboard_is 'nothing copied yet'
    "$@"
    press ctrl+a ctrl+c
    local deadline=$((SECONDS + TIMEOUT))
    until clipboard_is "$expected"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what to hold $(printf '%q' "$expected");" \
            "the clipboard holds $(printf '%q' "$(clipboard_text)")"
        sleep 0.05
    done
}

file_is() {
    [[ -f $1 && "$(od -An -c "$1")" == "$(printf '%s' "$2" | od -An -c)" ]]
}

screenshot() {
    mkdir -p "$SCREENSHOTS"
    import -window "$(find_window "$1")" "$SCREENSHOTS/$2.png"
}

# Starts PROGRAM in the background, its process PROGRAM_PID.
run_program() {
    "$PROGRAM" &
    PROGRAM_PID=$!
}

# Ends the program, if it still runs, and the focus probe on a script's way out.
stop_program() {
    kill "${PROGRAM_PID:-}" 2>/dev/null || true
    stop_focus_probe
}

# start_program PROGRAM SCREENSHOTS LINK DEFINITIONS: the arguments every script gets.
start_program() {
    PROGRAM=$1 SCREENSHOTS=$2 LINK=$3
    source "$4"
    trap stop_program EXIT
    start_focus_probe
    run_program
    await_window "$(caption frm1)"
}

# The windows the program shows, by id.
program_windows() {
    xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true
}

# window_title ID: the title of a window the program shows.
window_title() {
    xdotool getwindowname "$1"
}

# No window but the main one is up: no message box came.
expect_only_main_window() {
    local main id
    main=$(find_window "$(caption frm1)")
    for id in $(program_windows); do
        [[ $id == "$main" ]] || fail "a window besides the main one is up: \"$(window_title "$id")\""
    done
}

# use_documents_folder WORK: sets DOCUMENTS, the user's documents folder, where the first file
# dialog opens: in a home of its own under WORK, so that nothing lands in the real one.
use_documents_folder() {
    export HOME=$1/home XDG_CONFIG_HOME=$1/home/.config
    DOCUMENTS=$HOME/Documents
    mkdir -p "$DOCUMENTS"
}

# await_file_dialog TITLE: waits for the file dialog, gives it the keyboard and waits for its name
# field to take it.
await_file_dialog() {
    await_window "$1"
    focus_window "$1"
    await_focus "the name field of \"$1\"" "$(file_name_focus)"
}

# Replaces the name the file dialog shows with NAME.
enter_file_name() {
    press ctrl+a
    type_text "$1"
}

# await_file_dialog_closed TITLE
await_file_dialog_closed() {
    wait_for "the dialog \"$1\" to close" window_gone "$1"
}

# file_dialog BUTTON WINDOW [NAME]: shows the dialog of WINDOW with the main window's button,
# enters NAME when given (over the name it shows) and accepts.
file_dialog() {
    local button=$1 window=$2 name=${3:-}
    click frm1 "$button"
    await_file_dialog "$window"
    if [[ -n $name ]]; then
        enter_file_name "$name"
    fi
    press Return
    await_file_dialog_closed "$window"
}

# A file's path as typed into a file dialog.
dialog_path() {
    echo "$1"
}

# expect_box TITLE [TEXT]: waits for the message box of that title and gives it the keyboard.
# Where a box's text can be read (Qt copies a box with Ctrl+C on Windows), a line of it must match
# TEXT, an extended regular expression.
expect_box() {
    await_window "$1"
    focus_window "$1"
}

# The window of that id no longer shows: the next box may bear the same title.
unmapped() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
}

# close_box TITLE: presses OK in the box of that title.
close_box() {
    local box
    box=$(find_window "$1")
    focus_window "$1"
    await_focus "OK of \"$1\"" "$(box_focus "$1")"
    press Return
    wait_for "\"$1\" to close" unmapped "$box"
}

# The codes both main roads type into WIP and transfer, as the panes and a save hold them.
SAMPLE_CODES=$'_C0 Infinite Health\r\n_L 0x2012F3A8 0x000003E7'

# Types SAMPLE_CODES into WIP line by line, as a user would, and presses Transfer.
type_and_transfer_sample_codes() {
    click_to_type frm1 Text1
    type_text "_C0 Infinite Health"
    press Return
    type_text "_L 0x2012F3A8 0x000003E7"
    click frm1 transfer
}

if [[ -n ${E2E_PLATFORM:-} ]]; then
    source "$(dirname "${BASH_SOURCE[0]}")/../$E2E_PLATFORM/e2e-platform.sh"
fi
