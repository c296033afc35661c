#!/usr/bin/env bash
# Get Codes opens the code source window with the link; Help ! opens the help window, whose
# File > Exit ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
PROGRAM=$1 SCREENSHOTS=$2 LINK=$3
cd "$(mktemp -d)"

main="TrickPack Maker" client=6600
start_program

menu_item "$main" $client 1 0 # Tools > Get Codes !
await_window "Tools"
click_control "Tools" 3825 1920 1200 4575 1935 # txttools, to show the window as used
click_control "Tools" 3825 120 1920 1455 375   # cmdhelp
expect_copied "the link box" "$LINK" click_control "Tools" 3825 360 600 6495 285
screenshot "Tools" tools-window

click_control "Tools" 3825 120 2400 1455 375 # cmd: Help !
await_window "Help"
click_control "Help" 4125 240 1800 2055 255 # opt3: Where do I get cheats ?
expect_copied "the answer box" "$LINK" click_control "Help" 4125 3120 600 4215 3135
screenshot "Help" help-window

menu_item "Help" 4125 0 0 # File > Exit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
window_gone "$main" || fail "the main window is still shown"
echo "code source OK"
