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

# wine_answer COMMAND...: the line a Windows command prints, without its CR. A command started
# while the prefix's server comes up can print nothing; it is asked again, within a time bound,
# and a command that never answers says what Wine reported.
wine_answer() {
    local answer errors deadline=$((SECONDS + 30))
    errors=$(mktemp)
    until answer=$("$WINE" "$@" 2>"$errors" | tr -d '\r') && [[ -n $answer ]]; do
        if ((SECONDS >= deadline)); then
            echo "Wine answered nothing to: $*" >&2
            cat "$errors" >&2
            rm -f "$errors"
            return 1
        fi
        sleep 0.2
    done
    rm -f "$errors"
    echo "$answer"
}

# The Unix path of a Windows one.
unix_path() {
    wine_answer winepath -u "$1"
}

# The Windows path of a Unix one.
windows_path() {
    wine_answer winepath -w "$1"
}

# A Windows environment variable as a Windows program sees it; cmd echoes the name of one it
# does not know.
windows_variable() {
    local value
    value=$(wine_answer cmd /c echo "%$1%") || return 1
    [[ $value != "%$1%" ]] || { echo "Windows has no variable $1" >&2; return 1; }
    echo "$value"
}

# wine_set_log_pixels DPI: the prefix's display scaling (LogPixels, dots per inch, 96 being
# 100 %). Programs read it when they start, so the server that holds the registry is ended, and
# the value on disk, before the next one starts. reg, too, can fail or print nothing while the
# server comes up: it is asked again until it says it has written the value.
wine_set_log_pixels() {
    wine_answer reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wine_stop
}
