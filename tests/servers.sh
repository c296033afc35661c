# Sourced by the scripts that start private servers for a test: an X server (Xvfb) and a D-Bus
# session. A server is used only once it answers a connection. The number -displayfd reports is
# not enough: a server shutting down on the same number removes its lock file before its socket,
# so a new server can take the number and then lose its socket to the old one. A server that
# does not answer is stopped and a fresh one started, a bounded number of times.

SERVER_ATTEMPTS=${SERVER_ATTEMPTS:-5}
# Polls (a tenth of a second apart) a server gets to report its address, and then to answer.
SERVER_POLLS=${SERVER_POLLS:-300}

# polled COMMAND...: polls COMMAND until it succeeds, at most SERVER_POLLS times.
polled() {
    local poll
    for ((poll = 0; poll < SERVER_POLLS; poll++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# first_line FILE PID: waits for the address the server PID writes to FILE and prints it.
first_line() {
    local poll
    for ((poll = 0; poll < SERVER_POLLS; poll++)); do
        [[ -s $1 ]] && { head -n 1 "$1"; return 0; }
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# stop_server PID LOG: ends a server started here, and waits for it. One that ended on its own
# before shows what it wrote (LOG), since the command it served has probably failed for it.
stop_server() {
    [[ -n ${1:-} ]] || return 0
    if ! kill "$1" 2>/dev/null; then
        echo "The server $1 had ended before it was stopped; it wrote:" >&2
        cat "$2" >&2
    fi
    wait "$1" 2>/dev/null || true
    rm -f "$2"
}

# start_server NAME START CHECK: calls START (which sets SERVER_PID and SERVER_ADDRESS, the
# server writing its messages to SERVER_LOG) and then CHECK ADDRESS, until a server answers; a
# server that does not is stopped first.
start_server() {
    local name=$1 start=$2 check=$3 attempt
    for ((attempt = 1; attempt <= SERVER_ATTEMPTS; attempt++)); do
        SERVER_PID='' SERVER_ADDRESS='' SERVER_LOG=$(mktemp)
        "$start"
        if [[ -n $SERVER_ADDRESS ]] && polled "$check" "$SERVER_ADDRESS"; then
            return 0
        fi
        echo "$name${SERVER_ADDRESS:+ at $SERVER_ADDRESS} does not answer (attempt $attempt of $SERVER_ATTEMPTS)" >&2
        stop_server "$SERVER_PID" "$SERVER_LOG"
    done
    echo "error: no $name answered in $SERVER_ATTEMPTS attempts" >&2
    return 1
}

launch_xvfb() {
    local displays
    displays=$(mktemp)
    # The server picks a free display itself, so servers started side by side never race for it.
    # -noreset: the check's connection, the first to end, would otherwise reset the server just
    # as the command's first client comes.
    Xvfb -displayfd 9 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -dpi 96 -nolisten tcp -noreset \
        9>"$displays" 2>"$SERVER_LOG" &
    SERVER_PID=$!
    SERVER_ADDRESS=$(first_line "$displays" "$SERVER_PID") && SERVER_ADDRESS=:$SERVER_ADDRESS || SERVER_ADDRESS=''
    rm -f "$displays"
}

display_answers() {
    xdpyinfo -display "$1" >/dev/null 2>&1
}

# start_xvfb: a private X server at 96 dots per inch, the resolution the windows are drawn for,
# on a 1280 x 1024 screen unless XVFB_SCREEN names another; sets DISPLAY and XVFB_PID.
start_xvfb() {
    start_server "Xvfb" launch_xvfb display_answers || return 1
    XVFB_PID=$SERVER_PID XVFB_LOG=$SERVER_LOG
    export DISPLAY=$SERVER_ADDRESS
}

launch_dbus() {
    local addresses
    addresses=$(mktemp)
    dbus-daemon --session --nofork --nopidfile --print-address=9 9>"$addresses" 2>"$SERVER_LOG" &
    SERVER_PID=$!
    SERVER_ADDRESS=$(first_line "$addresses" "$SERVER_PID") || SERVER_ADDRESS=''
    rm -f "$addresses"
}

bus_answers() {
    dbus-send --bus="$1" --print-reply --reply-timeout=5000 --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetId >/dev/null 2>&1
}

# start_dbus_session: a private D-Bus session bus, which starts the services it knows (the
# AT-SPI bus among them) when they are first called; sets DBUS_SESSION_BUS_ADDRESS and DBUS_PID.
start_dbus_session() {
    start_server "the D-Bus session" launch_dbus bus_answers || return 1
    DBUS_PID=$SERVER_PID DBUS_LOG=$SERVER_LOG
    export DBUS_SESSION_BUS_ADDRESS=$SERVER_ADDRESS
}

# Ends the servers started here; for the caller's EXIT trap.
stop_servers() {
    stop_server "${XVFB_PID:-}" "${XVFB_LOG:-}"
    stop_server "${DBUS_PID:-}" "${DBUS_LOG:-}"
}
