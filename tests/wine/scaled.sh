#!/usr/bin/env bash
# Runs end-to-end roads under Wine at another display scaling: the prefix's screen density
# (LogPixels, dots per inch, 96 being 100 %), which Qt scales the windows by. The roads leave their
# screenshots in a folder named by the scaling (scale150); the density goes back to 96 at the end,
# as the other tests in the shared prefix expect.
# Usage: scaled.sh LOG_PIXELS ROAD... -- PROGRAM.exe SCREENSHOTS LINK DEFINITIONS
set -euo pipefail
here=$(dirname "$0")
source "$here/wine.sh"
log_pixels=$1
shift
roads=()
while [[ $1 != -- ]]; do
    roads+=("$1")
    shift
done
shift
program=$1 screenshots=$2/scale$((log_pixels * 100 / 96))
shift 2

trap 'wine_set_log_pixels 96' EXIT
wine_set_log_pixels "$log_pixels"
for road in "${roads[@]}"; do
    bash "$here/../e2e/$road.sh" "$program" "$screenshots" "$@"
done
