#!/usr/bin/env bash
# The wrappers run a command only on servers that answer: stand-ins for Xvfb and dbus-daemon,
# first on PATH, misbehave for a given number of starts (report an address nothing answers on,
# or end before reporting one) and then hand over to the real server.
set -euo pipefail
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
export REAL_XVFB REAL_DBUS_DAEMON
REAL_XVFB=$(command -v Xvfb)
REAL_DBUS_DAEMON=$(command -v dbus-daemon)
export SERVER_ATTEMPTS=3 SERVER_POLLS=20

# A stand-in: its first $BAD starts do $FAULT (silent: report an address and stay up; dies: end
# at once), later starts run the real server. Each start is counted in $work/NAME.starts.
cat >"$work/stand-in" <<'EOF'
#!/usr/bin/env bash
name=$(basename "$0")
echo "$$" >>"$STAND_IN_DIR/$name.starts"
if (($(wc -l <"$STAND_IN_DIR/$name.starts") > BAD)); then
    [[ $name == Xvfb ]] && exec "$REAL_XVFB" "$@"
    exec "$REAL_DBUS_DAEMON" "$@"
fi
[[ $FAULT == dies ]] && exit 1
# An X display and a bus address with nothing behind them, on the descriptor the caller reads.
for ((display = 5000; display < 6000; display++)); do
    [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] || break
done
[[ $name == Xvfb ]] && echo "$display" >&9 || echo "unix:path=$STAND_IN_DIR/no-bus" >&9
exec sleep 600
EOF
chmod +x "$work/stand-in"
ln -s stand-in "$work/Xvfb"
ln -s stand-in "$work/dbus-daemon"

# check NAME WRAPPER FAULT BAD EXPECTED_STARTS SHOULD_RUN: runs a probe through WRAPPER with the
# stand-in failing BAD times; the probe must run (on a server that answers) only if SHOULD_RUN,
# the server must have been started EXPECTED_STARTS times, and no stand-in may outlive it.
check() {
    local name=$1 wrapper=$2 fault=$3 bad=$4 starts=$5 should_run=$6 status=0 ran=no problem=''
    rm -f "$work"/*.starts "$work/ran"
    local server=Xvfb probe=(xdpyinfo)
    if [[ $wrapper != with-xvfb.sh ]]; then
        server=dbus-daemon
        probe=(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus
               org.freedesktop.DBus.GetId)
    fi
    STAND_IN_DIR=$work FAULT=$fault BAD=$bad PATH="$work:$PATH" \
        bash "$tests/$wrapper" bash -c '"$@" >/dev/null && touch "$0"' "$work/ran" "${probe[@]}" \
        >"$work/output" 2>&1 || status=$?
    [[ -e $work/ran ]] && ran=yes
    local started
    started=$(cat "$work/$server.starts" 2>/dev/null | wc -l)
    [[ $ran == "$should_run" ]] || problem+=" the probe ran: $ran;"
    if [[ $should_run == yes ]]; then
        ((status == 0)) || problem+=" exit status $status;"
    else
        ((status != 0)) || problem+=" exit status 0;"
        grep -q "error: no .* answered in $SERVER_ATTEMPTS attempts" "$work/output" || problem+=" no clear error;"
    fi
    ((started == starts)) || problem+=" $started starts, not $starts;"
    local pid
    for pid in $(cat "$work/$server.starts" 2>/dev/null); do
        ! kill -0 "$pid" 2>/dev/null || problem+=" start $pid still running;"
    done
    if [[ -n $problem ]]; then
        echo "FAIL $name:$problem" >&2
        sed 's/^/    /' "$work/output" >&2
        failures=$((failures + 1))
    else
        echo "PASS $name"
    fi
}

#     name                         wrapper                    fault  bad starts runs
check "x: answers at once"         with-xvfb.sh               silent 0   1      yes
check "x: silent once"             with-xvfb.sh               silent 1   2      yes
check "x: dies once"               with-xvfb.sh               dies   1   2      yes
check "x: never answers"           with-xvfb.sh               silent 3   3      no
check "bus: answers at once"       with-accessibility-bus.sh  silent 0   1      yes
check "bus: silent twice"          with-accessibility-bus.sh  silent 2   3      yes
check "bus: dies once"             with-accessibility-bus.sh  dies   1   2      yes
check "bus: never answers"         with-accessibility-bus.sh  dies   3   3      no
((failures == 0))
