#!/usr/bin/env bash
# Checks the Windows program as the packages hold it: a 64-bit GUI program, stripped, that imports
# only DLLs every Windows 10 and 11 has (nothing of MinGW's or Qt's beside it), with its icon and
# version record, the icon at every size Windows shows it; and the zip, which holds that program
# and the user's README, with Windows' line ends.
# Usage: check-windows-packages.sh OBJDUMP PROGRAM.exe ZIP README ICON.ico ICON_SIZES PRODUCT_NAME VERSION
# (ICON_SIZES as 16,20,24)
set -euo pipefail
objdump=$1 program=$2 zip=$3 readme=$4 ico=$5 product_name=$7 version=$8
IFS=, read -r -a icon_sizes <<<"$6"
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

# Windows' own DLLs, as System32 has them, and the API sets that stand for parts of them. Qt 6.8
# adds Direct3D 12, DirectWrite and the device installer's setupapi, each in Windows since 10 or
# before.
windows_dlls=(advapi32 authz comdlg32 d3d11 d3d12 d3d9 dwmapi dwrite dxgi gdi32 imm32 kernel32 msvcrt
              netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version
              winmm ws2_32 wtsapi32)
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
# The .ico: one 32-bit image a size, smallest first (a width of 0 stands for 256), the largest a
# PNG and the others bitmaps of their own size.
number() { od -An -t "u$1" -j "$2" -N "$1" "$ico" | tr -d ' '; }
[[ $(number 2 2) == 1 ]] || fail "$ico is not an icon"
count=$(number 2 4)
((count == ${#icon_sizes[@]})) || fail "the icon holds $count images, not ${#icon_sizes[@]}"
for ((i = 0; i < count; i++)); do
    size=${icon_sizes[i]} entry=$((6 + 16 * i))
    width=$(number 1 $entry) height=$(number 1 $((entry + 1))) bits=$(number 2 $((entry + 6)))
    offset=$(number 4 $((entry + 12)))
    ((width == size % 256 && height == size % 256 && bits == 32)) \
        || fail "icon image $i is ${width}x$height at $bits bits, not ${size}x$size at 32"
    if ((size == 256)); then
        [[ $(od -An -c -j $((offset + 1)) -N 3 "$ico" | tr -d ' ') == PNG ]] || fail "the 256 x 256 image is no PNG"
    else
        (($(number 4 $((offset + 4))) == size)) || fail "the ${size}x$size image's bitmap has another width"
    fi
done
# The program holds them all: as many images (resource type 3) as the .ico has.
images=$(awk '/Entry: ID: 0x000003,/ { found = 1; next } found && /IDs:/ { print $NF; exit }' "$work/headers")
[[ $images == "$count" ]] || fail "the program holds ${images:-no} icon images, not $count"

strings -el "$program" >"$work/strings"
for expected in ProductName "$product_name" ProductVersion "$version"; do
    grep -qx -- "$expected" "$work/strings" || fail "the version record lacks \"$expected\""
done

mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
[[ $(ls -A "$work/zip" | sort) == "$(printf '%s\n' README.txt "$(basename "$program")" | sort)" ]] \
    || fail "the zip holds $(ls -A "$work/zip" | tr '\n' ' ')"
cmp "$program" "$work/zip/$(basename "$program")" || fail "the zip's program differs from the stripped one"
cmp "$readme" "$work/zip/README.txt" || fail "the zip's README differs from the one built"
# Every line ends in CR LF, for Notepad on older Windows 10.
lines=$(wc -l <"$readme")
((lines > 10)) || fail "the README has $lines lines"
[[ $(grep -c $'\r$' "$readme") == "$lines" ]] || fail "not every line of the README ends in CR LF"
echo "Windows program OK: $(wc -c <"$program") bytes, imports $(wc -l <<<"$imports") DLLs of Windows"
