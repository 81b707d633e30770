#!/usr/bin/python3
"""The main window heard through Orca: the words a blind player gets from Debian's own screen reader.

Usage: check_orca.py GAME. Starts a desktop of its own (see orcasession.py), Orca with its default
settings, then the game; tabs between the boxes and starts a game, checking what Orca says each
time. Exits 77, which CTest counts as skipped, when a tool that tools/install-deps.sh test installs
is missing, except under CI, where that fails.
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from orcasession import OrcaSession, SessionError, missing_tools  # noqa: E402

GAME = sys.argv[1]
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)
    return condition


def hear(session, pattern, what, since, timeout=10):
    """Waits for an utterance after the mark; a failure when none comes."""
    try:
        text = session.wait_for(pattern, timeout, since=since)
        print("heard (%s): %r" % (what, text), flush=True)
        return text
    except SessionError as error:
        check(False, "%s: %s" % (what, error))
        return None


def main():
    lacking = missing_tools()
    if lacking:
        print("missing:", ", ".join(lacking), "(tools/install-deps.sh test installs them)")
        # CI installs them all first: a missing one there is a fault, not a reason to skip.
        return 1 if os.environ.get("CI") else 77

    with OrcaSession() as session:
        # Qt 6.4 turns its accessibility on only when it starts with a screen reader already
        # running, so Orca comes first.
        seconds = session.start_orca()
        print("Orca said it is on after %.1f s" % seconds, flush=True)
        session.wait_quiet(0.5, 5)

        mark = session.mark()
        session.start_game(GAME, settings={"Lang": 0})
        hear(session, r"Kestrune", "the main window's title as it opens", mark)
        hear(session, r"(?i)size.*combo box", "the size box, focused as the window opens", mark)

        # Tab goes from the size box to the language box and back.
        session.wait_quiet(0.5, 5)
        mark = session.mark()
        session.key("Tab")
        hear(session, r"Language.*combo box", "Tab to the language box", mark)
        session.wait_quiet(0.5, 5)
        mark = session.mark()
        session.key("shift+Tab")
        hear(session, r"(?i)size.*combo box", "Shift+Tab back to the size box", mark)

        # The start button is on the tool bar, which Tab does not reach: it is pressed through its
        # accessible action, as Orca's own activation of a button does.
        window = session.game_accessible()
        if check(window is not None, "the game's window is on the accessibility bus"):
            start = session.game_accessible("push button", "Start game")
            if check(start is not None, "a push button named 'Start game'"):
                session.wait_quiet(0.5, 5)
                mark = session.mark()
                started = time.monotonic()
                start.queryAction().doAction(0)
                if hear(session, r"\S", "anything after the start of a game", mark) is not None:
                    print("first words %.2f s after the start" % (time.monotonic() - started))
                table = None
                deadline = time.monotonic() + 5
                while table is None and time.monotonic() < deadline:
                    table = session.game_accessible("table", "Board 3x3x3x3")
                    time.sleep(0.1)
                check(table is not None, "the game's board after the start")

        print("everything Orca said:", session.spoken(), flush=True)
        if FAILURES:
            print("Orca's debug log ends:\n" + session.orca_log()[-4000:])
        marker = session.marker
    check(not _still_running(marker), "no process of the session outlives it")

    if FAILURES:
        print("%d failure(s)" % len(FAILURES))
        return 1
    print("ok")
    return 0


def _still_running(marker):
    """Processes, not zombies, whose environment holds the session's marker."""
    alive = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if marker.encode() not in f.read().split(b"\0"):
                    continue
            with open("/proc/%s/stat" % entry) as f:
                if f.read().rsplit(")", 1)[1].split()[0] != "Z":
                    alive.append(int(entry))
        except OSError:
            pass
    return alive


if __name__ == "__main__":
    sys.exit(main())
