#!/usr/bin/env bash
# What a Windows screen reader meets, under Wine (ui-automation.py), in a prefix of its own on a
# private X server: for a system whose Wine offers UI Automation (Wine 10 does; Debian 12's Wine 8
# cannot create it).
#   ui-automation.sh WINE PROGRAM.exe CLIENT.exe DEFINITIONS_JSON
# WINE is the 64-bit loader (/usr/lib/wine/wine64); its wineserver is found beside it.
set -euo pipefail
tests=$(cd "$(dirname "$0")/.." && pwd)
[[ $# == 4 ]] || { echo "usage: $0 WINE PROGRAM.exe CLIENT.exe DEFINITIONS_JSON" >&2; exit 2; }
work=$(mktemp -d)
export WINE=$1 WINESERVER=${WINESERVER:-$(dirname "$1")/wineserver} WINEPREFIX=$work/wineprefix
source "$tests/wine/wine.sh"
trap 'wine_stop; rm -rf "$work"' EXIT
bash "$tests/wine/make-prefix.sh"
"$tests/with-xvfb.sh" /usr/bin/python3 "$tests/wine/ui-automation.py" "$2" "$3" "$4"
