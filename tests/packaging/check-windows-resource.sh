#!/usr/bin/env bash
# Compiles the generated Windows resource script with the MinGW resource compiler and checks
# the version record it holds.
set -euo pipefail
rc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$(dirname "$rc")"
x86_64-w64-mingw32-windres --preprocessor=cpp "$(basename "$rc")" -O coff -o "$work/version.res"
strings -el "$work/version.res" > "$work/strings"
for expected in "ProductName" "Trickpack 1.0" "FileVersion" "ProductVersion" "1.00" "040904B0"; do
    grep -qx -- "$expected" "$work/strings" || { echo "the resource lacks \"$expected\""; exit 1; }
done
# FILEVERSION and PRODUCTVERSION 1,0,0,0 in the fixed part of the record, after its signature
# and structure version.
od -An -tx1 -v "$work/version.res" | tr -d ' \n' | grep -q "bd04effe0000010000000100000000000000010000000000" \
    || { echo "the fixed version is not 1,0,0,0"; exit 1; }
echo "Windows resource OK"
