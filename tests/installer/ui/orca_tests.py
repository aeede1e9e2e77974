#!/usr/bin/env python3
"""The installer heard through a real screen reader.

Orca (Debian's, speech off and every line it would speak written to its debug log) listens over
the AT-SPI bus to the real installer, run on a script of two pages (fixtures/two_pages.ini) and
used with keys sent through the X server. The test asserts what Orca says: the first control at
start (the folder box, named by the caption above it) without a key pressed, Tab's order, and,
after Next is pressed, the first control of the new page.

Usage: orca_tests.py INSTALLER_PROGRAM UNDER_WINDOW_MANAGER
It runs in a session of its own (tests/support/orca/orca_session.py). Every wait is for a line
Orca speaks, up to a deadline. Exits 77 (skipped) when Orca or xdotool is not installed.
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support", "orca"))
from orca_session import Orca, end_group, key, private_environment, \
    run_inside_session  # noqa: E402

def listen(workdir, program):
    env = private_environment(workdir)
    folder = os.path.join(workdir, "run")
    os.makedirs(folder)
    shutil.copy(os.path.join(HERE, "fixtures", "two_pages.ini"),
                os.path.join(folder, "install.ini"))
    orca = Orca(workdir)
    installer = None
    try:
        orca.wait_until_started()
        installer = subprocess.Popen([program], env=env, cwd=folder, start_new_session=True,
                                     stdout=open(os.path.join(workdir, "installer.out"), "w"),
                                     stderr=subprocess.STDOUT)
        # The first control has the focus without a key pressed. (The window's title is said
        # when the window is activated, which a bridge that comes up later than the window never
        # tells the reader: that the window is a frame with its title is tested in process.)
        orca.wait_for(r"^Install into:", 0, "the folder box, by the caption above it")

        # Tab goes in the order the script made the controls: the caption, then Next.
        since = orca.mark()
        key("Tab")
        orca.wait_for(r"^Install into:", since, "the caption's button")
        since = orca.mark()
        key("Tab")
        orca.wait_for(r"^Next >", since, "the Next button")
        since = orca.mark()
        key("space")
        orca.wait_for(r"^Installation finished\.", since,
                      "the first control of the new page")
    finally:
        end_group(installer)
        end_group(orca.process)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] == "--inside":
        return run_inside_session(__file__, None, sys.argv[1:], listen, "installer")
    program, under_window_manager = sys.argv[1:3]
    return run_inside_session(__file__, under_window_manager, [program], listen, "installer")


if __name__ == "__main__":
    sys.exit(main())
