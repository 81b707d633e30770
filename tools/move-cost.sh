#!/usr/bin/env bash
# CPU per move of the real game: its own Xvfb screen with a window manager, the window maximized,
# a 7x7x7x7 game with no mines, left clicks on distinct closed cells sent as real X input, and the
# game's own CPU time divided by the clicks. -h prints its options.
set -u
export LC_ALL=C

here=$(cd "$(dirname "$0")/.." && pwd)
screen=1920x1080
scale=1
cell=16
repeats=1
clicks=40
program=$here/build/kestrune
keep=""
usage() {
    cat <<'HELP'
Usage: tools/move-cost.sh [-g WIDTHxHEIGHT] [-s SCALE] [-c CELL] [-r REPEATS] [-k CLICKS] [-p PROGRAM] [-o DIR]
  -g  the screen's size in device pixels (default 1920x1080)
  -s  QT_SCALE_FACTOR, a whole number (default 1)
  -c  the cell size in the settings file, wh (default 16)
  -r  how many times to start the game afresh and measure (default 1)
  -k  clicks per run (default 40), each on a closed cell that lies wholly on the screen
  -p  the program (default build/kestrune beside this script's folder); the cells to click are
      asked of kestrune-cell-centres beside it, built with the benchmarks
  -o  keep each run's settings, program output and screen (an XWD file) in DIR
Prints one line per run, then the median when there are several. "CPU per move" is the game's
utime+stime from /proc/PID/stat (kept in 10 ms ticks) over the clicks; "precise" is the same
time from the scheduler's nanosecond counts of the game's threads (/proc/PID/task/*/schedstat).
Needs Xvfb, xdotool, wmctrl, evilwm (a small window manager) and x11-utils; they are
installed with apt-get when missing. Only processes this script started are stopped, by PID.
HELP
    exit "$1"
}
while getopts "g:s:c:r:k:p:o:h" opt; do
    case $opt in
        g) screen=$OPTARG ;;
        s) scale=$OPTARG ;;
        c) cell=$OPTARG ;;
        r) repeats=$OPTARG ;;
        k) clicks=$OPTARG ;;
        p) program=$OPTARG ;;
        o) keep=$OPTARG ;;
        h) usage 0 ;;
        *) usage 2 >&2 ;;
    esac
done
[[ $screen =~ ^([0-9]+)x([0-9]+)$ ]] || usage 2 >&2
screenWidth=${BASH_REMATCH[1]}
screenHeight=${BASH_REMATCH[2]}
[[ $scale =~ ^[1-9]$ && $cell =~ ^[0-9]+$ && $cell -ge 1 && $repeats =~ ^[0-9]+$ && $clicks =~ ^[0-9]+$ ]] || usage 2 >&2
centres=$(dirname "$program")/kestrune-cell-centres
for p in "$program" "$centres"; do
    [ -x "$p" ] || { echo "no program at $p (build it first: cmake --build --preset default)" >&2; exit 1; }
done

# --- the tools ------------------------------------------------------------------------------
# shellcheck source=script-helpers.sh source-path=SCRIPTDIR
. "$(dirname "$0")/script-helpers.sh"
installMissing Xvfb:xvfb xdotool:xdotool wmctrl:wmctrl evilwm:evilwm xdpyinfo:x11-utils xwininfo:x11-utils xprop:x11-utils

ticksPerSecond=$(getconf CLK_TCK)
boardSize=7

# --- processes --------------------------------------------------------------------------------
xPid=""; wmPid=""; gamePid=""; work=""
cleanup() {
    stopPid "$gamePid"; stopPid "$wmPid"; stopPid "$xPid"
    gamePid=""; wmPid=""; xPid=""
    [ -n "$work" ] && rm -rf "$work"
    work=""
}
trap 'cleanup; exit 130' INT TERM

# The game's CPU time in nanoseconds: from /proc/PID/stat (ticks) and from its threads' schedstat.
statNs() {
    local s
    s=$(cat /proc/"$gamePid"/stat) || return 1
    s=${s##*) }
    # shellcheck disable=SC2086 # the fields, split at the spaces
    set -- $s
    echo $(((${12} + ${13}) * 1000000000 / ticksPerSecond))
}
schedNs() {
    cat /proc/"$gamePid"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%d\n", t}'
}

# Waits until the game has used no CPU for half a second (at most 20 s).
waitIdle() {
    local before after n
    before=$(schedNs)
    for n in $(seq 40); do
        sleep 0.5
        after=$(schedNs)
        [ $((after - before)) -lt 2000000 ] && return 0
        before=$after
    done
    echo "the game did not settle" >&2
    return 1
}

# The centres in client pixels of cells spread over the board whose squares lie wholly inside
# width x height, as the game lays them out.
cellsOnScreen() {
    "$centres" "$boardSize" "$cell" "$1" "$2" "$clicks"
}

# --- one run ----------------------------------------------------------------------------------
oneRun() {
    local run=$1 home wid n width height
    work=$(mktemp -d /tmp/move-cost.XXXXXX)
    home=$work/home
    mkdir -p "$home/.config/Brenvik" "$work/runtime" && chmod 700 "$work/runtime"
    printf '[General]\nLang=0\nwh=%s\nMinesPercent=0\n' "$cell" > "$home/.config/Brenvik/Hyvarro.conf"

    startXvfb "$work" "${screenWidth}x${screenHeight}x24" -fbdir "$work" || return 1
    export DISPLAY=$display
    # The server's built-in font: evilwm's own default face is not among a bare Xvfb's fonts.
    evilwm -fn fixed >"$work/wm.log" 2>&1 &
    wmPid=$!
    # A window mapped before the window manager runs is never managed, nor maximized.
    for n in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done

    env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/runtime" \
        LANG=C.UTF-8 DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        "$program" >"$work/game.log" 2>&1 &
    gamePid=$!
    wid=""
    for n in $(seq 400); do
        wid=$(xdotool search --onlyvisible --pid "$gamePid" 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.05
    done
    [ -n "$wid" ] || { echo "the game's window did not show" >&2; return 1; }
    # Maximized, the window covers the screen but for what the window manager keeps for itself.
    for n in $(seq 100); do
        [ $((n % 10)) = 1 ] && wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
        width=$(xwininfo -id "$wid" | awk '/Width:/ {print $2}')
        [ "$width" -ge $((screenWidth * 9 / 10)) ] && break
        sleep 0.05
    done
    height=$(xwininfo -id "$wid" | awk '/Height:/ {print $2}')
    [ "$width" -ge $((screenWidth * 9 / 10)) ] || { echo "the window was not maximized" >&2; return 1; }
    waitIdle || return 1

    # The size box (client pixels 136,8 to 217,29): its list, the last entry, 7x7x7x7; then start.
    xdotool mousemove --window "$wid" $((176 * scale)) $((18 * scale)) click 1 sleep 0.5 key End sleep 0.2 key Return sleep 0.3 \
        mousemove --window "$wid" $((20 * scale)) $((21 * scale)) click 1
    waitIdle || return 1

    local targets=() line
    while read -r line; do
        # shellcheck disable=SC2086 # x and y
        set -- $line
        targets+=(mousemove --window "$wid" $(($1 * scale)) $(($2 * scale)) click 1 sleep 0.1)
    done < <(cellsOnScreen $((width / scale)) $((height / scale)))
    local made=$((${#targets[@]} / 9))  # nine words a click
    [ "$made" -eq "$clicks" ] || { echo "only $made cells lie wholly on a ${width}x${height} window" >&2; return 1; }

    local stat0 sched0 stat1 sched1
    stat0=$(statNs); sched0=$(schedNs)
    xdotool "${targets[@]}"
    waitIdle || return 1
    stat1=$(statNs); sched1=$(schedNs)
    kill -0 "$gamePid" 2>/dev/null || { echo "the game ended early" >&2; return 1; }
    if [ -n "$keep" ]; then
        mkdir -p "$keep/run$run"
        cp "$home/.config/Brenvik/Hyvarro.conf" "$work/game.log" "$keep/run$run/"
        cp "$work/Xvfb_screen0" "$keep/run$run/screen.xwd"
    fi
    awk -v r="$run" -v a=$((stat1 - stat0)) -v b=$((sched1 - sched0)) -v k="$clicks" -v w="$width" -v h="$height" \
        'BEGIN {printf "run %d: window %dx%d, %d clicks, CPU per move %.2f ms (precise %.2f ms)\n", r, w, h, k, a / k / 1e6, b / k / 1e6}'
    echo "$(((sched1 - sched0) / clicks))" >> "$results"
}

results=$(mktemp /tmp/move-cost-results.XXXXXX)
echo "$(basename "$program"): screen ${screenWidth}x${screenHeight}, scale $scale, cell $cell, 7x7x7x7, $clicks clicks, $repeats run(s)"
failed=0
for run in $(seq "$repeats"); do
    oneRun "$run" || failed=1
    cleanup
done
if [ "$repeats" -gt 1 ] && [ -s "$results" ]; then
    awk -v m="$(median <"$results")" -v lo="$(sort -g "$results" | head -1)" -v hi="$(sort -g "$results" | tail -1)" \
        -v n="$(wc -l <"$results")" 'BEGIN {printf "median of %d run(s): %.2f ms per move (precise; from %.2f to %.2f)\n",
        n, m / 1e6, lo / 1e6, hi / 1e6}'
fi
rm -f "$results"
exit $failed
