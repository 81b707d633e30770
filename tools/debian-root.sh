#!/usr/bin/env bash
# Tries Kestrune as a new user would on a fresh Debian of any release: makes a root file system with
# debootstrap, puts a fresh clone of this repository in it and runs the README's commands there.
#
# Without --ci it runs, timing each step: ./run.sh (the game must show its window under Xvfb),
# ./test.sh, the package built from that tree, and the package installed with apt into a second
# fresh root made from the same release, where the installed game must show its window too.
# Needs root, debootstrap and git; the mounts it makes are undone when it ends, however it ends.
set -euo pipefail

usage() {
    cat <<'HELP'
Usage: sudo tools/debian-root.sh [options] RELEASE
  RELEASE      bookworm, trixie, testing, forky, sid, ... (any suite of deb.debian.org)
  --extras     install what a desktop brings first: the Noto, Liberation and URW fonts, D-Bus
               and the accessibility bus
  --ci         only run ./test.sh default: build the preset "default" and run its tests
  --prepare    only make the root and install what the tests need, for a later --reuse
  --reuse      use the root made before instead of making it anew
  --root DIR   where the root goes (default /var/tmp/roots/RELEASE, -extras appended with --extras)
  --ccache DIR share a compiler cache with the root (faster rebuilds; the times are then not a
               fresh machine's)
  --shots DIR  copy a screenshot of the game's window under Xvfb, as PNG, to DIR
HELP
    exit "$1"
}
extras=0 ci=0 prepare=0 reuse=0 root="" ccache="" shots=""
release=""
while [ $# -gt 0 ]; do
    case $1 in
        --extras) extras=1 ;;
        --ci) ci=1 ;;
        --prepare) prepare=1 ;;
        --reuse) reuse=1 ;;
        --root) root=$2; shift ;;
        --ccache) ccache=$2; shift ;;
        --shots) shots=$2; shift ;;
        -h | --help) usage 0 ;;
        -*) echo "unknown option $1" >&2; usage 2 >&2 ;;
        *) [ -z "$release" ] || usage 2 >&2; release=$1 ;;
    esac
    shift
done
[ -n "$release" ] || usage 2 >&2
[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 1; }
tools_dir=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=script-helpers.sh source-path=SCRIPTDIR
. "$tools_dir/script-helpers.sh"
installMissing debootstrap:debootstrap

source_dir=$(dirname "$tools_dir")
mirror=http://deb.debian.org/debian
suffix=""
[ $extras -eq 1 ] && suffix=-extras
root=${root:-/var/tmp/roots/$release$suffix}
package_root=$root-package
desktop_extras=(fonts-noto-core fonts-noto-mono fonts-liberation2 fonts-urw-base35 dbus dbus-x11 at-spi2-core)
# What this script itself uses in the root, none of it needed by Kestrune: git for the clone, and
# the X tools that tell when the game's window is up and take its picture.
tools=(git ca-certificates x11-utils x11-apps netpbm)

started=$(date +%s)
say() { printf '[%4ds] %s\n' $(($(date +%s) - started)) "$*"; }

mounted=()
mount_root() {
    local r=$1
    mount -t proc proc "$r/proc" && mounted+=("$r/proc")
    mount -t sysfs sysfs "$r/sys" && mounted+=("$r/sys")
    mount --bind /dev "$r/dev" && mounted+=("$r/dev")
    mount --bind /dev/pts "$r/dev/pts" && mounted+=("$r/dev/pts")
    mount -t tmpfs -o mode=1777 shm "$r/dev/shm" && mounted+=("$r/dev/shm")
    if [ -n "$ccache" ]; then
        mkdir -p "$ccache" "$r/var/cache/ccache"
        mount --bind "$ccache" "$r/var/cache/ccache" && mounted+=("$r/var/cache/ccache")
    fi
}
# Ends what was left running inside a root (an Xvfb, a D-Bus daemon), each by its id, then undoes
# the mounts in the reverse order.
cleanup() {
    local r pid i
    for r in "$root" "$package_root"; do
        for pid in /proc/[0-9]*; do
            [ "$(readlink "$pid/root" 2>/dev/null)" = "$r" ] && kill -9 "${pid#/proc/}" 2>/dev/null
        done
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Runs a command in the root with a clean environment, as root (install-deps.sh needs no sudo then).
in_root() {
    local r=$1
    shift
    local env=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive)
    [ -n "$ccache" ] && env+=(CCACHE_DIR=/var/cache/ccache CCACHE_BASEDIR=/root/kestrune CMAKE_CXX_COMPILER_LAUNCHER=ccache)
    chroot "$r" /usr/bin/env -i "${env[@]}" "$@"
}

# Installs packages in ROOT, without the recommended ones, with the options of script-helpers.sh.
in_root_install() {
    local r=$1
    shift
    in_root "$r" apt-get install "${aptInstallOptions[@]}" "$@"
}

