#!/usr/bin/env bash
# Ends whatever the tests left running in their Wine prefix.
set -euo pipefail
source "$(dirname "$0")/wine.sh"
wine_stop
