#!/usr/bin/env bash
# Configures and builds in build/: the targets named (for example trickpack-maker), or the
# program, its tests and its benchmark when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DTRICKPACK_BUILD_BENCHMARK=ON
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build "${targets[@]}"
