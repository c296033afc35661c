#!/usr/bin/env bash
# Runs a command in a private D-Bus session whose accessibility bus is up, with Qt's accessibility
# on as a screen reader turns it on. QT_LINUX_ACCESSIBILITY_ALWAYS_ON stands in for the screen
# reader's "enabled" flag; Qt still needs the bus itself, which the first call to it starts.
set -euo pipefail
if [[ -z ${TRICKPACK_PRIVATE_SESSION:-} ]]; then
    exec env TRICKPACK_PRIVATE_SESSION=1 dbus-run-session -- "$0" "$@"
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"
