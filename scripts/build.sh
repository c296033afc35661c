#!/usr/bin/env bash
# Configures and builds the program, its tests and its benchmark in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja
cmake --build build
