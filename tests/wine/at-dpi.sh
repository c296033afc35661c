#!/usr/bin/env bash
# Runs a command with the tests' Wine prefix at display scaling: LogPixels dots per inch, the
# first argument, for as long as the command runs; then back at 96, where the other tests run.
set -euo pipefail
source "$(dirname "$0")/wine.sh"
set_dpi() {
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    # Programs read it when they start: the command's come after the server has it on disk.
    timeout 60 "$WINESERVER" -w
}
dpi=$1
shift
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
"$@"
