#!/usr/bin/python3
"""Starts Orca as its own launcher does, but as one of several on the machine, its debug log line-buffered.

Usage: run_orca.py [ORCA'S OPTIONS]. Orca's launcher refuses to start while any process of the user
is named "orca", on any display, and names itself so; each test session's Orca lives on a desktop
and buses of its own, so it neither looks for the others nor takes their name. Nothing that
decides what Orca says is touched. Where a launcher lacks one of these names, it runs unchanged.
"""

import builtins
import runpy
import shutil
import sys

LAUNCHER = shutil.which("orca") or "/usr/bin/orca"

names = runpy.run_path(LAUNCHER, run_name="orca_launcher")
main = names["main"]
launcher = main.__globals__  # the launcher's functions look their names up here, not in the copy
if "otherOrcas" in launcher:
    launcher["otherOrcas"] = lambda: []
if "setProcessName" in launcher:
    name_process = launcher["setProcessName"]
    launcher["setProcessName"] = lambda name: name_process("orca-session")
# The launcher opens the debug file with Python's 8 KB buffer; line buffering makes the log current.
launcher["open"] = lambda path, mode="r", *args, **kwargs: builtins.open(path, mode, 1, *args, **kwargs)
sys.argv[0] = LAUNCHER
sys.exit(main())
