#!/usr/bin/env bash
# Cross-builds the program for Windows (x86-64, one statically linked executable) into
# build-windows/ and packages it into build-windows/packages/: a zip holding the program and its
# README, and a per-user installer. Qt for Windows comes from build-windows-qt.sh, built once and
# then reused; the icon tool and the window definitions come from the host build in build/.
# Test with: ctest --test-dir build-windows (under Wine, on Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# As many jobs as cores, not Ninja's default of more (build.sh holds the host build to the same).
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash scripts/install-deps.sh --windows
qt=$(bash scripts/build-windows-qt.sh | tail -n 1)
bash scripts/build.sh trickpack-icons e2e-definitions
# Qt's toolchain file loads the one Qt was built with, by the path it had then: this checkout's
# is the same file (the Qt cache is keyed by its contents), wherever the checkout is.
"$qt/bin/qt-cmake" -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DTRICKPACK_ICON_TOOL="$root/build/resources/trickpack-icons" \
    -DTRICKPACK_DEFINITIONS="$root/build/tests/definitions.sh"
cmake --build build-windows
ls -l build-windows/packages
