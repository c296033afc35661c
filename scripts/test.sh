#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, each tree by its workflow preset in
# CMakePresets.json: the program on Linux, built plainly in build/ with its packages checked
# (packages) and with the sanitizers in build-asan/ for the whole suite (sanitized), the fuzz
# targets for 30 s each in build-fuzz/ (fuzz), then the Windows build under Wine (the first run
# builds Qt for Windows beside the Linux stages; later runs reuse it). With --linux, the Linux
# tests alone.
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
    # Qt for Windows, most of a first run's work, builds from the start beside the Linux stages,
    # whose tests leave the cores idle while they wait for the program. In a process group of its
    # own, so that an ended run ends it too.
    qt_log=$(mktemp)
    setsid bash scripts/build-windows-qt.sh >"$qt_log" 2>&1 &
    qt_build=$!
    trap 'kill -- -"$qt_build" 2>/dev/null || true; rm -f "$qt_log"' EXIT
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
    qt_status=0
    wait "$qt_build" || qt_status=$?
    cat "$qt_log" >&2
    [[ $qt_status -eq 0 ]] || exit "$qt_status"
    bash scripts/test-windows.sh
fi
