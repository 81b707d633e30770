#!/usr/bin/env bash
# Installs the Debian packages a task needs; does nothing when all are present.
# Usage: install-deps.sh [game|package|test]: game builds and runs the game, package also builds the
# Debian package, test (the default) builds everything and runs every test.
# Works on Debian 12, 13 and testing alike: the few names that differ between releases are found by a rule
# asked of dpkg and apt, not listed per release.
set -euo pipefail
mode=${1:-test}
case $mode in
    game | package | test) ;;
    *) echo "usage: $0 [game|package|test]" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
known() { installed "$1" || apt-cache show --no-all-versions "$1" >/dev/null 2>&1; }

# The major version of the clang that is installed, else of the one apt would install
# ("1:19.0-63" gives 19); empty while apt knows of none.
clang_major() {
    local version
    version=$(dpkg-query -W -f='${Version}' clang 2>/dev/null) || version=""
    installed clang || version=$(apt-cache policy clang 2>/dev/null | sed -n 's/^ *Candidate: *//p')
    [ "$version" = "(none)" ] && version=""
    echo "$version" | sed 's/^[0-9]*://; s/[^0-9].*//'
}

# Prints the packages of the mode, one a line; fails when a name cannot be worked out yet (apt's
# lists are empty on a fresh system).
wanted() {
    printf '%s\n' cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev \
        fonts-dejavu-core qt6-translations-l10n
    # The build renders pictures through Qt's SVG image plugin: from Debian 13 on it lies in
    # qt6-svg-plugins, which nothing requires; before, it is part of libqt6svg6.
    if known qt6-svg-plugins; then echo qt6-svg-plugins; else echo libqt6svg6; fi
    [ "$mode" = game ] && return 0
    echo dpkg-dev
    [ "$mode" = package ] && return 0
    # The fuzzers and the sanitizers need the compiler runtime of the very clang installed, and its
    # llvm-symbolizer (in llvm-N), without which their reports print bare addresses.
    local major
    major=$(clang_major)
    [ -n "$major" ] || return 1
    printf '%s\n' clang "libclang-rt-$major-dev" "llvm-$major" libbenchmark-dev \
        desktop-file-utils appstream lintian xvfb xauth
    # The board read and played as a screen reader does: the accessibility bus in a session bus of
    # its own, pyatspi to read it, and real X input and screen dumps.
    printf '%s\n' at-spi2-core dbus-daemon python3-pyatspi xdotool x11-apps
    # The game heard through the real screen reader: Orca, and speech-dispatcher, whose generic
    # module the test points at a command that writes each text to a file, so no synthesizer or
    # sound card is needed; openbox as the window manager whose windows Orca reads with wnck (its
    # bindings listed too, as the Orca of later releases may not bring them); dbus-send to ask the
    # session bus whether the accessibility bus is up.
    printf '%s\n' orca speech-dispatcher openbox gir1.2-wnck-3.0 dbus-bin
    # The tests switch the platform's accessibility on as a screen reader does, through Qt's
    # platform interface, whose headers are in Qt's private development package.
    echo qt6-base-private-dev
}

missing() {
    local p list
    list=$(wanted) || return 1
    for p in $list; do
        installed "$p" || echo "$p"
    done
}

if need=$(missing) && [ -z "$need" ]; then
    exit 0
fi
# shellcheck source=script-helpers.sh source-path=SCRIPTDIR
. "$(dirname "$0")/script-helpers.sh"
asRoot apt-get update -qq
need=$(missing) || { echo "$0: apt knows no clang package" >&2; exit 1; }
[ -z "$need" ] && exit 0
echo "Installing: ${need//$'\n'/ }"
# shellcheck disable=SC2086 # one word a package
aptInstall $need
