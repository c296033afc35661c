# Sourced last by tests/e2e/lib.sh when E2E_PLATFORM is wayland: the end-to-end roads drive the
# program on a headless sway (with-sway.sh), which answers for its windows (windows.py), takes
# keys from wtype and moves its pointer on a command. Places are in the compositor's units, which
# the program's windows are laid out in at any scale of the screen.
WINDOWS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/windows.py"
SCALE_PERCENT=100

find_window() {
    /usr/bin/python3 "$WINDOWS" find "$1"
}

geometry() {
    read -r X Y WIDTH HEIGHT <<<"$(/usr/bin/python3 "$WINDOWS" geometry "$1")"
}

window_title() {
    /usr/bin/python3 "$WINDOWS" title "$1"
}

program_windows() {
    /usr/bin/python3 "$WINDOWS" of "$PROGRAM_PID"
}

unmapped() {
    ! /usr/bin/python3 "$WINDOWS" title "$1" >/dev/null
}

# wtype's arguments for a key as xdotool names it: modifiers held around an X key name.
wtype_key() {
    local -a modifiers args=()
    IFS=+ read -ra modifiers <<<"$1"
    local key=${modifiers[-1]} modifier
    unset 'modifiers[-1]'
    for modifier in "${modifiers[@]}"; do args+=(-M "$modifier"); done
    args+=(-k "$key")
    for modifier in "${modifiers[@]}"; do args+=(-m "$modifier"); done
    printf '%s\n' "${args[@]}"
}

press() {
    local key
    for key in "$@"; do
        mapfile -t args < <(wtype_key "$key")
        wtype "${args[@]}"
    done
}

type_text() {
    wtype -d 5 -- "$1"
}

click_at() {
    swaymsg -q seat - cursor set "$1" "$2"
    swaymsg -q seat - cursor press "button${3:-1}"
    swaymsg -q seat - cursor release "button${3:-1}"
}

focus_window() {
    local id
    id=$(find_window "$1")
    [[ $(/usr/bin/python3 "$WINDOWS" focused) != "$id" ]] || return 0
    swaymsg -q "[con_id=$id] focus"
    focused() { [[ $(/usr/bin/python3 "$WINDOWS" focused) == "$id" ]]; }
    wait_for "\"$1\" to have the keyboard" focused
}

clipboard_text() {
    wl-paste --no-newline 2>/dev/null
}

offer_clipboard() {
    printf '%s' "$1" | wl-copy
}

primary_text() {
    wl-paste --primary --no-newline 2>/dev/null
}

offer_primary() {
    printf '%s' "$1" | wl-copy --primary
}

screenshot() {
    mkdir -p "$SCREENSHOTS"
    geometry "$(find_window "$1")"
    grim -g "$X,$Y ${WIDTH}x$HEIGHT" "$SCREENSHOTS/$2.png"
}
