#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and checks its files (the user's
# README as its documentation among them) and dependencies.
# Usage: check-deb.sh BUILD APP_ID PACKAGE_NAME VERSION
set -euo pipefail
build=$1 app_id=$2 package=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/"${package}_${version}"_*.deb)

dpkg-deb --field "$deb" Package Version Depends Recommends
[[ $(dpkg-deb --field "$deb" Package) == "$package" && $(dpkg-deb --field "$deb" Version) == "$version" ]] \
    || { echo "the package is not $package $version"; exit 1; }
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -q "$library" <<< "$depends" || { echo "Depends lacks $library"; exit 1; }
done
# The face the windows are laid out with; Qt's Wayland platform is neither needed nor pulled in
# (the program's windows get the desktop's own title bar through Xwayland where it is missing).
recommends=$(dpkg-deb --field "$deb" Recommends)
grep -qw fonts-liberation2 <<< "$recommends" || { echo "Recommends lacks fonts-liberation2"; exit 1; }
! grep -qw qt6-wayland <<< "$depends $recommends" || { echo "the package pulls in qt6-wayland"; exit 1; }
# The panes are a widget of our own: the package depends on no text-editor library.
! grep -qi scintilla <<< "$depends" || { echo "Depends names QScintilla, which the program does not use"; exit 1; }

dpkg -x "$deb" "$work/root"
for file in usr/bin/trickpack-maker "usr/share/applications/$app_id.desktop" \
            "usr/share/metainfo/$app_id.metainfo.xml" "usr/share/icons/hicolor/48x48/apps/$app_id.png" \
            "usr/share/doc/$package/README.txt"; do
    [[ -f "$work/root/$file" ]] || { echo "not in the package: $file"; exit 1; }
done
cmp "$build/README.txt" "$work/root/usr/share/doc/$package/README.txt" \
    || { echo "the package's README differs from the one built"; exit 1; }
! grep -q $'\r' "$build/README.txt" || { echo "the README has Windows' line ends"; exit 1; }
echo "package OK: $(basename "$deb")"
