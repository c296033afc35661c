#!/usr/bin/env bash
# Runs a command on a private X server (see start_xvfb in servers.sh), once the server answers.
set -euo pipefail
source "$(dirname "$0")/servers.sh"
trap stop_servers EXIT
start_xvfb
# On a Wayland desktop, Qt would otherwise show the program there rather than on this server.
unset WAYLAND_DISPLAY
"$@"
