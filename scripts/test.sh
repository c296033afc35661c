#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the program on Linux, then the Windows
# build under Wine (the first run builds Qt for Windows, which later runs reuse).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test --windows
bash scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 300
bash scripts/test-windows.sh
