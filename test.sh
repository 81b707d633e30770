#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the normal suite, the same suite
# under the address and undefined-behaviour sanitizers, and each fuzz target over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh test

for preset in default asan fuzz; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
