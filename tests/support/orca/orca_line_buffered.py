#!/usr/bin/env python3
"""Runs Debian's orca with its debug log written line by line.

Orca opens its debug file with Python's default buffering, so its lines reach the file in blocks
of several kilobytes, long after they were spoken. A test that waits for a spoken line must see
it as it is written: this opens that one file line-buffered and then runs orca as its own
program does. Usage: orca_line_buffered.py DEBUG_FILE [orca's options...]
"""

import builtins
import runpy
import sys

debug_file = sys.argv[1]
real_open = builtins.open


def open_debug_file_by_lines(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return real_open(file, mode, buffering=1, encoding="utf-8")
    return real_open(file, mode, *args, **kwargs)


builtins.open = open_debug_file_by_lines
sys.argv = ["orca", "--debug-file=" + debug_file] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
