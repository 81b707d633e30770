#!/usr/bin/python3
"""The board as a screen reader reads it: the real program under X, read and played over AT-SPI.

Usage: check_accessibility.py GAME. Runs inside a D-Bus session with the accessibility bus and an X
server (see run_accessibility.sh). Each check starts the game afresh, with a settings folder of its
own, and reads it as Orca would, through pyatspi; clicks are real X input.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

GAME = sys.argv[1]
FAILURES = []

LIGHT = (0xFF, 0xFF, 0xFF)  # the default colours of a closed cell's bevel
DARK = (0x80, 0x80, 0x80)


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        # A fault in the layout fails most cells alike: the first few tell it.
        if len(FAILURES) <= 20:
            print("FAIL:", what, flush=True)
    return condition


# --- Events ---------------------------------------------------------------------------------------

EVENTS = []


def record(event):
    source = event.source
    try:
        EVENTS.append((event.type, source.getRole(), source.name, source.description))
    except Exception:  # the source may be gone by the time it is read
        EVENTS.append((event.type, None, None, None))


# Qt sends events only once a listener is registered, so one listener stays for the whole run. It
# asks for what a screen reader asks for, windows and states included.
pyatspi.Registry.registerEventListener(
    record, "object:property-change:accessible-name", "object:children-changed", "object:state-changed", "window")


def events(kind):
    """The events recorded of one kind ("object:children-changed" takes in its add and remove)."""
    return [e for e in EVENTS if e[0].startswith(kind)]


def pump(seconds):
    """Runs the main loop for a while, so that events arrive and are recorded."""
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def wait_for(condition, what, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        # The loop runs first, so that events sent before the condition holds are recorded.
        pump(0.1)
        try:
            value = condition()
        except Exception:
            value = None
        if value:
            return value
    check(False, "timed out waiting for " + what)
    return None


# --- The program ------------------------------------------------------------------------------------

class Game:
    """The real program, started with its own settings folder at a scale factor."""

    def __init__(self, scale=1, cell_size=16):
        self.scale = scale
        self.config = tempfile.TemporaryDirectory()
        folder = os.path.join(self.config.name, "Brenvik")
        os.makedirs(folder)
        with open(os.path.join(folder, "Hyvarro.conf"), "w") as f:
            f.write("[General]\nLang=0\nwh=%d\nMinesPercent=7\n" % cell_size)
        env = dict(os.environ, XDG_CONFIG_HOME=self.config.name, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(scale), QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([GAME], env=env)
        self.app = wait_for(self.find_app, "the game on the accessibility bus")
        self.window = wait_for(lambda: self.app[0] if self.app.childCount else None, "the main window")
        wait_for(lambda: self.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 0,
                 "the main window's extents")

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.process.terminate()
        self.process.wait(10)
        self.config.cleanup()

    def named(self, role, name=None, root=None):
        root = root or self.window
        return pyatspi.findDescendant(
            root, lambda a: a.getRole() == role and (name is None or a.name == name))

    def table(self):
        for child in self.window:
            if child is not None and child.getRole() == pyatspi.ROLE_TABLE:
                return child
        return None

    def dialogs(self):
        return [w for w in self.app if w is not None and w.getRole() == pyatspi.ROLE_DIALOG]

    # Real X input, at device pixels: the extents AT-SPI gives are logical ones.
    def click(self, x, y, button=1):
        s = self.scale
        subprocess.run(["xdotool", "mousemove", str(int(x * s)), str(int(y * s)), "click", str(button)],
                       check=True)

    def click_centre(self, accessible, button=1):
        e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.click(e.x + e.width // 2, e.y + e.height // 2, button)

    def open_saved_game(self, path):
        """Opens a saved game as a player does: the open button, then the file dialog."""
        # The button's action would be answered only once its modal dialog closes, so it is clicked.
        self.click_centre(self.named(pyatspi.ROLE_PUSH_BUTTON, "Open a game"))
        dialog = wait_for(lambda: self.dialogs()[0] if self.dialogs() else None, "the file dialog")
        entry = wait_for(lambda: pyatspi.findDescendant(
            dialog, lambda a: a.getRole() == pyatspi.ROLE_TEXT and
            a.getState().contains(pyatspi.STATE_EDITABLE) and a.getState().contains(pyatspi.STATE_SHOWING)),
            "the file dialog's name field")
        entry.queryEditableText().setTextContents(path)
        press(self.named(pyatspi.ROLE_PUSH_BUTTON, "Open", dialog))
        return wait_for(self.table, "the board after opening " + path)

    def screen(self):
        return Screen()


def press(accessible):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise AssertionError("no Press action on " + accessible.name)


def do(cell, name):
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index(name))


# --- The screen's pixels ------------------------------------------------------------------------------

class Screen:
    """The X screen as xwd dumps it: ZPixmap, 3 or 4 bytes a pixel, blue first."""

    def __init__(self):
        data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
        fields = struct.unpack(">25I", data[:100])
        header_size, depth, byte_order, bits = fields[0], fields[3], fields[7], fields[11]
        self.stride, colours = fields[12], fields[19]
        assert depth == 24 and bits in (24, 32) and byte_order == 0, "unexpected screen: %s" % (fields,)
        self.step = bits // 8
        self.pixels = data[header_size + colours * 12:]

    def rgb(self, x, y):
        o = y * self.stride + x * self.step
        return (self.pixels[o + 2], self.pixels[o + 1], self.pixels[o])


# --- Saved games ------------------------------------------------------------------------------------

def saved_game(n, mines):
    """A saved game of size n with mines in the given cells (i, j, k, l), every cell closed."""
    letters = []
    for i in range(n):
        for j in range(n):
            for k in range(n):
                for l in range(n):
                    letters.append("b" if (i, j, k, l) in mines else "a")
    f = tempfile.NamedTemporaryFile("w", suffix=".sav", delete=False)
    f.write(str(n) + "".join(letters))
    f.close()
    return f.name


def cells_of(table):
    t = table.queryTable()
    return [t.getAccessibleAt(r, c) for r in range(t.nRows) for c in range(t.nColumns)]


def coordinates(cell):
    """A cell's (i, j, k, l), counted from 0, from its description: "i j, block k l" counted from 1."""
    place = re.fullmatch(r"(\d+) (\d+), block (\d+) (\d+)", cell.description)
    return tuple(int(v) - 1 for v in place.groups())


