#!/usr/bin/env bash
# Configures and builds in build/: the targets named (for example trickpack-maker), or the
# program, its tests and its benchmark when none is named. With --packages first, the same tree
# without the test suite: the program, the benchmark and the packages with their checks alone, as
# test.sh runs the suite in the sanitized tree. With --sanitized first, the same in
# build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer, for the tests (no benchmark).
# With --fuzz first, the store, the pane's document and layout, the cheat rules and their
# libFuzzer targets alone in build-fuzz/, built with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
# As many jobs as cores, not Ninja's default of more.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
tree=build
options=(-DTRICKPACK_BUILD_BENCHMARK=ON)
if [[ ${1:-} == --packages ]]; then
    shift
    options+=(-DTRICKPACK_SUITE=OFF)
elif [[ ${1:-} == --sanitized ]]; then
    shift
    tree=build-asan
    options=(-DTRICKPACK_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
elif [[ ${1:-} == --fuzz ]]; then
    shift
    tree=build-fuzz
    options=(-DTRICKPACK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo)
elif [[ $# -eq 0 ]]; then
    # Named targets leave the tree's choice as it is: the host tools the Windows build takes from
    # here are in it either way.
    options+=(-DTRICKPACK_SUITE=ON)
fi
cmake -S . -B "$tree" -G Ninja "${options[@]}"
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build "$tree" "${targets[@]}"
