#!/usr/bin/env bash
# The installer under Wine, as a user without administrator rights runs it: installs silently
# into the user's own programs folder, the program there is the one built, the Start-menu
# shortcut and the entry in Settings' Apps are there, the README with its own shortcut, the
# installed program starts; then the uninstaller removes all of it. First, shown, its footer
# names the program and version; it leaves a screenshot of its first page.
# Usage: installer.sh SETUP.exe PROGRAM.exe README NAME APP_ID VERSION PUBLISHER DEFINITIONS
#                     WINDOW-TEXTS.exe SCREENSHOTS
set -euo pipefail
here=$(dirname "$0")
source "$here/../e2e/lib.sh"
source "$here/wine.sh"
setup=$1 built=$2 readme=$3 name=$4 app_id=$5 version=$6 publisher=$7
source "$8"
window_texts=$9 SCREENSHOTS=${10}
program=$(basename "$built")
trap 'kill ${PROGRAM_PID:-} ${SETUP_PID:-} 2>/dev/null || true; wine_stop' EXIT

install_dir="$(windows_variable LOCALAPPDATA)\\Programs\\$name"
start_menu="$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
shortcut="$start_menu\\$name.lnk"
readme_shortcut="$start_menu\\$name README.lnk"
key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$app_id"
unix_install_dir=$(unix_path "$install_dir")
unix_shortcut=$(unix_path "$shortcut")
unix_readme_shortcut=$(unix_path "$readme_shortcut")
[[ -n $unix_install_dir && -n $unix_shortcut && -n $unix_readme_shortcut ]] \
    || fail "Wine gave no Unix paths for the install folder"

# The strings a shortcut records: its target's path and its working folder (in the system's code
# page and in UTF-16).
recorded_in() {
    strings -a "$1"
    strings -a -el "$1"
}

# A value of the uninstall entry as reg prints it (0x1 for a DWORD of 1); nothing when missing.
registry_value() {
    local entry
    entry=$(wine_answer reg query "$key" /v "$1") || return 0
    sed -n "s/^    $1    REG_[A-Z_]*    //p" <<<"$entry"
}
entry_present() {
    "$WINE" reg query "$key" >/dev/null 2>&1
}
expect_value() {
    local actual
    actual=$(registry_value "$1")
    [[ $actual == "$2" ]] || fail "the uninstall entry's $1 is $(printf '%q' "$actual"), not $(printf '%q' "$2")"
}

[[ ! -e $unix_install_dir && ! -e $unix_shortcut && ! -e $unix_readme_shortcut ]] \
    || fail "the program is installed already"
! entry_present || fail "an uninstall entry is there already"

# Shown, the installer's footer names the program and its version, not the tool that made it.
"$WINE" "$setup" &
SETUP_PID=$!
# The title ends in the page's subtitle, which the Modern UI leaves blank.
setup_window="$name Setup "
await_window "$setup_window"
footer_shown() {
    "$WINE" "$window_texts" "$setup_window" | tr -d '\r' | grep -qx " *$name $version *"
}
wait_for "the installer's footer to read \"$name $version\"" footer_shown
! "$WINE" "$window_texts" "$setup_window" | grep -qi nullsoft || fail "the installer still names Nullsoft"
screenshot "$setup_window" installer
# Cancelled, it ends at once: it asks nothing more.
focus_window "$setup_window"
xdotool key Escape
wait "$SETUP_PID" || true
wait_for "the installer to close" window_gone "$setup_window"
[[ ! -e $unix_install_dir ]] || fail "the cancelled installer left $install_dir"

# Silent, the installer asks nothing and ends when it is done.
timeout 120 "$WINE" "$setup" /S || fail "the installer ended with status $?"
cmp "$built" "$unix_install_dir/$program" || fail "the installed program differs from the one built"
[[ -f $unix_install_dir/uninstall.exe ]] || fail "no uninstaller in $install_dir"
[[ -f $unix_shortcut ]] || fail "no Start-menu shortcut at $shortcut"
recorded=$(recorded_in "$unix_shortcut")
grep -qiF "$install_dir\\$program" <<<"$recorded" || fail "the shortcut does not point to $install_dir\\$program"
# It starts the program in the user's Documents, where the file dialogs start too.
documents="$(windows_variable USERPROFILE)\\Documents"
grep -qixF "$documents" <<<"$recorded" || fail "the shortcut does not start the program in $documents"
cmp "$readme" "$unix_install_dir/README.txt" || fail "the installed README differs from the one built"
[[ -f $unix_readme_shortcut ]] || fail "no Start-menu shortcut at $readme_shortcut"
grep -qiF "$install_dir\\README.txt" <<<"$(recorded_in "$unix_readme_shortcut")" \
    || fail "the README's shortcut does not point to $install_dir\\README.txt"

expect_value DisplayName "$name"
expect_value DisplayVersion "$version"
expect_value Publisher "$publisher"
expect_value DisplayIcon "$install_dir\\$program"
expect_value InstallLocation "$install_dir"
expect_value UninstallString "\"$install_dir\\uninstall.exe\""
expect_value QuietUninstallString "\"$install_dir\\uninstall.exe\" /S"
expect_value NoModify 0x1
expect_value NoRepair 0x1

# The installed program starts, by its Windows path as the shortcut starts it, and ends.
"$WINE" "$install_dir\\$program" &
PROGRAM_PID=$!
await_window "$(caption frm1)"
menu_item frm1 mnuexit
wait "$PROGRAM_PID" || fail "the installed program ended with status $?"

# The uninstaller hands over to a copy of itself and returns at once; its work shows in time.
"$WINE" "$install_dir\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
uninstalled() {
    [[ ! -e $unix_install_dir && ! -e $unix_shortcut && ! -e $unix_readme_shortcut ]] && ! entry_present
}
wait_for "the uninstaller to remove the program, its README, its folder, its shortcuts and its entry" uninstalled
echo "installer under Wine OK"
