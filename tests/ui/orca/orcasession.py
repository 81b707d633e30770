# A headless desktop with Orca in it, for tests that read what Orca says as text.
"""A private desktop session for testing the game with the real Orca screen reader.

    with OrcaSession() as s:
        s.start_orca()                       # before the game or after it, as the test needs
        s.start_game("/path/to/kestrune", settings={"Lang": 0})
        mark = s.mark()
        s.key("Tab")
        text = s.wait_for(r"Size", timeout=10, since=mark)
        s.spoken_since(mark)                 # every utterance since the mark, in order

Everything lives in fresh temporary folders (HOME and the XDG folders included), so neither the
machine's nor the user's settings reach Orca, speech-dispatcher or the game. speech-dispatcher's
only output module is sd_generic with a command that appends each text it is given to a file; no
sound card is needed. Every process started here, and every process they start, is stopped when
the session ends: each carries a marker in its environment, found again in /proc.

Orca 43 takes keys from the focused program's accessibility bridge: while that program is not on
the accessibility bus (a Qt 6.4 program started before Orca is not, unless it asks to be), even
Orca's own commands, Insert+T or flat review, say nothing.

Only Python's standard library is used, plus, on demand, pyatspi (s.atspi()).
"""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

# What a session needs, command by command, with the Debian package that brings it
# (tools/install-deps.sh test installs them all).
TOOLS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus-daemon",
    "dbus-send": "dbus-bin",
    "openbox": "openbox",
    "speech-dispatcher": "speech-dispatcher",
    "orca": "orca",
    "xdotool": "xdotool",
}
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
GENERIC_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"

# Between utterances in the capture file: a character no interface text holds, so that an
# utterance may itself hold a line break.
SEPARATOR = "\x1e"


def missing_tools():
    """The commands and files a session needs that this machine lacks, as "what (package)"."""
    lacking = ["%s (%s)" % (tool, package) for tool, package in TOOLS.items() if shutil.which(tool) is None]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        lacking.append("%s (at-spi2-core)" % BUS_LAUNCHER)
    if not os.access(GENERIC_MODULE, os.X_OK):
        lacking.append("%s (speech-dispatcher)" % GENERIC_MODULE)
    return lacking


def _exit_on_signal(number, frame):
    raise SystemExit(128 + number)


def _set_sigterm(handler):
    """Sets the SIGTERM handler and returns the previous one; None outside the main thread."""
    try:
        return signal.signal(signal.SIGTERM, handler)
    except ValueError:
        return None


