#!/usr/bin/env bash
# Makes the tests' Wine prefix afresh: Wine's first start fills it (registry, system folders),
# which the tests must not wait on one by one.
set -euo pipefail
source "$(dirname "$0")/wine.sh"
if [[ -d $WINEPREFIX ]]; then
    wine_stop
    rm -rf "$WINEPREFIX"
fi
rm -rf "$HOME"
mkdir -p "$HOME"
# Nothing to show: no window of Wine's on the desktop ctest happens to run in.
unset DISPLAY WAYLAND_DISPLAY
"$WINE" wineboot --init
# wineboot returns before the prefix is complete; the server ends when everything is written.
timeout 300 "$WINESERVER" -w
# Debian's Wine finds its own fonts (fonts-wine: Tahoma for the dialogs, MS Sans Serif and the
# other bitmap fonts) only in the Windows fonts folder, where Windows keeps them too. Without
# them a Windows program's default face falls through to the first face Wine has, a serif one.
wine_fonts=$(dirname "$(readlink -f "$WINE")")/../../share/wine/fonts
[[ -f $wine_fonts/tahoma.ttf ]] || { echo "Wine's fonts are missing from $wine_fonts (fonts-wine)"; exit 1; }
ln -sf "$(readlink -f "$wine_fonts")"/* "$WINEPREFIX/drive_c/windows/Fonts/"
[[ -f $WINEPREFIX/system.reg && -d $WINEPREFIX/drive_c/windows/system32 ]] || { echo "Wine made no prefix"; exit 1; }
echo "Wine prefix ready in $WINEPREFIX"
