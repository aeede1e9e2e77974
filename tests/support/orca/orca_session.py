"""A real screen reader for the programs' tests: Debian's Orca, listening over the AT-SPI bus
with speech off and every line it would speak written to its debug log.

A test script calls `run_inside_session` from its main: that starts the script again on a
virtual X server of its own under openbox (under_window_manager.sh), in a session bus of its own
(dbus-run-session), which starts the accessibility bus when Orca and the program ask for it.
Inside, `Orca` starts the reader and waits, up to a deadline, for each line it speaks; every
process started is ended with its process group.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
# Generous, for a loaded machine: a wait normally ends within a second.
DEADLINE_SECONDS = 60
# Lines like  SPEECH OUTPUT: 'row 1, column 1, face down'{'established': False}  (the voice,
# when not the default one, and its settings follow the text).
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\{.*\})?$")


class Failure(Exception):
    pass


class Orca:
    """Orca on the current display and session bus, its speech read from its debug log."""

    def __init__(self, workdir):
        self.log_path = os.path.join(workdir, "orca.log")
        self.out_path = os.path.join(workdir, "orca.out")
        prefs = os.path.join(workdir, "orca-prefs")
        os.makedirs(prefs)
        # Speech itself is off (no speech server to start or leave behind); Orca still logs
        # every line it would speak.
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": {"enableSpeech": False, "enableBraille": False,
                                   "enableSound": False},
                       "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": {"profile": ["Default", "default"]}}}, f)
        # Orca's own interpreter, which has its modules, whatever python3 the path finds first.
        orca = shutil.which("orca")
        with open(orca) as f:
            interpreter = f.readline()[2:].strip()
        self.process = subprocess.Popen(
            [interpreter, os.path.join(HERE, "orca_line_buffered.py"), self.log_path, "-u", prefs],
            stdout=open(self.out_path, "w"), stderr=subprocess.STDOUT,
            start_new_session=True)
        self.spoken = []
        self._read = 0
        self._partial = ""

    def _log_text(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def _take_new_lines(self):
        text = self._log_text()
        fresh = self._partial + text[self._read:]
        self._read = len(text)
        lines = fresh.split("\n")
        self._partial = lines.pop()
        for line in lines:
            match = SPOKEN.search(line)
            if match:
                self.spoken.append(match.group(1))

    def wait_for_log(self, text, what):
        deadline = time.monotonic() + DEADLINE_SECONDS
        while text not in self._log_text():
            if self.process.poll() is not None:
                # Orca says why on its own output: another Orca of this user, say, which it
                # never runs beside.
                with open(self.out_path, encoding="utf-8", errors="replace") as f:
                    said = f.read().strip()
                raise Failure("Orca ended (status %s) before %s: %s"
                              % (self.process.returncode, what, said or "it said nothing"))
            if time.monotonic() > deadline:
                raise Failure("Orca did not get to %s" % what)
            time.sleep(0.05)

    def wait_until_started(self):
        self.wait_for_log("ORCA: Startup complete", "the end of its start-up")

    def mark(self):
        """Where the lines spoken from now on start."""
        self._take_new_lines()
        return len(self.spoken)

    def wait_for(self, pattern, since, what):
        """The first line spoken at or after `since` that matches `pattern`: (index, match)."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + DEADLINE_SECONDS
        while True:
            self._take_new_lines()
            for index in range(since, len(self.spoken)):
                match = regex.search(self.spoken[index])
                if match:
                    return index, match
            if time.monotonic() > deadline:
                raise Failure("Orca never said %s (/%s/); it said since:\n  %s" % (
                    what, pattern, "\n  ".join(self.spoken[since:]) or "(nothing)"))
            time.sleep(0.05)


def key(*names):
    """Keys as a player's keyboard sends them, through the X server."""
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def end_group(process):
    if process and process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        process.wait()


def private_environment(workdir):
    """A home, configuration and runtime folder of the test's own, in British English; set for
    this process (Orca) and returned for the program, which also gets Qt's bridge on."""
    env = dict(os.environ)
    env.pop("NO_AT_BRIDGE", None)
    home = os.path.join(workdir, "home")
    runtime = os.path.join(workdir, "runtime")
    os.makedirs(runtime, mode=0o700)
    config = os.path.join(home, ".config")
    os.makedirs(config, exist_ok=True)
    env.update(HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, ".local"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime,
               LANG="en_GB.UTF-8", LC_ALL="en_GB.UTF-8", LANGUAGE="")
    os.environ.update(env)
    os.environ.pop("NO_AT_BRIDGE", None)
    # Qt turns its bridge on when a reader runs; said outright, it does not depend on when the
    # reader told the bus.
    return dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")


def run_inside_session(script, under_window_manager, arguments, listen, name):
    """The test's main: `listen(workdir, *arguments)` run inside a session of its own, as said
    above. Exits 77 (skipped) when Orca or xdotool is not installed."""
    if arguments and arguments[0] == "--inside":
        with tempfile.TemporaryDirectory(prefix=name + "-orca-") as workdir:
            try:
                listen(workdir, *arguments[1:])
            except Failure as failure:
                print("FAILED: %s" % failure, file=sys.stderr)
                print("Orca's log: kept as %s" % keep_log(workdir, name), file=sys.stderr)
                return 1
        print("Orca heard %s as it should." % name)
        return 0
    missing = [tool for tool in ("orca", "xdotool", "dbus-run-session")
               if shutil.which(tool) is None]
    if missing:
        print("SKIPPED: %s not installed (scripts/deps test installs them)" % ", ".join(missing))
        return SKIPPED
    return subprocess.call([under_window_manager, "openbox", "dbus-run-session", "--",
                            sys.executable, os.path.abspath(script), "--inside", *arguments])


def keep_log(workdir, name):
    kept = os.path.join(tempfile.gettempdir(), "%s-orca-%d.log" % (name, os.getpid()))
    shutil.copy(os.path.join(workdir, "orca.log"), kept)
    return kept
