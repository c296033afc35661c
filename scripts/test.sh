#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, each tree by its workflow preset in
# CMakePresets.json: the program on Linux, built plainly in build/ with its packages checked
# (packages) and with the sanitizers in build-asan/ for the whole suite (sanitized), the fuzz
# targets for 30 s each in build-fuzz/ (fuzz), then the Windows build under Wine (the first run
# builds Qt for Windows, which later runs reuse). With --linux, the Linux tests alone.
set -euo pipefail
cd "$(dirname "$0")/.."
windows=yes
case ${1:-} in
--linux) windows=no ;;
'') ;;
*)
    echo "usage: test.sh [--linux]" >&2
    exit 2
    ;;
esac
if [[ $windows == yes ]]; then
    bash scripts/install-deps.sh --test --windows
else
    bash scripts/install-deps.sh --test
fi
# As many build jobs as cores, not Ninja's default of more. The tests run side by side, one a
# core: most of an end-to-end test's time is spent waiting for the program, and each fuzz target
# runs for a fixed time.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
jobs=$(nproc)
# The plain build is for the program, the benchmark and the packages; every test of the suite
# runs on the sanitized build, which is optimized as the plain one is.
for preset in packages sanitized fuzz; do
    CTEST_PARALLEL_LEVEL=$jobs cmake --workflow --preset "$preset"
done
if [[ $windows == yes ]]; then
    bash scripts/test-windows.sh
fi
