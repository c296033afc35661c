#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop integration files.
# Usage: check-install.sh BUILD APP_ID APPLICATION_NAME VERSION RELEASE_DATE ICON_SIZE...
set -euo pipefail
build=$1 app_id=$2 app_name=$3 version=$4 release_date=$5
shift 5
icon_sizes=("$@")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

expected=(
    "bin/trickpack-maker"
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
[[ -x "$prefix/bin/trickpack-maker" ]] || { echo "bin/trickpack-maker is not executable"; exit 1; }
# The system's libraries only: a run path would search folders of our own before them.
if readelf -d "$prefix/bin/trickpack-maker" | grep -Eq 'RPATH|RUNPATH'; then
    echo "bin/trickpack-maker carries a library run path"; exit 1
fi

for size in "${icon_sizes[@]}"; do
    file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "PNG image data, $size x $size" \
        || { echo "the ${size}x${size} icon has the wrong size"; exit 1; }
done
# Only the sizes that desktops look for: the original's is not one.
folders=$(ls "$prefix/share/icons/hicolor" | sort)
[[ $folders == "$(for size in "${icon_sizes[@]}"; do echo "${size}x${size}"; done | sort)" ]] \
    || { echo "the icon folders are not the desktop sizes:" $folders; exit 1; }

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
# Docks match running windows to their launcher by the windows' class, the application's name.
grep -qx "StartupWMClass=$app_name" "$prefix/share/applications/$app_id.desktop" \
    || { echo "the desktop entry names no window class"; exit 1; }
# The program has no web site of its own: the warning for a missing homepage (AppStream 1.0 on,
# Debian 13) is the one finding let pass, by name; any other error or warning fails the check.
if ! report=$(appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1); then
    echo "$report"
    findings=$(grep -E '^[EW]: ' <<<"$report" | grep -v ': url-homepage-missing$' || true)
    [[ -z $findings && $report == *url-homepage-missing* ]] || { echo "the metainfo does not validate"; exit 1; }
fi
grep -q "<release version=\"$version\" date=\"$release_date\"" "$prefix/share/metainfo/$app_id.metainfo.xml" \
    || { echo "no release $version of $release_date in the metainfo"; exit 1; }
echo "install layout OK"
