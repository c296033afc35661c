#!/usr/bin/env bash
# A cancelled Open shows its notice and keeps what the user typed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(mktemp -d)"

start_program "$@"

click_to_type frm1 Text1
type_text "typed codes"
click frm1 Open
await_file_dialog "Open"
press Escape
expect_box "Confirmation" "Opening file canceled"
screenshot "Confirmation" message-box
close_box "Confirmation"

expect_copied "the WIP pane" "typed codes" click_to_type frm1 Text1
echo "cancelled open OK"
