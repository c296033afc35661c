#!/usr/bin/env bash
# Builds Qt for Windows (static, release, only what the program and its tests use) from
# Debian's qt6-base source, the same version as the host Qt tools, into a cache folder outside
# the repository, keyed by the version and the options; a build already there is reused.
# Prints the folder it installed to on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh --windows >&2
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/+.*//')
cache=${TRICKPACK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trickpack-maker}
# Qt's own widgets and formats that the program and its tests never use are left out: a cold
# build is most of CI's time.
options=(
    -xplatform win32-g++ -qt-host-path /usr -static -release -opensource -confirm-license
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-freetype
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent -no-feature-xml
    -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3 -no-feature-vulkan
    -no-feature-gestures -no-feature-systemtrayicon -no-feature-undocommand -no-feature-undostack
    -no-feature-undogroup -no-feature-pdf -no-feature-movie -no-feature-gif -no-feature-textodfwriter
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-style-stylesheet
    -no-feature-graphicsview -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-dial
    -no-feature-lcdnumber -no-feature-mdiarea -no-feature-dockwidget -no-feature-splashscreen
    -no-feature-fontcombobox -no-feature-fontdialog -no-feature-colordialog -no-feature-wizard
    -no-feature-keysequenceedit -no-feature-undoview -no-feature-columnview -no-feature-datawidgetmapper
    -no-feature-errormessage -no-feature-commandlinkbutton -no-feature-toolbox -no-feature-scroller
    -no-feature-tablewidget
)
# Qt 6.8 does not build without four of them, though the program uses none: its DirectWrite
# font loader is defined only with Direct2D, though its font database holds one without it, and
# its Windows 11 style, built with the Vista style, includes a graphics effect (which needs the
# graphics view) and the command link button, and asks for the application's style sheet. There
# they stay.
if dpkg --compare-versions "$version" ge 6.8; then
    needed=(-no-feature-direct2d -no-feature-graphicsview -no-feature-commandlinkbutton
            -no-feature-style-stylesheet)
    kept=()
    for option in "${options[@]}"; do
        [[ " ${needed[*]} " == *" $option "* ]] || kept+=("$option")
    done
    options=("${kept[@]}")
fi
key=$(printf '%s\n' "$version" "${options[@]}" "$(cat cmake/mingw-w64-x86_64.cmake)" | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-win64-$key
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

log() { echo "[$(date +%T)] $*" >&2; }
mkdir -p "$cache"
source_dir=$cache/qtbase-everywhere-src-$version
if [[ ! -f $source_dir/configure ]]; then
    log "Fetching Debian's qt6-base $version source"
    lists=$cache/apt-lists
    mkdir -p "$lists/partial" "$cache/download"
    # The source of the Qt installed here comes from where its binaries came from: a deb-src
    # line for each archive the machine's apt takes packages from.
    bash scripts/apt-archives.sh |
        awk '{ print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $0 }' >"$cache/sources.list"
    [[ -s $cache/sources.list ]] || { echo "apt names no archive to fetch Qt's source from" >&2; exit 1; }
    apt_options=(-o "Dir::Etc::SourceList=$cache/sources.list" -o Dir::Etc::SourceParts=- -o "Dir::State::Lists=$lists")
    apt-get "${apt_options[@]}" update >&2
    (cd "$cache/download" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)" >&2)
    log "Unpacking"
    tar -xJf "$cache"/download/qt6-base_*.orig.tar.xz -C "$cache"
fi

build=$cache/build-$key
rm -rf "$build"
mkdir -p "$build"
cd "$build"
log "Configuring Qt $version for Windows"
"$source_dir/configure" "${options[@]}" -prefix "$prefix" -- \
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
    { tail -n 40 configure.log >&2; exit 1; }
log "Building Qt (a cold build takes about half an hour of CPU: 15 to 25 minutes on two cores)"
# Every 200th step shows progress; a failed step is shown whole, from the build's log.
cmake --build . --parallel "$(nproc)" 2>&1 | tee build.log | awk 'NR % 200 == 0 { print "  " $0 > "/dev/stderr"; fflush() }' ||
    { grep -A 40 '^FAILED' build.log | head -n 80 >&2; exit 1; }
cmake --install . >/dev/null
touch "$prefix/.complete"
cd "$root"
rm -rf "$build"
log "Qt for Windows is in $prefix"
echo "$prefix"