# --- Checks -------------------------------------------------------------------------------------------

def check_layout(n, scale):
    """Every cell at its place in the table, and its extents exactly its painted square."""
    with Game(scale) as game:
        table = game.open_saved_game(saved_game(n, set()))
        check(table.name == "Board %dx%dx%dx%d" % (n, n, n, n), "board name at %d: %r" % (n, table.name))
        t = table.queryTable()
        check((t.nRows, t.nColumns, table.childCount) == (n * n, n * n, n ** 4),
              "table shape at %d: %d x %d, %d cells" % (n, t.nRows, t.nColumns, table.childCount))
        window = game.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        screen = game.screen()
        s = scale
        showing = 0
        for row in range(t.nRows):
            for column in range(t.nColumns):
                cell = t.getAccessibleAt(row, column)
                i, j, k, l = coordinates(cell)
                where = "%dx%d scale %d cell %s" % (n, n, scale, cell.description)
                check((row, column) == (l * n + j, k * n + i), where + ": at row %d column %d" % (row, column))
                check(cell.name == "closed", where + ": named %r" % cell.name)
                e = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                x0, y0 = 100 + k * (16 * n + 5) + 16 * i, 55 + l * (16 * n + 5) + 16 * j
                check((e.x - window.x, e.y - window.y, e.width, e.height) == (x0, y0, 16, 16),
                      where + ": extents %s in a window at %d, %d" % (e, window.x, window.y))
                # The board is neither scaled nor scrolled: a cell the client area cuts off altogether
                # does not show; one it cuts in part shows, and only whole ones are compared below.
                seen = x0 < window.width and y0 < window.height
                if not check(cell.getState().contains(pyatspi.STATE_SHOWING) == seen,
                             where + ": showing is not %s" % seen):
                    continue
                if x0 + 16 > window.width or y0 + 16 > window.height:
                    continue
                showing += 1
                # A closed cell's bevel: light at its top-left pixel, dark at its bottom-right one. Its
                # neighbours, or the gaps, put other colours beside them: the left neighbour's right
                # edge and the upper one's bottom edge are dark, the right neighbour's left edge and
                # the lower one's top edge light.
                left, top = e.x * s, e.y * s
                right, bottom = (e.x + e.width) * s - 1, (e.y + e.height) * s - 1
                check(screen.rgb(left, top) == LIGHT and screen.rgb(left - 1, top) != LIGHT
                      and screen.rgb(left + s, top - 1) != LIGHT, where + ": top-left corner not painted there")
                check(screen.rgb(right, bottom) == DARK and screen.rgb(right + 1, bottom) != DARK
                      and screen.rgb(right - s, bottom + 1) != DARK,
                      where + ": bottom-right corner not painted there")
        check(showing > 0, "%dx%d: no cell showing" % (n, n))


