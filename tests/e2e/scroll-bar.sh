#!/usr/bin/env bash
# A megabyte of numbered words on one line, wrapped into thousands of rows: dragging the WIP
# pane's scroll bar to its middle shows the line's middle, and to its end the line's end. Each is
# read as a user would: the row shown at the top, or at the bottom, selected with the keys and
# copied.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
use_documents_folder "$work"
words=131072
seq -f 'w%06g' 1 "$words" | tr '\n' ' ' >"$DOCUMENTS/words.txt"
cd "$work"
start_program "$@"

file_dialog Open "Open" words.txt
click_to_type frm1 Text1
control_rectangle frm1 Text1
pane_left=$LEFT pane_top=$TOP pane_width=$WIDTH pane_height=$HEIGHT
# The bar stands inside the pane's right edge, its handle at the top below the arrow button:
# places that hold in every style the program meets (bars 14 to 17 pixels wide, handles at least
# 9 pixels long).
scaled() { echo $(($1 * SCALE_PERCENT / 100)); }
bar_x=$((pane_left + pane_width - $(scaled 9)))
handle_y=$((pane_top + $(scaled 23)))
middle_y=$((handle_y + (pane_height - $(scaled 52)) / 2))

# copy_row Y: the row of the WIP pane at that height on the screen, copied whole.
copy_row() {
    offer_clipboard 'nothing copied yet'
    wait_for "the clipboard to be offered" clipboard_is 'nothing copied yet'
    click_at $((pane_left + pane_width / 2)) "$1"
    press Home shift+End ctrl+c
    copied() { ! clipboard_is 'nothing copied yet'; }
    wait_for "the row to be copied" copied
    ROW=$(clipboard_text)
}

# Half the bar's length, less its arrow buttons and handle, takes the handle to the middle.
drag_from "$bar_x" "$handle_y" "$bar_x" "$middle_y"
copy_row $((pane_top + $(scaled 8)))
first=$(grep -o 'w[0-9]*' <<<"$ROW" | head -n 1 | tr -d w)
((10#$first > words * 4 / 10 && 10#$first < words * 6 / 10)) \
    || fail "the middle of the bar shows word $first of $words: $ROW"

drag_from "$bar_x" "$middle_y" "$bar_x" $((pane_top + pane_height + $(scaled 40)))
copy_row $((pane_top + pane_height - $(scaled 6)))
[[ $ROW == *"w$words " ]] || fail "the end of the bar shows: $ROW"
screenshot "$(caption frm1)" scroll-bar

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "scroll bar OK"
