#!/usr/bin/env bash
# Runs a command on a private X server at 96 dots per inch, the resolution the windows are
# drawn for, on a 1280 x 1024 screen unless XVFB_SCREEN names another. The server picks a free
# display itself (-displayfd), so servers started side by side never race for the same number.
set -euo pipefail
displays=$(mktemp)
Xvfb -displayfd 9 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -dpi 96 -nolisten tcp 9>"$displays" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -f "$displays"' EXIT
for ((tries = 0; tries < 600; tries++)); do
    [[ -s $displays ]] && break
    kill -0 $server 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[[ -s $displays ]] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$displays")
"$@"
