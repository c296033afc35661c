#!/usr/bin/env bash
# Runs the screen-reader check in a private D-Bus session, which starts the AT-SPI bus for it.
set -euo pipefail
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen-reader.py" "$1" "$2"
