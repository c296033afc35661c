#!/usr/bin/env bash
# Checks the Windows program as the packages hold it: a 64-bit GUI program, stripped, that imports
# only DLLs every Windows 10 and 11 has (nothing of MinGW's or Qt's beside it), with its icon and
# version record; and the zip, which holds that program alone.
# Usage: check-windows-packages.sh OBJDUMP PROGRAM.exe ZIP PRODUCT_NAME VERSION
set -euo pipefail
objdump=$1 program=$2 zip=$3 product_name=$4 version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$objdump" -p "$program" >"$work/headers"
grep -Eq '^Magic[[:space:]]+020b' "$work/headers" || fail "not a 64-bit (PE32+) program"
grep -Eq '^Subsystem[[:space:]]+00000002' "$work/headers" || fail "not a GUI program"
"$objdump" -t "$program" | grep -q '^no symbols$' || fail "the program is not stripped"

# Windows' own DLLs, as System32 has them, and the API sets that stand for parts of them.
windows_dlls=(advapi32 authz comdlg32 d3d11 d3d9 dwmapi dxgi gdi32 imm32 kernel32 msvcrt netapi32
              ole32 oleaut32 shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32
              wtsapi32)
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers" | tr 'A-Z' 'a-z')
[[ -n $imports ]] || fail "no imports found"
while read -r dll; do
    name=${dll%.dll}
    [[ $name == api-ms-win-* ]] && continue
    printf '%s\n' "${windows_dlls[@]}" | grep -qx -- "$name" || fail "imports $dll, which Windows does not have"
done <<<"$imports"

# Resource types: 3, an icon image; 0xe, the icon group; 0x10, the version record.
for type in 000003 00000e 000010; do
    grep -q "Entry: ID: 0x$type," "$work/headers" || fail "no resource of type 0x$type"
done
strings -el "$program" >"$work/strings"
for expected in ProductName "$product_name" ProductVersion "$version"; do
    grep -qx -- "$expected" "$work/strings" || fail "the version record lacks \"$expected\""
done

mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
[[ $(ls -A "$work/zip") == "$(basename "$program")" ]] || fail "the zip holds $(ls -A "$work/zip" | tr '\n' ' ')"
cmp "$program" "$work/zip/$(basename "$program")" || fail "the zip's program differs from the stripped one"
echo "Windows program OK: $(wc -c <"$program") bytes, imports $(wc -l <<<"$imports") DLLs of Windows"
