#!/usr/bin/env bash
# Installs the Debian packages needed to build the program (with --test, to test it too; with
# --windows, to build Qt for Windows, cross-build against it, package the program and run it
# under Wine; with --wine, only to run the Windows build's tests; with --debian-13, to make the
# Debian 13 root that CI tests in as well). The options may be given together.
# Idempotent: asks apt only when a package is missing, and runs apt-get update at most once.
set -euo pipefail

# wine64 alone: the tests call its loader by its path, /usr/lib/wine/wine64, so neither the wine
# wrapper package nor 32-bit Wine is needed. fonts-wine gives Wine the faces Windows has (Tahoma,
# MS Sans Serif).
wine=(wine64 fonts-wine)
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev pkgconf fonts-liberation2)
# The client library the Wayland tests' virtual pointer is built with: the plain tree configures
# the suite even when only the program is built from it.
packages+=(libwayland-dev)
for option in "$@"; do
    case $option in
    --test)
        packages+=(xvfb xauth xdotool xclip imagemagick desktop-file-utils appstream dpkg-dev file
                   binutils-mingw-w64-x86-64 openbox x11-utils at-spi2-core python3-pyatspi dbus dbus-bin)
        # The release's own clang and its sanitizer and libFuzzer runtime, whichever version the
        # release has (14 on Debian 12, 19 on Debian 13), for the fuzz targets.
        packages+=(clang libclang-rt-dev)
        # A headless Wayland compositor, its keyboard, screenshots and clipboard tools, and Qt's
        # Wayland platform.
        packages+=(sway wtype grim wl-clipboard qt6-wayland)
        # Thai and Devanagari faces: the pane's keys are compared with Qt's on text in those
        # scripts, which must be shaped by real fonts to mean anything.
        packages+=(fonts-thai-tlwg-ttf fonts-lohit-deva)
        # Unicode's line-breaking test lines, which the pane's own break finder is compared on.
        packages+=(unicode-data)
        # Orca, the screen reader the program is heard through, on the system's Python, and its
        # speech server: the dummy output module needs nothing more (its sound goes to ALSA's null
        # device, through the audio plugins speech-dispatcher depends on). Orca runs without its
        # recommends (braille).
        packages+=(orca python3-speechd speech-dispatcher)
        ;;
    --windows)
        packages+=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools xz-utils nsis "${wine[@]}")
        ;;
    --wine)
        packages+=("${wine[@]}")
        ;;
    --debian-13)
        packages+=(debootstrap)
        ;;
    *)
        echo "usage: install-deps.sh [--test] [--windows] [--wine] [--debian-13]" >&2
        exit 2
        ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
