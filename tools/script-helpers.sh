# Helpers the measuring scripts in tools/ share; sourced, not run.

# Installs with apt-get the packages of the commands missing from "command:package" pairs, or exits.
installMissing() {
    local pair packages=() sudo=""
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null || packages+=("${pair#*:}")
    done
    [ ${#packages[@]} -gt 0 ] || return 0
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${packages[*]}" >&2
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}" >&2 \
        || { echo "could not install ${packages[*]}" >&2; exit 1; }
}

# Stops a process this script started: TERM, up to 3 s, then KILL.
stopPid() {
    local pid=$1 n
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for n in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
