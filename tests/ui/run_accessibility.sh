#!/bin/sh
# Runs the accessibility check as a screen reader meets the game: a session bus of its own with the
# accessibility bus on it, and an X server large enough for the window at a scale of 2.
# Usage: run_accessibility.sh CHECK_SCRIPT GAME
set -eu
exec dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    status=0
    xvfb-run --auto-servernum --server-args="-screen 0 2048x1280x24" /usr/bin/python3 "$1" "$2" || status=$?
    kill "$launcher" 2>/dev/null || true
    exit "$status"' sh "$1" "$2"
