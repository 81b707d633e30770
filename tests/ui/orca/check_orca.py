#!/usr/bin/python3
"""A blind player's games, heard through Orca: the words Debian's own screen reader speaks.

Usage: check_orca.py GAME. Starts a desktop of its own (see orcasession.py), Orca with its default
settings and the game, and plays with the keyboard and Orca alone, the pointer never moved by the
test: it starts a game from the tool bar through Orca's flat review, tabs to the board, moves with
the arrows, opens and marks with Orca's left and right clicks, loses one game and wins a saved one
opened through the file dialog; then, in a second desktop, starts Orca after the game and still
reaches the board. Every step prints what Orca said. Exits 77, which CTest counts as skipped,
when a tool that tools/install-deps.sh test installs is missing, except under CI, where that fails.
"""

import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from orcasession import OrcaSession, SessionError, marked_pids, missing_tools  # noqa: E402

GAME = sys.argv[1]
FAILURES = []

# A 3x3x3x3 game with no mine, every cell opened but the first: opening that one wins.
ONE_TO_WIN = "3" + "a" + "c" * 80


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what, flush=True)
    return condition


class Player:
    """Presses keys as a person does and hears what Orca says to each, in order."""

    def __init__(self, session):
        self.session = session

    def step(self, key, *expected, what=None, quiet=0.8, timeout=15):
        """Presses key (None: none) and waits until every pattern of expected has been heard, in
        order, then until Orca falls quiet. Returns what was heard."""
        s = self.session
        s.wait_quiet(0.4, 10)
        mark = s.mark()
        if key:
            # Orca clicks while its key is down, and a busy machine makes it slower: a click key
            # is held a whole second (see OrcaSession.press).
            s.press(key, hold=1.0 if key in ("KP_Divide", "KP_Multiply") else 0.15)
        for pattern in expected:
            try:
                s.wait_for(pattern, timeout, since=mark)
            except SessionError as error:
                check(False, "%s: %s" % (what or key, error))
                break
        try:
            s.wait_quiet(quiet, timeout, since=mark)
        except SessionError:
            pass
        heard = s.spoken_since(mark)
        print("%-14s %s" % (key or "", " | ".join(heard)), flush=True)
        heard_in_order(heard, expected, what or key)
        return heard

    def click_in_flat_review(self, *expected, what):
        """Orca's left click on the flat review's current item, the pointer first routed to it with
        Orca's own command (Insert+KP_/). Orca checks that its click moved the pointer, and a busy
        X server may answer before it has: Orca then clicks again, which on the start button is a
        second start. A pointer already there passes the check."""
        self.step("Insert+KP_Divide", what="the pointer routed to the current item")
        return self.step("KP_Divide", *expected, what=what)

    def start_game(self, size="3x3x3x3"):
        """The start button, reached by flat review: the line above the stop button begins with it."""
        self.step("KP_Page_Up", r"Stop game", what="flat review, the line below the start button")
        self.step("KP_Home", r"^Start game", what="flat review, back to the start button's line")
        heard = self.click_in_flat_review(r"Board %s" % size, what="Orca's click on the start button")
        check(not any("already started" in h for h in heard), "one start for one click: %s" % heard)


def heard_in_order(heard, expected, what):
    """Each pattern matches an utterance after the one the previous pattern matched."""
    at = 0
    for pattern in expected:
        while at < len(heard) and not re.search(pattern, heard[at]):
            at += 1
        if not check(at < len(heard), "%s: %r not heard in order in %s" % (what, pattern, heard)):
            return
        at += 1


