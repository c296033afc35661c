#!/usr/bin/env bash
# Runs a command with the tests' Wine prefix at display scaling: LogPixels dots per inch, the
# first argument, for as long as the command runs; then back at 96, where the other tests run.
set -euo pipefail
source "$(dirname "$0")/wine.sh"
dpi=$1
shift
trap 'wine_set_log_pixels 96' EXIT
wine_set_log_pixels "$dpi"
"$@"
