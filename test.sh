#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests of each preset named, headless; with no name,
# every preset with tests: the normal suite, the same suite under the address and
# undefined-behaviour sanitizers, and each fuzz target over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat <<'HELP'
Usage: ./test.sh [PRESET...]
Installs the packages the tests need (tools/install-deps.sh test), then configures, builds and
tests each PRESET in turn, stopping at the first that fails:
  default  the suite, in build/ (what the Debian roots of tools/debian-root.sh --ci run)
  asan     the suite under the address and undefined-behaviour sanitizers, in build-asan/
  fuzz     each fuzz target over its seed corpus, in build-fuzz/
With no PRESET, all three in that order.
HELP
    exit "$1"
}
presets=("$@")
[ $# -gt 0 ] || presets=(default asan fuzz)
for preset in "${presets[@]}"; do
    case $preset in
        default | asan | fuzz) ;;
        -h | --help) usage 0 ;;
        *) echo "$0: no preset with tests is called '$preset'" >&2; usage 2 >&2 ;;
    esac
done

./tools/install-deps.sh test
for preset in "${presets[@]}"; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
