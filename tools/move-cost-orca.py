#!/usr/bin/python3
"""CPU per move of the real game with Orca listening, against the same moves with no screen reader.

Usage: tools/move-cost-orca.py [--screen WIDTHxHEIGHT] [--clicks N] [--runs N] [--program PATH]

Each run starts a desktop of its own (tests/ui/orca/orcasession.py: Xvfb, the accessibility bus,
openbox, and Orca with its default settings when it listens), the game maximized on it, a
7x7x7x7 game with no mines, then left clicks on distinct closed cells as real X input; the figure
is the game's own CPU time (its threads' schedstat) over the clicks. The runs alternate without
and with Orca, and the medians and their ratio are printed. Needs what tools/install-deps.sh test
installs, and the benchmarks' kestrune-cell-centres beside the program.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "ui", "orca"))

from orcasession import OrcaSession  # noqa: E402


def cpu_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
            total += int(f.read().split()[0])
    return total


def wait_idle(pid, limit=20):
    """Until the game has used less than 2 ms of CPU in half a second."""
    before = cpu_ns(pid)
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        time.sleep(0.5)
        after = cpu_ns(pid)
        if after - before < 2_000_000:
            return
        before = after
    raise RuntimeError("the game did not settle")


def one_run(program, screen, clicks, orca):
    with OrcaSession(screen=screen + "x24", orca_debug=False) as s:
        if orca:
            s.start_orca()
            s.wait_quiet(0.5, 10)
        s.start_game(program, settings={"Lang": 0, "MinesPercent": 0, "wh": 16})
        wid = s.window
        s.xdotool("windowsize", wid, "100%", "100%")
        time.sleep(1)
        pid = s.game.pid
        wait_idle(pid)
        # The size box has the focus at first: End picks 7x7x7x7; then the start button.
        s.press("End")
        s.xdotool("mousemove", "--window", wid, "20", "21", "click", "1")
        wait_idle(pid)
        geometry = s.xdotool("getwindowgeometry", wid)
        width, height = [int(v) for v in geometry.split("Geometry: ")[1].split()[0].split("x")]
        centres = os.path.join(os.path.dirname(program), "kestrune-cell-centres")
        lines = subprocess.run([centres, "7", "16", str(width), str(height), str(clicks)],
                               capture_output=True, text=True, check=True).stdout.split("\n")
        targets = []
        for line in filter(None, lines):
            x, y = line.split()
            targets += ["mousemove", "--window", wid, x, y, "click", "1", "sleep", "0.1"]
        start = cpu_ns(pid)
        s.xdotool(*targets)
        wait_idle(pid)
        return (cpu_ns(pid) - start) / clicks / 1e6, width, height


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screen", default="3840x2160")
    parser.add_argument("--clicks", type=int, default=40)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--program", default=os.path.join(HERE, "..", "build", "kestrune"))
    args = parser.parse_args()
    figures = {False: [], True: []}
    for run in range(args.runs):
        for orca in (False, True):
            ms, width, height = one_run(os.path.abspath(args.program), args.screen, args.clicks, orca)
            figures[orca].append(ms)
            print("run %d, %s: window %dx%d, CPU per move %.2f ms"
                  % (run + 1, "Orca listening" if orca else "no screen reader", width, height, ms), flush=True)
    without, with_orca = statistics.median(figures[False]), statistics.median(figures[True])
    print("median per move: %.2f ms without a screen reader, %.2f ms with Orca listening, ratio %.2f"
          % (without, with_orca, with_orca / without))


if __name__ == "__main__":
    main()