def marked_pids(marker, running_only=False):
    """The processes whose environment holds the marker (zombies too, unless running_only)."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if marker.encode() not in f.read().split(b"\0"):
                    continue
            if running_only:
                with open("/proc/%s/stat" % entry) as f:
                    if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                        continue
            pids.append(int(entry))
        except OSError:
            pass
    return pids


class SessionError(RuntimeError):
    """A part of the session did not start, or an awaited utterance did not come."""


class OrcaSession:
    """Xvfb, a session bus, openbox, the accessibility bus and speech-dispatcher; Orca and the game
    on request. Use it as a context manager: leaving it stops everything it started."""

    def __init__(self, screen="1280x1024x24", keep_files=None, orca_debug=True):
        self.screen = screen
        # KESTRUNE_ORCA_KEEP=1 keeps the logs and the capture of every session, for a failure.
        self.keep_files = os.environ.get("KESTRUNE_ORCA_KEEP") == "1" if keep_files is None else keep_files
        self.orca_debug = orca_debug
        self.marker = "KESTRUNE_ORCA_SESSION=" + uuid.uuid4().hex
        self.dir = None
        self.env = None
        self.orca = None
        self.game = None
        self.orca_started_at = None
        self._processes = []
        self._read = 0
        self._pending = ""
        self._spoken = []  # (time received, text)

    # --- Starting and stopping --------------------------------------------------------------

    def __enter__(self):
        # CTest stops a test that runs too long with SIGTERM: leave through close() then as well.
        self._sigterm = _set_sigterm(_exit_on_signal)
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exception):
        self.close()

    def start(self):
        self.dir = tempfile.mkdtemp(prefix="kestrune-orca-")
        folders = {}
        for name in ("home", "config", "data", "cache", "runtime"):
            folders[name] = os.path.join(self.dir, name)
            os.mkdir(folders[name], 0o700)
        self.speech_file = os.path.join(self.dir, "spoken")
        open(self.speech_file, "w").close()
        key, value = self.marker.split("=", 1)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": folders["home"],
            "XDG_CONFIG_HOME": folders["config"],
            "XDG_DATA_HOME": folders["data"],
            "XDG_CACHE_HOME": folders["cache"],
            "XDG_RUNTIME_DIR": folders["runtime"],
            "LANG": "C.UTF-8",
            key: value,
        }
        self._start_x()
        self._start_session_bus()
        self._spawn("openbox", ["openbox", "--sm-disable"], log="openbox.log")
        self._start_accessibility_bus()
        self._start_speech()

    def _spawn(self, name, argv, env=None, log=None):
        out = open(os.path.join(self.dir, log or name + ".log"), "ab")
        process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL, stdout=out,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        out.close()
        self._processes.append((name, process))
        return process

    def _start_x(self):
        read, write = os.pipe()
        out = open(os.path.join(self.dir, "xvfb.log"), "ab")
        # Xvfb picks a free display itself and writes its number to the pipe once it listens. A key
        # held down repeats only after five seconds, so that a test may hold one as long as a slow
        # machine needs (see press).
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-ardelay", "5000"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
            pass_fds=(write,), start_new_session=True)
        out.close()
        os.close(write)
        self._processes.append(("Xvfb", process))
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SessionError("Xvfb did not start: %s" % self._tail("xvfb.log"))
        self.env["DISPLAY"] = ":" + number

    def _start_session_bus(self):
        process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            start_new_session=True, text=True)
        self._processes.append(("dbus-daemon", process))
        address = process.stdout.readline().strip()
        if not address:
            raise SessionError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        self._spawn("at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"])
        # The launcher owns org.a11y.Bus once the accessibility bus and its registry are up.
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if self._bus_has("org.a11y.Bus"):
                return
            time.sleep(0.05)
        raise SessionError("the accessibility bus did not start")

    def _bus_has(self, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True)
        return "boolean true" in result.stdout

    def _start_speech(self):
        conf = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(conf, "modules"))
        self.speech_socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speechd.sock")
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('CommunicationMethod "unix_socket"\n'
                    'SocketPath "%s"\n'
                    'Timeout 0\n'
                    'LogLevel 3\n'
                    # The capture module plays nothing, but every module opens the audio output
                    # first; ALSA's null device (see .asoundrc) accepts it with no sound card.
                    'AudioOutputMethod "alsa"\n'
                    'AddModule "capture" "sd_generic" "capture.conf"\n'
                    'DefaultModule capture\n'
                    'DefaultLanguage "en"\n' % self.speech_socket)
        # sd_generic replaces $DATA with the text, its quotes escaped for the shell's single quotes.
        # One printf is one write to a file opened for appending, so utterances never interleave
        # and each is in the file as soon as the module has it.
        command = "printf '%%s\\\\036' '$DATA' >> '%s'" % self.speech_file
        with open(os.path.join(conf, "modules", "capture.conf"), "w") as f:
            f.write('GenericExecuteSynth "%s"\n' % command.replace('"', '\\"'))
            # Whole utterances, never split at punctuation or length.
            f.write('GenericMaxChunkLength 1000000\n'
                    'GenericDelimiters ""\n'
                    'GenericLanguage "en" "en" "utf-8"\n'
                    'GenericLanguage "ru" "ru" "utf-8"\n'
                    'AddVoice "en" "MALE1" "capture"\n'
                    'AddVoice "ru" "MALE1" "capture"\n'
                    'DefaultVoice "capture"\n')
        with open(os.path.join(self.env["HOME"], ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + self.speech_socket
        log_dir = os.path.join(self.dir, "speechd")
        os.mkdir(log_dir)
        self._spawn("speech-dispatcher",
                    ["speech-dispatcher", "--run-single", "--timeout", "0", "--log-dir", log_dir])
        deadline = time.monotonic() + 15
        while not os.path.exists(self.speech_socket):
            if time.monotonic() > deadline:
                raise SessionError("speech-dispatcher did not start: %s" % self._tail("speech-dispatcher.log"))
            time.sleep(0.05)

    def start_orca(self, settings=None, timeout=60):
        """Starts Orca with a fresh user-settings.conf and waits until it says it is on; returns the
        seconds that took. settings: Orca's general settings to change from their defaults (for
        example {"enableMouseReview": True}); none are changed by default."""
        prefs = os.path.join(self.env["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs, exist_ok=True)
        if settings:
            # Orca fills in its defaults for everything the file leaves out.
            with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
                json.dump({"general": dict(settings),
                           "profiles": {"default": dict(settings, profile=["Default", "default"])},
                           "pronunciations": {}, "keybindings": {}}, f, indent=4)
        argv = ["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_orca.py")]
        if self.orca_debug:
            argv += ["--debug-file", os.path.join(self.dir, "orca-debug.out")]
        mark = self.mark()
        started = time.monotonic()
        self.orca = self._spawn("orca", argv)
        self.orca_started_at = started
        self.wait_for(r"Screen reader on", timeout, since=mark, process=self.orca)
        return time.monotonic() - started

    def start_game(self, path, settings=None, config_home=None, env=None, args=(), timeout=20):
        """Starts the game on the session's display with a settings folder of its own and waits
        for its window. settings: keys of the game's [General] settings (for example {"Lang": 1});
        config_home: a folder to use as XDG_CONFIG_HOME instead of a fresh one; env: more
        variables (LANG, LANGUAGE for the language of Qt's own texts)."""
        if config_home is None:
            config_home = tempfile.mkdtemp(prefix="game-config-", dir=self.dir)
        if settings:
            folder = os.path.join(config_home, "Brenvik")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "Hyvarro.conf"), "w") as f:
                f.write("[General]\n" + "".join("%s=%s\n" % item for item in settings.items()))
        game_env = dict(self.env, XDG_CONFIG_HOME=config_home, QT_QPA_PLATFORM="xcb")
        game_env.update(env or {})
        self.game = self._spawn("game", [path, *args], env=game_env)
        self.window = self.wait_window(self.game.pid, timeout)
        return self.game

    def wait_window(self, pid, timeout=20):
        """The X id of the first visible window of the process, once it has one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--pid", str(pid), check=False)
            if found:
                return found.split()[0]
            if self.game is not None and self.game.pid == pid and self.game.poll() is not None:
                raise SessionError("the game ended with %s before showing a window" % self.game.returncode)
            time.sleep(0.1)
        raise SessionError("no window of process %d after %s s" % (pid, timeout))

    def close(self):
        """Stops every process of the session, Orca first, and removes its files."""
        # A second SIGTERM must not cut the cleaning short.
        _set_sigterm(signal.SIG_IGN)
        try:
            self._close()
        finally:
            _set_sigterm(getattr(self, "_sigterm", None) or signal.SIG_DFL)

    def _close(self):
        if self.orca is not None:
            # Orca has nothing to save here, and can take half a minute to heed SIGTERM.
            self._stop(self.orca, 2)
        for name, process in reversed(self._processes):
            self._stop(process, 3)
        # Whatever they started (the accessibility bus's daemon and registry, speech modules).
        for pid in self._marked_pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for name, process in self._processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                pass
            if process.stdout:
                process.stdout.close()
        if self.dir and not self.keep_files:
            shutil.rmtree(self.dir, ignore_errors=True)
        elif self.dir:
            print("the session's files are kept in", self.dir, flush=True)

    @staticmethod
    def _stop(process, grace):
        """SIGTERM, then SIGKILL after grace seconds: Orca can take longer than a test waits."""
        if process.poll() is not None:
            return
        try:
            process.terminate()
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(5)
        except ProcessLookupError:
            pass

    def _marked_pids(self):
        return marked_pids(self.marker)

    def _tail(self, log, size=2000):
        try:
            with open(os.path.join(self.dir, log), errors="replace") as f:
                return f.read()[-size:]
        except OSError:
            return ""

    # --- Input ------------------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise SessionError("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout.strip()

    def key(self, *keys, delay=0.0):
        """Presses keys as xdotool names them ("Tab", "shift+Tab", "Insert+space", "KP_Divide") on
        the focused window, one after another, with delay seconds after each."""
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            if delay:
                time.sleep(delay)

    def press(self, key, hold=0.15):
        """Presses one key as a person does, holding it down for a moment. Orca 43 runs a command
        while the key is down, and its clicks ask the accessibility registry to move the pointer:
        when the key's release reaches the registry first, the registry waits for Orca to take
        the release while Orca waits for the registry, until one of them gives up (0.8 s to 3 s),
        and Orca says "Could not find current location" and clicks late, or twice in flat review.
        A key released at once (xdotool key) does that every time; one held as long as the machine
        is slow to run Orca's command, never."""
        names = key.split("+")
        for name in names:
            self.xdotool("keydown", name)
        time.sleep(hold)
        for name in reversed(names):
            self.xdotool("keyup", name)

    def activate_game(self):
        """Gives the game's window the keyboard focus, as a player's window manager would."""
        self.xdotool("windowactivate", "--sync", self.window, check=False)
        self.xdotool("windowfocus", "--sync", self.window)

    # --- Speech -----------------------------------------------------------------------------

    def _collect(self):
        with open(self.speech_file, encoding="utf-8", errors="replace") as f:
            f.seek(self._read)
            data = f.read()
            self._read = f.tell()
        if not data:
            return
        now = time.monotonic()
        parts = (self._pending + data).split(SEPARATOR)
        self._pending = parts.pop()
        self._spoken.extend((now, part) for part in parts)

    def spoken(self):
        """Every utterance so far, in order."""
        self._collect()
        return [text for _, text in self._spoken]

    def mark(self):
        """A place in the speech, for spoken_since() and wait_for()."""
        self._collect()
        return len(self._spoken)

    def spoken_since(self, mark):
        self._collect()
        return [text for _, text in self._spoken[mark:]]

    def wait_for(self, pattern, timeout=10, since=None, process=None):
        """Waits for an utterance after the mark (the start when None) that matches the regular
        expression, and returns it; SessionError, naming what was said instead, on timeout, or at
        once when Orca, or the process given, has ended."""
        regex = re.compile(pattern)
        start = since or 0
        deadline = time.monotonic() + timeout
        watched = process or self.orca
        while True:
            self._collect()
            for _, text in self._spoken[start:]:
                if regex.search(text):
                    return text
            if watched is not None and watched.poll() is not None:
                raise SessionError("process %d ended (%s) before saying /%s/: %s"
                                   % (watched.pid, watched.returncode, pattern, self._tail("orca.log")))
            if time.monotonic() > deadline:
                raise SessionError("Orca did not say /%s/ in %s s; it said: %r"
                                   % (pattern, timeout, self.spoken_since(since or 0)))
            time.sleep(0.05)

    def wait_quiet(self, quiet=1.0, timeout=10, since=None):
        """Waits until nothing has been said for quiet seconds (timeout at most); returns what was
        said after the mark, or meanwhile when there is none."""
        mark = self.mark() if since is None else since
        deadline = time.monotonic() + timeout
        last = time.monotonic()
        count = len(self._spoken)
        while time.monotonic() < deadline:
            self._collect()
            if len(self._spoken) != count:
                count = len(self._spoken)
                last = time.monotonic()
            elif time.monotonic() - last >= quiet:
                break
            time.sleep(0.05)
        return self.spoken_since(mark)

    def timed_since(self, mark):
        """The utterances after the mark as (time.monotonic() when read, text), for measuring."""
        self._collect()
        return list(self._spoken[mark:])

    def orca_log(self):
        """Orca's debug log so far (with orca_debug), which says why something was not spoken."""
        return self._tail("orca-debug.out", size=10 ** 9)

    # --- AT-SPI -----------------------------------------------------------------------------

    def game_accessible(self, role=None, name=None):
        """The game's top-level window on the accessibility bus or, given a role name ("push
        button") and an accessible name, the first object below it that has both; None when not
        there (yet)."""
        pyatspi = self.atspi()
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.get_process_id() != self.game.pid or not app.childCount:
                continue
            window = app.getChildAtIndex(0)
            return window if role is None else _find(window, role, name)
        return None

    def atspi(self):
        """pyatspi, connected to this session's accessibility bus. It reads the bus's address
        once, at import: one session a process when it is used."""
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        import pyatspi
        return pyatspi


def _find(accessible, role, name):
    """The first of the accessible and its descendants, depth first, with the role and name."""
    if accessible.getRoleName() == role and (name is None or accessible.name == name):
        return accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        found = _find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None
