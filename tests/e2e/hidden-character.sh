#!/usr/bin/env bash
# A code copied from a web page with a soft hyphen hidden in it: pasted into WIP, the hyphen is
# deleted with the keys (its mark gives it a place of its own), and the saved file holds the
# code without it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
use_documents_folder "$work"
cd "$work"
start_program "$@"

offer_clipboard $'_L 0x2012\xc2\xadF3A8 0x000003E7'
wait_for "the code to be offered" clipboard_is $'_L 0x2012\xc2\xadF3A8 0x000003E7'
click_to_type frm1 Text1
press ctrl+v
screenshot "$(caption frm1)" hidden-character
# From the line's start, past "_L 0x2012" and the soft hyphen.
press Home Right Right Right Right Right Right Right Right Right Right BackSpace
click frm1 transfer
file_dialog Save "Save As" codes
wait_for "codes.tch to hold the code without its soft hyphen" \
    file_is "$DOCUMENTS/codes.tch" $'_L 0x2012F3A8 0x000003E7\r\n\r\n'

menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the program ended with status $?"
echo "hidden character OK"
