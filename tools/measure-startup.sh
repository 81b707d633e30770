#!/usr/bin/env bash
# Start-up and memory of the game against a bare Qt window of the main window's client size:
# the time from starting a program to its window being mapped, and its resident memory 2 s after
# that. Every run has its own Xvfb, a fresh home and a private session bus; the two programs run
# in turns, several rounds, and each round's medians give a ratio, so a machine's other work
# weighs on both alike. -h prints its options.
set -u
export LC_ALL=C

here=$(cd "$(dirname "$0")/.." && pwd)
rounds=3
runs=7
settle=2
game=$here/build/kestrune
bare=$here/build/kestrune-empty-window
usage() {
    cat <<'HELP'
Usage: tools/measure-startup.sh [-r ROUNDS] [-n RUNS] [-s SECONDS] [-g GAME] [-e BARE]
  -r  rounds (default 3)
  -n  runs of each program per round (default 7)
  -s  seconds after the window is mapped at which memory is read (default 2)
  -g  the game (default build/kestrune beside this script's folder)
  -e  the bare window (default build/kestrune-empty-window)
Needs Xvfb, xev, xdotool, xdpyinfo and dbus-daemon (without it, runs have no session bus); Xvfb,
xdotool and x11-utils are installed with apt-get when missing. Only processes this script
started are stopped, by PID.
HELP
    exit "$1"
}
while getopts "r:n:s:g:e:h" opt; do
    case $opt in
        r) rounds=$OPTARG ;;
        n) runs=$OPTARG ;;
        s) settle=$OPTARG ;;
        g) game=$OPTARG ;;
        e) bare=$OPTARG ;;
        h) usage 0 ;;
        *) usage 2 >&2 ;;
    esac
done
[[ $rounds =~ ^[1-9][0-9]*$ && $runs =~ ^[1-9][0-9]*$ && $settle =~ ^[0-9.]+$ ]] || usage 2 >&2
for program in "$game" "$bare"; do
    [ -x "$program" ] || { echo "no program at $program (build it first: cmake --build --preset default)" >&2; exit 1; }
done
gameTitle='Kestrune for Windows'
bareTitle='Empty Qt window'

# shellcheck source=script-helpers.sh source-path=SCRIPTDIR
. "$(dirname "$0")/script-helpers.sh"
installMissing Xvfb:xvfb xdotool:xdotool xev:x11-utils xdpyinfo:x11-utils
bus=1
command -v dbus-daemon >/dev/null || { bus=0; echo "no dbus-daemon: the programs run without a session bus" >&2; }

# --- processes --------------------------------------------------------------------------------
xPid=""; busPid=""; watchPid=""; xevPid=""; appPid=""; work=""
cleanup() {
    stopPid "$appPid"; stopPid "$watchPid"; stopPid "$xevPid"; stopPid "$busPid"; stopPid "$xPid"
    appPid=""; watchPid=""; xevPid=""; busPid=""; xPid=""
    [ -n "$work" ] && rm -rf "$work"
    work=""
}
trap 'cleanup; exit 130' INT TERM

