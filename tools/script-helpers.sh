# Helpers the scripts in tools/ and .ci/ share; sourced, not run.
# shellcheck shell=bash

# Runs a command as root: through sudo when this script is not root already.
asRoot() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# What every script here passes to apt-get install: yes to every question, quiet, and without the
# recommended packages, so that a task gets what it names and nothing it does not.
aptInstallOptions=(-y -qq --no-install-recommends)

# Installs Debian packages with apt-get, as root, asking nothing and leaving the recommended ones out.
aptInstall() {
    asRoot env DEBIAN_FRONTEND=noninteractive apt-get install "${aptInstallOptions[@]}" "$@"
}

# Installs with apt-get the packages of the commands missing from "command:package" pairs, or exits.
installMissing() {
    local pair packages=()
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null || packages+=("${pair#*:}")
    done
    [ ${#packages[@]} -gt 0 ] || return 0
    echo "Installing: ${packages[*]}" >&2
    { asRoot apt-get update -qq && aptInstall "${packages[@]}"; } >&2 || { echo "could not install ${packages[*]}" >&2; exit 1; }
}

# Starts Xvfb on a display it picks itself, with one screen of SCREEN (WIDTHxHEIGHTxDEPTH) and its
# files in DIR; further arguments go to Xvfb. Sets xPid and display (":N"), or returns 1.
startXvfb() {
    local dir=$1 screen=$2
    shift 2
    # Xvfb writes the number of the display it took to the pipe.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034 # the caller stops it
    xPid=$!
    for _ in $(seq 500); do [ -s "$dir/display" ] && break; sleep 0.02; done
    display=:$(cat "$dir/display")
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; return 1; }
}

# The median of the numbers on standard input, one a line, or NA when there are none.
median() {
    sort -g | awk '{a[NR] = $1} END {if (NR == 0) print "NA"; else print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'
}

# Stops a process this script started: TERM, up to 3 s, then KILL.
stopPid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
