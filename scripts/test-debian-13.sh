#!/usr/bin/env bash
# Builds the program and runs the plain tree's suite (X11, Wayland and screen-reader tests
# included) on Debian 13, in a root made with debootstrap from this machine's own Debian mirror
# and kept in the cache folder for later runs. With --ui-automation, walks instead the Windows
# build in build-windows/ with UI Automation under Debian 13's Wine, which offers it (Debian 12's
# does not), in the root a run without it has made.
# The tree tested is the working tree's files as they are now. The root is entered with private
# mount and PID namespaces, so that nothing stays mounted or running afterwards, and the tests
# run there as a user of its own, whom this machine's programs do not take for their own (Orca
# will not start beside another Orca of the same user).
set -euo pipefail
cd "$(dirname "$0")/.."
release=trixie
mode=linux
case ${1:-} in
--ui-automation) mode=ui-automation ;;
'') ;;
*)
    echo "usage: test-debian-13.sh [--ui-automation]" >&2
    exit 2
    ;;
esac
# Making and entering a root takes root's rights: a user is asked for them once, through sudo.
[[ $(id -u) -eq 0 ]] || exec sudo bash "$0" "$@"
log() { echo "[$(date +%T)] $*" >&2; }
cache=${TRICKPACK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trickpack-maker}
root=$cache/debian-13
user=tester
source_dir=/home/$user/trickpack-maker

# The machine's archives, its own release's suites renamed to the one wanted: the mirror
# debootstrap reads and the root's apt sources.
archives() {
    local own
    own=$(. /etc/os-release && echo "$VERSION_CODENAME")
    bash scripts/apt-archives.sh | awk -v own="$own" -v wanted="$release" '
        { sub("^" own, wanted, $2) } $2 ~ "^" wanted { print }'
}

make_root() {
    local mirror
    mirror=$(archives | awk -v wanted="$release" '$2 == wanted { print $1; exit }')
    [[ -n $mirror ]] || { echo "apt names no Debian mirror to make a $release root from" >&2; exit 1; }
    log "Making a Debian 13 root from $mirror"
    rm -rf "$root"
    debootstrap --variant=minbase "$release" "$root" "$mirror" >"$cache/debian-13-debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debian-13-debootstrap.log" >&2; exit 1; }
    archives | awk '{ print "deb", $1, $2, $3 }' >"$root/etc/apt/sources.list"
    touch "$root/.complete"
}

# Runs a command in the root as USER (root or the tests' user), in namespaces of its own: /proc
# of its PID namespace, the machine's devices and a fresh /tmp, all gone with the last process.
in_root() {
    local as=$1 ids home
    shift
    ids=$(awk -F: -v name="$as" '$1 == name { print $3 ":" $4 }' "$root/etc/passwd")
    home=$(awk -F: -v name="$as" '$1 == name { print $6 }' "$root/etc/passwd")
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    unshare --mount --pid --fork --kill-child --mount-proc="$root/proc" \
        /bin/bash -c 'root=$1 ids=$2 home=$3; shift 3
            mount --rbind /dev "$root/dev"
            mount --rbind /sys "$root/sys"
            mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
            exec chroot --userspec="$ids" "$root" /usr/bin/env -i HOME="$home" LANG=C.UTF-8 \
                PATH=/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c "$@"' in_root "$root" "$ids" "$home" "$@"
}

if [[ $mode == ui-automation ]]; then
    [[ -f $root/$source_dir/build/tests/definitions.json ]] ||
        { echo "no Debian 13 root with a built tree: run test-debian-13.sh first" >&2; exit 1; }
    windows_build=build-windows
    program=trickpack-maker.exe
    client=wine-ui-automation-client.exe
    log "Walking the Windows build with UI Automation under Debian 13's Wine"
    install -o "$(stat -c %u "$root$source_dir")" -D -t "$root$source_dir/$windows_build" \
        "$windows_build/$program" "$windows_build/$client"
    # The client waits on the program without a limit of its own.
    in_root "$user" "cd $source_dir && timeout 600 bash tests/wine/ui-automation.sh /usr/lib/wine/wine64 \
        $windows_build/$program $windows_build/$client build/tests/definitions.json"
    exit 0
fi

bash scripts/install-deps.sh --debian-13
mkdir -p "$cache"
[[ -f $root/.complete ]] || make_root
grep -q "^$user:" "$root/etc/passwd" || chroot "$root" useradd --create-home --user-group "$user"
log "Copying the tree into the Debian 13 root"
rm -rf "${root:?}$source_dir"
mkdir -p "$root$source_dir"
git -c safe.directory="$PWD" ls-files -z | tar --null -T - -c | tar -x --no-same-owner -C "$root$source_dir"
chown -R "$(stat -c %u:%g "$root/home/$user")" "$root$source_dir"
log "Installing the packages the tests need"
in_root root "cd $source_dir && bash scripts/install-deps.sh --test --wine"
log "Building and testing the plain tree on Debian 13"
jobs=$(nproc)
in_root "$user" "cd $source_dir && CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs \
    cmake --workflow --preset plain"