make_root() {
    local r=$1 script=$release
    # debootstrap knows the releases it shipped with; the testing and unstable ones follow sid.
    case $release in
        testing | forky | unstable | sid) script=sid ;;
    esac
    [ -e "/usr/share/debootstrap/scripts/$script" ] || script=sid
    # A root still holding mounts (of a run that was killed) would take the host's /dev with it.
    if grep -q " $r/" /proc/mounts; then
        echo "$0: something is still mounted under $r; umount it first" >&2
        return 1
    fi
    rm -rf --one-file-system "$r"
    mkdir -p "$(dirname "$r")"
    say "debootstrap $release into $r"
    debootstrap --variant=minbase "$release" "$r" "$mirror" "/usr/share/debootstrap/scripts/$script" \
        >"$r.debootstrap.log" 2>&1 || { tail -20 "$r.debootstrap.log"; return 1; }
    echo "deb $mirror $release main" >"$r/etc/apt/sources.list"
    # The mirror's copy of testing can be older than apt's validity window for a Release file.
    echo 'Acquire::Check-Valid-Until "false";' >"$r/etc/apt/apt.conf.d/99no-valid-until"
    # Packages' scripts must not start services in a root that is not running a system.
    printf '#!/bin/sh\nexit 101\n' >"$r/usr/sbin/policy-rc.d"
    chmod +x "$r/usr/sbin/policy-rc.d"
    mount_root "$r"
    in_root "$r" apt-get update -qq
    if [ $extras -eq 1 ]; then
        say "installing the desktop extras: ${desktop_extras[*]}"
        # A desktop brings the packages these recommend too; apt-get heeds the last of the two options.
        in_root_install "$r" --install-recommends "${desktop_extras[@]}" >"$r.extras.log" 2>&1 ||
            { tail -20 "$r.extras.log"; return 1; }
    fi
}

# Starts PROGRAM in ROOT under Xvfb and waits for its main window, at most LIMIT seconds, by
# tools/window-up.sh copied into the root; a screenshot goes to /tmp/shot.png in the root.
window_up() {
    local r=$1 limit=$2
    shift 2
    install -m 755 "$tools_dir/window-up.sh" "$r/usr/local/bin/window-up.sh"
    in_root "$r" xvfb-run -a -s '-screen 0 1280x1024x24' /usr/local/bin/window-up.sh "$limit" "$@"
}

if [ $reuse -eq 1 ] && [ -d "$root/usr" ]; then
    say "reusing $root"
    mount_root "$root"
    in_root "$root" apt-get update -qq
else
    make_root "$root"
fi
in_root_install "$root" "${tools[@]}" xvfb xauth >/dev/null
[ -n "$ccache" ] && in_root_install "$root" ccache >/dev/null

say "cloning $source_dir at $(git -C "$source_dir" rev-parse --short HEAD)"
git -C "$source_dir" diff --quiet HEAD || say "note: uncommitted changes in $source_dir are not in the clone"
rm -rf "$root/root/kestrune"
git clone -q --no-hardlinks "$source_dir" "$root/root/kestrune"
git -C "$root/root/kestrune" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)"

if [ $prepare -eq 1 ]; then
    in_root "$root" /root/kestrune/tools/install-deps.sh test >/dev/null
    say "prepared $root"
    exit 0
fi

if [ $ci -eq 1 ]; then
    say "./test.sh default: installing, building the preset default and running its tests"
    in_root "$root" /root/kestrune/test.sh default
    say "done: $release, preset default built and tested"
    exit 0
fi

step() {
    local t
    say "$1"
    t=$(date +%s)
    shift
    "$@"
    say "... $(($(date +%s) - t)) s"
}
# Runs COMMAND in the root with its output in the root's /tmp/LOG, of which the last LINES show
# when it fails.
quietly_in_root() {
    local log=$root/tmp/$1 lines=$2
    shift 2
    in_root "$root" "$@" >"$log" 2>&1 || { tail -"$lines" "$log"; return 1; }
}
run_tests() {
    quietly_in_root test.log 80 /root/kestrune/test.sh &&
        grep -E 'tests passed|tests failed|Done [0-9]+ runs' "$root/tmp/test.log"
}
build_package() {
    quietly_in_root package.log 30 cmake --build /root/kestrune/build --target package &&
        ls "$root"/root/kestrune/build/kestrune_*.deb
}
step "./run.sh (installs, builds the game, starts it)" window_up "$root" 1800 /root/kestrune/run.sh
[ -n "$shots" ] && mkdir -p "$shots" && cp "$root/tmp/shot.png" "$shots/$release$suffix-run.png"
step "./test.sh" run_tests
step "the package" build_package
deb=$(ls "$root"/root/kestrune/build/kestrune_*.deb)

# The package goes into a second root that has only the release (and the extras): apt must bring
# everything the game needs from its dependencies alone, without the recommended packages.
make_root "$package_root"
in_root_install "$package_root" xvfb xauth x11-utils x11-apps netpbm >/dev/null
cp "$deb" "$package_root/tmp/"
install_package() {
    in_root_install "$package_root" "/tmp/$(basename "$deb")" >"$package_root/tmp/apt.log" 2>&1 ||
        { cat "$package_root/tmp/apt.log"; return 1; }
    in_root "$package_root" dpkg -s kestrune | grep -E '^(Version|Depends|Recommends)'
}
step "apt-get install ./$(basename "$deb")" install_package
step "/usr/games/kestrune from the package" window_up "$package_root" 60 /usr/games/kestrune
[ -n "$shots" ] && cp "$package_root/tmp/shot.png" "$shots/$release$suffix-package.png"
say "done: $release$suffix, every step passed"
