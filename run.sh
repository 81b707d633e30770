#!/usr/bin/env bash
# Installs what the game needs, builds the game alone (no tests, no benchmarks), and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh game
cmake --preset game >/dev/null
cmake --build --preset game
exec ./build/kestrune
