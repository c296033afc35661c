#!/usr/bin/env bash
# Runs a command in a private D-Bus session (see start_dbus_session in servers.sh), once the bus
# answers.
set -euo pipefail
source "$(dirname "$0")/servers.sh"
trap stop_servers EXIT
start_dbus_session
"$@"
