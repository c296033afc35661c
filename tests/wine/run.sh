#!/usr/bin/env bash
# Runs a Windows program under Wine in the tests' prefix, with its exit status: CTest's emulator
# for the unit tests. It waits for the prefix's server to end, so that the next test starts a
# server of its own, on its own display.
set -euo pipefail
source "$(dirname "$0")/wine.sh"
# The unit tests show nothing: no window of Wine's on the desktop ctest happens to run in. With
# --shown the test's windows go to the X server it was given.
if [[ ${1:-} == --shown ]]; then
    shift
else
    unset DISPLAY WAYLAND_DISPLAY
fi
status=0
"$WINE" "$@" || status=$?
timeout 60 "$WINESERVER" -w
exit "$status"
