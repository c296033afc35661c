#!/usr/bin/env bash
# Compiles the generated Windows resource script with the MinGW resource compiler and checks
# the version record it holds.
# Usage: check-windows-resource.sh RC PRODUCT_NAME VERSION FOUR_PART_VERSION (as 1.0.0.0)
set -euo pipefail
rc=$1 product_name=$2 version=$3
IFS=. read -r major minor patch tweak <<<"$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$(dirname "$rc")"
x86_64-w64-mingw32-windres --preprocessor=cpp "$(basename "$rc")" -O coff -o "$work/version.res"
strings -el "$work/version.res" > "$work/strings"
for expected in "ProductName" "$product_name" "FileVersion" "ProductVersion" "$version" "040904B0"; do
    grep -qx -- "$expected" "$work/strings" || { echo "the resource lacks \"$expected\""; exit 1; }
done

# A 16-bit number as the record stores it, low byte first.
le16() {
    printf '%02x%02x' $(($1 & 0xFF)) $(($1 >> 8))
}
# FILEVERSION and PRODUCTVERSION in the fixed part of the record, after its signature and
# structure version: each as the major and minor word, then the patch and tweak word.
fixed=$(le16 "$minor")$(le16 "$major")$(le16 "$tweak")$(le16 "$patch")
od -An -tx1 -v "$work/version.res" | tr -d ' \n' | grep -q "bd04effe00000100$fixed$fixed" \
    || { echo "the fixed version is not $major,$minor,$patch,$tweak"; exit 1; }
echo "Windows resource OK"
