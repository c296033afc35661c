#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the program on Linux, built plainly in
# build/ with its packages checked and with the sanitizers in build-asan/ for the whole suite, the
# fuzz targets for 30 s each in build-fuzz/, then the Windows build under Wine (the first run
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
# The tests run side by side, one a core: most of an end-to-end test's time is spent waiting for
# the program, and each fuzz target runs for a fixed time.
jobs=$(nproc)
# The plain build is for the program, the benchmark and the packages; every test of the suite
# runs on the sanitized build, which is optimized as the plain one is.
bash scripts/build.sh --packages
ctest --test-dir build --output-on-failure --timeout 600 -j "$jobs"
bash scripts/build.sh --sanitized
ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$jobs"
bash scripts/build.sh --fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
if [[ $windows == yes ]]; then
    bash scripts/test-windows.sh
fi
