#!/usr/bin/env bash
# Installs the Debian packages a task needs; does nothing when all are present.
# Usage: install-deps.sh [game|package|test]: game builds and runs the game, package also builds the
# Debian package, test (the default) builds everything and runs every test.
set -euo pipefail
mode=${1:-test}
game=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev
    fonts-dejavu-core qt6-translations-l10n
)
package=("${game[@]}" dpkg-dev)
test=(
    "${package[@]}"
    clang libclang-rt-14-dev
    libbenchmark-dev
    desktop-file-utils appstream lintian
    xvfb xauth
)
case $mode in
    game) packages=("${game[@]}") ;;
    package) packages=("${package[@]}") ;;
    test) packages=("${test[@]}") ;;
    *) echo "usage: $0 [game|package|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
