#!/usr/bin/env bash
# Installs what is missing, cross-builds and packages the program for Windows, and runs its tests
# under Wine, each on a private Xvfb server (preset windows).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test --windows
bash scripts/build-windows.sh
ctest --preset windows
