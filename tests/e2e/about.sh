#!/usr/bin/env bash
# About > Version and About > Credits show their boxes, one after the other for the credits, and
# a click on the picture thanks the user. Leaves a screenshot of the Version box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

start_program "$@"

menu_item frm1 mnuversion
expect_box "Trickpack" "Version [0-9]+(\.[0-9]+)*"
screenshot "Trickpack" version-box
close_box "Trickpack"

menu_item frm1 mnucredits
expect_box "Trickpack" "By - Morvane"
close_box "Trickpack"
expect_box "Trickpack" "Special thanks to - Ostrel"
close_box "Trickpack"

click frm1 Image1
expect_box "TrickPack" "Thank you for downloading Trickpack Maker"
close_box "TrickPack"

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "about boxes OK"
