#!/usr/bin/env bash
# Runs a command in a private D-Bus session whose accessibility bus is up, with Qt's accessibility
# on as a screen reader turns it on. QT_LINUX_ACCESSIBILITY_ALWAYS_ON stands in for the screen
# reader's "enabled" flag; Qt still needs the bus itself, which the first call to it starts.
set -euo pipefail
source "$(dirname "$0")/servers.sh"
trap stop_servers EXIT
start_dbus_session
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