def check_clicks_and_events():
    """Names before and after a real click and a real right click; only the changed cell speaks."""
    mine = (1, 1, 1, 1)
    with Game() as game:
        table = game.open_saved_game(saved_game(3, {mine, (0, 0, 0, 0)}))
        cells = {coordinates(c): c for c in cells_of(table)}
        safe = cells[(2, 2, 2, 2)]
        check(safe.name == "closed", "before a click: %r" % safe.name)
        pump(0.5)
        del EVENTS[:]
        game.click_centre(safe, 1)
        wait_for(lambda: safe.name == "1", "the clicked cell to read 1")
        pump(0.5)
        names = events("object:property-change:accessible-name")
        check([(e[1], e[3]) for e in names] == [(pyatspi.ROLE_LIST_ITEM, "3 3, block 3 3")],
              "name events after a click: %s" % names)

        check(cells[mine].name == "closed", "before a right click: %r" % cells[mine].name)
        del EVENTS[:]
        game.click_centre(cells[mine], 3)
        wait_for(lambda: cells[mine].name == "marked", "the right-clicked cell to read marked")
        pump(0.5)
        names = events("object:property-change:accessible-name")
        check([(e[1], e[3]) for e in names] == [(pyatspi.ROLE_LIST_ITEM, "2 2, block 2 2")],
              "name events after a right click: %s" % names)


def check_language():
    """The board's name follows the language box."""
    with Game() as game:
        table = game.open_saved_game(saved_game(4, set()))
        check(table.name == "Board 4x4x4x4", "board name in English: %r" % table.name)
        box = game.named(pyatspi.ROLE_COMBO_BOX, "English")
        del EVENTS[:]
        game.click_centre(box)
        item = wait_for(lambda: game.named(pyatspi.ROLE_LIST_ITEM, "Русский", game.app), "the language list")
        game.click_centre(item)
        wait_for(lambda: table.name == "Поле 4x4x4x4", "the board's Russian name")
        pump(0.5)
        check(any(e[1] == pyatspi.ROLE_TABLE for e in events("object:property-change:accessible-name")),
              "no name event from the board: %s" % EVENTS)


def check_whole_game():
    """A game played from a saved game to the outcome window with the cells' actions alone."""
    mines = {(0, 1, 2, 0), (2, 2, 1, 1), (1, 0, 0, 2)}
    with Game() as game:
        table = game.open_saved_game(saved_game(3, mines))
        cells = cells_of(table)
        for cell in cells:
            at = coordinates(cell)
            do(cell, "mark" if at in mines else "open")
            if cell is not cells[-1]:
                wait_for(lambda: cell.name != "closed", "cell %s to change" % cell.description)
        outcome = wait_for(lambda: [d for d in game.dialogs() if d.name == "Congratulations!"],
                           "the outcome window")
        if outcome:
            pump(0.3)
            del EVENTS[:]
            # A refused move: the outcome window is modal.
            do(cells[0], "open")
            press(game.named(pyatspi.ROLE_PUSH_BUTTON, "OK", outcome[0]))
            wait_for(lambda: game.table() is None, "the board to go with the game")
            pump(0.5)
            names = events("object:property-change:accessible-name")
            check(names == [], "name events at the end of a game: %s" % names)
            changes = events("object:children-changed")
            check([(e[0], e[1]) for e in changes] == [("object:children-changed:remove", pyatspi.ROLE_FRAME)],
                  "the end of a game is one event of the window: %s" % changes)


def main():
    check_layout(3, 1)
    check_layout(3, 2)
    check_layout(7, 1)
    check_layout(7, 2)
    check_clicks_and_events()
    check_language()
    check_whole_game()
    if FAILURES:
        print("%d failures" % len(FAILURES))
        sys.exit(1)
    print("accessibility: all checks passed")


main()
