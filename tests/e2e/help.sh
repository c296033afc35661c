#!/usr/bin/env bash
# Help > General opens the help window: each topic chosen shows its answer, None chosen after one
# leaves the window usable (what it empties is the unit tests' to check: an empty box copies
# nothing), Further Help shows its box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

start_program "$@"

menu_item frm1 mnugeneral
await_window "$(caption Help)"
click Help opt # My cheats won't load
expect_copied "the answer box" "Make sure that when you copied and pasted the cheats, there were no unwanted spaces; and every character is to the left" \
    click_to_type Help txt
click Help Option5 # Where do I put the trickpack ?
expect_copied "the answer box" "Put your trickpack on your RIN's CHEAT folder" click_to_type Help txt
click Help Option1 # None
click Help Option4 # How do I enter cheats ?
expect_copied "the answer box" "Copy and paste the cheats you want, make sure you got the cheats from the link provided ! Also all codes and characters must be to the left !" \
    click_to_type Help txt
click Help cmd # Further Help
expect_box "Trickpack" "Take the time to read the README file."
close_box "Trickpack"

menu_item Help mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "help OK"
