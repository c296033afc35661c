#!/usr/bin/env bash
# Configures and builds one tree from its preset in CMakePresets.json: the targets named (for
# example trickpack-maker), or the whole tree when none is named. Without a flag, the plain tree
# in build/ (preset plain: the program, its tests and its benchmark); with --packages first, the
# same tree without the test suite (preset packages), as test.sh runs the suite in the sanitized
# tree; with --sanitized first, build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer,
# for the tests; with --fuzz first, the libFuzzer targets alone in build-fuzz/, built with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
# As many jobs as cores, not Ninja's default of more.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
preset=plain
case ${1:-} in
--packages) preset=packages ;;
--sanitized) preset=sanitized ;;
--fuzz) preset=fuzz ;;
esac
if [[ $preset != plain ]]; then
    shift
fi
# Targets named in a plain tree already configured leave its choice of suite as it is: the host
# tools the Windows build takes from here are in it either way.
if [[ $preset != plain || $# -eq 0 || ! -f build/CMakeCache.txt ]]; then
    cmake --preset "$preset"
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build --preset "$preset" "${targets[@]}"
