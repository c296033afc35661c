#!/usr/bin/env bash
# A megabyte of one letter on one line, with no place to break it, opens at once: the program
# goes to its end, takes a letter there, transfers and saves it whole.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
use_documents_folder "$work"
head -c $((1024 * 1024)) /dev/zero | tr '\0' a >"$DOCUMENTS/long.txt"
{ cat "$DOCUMENTS/long.txt"; printf 'x\r\n\r\n'; } >"$work/expected.tch"
cd "$work"
start_program "$@"

file_dialog Open "Open" long.txt
click_to_type frm1 Text1
press ctrl+End
type_text x
click frm1 transfer
file_dialog Save "Save As" long
saved() { cmp -s "$DOCUMENTS/long.tch" "$work/expected.tch"; }
wait_for "long.tch to hold the line, the letter and two line breaks" saved
expect_only_main_window
screenshot "$(caption frm1)" long-line

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "long line OK"