microseconds() { local t=${1/./}; echo $((10#$t)); }  # $EPOCHREALTIME as a whole number

# One run: adds "startup_ms rss_kib" to a file, or "NA NA" when the window did not come.
oneRun() {
    local program=$1 title=$2 results=$3
    measureOnce "$program" "$title" && cat "$results.run" >>"$results" || echo "NA NA" >>"$results"
    rm -f "$results.run"
}
measureOnce() {
    local program=$1 title=$2 home line
    work=$(mktemp -d /tmp/measure-startup.XXXXXX)
    home=$work/home
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$work/runtime" && chmod 700 "$work/runtime"

    startXvfb "$work" 1280x1024x24 || return 1

    local environment=(PATH=/usr/bin:/bin HOME="$home" USER="${USER:-$(id -un)}" LANG=C.UTF-8 DISPLAY="$display"
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
        XDG_RUNTIME_DIR="$work/runtime" XDG_SESSION_TYPE=x11)
    if [ $bus = 1 ]; then
        local out
        out=$(env -i "${environment[@]}" dbus-daemon --session --fork --nosyslog --print-address=1 --print-pid=1) \
            || { echo "dbus-daemon did not start" >&2; return 1; }
        busPid=$(sed -n 2p <<<"$out")
        environment+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$out")")
    fi

    # A watcher stamps each top-level window's MapNotify as it comes and reports the first one
    # with the program's title; reading the title costs the watcher, not the program.
    mkfifo "$work/events" "$work/mapped"
    DISPLAY=$display stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
    xevPid=$!
    (
        exec 4>"$work/mapped"
        stamp=""
        while IFS= read -r line; do
            now=$EPOCHREALTIME
            case $line in MapNotify*) stamp=$now; continue ;; esac
            if [ -n "$stamp" ] && [[ $line =~ window\ (0x[0-9a-f]+) ]]; then
                name=$(DISPLAY=$display xdotool getwindowname $((BASH_REMATCH[1])) 2>/dev/null)
                [ "$name" = "$title" ] && { echo "$stamp" >&4; exit 0; }
                stamp=""
            fi
        done
    ) <"$work/events" &
    watchPid=$!
    sleep 0.3  # until xev has selected the root window's events
    exec 5<>"$work/mapped"

    local start=$EPOCHREALTIME
    env -i "${environment[@]}" "$program" >"$work/program.log" 2>&1 &
    appPid=$!
    if ! read -t 20 -r line <&5; then
        exec 5>&-
        echo "no window '$title' within 20 s" >&2
        return 1
    fi
    exec 5>&-
    local startup=$(($(microseconds "$line") - $(microseconds "$start")))
    sleep "$(awk -v s="$settle" -v u="$(($(microseconds "$line") - $(microseconds "$EPOCHREALTIME")))" \
        'BEGIN {w = s + u / 1e6; printf "%.3f", (w > 0 ? w : 0)}')"
    local rss
    rss=$(awk '/^VmRSS:/ {print $2}' /proc/"$appPid"/status 2>/dev/null)
    [ -n "$rss" ] || { echo "$program ended before its memory was read" >&2; return 1; }
    awk -v u="$startup" -v r="$rss" 'BEGIN {printf "%.1f %d\n", u / 1000, r}' >"$results.run"
}

all=$(mktemp -d /tmp/measure-startup-results.XXXXXX)
echo "start-up to window mapped, resident memory ${settle} s later; $rounds round(s) of $runs runs each, in turns"
echo "  game: $game"
echo "  bare: $bare"
for round in $(seq "$rounds"); do
    : >"$all/game.$round"; : >"$all/bare.$round"
    for _ in $(seq "$runs"); do
        oneRun "$game" "$gameTitle" "$all/game.$round"; cleanup
        oneRun "$bare" "$bareTitle" "$all/bare.$round"; cleanup
    done
    gameStart=$(awk '$1 != "NA" {print $1}' "$all/game.$round" | median)
    bareStart=$(awk '$1 != "NA" {print $1}' "$all/bare.$round" | median)
    gameRss=$(awk '$2 != "NA" {print $2}' "$all/game.$round" | median)
    bareRss=$(awk '$2 != "NA" {print $2}' "$all/bare.$round" | median)
    awk -v r="$round" -v gs="$gameStart" -v bs="$bareStart" -v gm="$gameRss" -v bm="$bareRss" 'BEGIN {
        printf "round %d: game %.1f ms %.1f MiB, bare %.1f ms %.1f MiB: start-up x %.2f, memory %+.1f MiB\n",
            r, gs, gm / 1024, bs, bm / 1024, gs / bs, (gm - bm) / 1024}' | tee -a "$all/rounds"
done

cat "$all"/game.* >"$all/game"
cat "$all"/bare.* >"$all/bare"
gameStart=$(awk '$1 != "NA" {print $1}' "$all/game" | median)
bareStart=$(awk '$1 != "NA" {print $1}' "$all/bare" | median)
gameRss=$(awk '$2 != "NA" {print $2}' "$all/game" | median)
bareRss=$(awk '$2 != "NA" {print $2}' "$all/bare" | median)
failed=$(cat "$all/game" "$all/bare" | grep -c NA)
echo "all runs (medians): game $gameStart ms, $(awk -v k="$gameRss" 'BEGIN {printf "%.1f", k / 1024}') MiB;" \
    "bare $bareStart ms, $(awk -v k="$bareRss" 'BEGIN {printf "%.1f", k / 1024}') MiB"
awk -v gs="$gameStart" -v bs="$bareStart" -v gm="$gameRss" -v bm="$bareRss" 'BEGIN {
    printf "start-up x %.2f the bare window, memory the bare window %+.1f MiB\n", gs / bs, (gm - bm) / 1024}'
awk '{gsub(/,/, ""); for (i = 1; i <= NF; ++i) if ($i == "x") print $(i + 1)}' "$all/rounds" | sort -g \
    | awk '{a[NR] = $1} END {if (NR > 1) printf "rounds: start-up from x %s to x %s\n", a[1], a[NR]}'
[ "$failed" -gt 0 ] && echo "$failed run(s) failed and are left out"
rm -rf "$all"
exit 0