def play_and_lose_then_win(session, saved):
    """Orca first, as on a desktop that starts it at login; then the game."""
    session.start_orca()
    session.wait_quiet(0.5, 10)
    p = Player(session)
    mark = session.mark()
    session.start_game(GAME, settings={"Lang": 0, "MinesPercent": 0})
    session.wait_for(r"(?i)size.*combo box", 15, since=mark)
    print("%-14s %s" % ("(game)", " | ".join(session.spoken_since(mark))))

    # With no game, Tab goes between the two boxes; the board is no stop. A language picked in its
    # box is said, and the box's label follows it.
    p.step("Tab", r"Language.*combo box")
    # speech-dispatcher 0.12's generic module (Debian 13) hands a Cyrillic text to its command as
    # question marks, whatever its charset; the word is then known by its length.
    p.step("Down", r"Русский|^\?{7}\.?$", what="the next language")
    p.step("Up", r"English", what="back to English")
    p.step("shift+Tab", r"(?i)size.*combo box")

    p.start_game()
    # The board is one stop after the boxes: it says its size once, then its first cell alone.
    heard = p.step("Tab", r"Board 3x3x3x3", r"table with 9 rows 9 columns", r"^closed", r"^1 1, block 1 1")
    check(heard.count("closed.") <= 1, "entering the board reads one cell, not its row: %s" % heard)
    p.step("Right", r"^closed", r"^2 1, block 1 1")
    heard = p.step("Down", r"^closed", r"^2 2, block 1 1")
    check(len([h for h in heard if h.startswith("closed")]) == 1, "a step down reads one cell, not the row: %s" % heard)
    p.step("ctrl+Right", r"^closed", r"^2 2, block 2 1", what="Ctrl+Right jumps a block")
    p.step("ctrl+Left", r"^closed", r"^2 2, block 1 1", what="Ctrl+Left jumps back")

    # Orca's left click opens the focused cell at once, and Orca says what it now shows.
    p.step("KP_Divide", r"^0\.?$", r"^2 2, block 1 1", what="Orca's left click opens the cell")
    p.step("KP_Divide", what="a second left click on an open cell")
    # A mark on a cell without a mine loses: the outcome window says its title and its text.
    p.step("Right", r"^closed", r"^3 2, block 1 1")
    # The outcome window's title and text ride on its button, as Orca speaks the window itself only
    # when its activation comes before the button's focus.
    p.step("KP_Multiply", r"OK (push )?button", r"Ha-ha-ha! Defeat", what="Orca's right click marks and loses")
    p.step("Return", r"(?i)size.*combo box", what="the outcome window closed")

    # The saved game: the open button is the last line of the tool bar.
    p.step("KP_Up", r"^Start game", what="flat review, the first line")
    for _ in range(6):
        p.step("KP_Page_Up", r"\S", what="flat review, down the tool bar")
    p.click_in_flat_review(r"Open a game dialog", what="Orca's click on the open button")
    mark = session.mark()
    session.xdotool("type", "--delay", "30", saved)
    session.wait_quiet(0.5, 10)
    print("%-14s %s" % ("(file name)", " | ".join(session.spoken_since(mark))))
    # Back from the dialog the new board is said, which Orca does only for the active window.
    p.step("Return", r"Board 3x3x3x3", what="the file dialog closed on the saved game")
    # Focus comes back to the cell it left, on the new board.
    p.step("Tab", r"Board 3x3x3x3", r"^0\.?$", r"^3 2, block 1 1", what="back on the board")
    p.step("Left", r"^0\.?$", r"^2 2, block 1 1")
    p.step("Left", r"^0\.?$", r"^1 2, block 1 1")
    p.step("Up", r"^closed", r"^1 1, block 1 1", what="the one closed cell")
    p.step("KP_Divide", r"OK (push )?button", r"Congratulations! You WIN!", what="Orca's left click wins")
    p.step("Return", r"(?i)size.*combo box", what="the outcome window closed")


def orca_after_the_game(session):
    """The game first, then Orca: it still finds the game and reaches the board."""
    mark = session.mark()
    session.start_game(GAME, settings={"Lang": 0, "MinesPercent": 0})
    session.start_orca()
    session.wait_quiet(0.5, 10)
    print("%-14s %s" % ("(orca later)", " | ".join(session.spoken_since(mark))))
    p = Player(session)
    p.step("KP_Up", r"^Start game", what="flat review of a game started before Orca")
    p.step("KP_Page_Up", r"Stop game", what="flat review, the stop button")
    p.step("KP_Home", r"^Start game", what="flat review, back to the start button's line")
    p.click_in_flat_review(r"Board 3x3x3x3", what="Orca's click on the start button")
    p.step("Tab", r"Board 3x3x3x3", r"^closed", r"^1 1, block 1 1", what="the board of a game started before Orca")


def main():
    lacking = missing_tools()
    if lacking:
        print("missing:", ", ".join(lacking), "(tools/install-deps.sh test installs them)")
        # CI installs them all first: a missing one there is a fault, not a reason to skip.
        return 1 if os.environ.get("CI") else 77

    version = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout.strip()
    print("heard through", version or "Orca", flush=True)
    markers = []
    with tempfile.TemporaryDirectory() as folder:
        saved = os.path.join(folder, "one to win.sav")
        with open(saved, "w") as f:
            f.write(ONE_TO_WIN)
        for play in (play_and_lose_then_win, orca_after_the_game):
            print("--", play.__doc__, flush=True)
            with OrcaSession() as session:
                try:
                    if play is play_and_lose_then_win:
                        play(session, saved)
                    else:
                        play(session)
                except SessionError as error:
                    check(False, "%s: %s" % (play.__name__, error))
                if FAILURES:
                    print("Orca's debug log ends:\n" + session.orca_log()[-6000:])
                markers.append(session.marker)
    for marker in markers:
        check(not marked_pids(marker, running_only=True), "no process of the session outlives it")

    if FAILURES:
        print("%d failure(s)" % len(FAILURES))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
