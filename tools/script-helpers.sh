# Helpers the scripts in tools/ and .ci/ share; sourced, not run.

# Runs a command as root: through sudo when this script is not root already.
asRoot() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs Debian packages with apt-get, as root, asking nothing and leaving the recommended ones out.
aptInstall() {
    asRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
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

# Stops a process this script started: TERM, up to 3 s, then KILL.
stopPid() {
    local pid=$1 n
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for n in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
