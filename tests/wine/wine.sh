# Sourced by the Windows build's test scripts: runs Windows programs under Wine in the tests'
# private prefix. CTest gives WINE (the wine64 loader), WINESERVER and WINEPREFIX.
: "${WINE:?}" "${WINESERVER:?}" "${WINEPREFIX:?}"
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko to install (there is no network, and their prompts would wait for ever), and
# no menu entries or file types written to the desktop's own folders.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine links the Windows user's Documents, Desktop and such to the home folder: a private one,
# so that nothing a test does lands in the real one.
export HOME=$WINEPREFIX-home
# Qt on Windows logs (and Qt Test reports) to the debugger unless told that stderr is worth
# writing to; Wine hands a Windows program a QT_ variable only as WINEQT_.
export WINEQT_FORCE_STDERR_LOGGING=1

# Every process in the prefix ended, and the server with them, within a time bound.
wine_stop() {
    "$WINESERVER" -k 2>/dev/null || true
    timeout 60 "$WINESERVER" -w
}

# The Unix path of a Windows one.
unix_path() {
    "$WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'
}

# The Windows path of a Unix one.
windows_path() {
    "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'
}

# A Windows environment variable as a Windows program sees it.
windows_variable() {
    "$WINE" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}
