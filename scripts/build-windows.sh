#!/usr/bin/env bash
# Cross-builds the program for Windows (x86-64, one statically linked executable) into
# build-windows/ and packages it into build-windows/packages/ (preset windows): a zip holding the
# program and its README, and a per-user installer. Qt for Windows comes from
# build-windows-qt.sh, built once and then reused; the icon tool and the window definitions come
# from the host build in build/. Test with: ctest --preset windows (under Wine, on Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
# As many jobs as cores, not Ninja's default of more (build.sh holds the host build to the same).
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
bash scripts/install-deps.sh --windows
qt=$(bash scripts/build-windows-qt.sh | tail -n 1)
export TRICKPACK_QT_WINDOWS=$qt
bash scripts/build.sh trickpack-icons e2e-definitions
# Qt's toolchain file loads the one Qt was built with, by the path it had then: the preset names
# this checkout's, the same file (the Qt cache is keyed by its contents), wherever the checkout is.
cmake --preset windows
cmake --build --preset windows
ls -l build-windows/packages
