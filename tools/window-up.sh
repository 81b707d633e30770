#!/bin/sh
# Inside a Debian root of tools/debian-root.sh, under xvfb-run: starts a program of Kestrune's and
# waits for its main window, then keeps a picture of the screen.
#
# The program's output goes to /tmp/game.log and the picture, as PNG, to /tmp/shot.png; the exit
# status is 0 once the window is up, 1 when the program ends first or LIMIT seconds pass.
# Plain sh, as a fresh root may have no more.
set -u
if [ $# -lt 2 ]; then
    echo "usage: window-up.sh LIMIT PROGRAM [ARGUMENT...]: wait at most LIMIT seconds for the window" >&2
    exit 2
fi
limit=$1
shift

"$@" >/tmp/game.log 2>&1 &
game=$!
for i in $(seq "$limit"); do
    window=$(xwininfo -root -tree 2>/dev/null | grep '"Kestrune' | head -1 | sed 's/^ *//')
    if [ -n "$window" ]; then
        # The window is mapped before it has painted itself.
        sleep 2
        xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >/tmp/shot.png 2>/dev/null
        echo "the window is up after $i s: $window"
        # The game ends with the X server when xvfb-run stops it.
        kill "$game" 2>/dev/null
        exit 0
    fi
    if ! kill -0 "$game" 2>/dev/null; then
        echo "the game ended before its window showed"
        tail -30 /tmp/game.log
        exit 1
    fi
    sleep 1
done
echo "no window after $limit s"
tail -30 /tmp/game.log
kill "$game" 2>/dev/null
exit 1
