"""Drives the real Tolvane program as a person would.

Each test gets a desktop of its own: an Xvfb display, the openbox window
manager, a D-Bus session bus and a fresh home folder. The program is the
staged binary of the build (TOLVANE_PROGRAM); input reaches it only through
the X server (xdotool: key presses, typing, mouse clicks), and results are read
from what it writes (files, its trace log), what its windows show (window
titles, screenshots) and its automation interface.

    class OpenTest(tolvane_e2e.DesktopTestCase):
        def test_open(self):
            app = self.start_program()
            app.menu("ファイル", "開く")          # Alt+F, then the item's mnemonic
            app.choose_file("/tmp/a.txt")       # Ctrl+L in the GTK chooser
            app.wait_title("a.txt")

A failed test leaves a screenshot of the whole screen, and the program's
trace, in TOLVANE_E2E_SHOTS (the build folder).
"""

import csv
import glob
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE_ROOT, "scripts", "python"))

PROGRAM = os.environ.get("TOLVANE_PROGRAM",
                         os.path.join(SOURCE_ROOT, "build", "stage", "bin", "tolvane"))
SHOTS = os.environ.get("TOLVANE_E2E_SHOTS", os.path.join(tempfile.gettempdir(), "tolvane-e2e"))
SCREEN = (1400, 900)
# Rows of a GTK menu in the desktop's default font: the middle of the first
# one, and the height of each.
MENU_ROW_TOP = 13
MENU_ROW_HEIGHT = 25.5
# The menu bar's titles ファイル(F) and 翻訳(T), in the main window with a
# document open.
FILE_MENU = (40, 12)
TRANSLATE_MENU = (237, 12)
# A sanitized program on a loaded machine starts and answers slowly.
SLOW = float(os.environ.get("TOLVANE_E2E_SLOW", "1"))
# One step's deadline for a window to take the keyboard or for a picture to
# settle: long enough for a sanitized program on a loaded two-core machine.
STEP = 30
# How long the program may take to end after SIGTERM, times SLOW: what it
# catches is a program that never ends. Beside other builds and test runs a
# sanitized program stopping a TMX import took 27 s of the 30 it had.
ENDS_WITHIN = 20
# ImageMagick's worker threads spin for each picture and cost about a third
# more CPU than one thread on a loaded machine; pictures here are small.
os.environ.setdefault("MAGICK_THREAD_LIMIT", "1")


# The titles of the program's progress windows (未知語検索処理中, 文書の読み込み中,
# 共有ファイルの読み込み, ...).
PROGRESS_TITLE = re.compile(r"(中|の読み込み)$")


class E2EError(AssertionError):
    pass


# What the toolkits write when the program misuses them: wxWidgets'
# assertions (the program's handler writes them as "toolkit assertion") and
# debug notes (its log's "<time>: Debug: " and "Trace: " lines, which the
# program keeps in its trace), and GLib's criticals and warnings of GTK, GDK,
# GLib and GObject.
TOOLKIT_COMPLAINT = re.compile(
    r"toolkit assertion|(?:^|: )(?:Debug|Trace): |"
    r"\b(?:Gtk|Gdk|GLib|GLib-GObject|GLib-GIO|Pango|GdkPixbuf)-(?:CRITICAL|WARNING) \*\*")


def toolkit_complaints(output):
    """The lines of a program's output in which a toolkit complains."""
    return [line for line in output.splitlines()
            if TOOLKIT_COMPLAINT.search(line)]


def wait_until(predicate, timeout, what, interval=0.1):
    """Polls predicate until it answers something true; fails after timeout.
    Often at first: some windows, such as a short import's progress, show
    only briefly. Then less often: each poll starts tools (xdotool,
    ImageMagick), and on a long wait for the sanitized program they cost
    more processor time than the program itself."""
    deadline = time.monotonic() + timeout * SLOW
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EError("timed out waiting for " + what)
        time.sleep(interval)
        interval = min(interval * 1.25, 0.5)


CARET_PIXELS = 2 * 40


def settled(shoot, what, timeout=STEP, still=1.0):
    """Takes pictures with shoot(name) until two taken still seconds (times
    SLOW) apart or more are alike; answers the last one's path. A window
    being mapped, laid out or filled changes between two such pictures."""
    state = {"path": shoot("settling-a"), "at": time.monotonic(), "turn": 0}

    def alike():
        if time.monotonic() - state["at"] < still * SLOW:
            return None
        path = shoot("settling-b" if state["turn"] == 0 else "settling-a")
        # The editor's caret blinks every half second, and pictures a second
        # apart can catch it in opposite phases at every turn: a caret's few
        # pixels are not a window still being drawn.
        same = pixels_differ(state["path"], path) <= CARET_PIXELS
        state.update(path=path, at=time.monotonic(), turn=state["turn"] ^ 1)
        return path if same else None

    return wait_until(alike, timeout, what + " to settle")


class Desktop:
    """An X display with a window manager and a session bus, torn down with it."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        read_end, write_end = os.pipe()
        # No key repeats: on a loaded machine the release of a key pressed
        # by xdotool came late enough for the server to repeat the key.
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % SCREEN, "-nolisten", "tcp", "-noreset", "-ardelay", "30000"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise E2EError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ)
        self.env["DISPLAY"] = self.display
        # GTK's own input method, whichever modules the machine has: a test
        # of a desktop input method starts its daemon and names its module.
        self.env["GTK_IM_MODULE"] = "gtk-im-context-simple"
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], capture_output=True, text=True, check=True)
        address, pid = bus.stdout.split("\n")[:2]
        self.bus_pid = int(pid)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.processes.append(subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_until(lambda: self.xdotool("search", "--class", "openbox", check=False) is not None
                   or self._wm_ready(), STEP, "the window manager")

    def _wm_ready(self):
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               capture_output=True, text=True)
        return "window id" in probe.stdout

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            if check:
                raise E2EError("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
            return None
        return result.stdout

    def screenshot(self, path, box=None):
        """A picture of the screen, or of the box (x, y, width, height) of it."""
        crop = ["-crop", "%dx%d+%d+%d" % (box[2], box[3], box[0], box[1]), "+repage"] \
            if box else []
        subprocess.run(["import", "-window", "root", *crop, path], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        try:
            os.kill(self.bus_pid, signal.SIGTERM)
        except OSError:
            pass
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


class Program:
    """The running program and what a person can do with it."""

    def __init__(self, desktop, home, args=(), env=None, focus=True):
        self.desktop = desktop
        self.home = home
        self.env = dict(desktop.env)
        self.env["HOME"] = home
        self.env["XDG_RUNTIME_DIR"] = os.path.join(home, ".run")
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"):
            self.env.pop(name, None)
        # The list of suppressions used is no finding: it stays off the output.
        self.env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + os.path.join(
            SOURCE_ROOT, "tests", "lsan-gtk.supp")
        # The test command's own, for a test run by hand: a web window's
        # scripts are released through a check the sanitizer must be told of.
        self.env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1:suppressions="
                            + os.path.join(SOURCE_ROOT, "tests", "ubsan.supp"))
        # A name given None is left out of the program's environment.
        for name, value in (env or {}).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.log_path = os.path.join(home, "program-output.log")
        self.log = open(self.log_path, "ab")
        self.process = subprocess.Popen([PROGRAM, *args], env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.window = wait_until(self._main_window, 60, "the main window")
        if focus:
            self.focus(self.window)

    # ---- Windows ----

    def _main_window(self):
        if self.process.poll() is not None:
            raise E2EError("the program ended with %s before its window showed"
                           % self.process.returncode)
        # --all: xdotool otherwise takes any window of the process.
        found = self.desktop.xdotool("search", "--all", "--onlyvisible", "--pid",
                                     str(self.process.pid), "--name", r"Tolvane V[0-9]+$",
                                     check=False)
        return found.split()[0] if found else None

    def windows(self):
        """Visible windows of the program: {window id: title}."""
        found = self.desktop.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid),
                                     check=False) or ""
        titles = {}
        for window in found.split():
            name = self.desktop.xdotool("getwindowname", window, check=False)
            if name is not None:
                titles[window] = name.strip()
        return titles

    def active(self):
        """The id of the window that has the keyboard."""
        return (self.desktop.xdotool("getactivewindow", check=False) or "").strip()

    def active_title(self):
        active = self.desktop.xdotool("getactivewindow", check=False)
        if not active:
            return ""
        return (self.desktop.xdotool("getwindowname", active.strip(), check=False) or "").strip()

    def title(self):
        return (self.desktop.xdotool("getwindowname", self.window, check=False) or "").strip()

    def wait_title(self, pattern, timeout=30):
        """Waits until the main window's title matches pattern (a regular expression)."""
        return wait_until(lambda: re.search(pattern, self.title()), timeout,
                          "main window title /%s/ (now %r)" % (pattern, self.title()))

    def wait_window(self, pattern, timeout=30):
        """Waits for a visible window of the program whose title matches; answers its id."""

        def find():
            for window, name in self.windows().items():
                if window != self.window and re.search(pattern, name):
                    return window
            return None

        return wait_until(find, timeout, "a window titled /%s/ (have %r)" % (pattern,
                                                                          self.windows()))

    def wait_window_gone(self, window, timeout=30):
        wait_until(lambda: window not in self.windows(), timeout, "window %s to close" % window)

    def wait_active(self, window, timeout=STEP):
        """Waits until the window manager has given the window the keyboard."""
        wait_until(lambda: self.active() == window, timeout,
                   "window %s to become active (%r is)" % (window, self.active_title()))
        return window

    def dialogs(self, besides=()):
        """The program's visible windows other than the main one, those
        besides and a progress window, that are dialogs or ordinary windows
        by their own type (not a splash, a menu or a tooltip): newest first."""
        found = []
        for window, name in self.windows().items():
            if window == self.window or window in besides or PROGRESS_TITLE.search(name):
                continue
            kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"],
                                  env=self.desktop.env, capture_output=True, text=True)
            # No type at all: the window is gone, or an ordinary one.
            types = re.findall(r"_NET_WM_WINDOW_TYPE_(\w+)", kind.stdout)
            if kind.returncode == 0 and all(t in ("DIALOG", "NORMAL") for t in types):
                found.append(window)
        return sorted(found, key=int, reverse=True)

    def wait_dialog(self, timeout=30, besides=()):
        """Waits for a dialog of the program, found by its own window (see
        dialogs) and not by the window manager's active window, which on a
        loaded machine may name another window for a while after the dialog
        is up; then gives it the keyboard and answers its id. Progress
        windows are left out: they show only when the work outlasts a moment,
        as on a loaded machine, and close by themselves before the dialog the
        work leads to."""

        def other():
            found = self.dialogs(besides)
            if not found:
                return None
            active = self.active()
            return active if active in found else found[0]

        dialog = wait_until(other, timeout, "a dialog of the program")
        self.focus(dialog)
        return dialog

    def focus(self, window, timeout=STEP):
        """Gives the window the keyboard and waits until it has it: a key sent
        before went to whichever window had it then. Asked again now and
        then: a window still being mapped ignores the first request."""
        asked = [0.0]

        def has_it():
            if self.active() == window:
                return True
            if time.monotonic() - asked[0] > 2 * SLOW:
                asked[0] = time.monotonic()
                self.desktop.xdotool("windowactivate", window, check=False)
                self.desktop.xdotool("windowfocus", window, check=False)
            return False

        wait_until(has_it, timeout, "window %s to take the keyboard (%r has it)"
                   % (window, self.active_title()))

    def geometry(self, window=None):
        """(x, y, width, height) of a window on the screen."""
        text = self.desktop.xdotool("getwindowgeometry", "--shell", window or self.window)
        values = dict(line.split("=", 1) for line in text.split() if "=" in line)
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    # ---- Input ----

    def key(self, *keys, delay=0.15, to=None):
        """Presses keys one after another, such as "ctrl+o" or "alt+f", "Return",
        with a pause after each: one xdotool for all of them (its own key
        delay would hold each key down for half the pause).

        to: a window that must have the keyboard first (focus waits for it).
        """
        if to is not None:
            self.focus(to)
        if not keys:
            return
        steps = []
        for key in keys:
            steps += ["key", "--clearmodifiers", key, "sleep", "%.2f" % (delay * SLOW)]
        self.desktop.xdotool(*steps)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", "25", "--", text)
        time.sleep(0.2 * SLOW)

    def click(self, x, y, button=1, window=None, double=False):
        """Clicks at (x, y) inside a window (the main one by default)."""
        # The press and the release go out at once: xdotool's click sleeps
        # between them, and on a loaded machine its wake-up came more than half
        # a second later, which a menu bar takes for a press held and released,
        # and closes the menu it had just opened. The two clicks of a double
        # click go out 30 ms apart: at xdotool's 100 ms a loaded machine
        # stretched the gap past the toolkit's limit.
        press = ["mousedown", str(button), "mouseup", str(button)]
        self.desktop.xdotool("mousemove", "--window", window or self.window, str(x), str(int(y)),
                             "sleep", "0.1", *press, *(["sleep", "0.03", *press] if double else []))
        time.sleep(0.3 * SLOW)

    def wait_settled(self, window=None, what=None):
        """Waits until a window of the program (the main one by default) has
        stopped changing on the screen."""
        window = window or self.window
        box = self.geometry(window)
        folder = tempfile.mkdtemp(prefix="settle-", dir=self.home)
        try:
            settled(lambda name: self._picture(os.path.join(folder, name + ".png"), box),
                    what or "window %s" % window)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def _picture(self, path, box):
        self.desktop.screenshot(path, box)
        return path

    def popups(self):
        """Open menus (and other pop-ups) of the program: a list of window ids."""
        found = self.desktop.xdotool("search", "--onlyvisible", "--class", "tolvane",
                                     check=False) or ""
        menus = []
        for window in found.split():
            info = subprocess.run(["xwininfo", "-id", window], env=self.desktop.env,
                                  capture_output=True, text=True).stdout
            if re.search(r"Override Redirect State: yes", info) and \
                    int(re.search(r"Height: (\d+)", info).group(1)) > 30:
                menus.append(window)
        return menus

    def menu(self, *path):
        """Chooses a menu item with the keyboard as a person would.

        path: the mnemonic letters: menu("f", "o") is Alt+F, then O, for
        ファイル(F) > 開く(O); a submenu's letter opens it and the next letter
        chooses in it.
        """
        self.focus(self.window)
        # The pointer goes to the screen's corner, so that a dialog the item
        # opens under it shows no tooltip that looks like an open menu.
        self.desktop.xdotool("mousemove", "1399", "899")
        wait_until(lambda: not self.popups(), STEP, "no menu to be open")
        self.key("alt+" + path[0].lower())
        wait_until(self.popups, STEP, "the menu %r to open" % path[0])
        # A letter sent before its submenu is up goes to the menu above it,
        # which may have an item of that letter too.
        for letter in path[1:-1]:
            shown = len(self.popups())
            self.key(letter.lower(), delay=0.3)
            wait_until(lambda: len(self.popups()) > shown, STEP,
                       "the submenu %r of %r to open" % (letter, path))
        if len(path) > 1:
            self.key(path[-1].lower(), delay=0.3)
        wait_until(lambda: not self.popups(), STEP, "the menu to close after %r" % (path,))

    def click_menu_title(self, title):
        """Clicks a menu's title at (x, y) of the main window once the window
        has caught up with the input before it: the editor holds the pointer
        from a press until it has handled the release, and on a loaded machine
        a title's press that came before then went to the editor."""
        self.focus(self.window)
        self.wait_settled(what="the window before its menu is clicked")
        self.click(*title)

    def choose_by_click(self, title, *keys):
        """Opens a menu with a click on its title at (x, y) of the main window
        and chooses an item by its mnemonic letter; further keys go on in the
        submenu that letter opens."""
        self.click_menu_title(title)
        menu = wait_until(self.popups, STEP, "the menu to open")[0]
        # Drawn: the menu has its grab and takes keys.
        self.wait_settled(menu, "the menu")
        self.key("Down", *keys, delay=0.4)
        wait_until(lambda: not self.popups(), STEP, "the menu to close")

    def click_menu(self, title, item):
        """Chooses a menu item with the mouse: a click on the title at (x, y) of
        the main window, then on the item-th row of the menu that opens (rows
        before the first separator)."""
        self.click_menu_title(title)
        self.click_menu_row(item)

    def click_menu_row(self, item):
        """Clicks the item-th row of the menu that is open."""
        popup = wait_until(self.popups, STEP, "a menu to be open")[0]
        self.click(40, MENU_ROW_TOP + item * MENU_ROW_HEIGHT, window=popup)
        wait_until(lambda: not self.popups(), STEP, "the menu to close after the click")

    def choose_file(self, path, dialog=None, keys=()):
        """Types a path into the GTK file chooser that is open and accepts it.

        keys: presses first, for the dialog's own controls (alt+j: 日英).
        """
        window = dialog or self.wait_dialog()
        self.focus(window)
        self.key(*keys)
        self.key("ctrl+l")
        self.type(path)
        # The location entry completes the typed path as it comes: Return
        # once the chooser shows no more change.
        self.wait_settled(window, "the chooser with the typed path")
        self.key("Return", delay=0.5, to=window)

        def left():
            return window not in self.windows() or self.active() != window

        # A completion list can still take that Return, and the chooser
        # stays: Return again only when it has stayed, with the keyboard and
        # unchanged, for long. A chooser slow to close took a Return sent
        # sooner, and the next window got it (a new line in an editor).
        # Another window on top (a replace question) is left to the caller.
        for _ in range(2):
            try:
                wait_until(left, STEP, "the chooser to close")
                return
            except E2EError:
                pass
            try:
                self.wait_settled(window, "the chooser that stayed")
            except E2EError:
                pass  # it closed meanwhile
            if left():
                return
            self.key("Return", delay=0.5)

    def translate_all(self):
        """翻訳 > すべて翻訳 chosen with the mouse; returns when the run has ended."""
        ended = self.translations_ended()
        self.choose_by_click(TRANSLATE_MENU, "a")
        self.wait_translation_end(ended)

    def start_translate_all(self):
        """翻訳 > すべて翻訳 chosen with the keys; returns once the run has started."""
        started = self.translations_started()
        self.menu("t", "a")
        wait_until(lambda: self.translations_started() > started, 20, "the run to start")

    # ---- What the program left ----

    def translations_started(self):
        """How many translations have started: the trace notes each start."""
        return self.trace().count("翻訳開始処理")

    def translations_ended(self):
        """How many translations have ended: the trace notes each end."""
        return self.trace().count("DoDone() 翻訳終了")

    def wait_translation_end(self, ended_before, timeout=120):
        """Waits until a translation after the ended_before ones has ended."""
        wait_until(lambda: self.translations_ended() > ended_before, timeout,
                   "the translation to end")

    def trace(self):
        path = os.path.join(self.home, ".local", "state", "tolvane", "trace.log")
        try:
            with open(path, encoding="utf-8", errors="replace") as file:
                return file.read()
        except OSError:
            return ""

    def automation(self, kind="EJ"):
        """The automation interface's application object on this program's bus."""
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        import tolvane_automation
        from gi.repository import Gio
        # A connection of this test's own bus: the library keeps one session
        # bus per process, and an earlier test's bus is gone.
        tolvane_automation._connection = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        app = tolvane_automation.CreateObject("StdTolvane.App.18")
        app.trpKind = kind
        return app

    # ---- Ending ----

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=60):
        try:
            return self.process.wait(timeout * SLOW)
        except subprocess.TimeoutExpired:
            raise E2EError("the program did not end")

    def kill(self):
        """Ends the program at once. How it ends on SIGTERM is a test of its
        own (test_session); here a sanitized program with an unsaved document
        took up to the 20 seconds it was given."""
        if self.alive():
            self.process.kill()
            self.process.wait()
        self.log.close()

    def output(self):
        """What the program (and the second starts given its log) wrote on
        the standard output and error."""
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace")


class DesktopTestCase(unittest.TestCase):
    """A test with a desktop and a home folder of its own."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tolvane-e2e-")
        self.home = os.path.join(self.folder, "home")
        os.makedirs(self.home)
        self.desktop = Desktop(self.folder)
        self.programs = []

    def start_program(self, *args, env=None, focus=True):
        """Starts the program; focus=False leaves the keyboard where the window
        manager put it (a question the start brings up keeps it)."""
        program = Program(self.desktop, self.home, args, env, focus)
        self.programs.append(program)
        return program

    def file(self, name, data):
        """Writes a file of the test (bytes, or text as UTF-8) and answers its path."""
        path = os.path.join(self.folder, name)
        with open(path, "wb") as file:
            file.write(data if isinstance(data, bytes) else data.encode("utf-8"))
        return path

    def saved(self, doc, name, kind):
        """The document (its automation object) saved as a file of the kind
        ("org", "tra", "csv", "edh", ...) in the test's folder: its bytes."""
        path = os.path.join(self.folder, name)
        self.assertEqual(doc.trmSave(path, kind), 1)
        with open(path, "rb") as file:
            return file.read()

    def load_document(self, app, name, text, language="EJ"):
        """A new text file of the test's folder opened in a window of its own
        through the automation interface; its automation object."""
        doc = app.automation(language).trpDoc
        self.assertEqual(doc.trmLoad(self.file(name, text), "text", 0), 1)
        app.wait_title("^" + re.escape(name))
        return doc

    def open_document(self, app, path, direction_key="alt+e"):
        """A file opened through ファイル > 開く, its direction chosen in the
        dialog; returns once its window has settled."""
        app.choose_by_click(FILE_MENU, "o")
        app.choose_file(path, keys=[direction_key])
        app.wait_title(os.path.basename(path))
        app.wait_settled(what="the opened document")

    def open_past_caution(self, app, path, marker):
        """A text opened through ファイル > 開く in the English direction whose
        open cautions about what it changed: answers the caution once the
        trace shows it holding marker and returns its text when the opened
        document has settled."""
        app.choose_by_click(FILE_MENU, "o")
        app.choose_file(path, keys=["alt+e"])

        def caution():
            boxes = app.trace().split("message box: ")[1:]
            return next((box for box in boxes if marker in box), None)

        text = wait_until(caution, 60, "the open's caution naming " + marker)
        box = app.wait_dialog()
        self.settled_shot("caution")
        app.key("Return", to=box)
        app.wait_window_gone(box)
        app.wait_title(re.escape(os.path.basename(path)))
        app.wait_settled(what="the opened document")
        return text

    def translations(self, doc, name="translations.txt"):
        """The document's translations as the program saves them."""
        return self.saved(doc, name, "tra").decode("cp932")

    def pairs(self, doc):
        """The document's (source, translation) pairs, as a CSV saves them."""
        rows = csv.reader(self.saved(doc, "pairs.csv", "csv").decode("cp932").splitlines())
        return [(row[0], row[1]) for row in rows]

    def user_memory(self, name="user"):
        """The path of the user's translation memory of that name; None before
        the program has made it."""
        found = glob.glob(os.path.join(self.home, ".local", "share", "**", "dic", name + ".tmdb"),
                          recursive=True)
        return found[0] if found else None

    def memory_pairs(self, name="user"):
        """The (source, translation) pairs of a user memory in the order they
        were registered; none before the memory exists."""
        path = self.user_memory(name)
        if path is None:
            return []
        with sqlite3.connect(path) as db:
            return db.execute("SELECT source, target FROM pairs ORDER BY id").fetchall()

    def active_document(self, app, language="EJ"):
        """The automation object of the active document of the language."""
        automation = app.automation(language)
        automation.trpDocType = "opened"
        return automation.trpDoc

    def saved_active(self, app, name, kind, language="EJ"):
        """The active document of the language saved as saved() does."""
        return self.saved(self.active_document(app, language), name, kind)

    def shot(self, label, box=None):
        """Keeps a screenshot, or one of a box of the screen, for a person to look at."""
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, "%s-%s.png" % (self.id().split(".")[-1], label))
        self.desktop.screenshot(path, box)
        return path

    def pane_shot(self, label, pane):
        """A picture of a pane (x, y, width, height) of the screen."""
        return self.shot(label + "-pane", pane)

    def settled_shot(self, label, pane=None, what=None):
        """A picture of a pane (x, y, width, height) of the screen, or of the
        whole screen, once it has stopped changing (a window or pane just
        shown or filled is still being drawn)."""
        if pane is None:
            final = self.shot(label)
            path = settled(lambda name: self.shot(label + "-" + name), what or "the screen")
        else:
            final = self.pane_shot(label, pane)
            path = settled(lambda name: self.pane_shot(label + "-" + name, pane),
                           what or "the pane of %r" % label)
        shutil.copyfile(path, final)
        return final

    def wait_pane_changed(self, before, label, pane, what, least=500):
        """Takes pictures of a pane until it differs from the picture before
        in more than least pixels, and keeps one of the whole screen then."""
        wait_until(lambda: pixels_differ(before, self.pane_shot(label, pane)) > least, STEP,
                   what)
        self.shot(label)

    def stop_opens_nothing(self, app, progress, title):
        """Presses 中止, the only button of the open's progress window, and
        checks that nothing opened and nothing was said; then that another
        document opens, so the program goes on."""
        app.focus(progress)
        app.key("Return")
        app.wait_window_gone(progress, 10 * SLOW)
        self.shot("stopped")
        self.assertEqual(app.title(), title)
        self.assertEqual({w: t for w, t in app.windows().items() if w != app.window}, {},
                         "a window was left after 中止")
        self.assertNotIn("doOpenDocument", app.trace())
        self.assertNotIn("読み込みに失敗しました", app.trace())
        english = self.file("report.txt", "The northern lights were seen by Helen.\n")
        app.choose_by_click(FILE_MENU, "o")
        app.choose_file(english, keys=["alt+e"])
        app.wait_title("report.txt")

    def sigterm_ends_the_program(self, app, progress, label):
        """Sees the progress window's picture move on (it keeps answering),
        sends SIGTERM and checks that the program ends in time (ENDS_WITHIN),
        the toolkits silent."""
        before = self.shot(label, box=app.geometry(progress))
        wait_until(lambda: pixels_differ(before, self.shot(
            label + "-later", box=app.geometry(progress))) > 0, 30,
                   "the progress window to move on")
        app.process.send_signal(signal.SIGTERM)
        try:
            code = app.process.wait(ENDS_WITHIN * SLOW)
        except subprocess.TimeoutExpired:
            self.shot("still-running")
            self.fail("the program did not end on SIGTERM")
        self.assertEqual(code, 0)
        self.assertEqual(toolkit_complaints(app.output()), [])

    def _failed(self):
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        if result is None:
            return False
        # A failed subtest is listed as itself, with the test it belongs to.
        return any(test is self or getattr(test, "test_case", None) is self
                   for test, _ in result.failures + result.errors)

    def tearDown(self):
        if self._failed():
            self.shot("failure")
            for index, program in enumerate(self.programs):
                os.makedirs(SHOTS, exist_ok=True)
                test = self.id().split(".")[-1]
                with open(os.path.join(SHOTS, "%s-trace%d.log" % (test, index)), "w",
                          encoding="utf-8") as file:
                    file.write(program.trace())
                # What it wrote: a sanitizer's report of a crash is there only.
                shutil.copyfile(program.log_path,
                                os.path.join(SHOTS, "%s-output%d.log" % (test, index)))
        for program in self.programs:
            program.kill()
        complaints = [line for program in self.programs
                      for line in toolkit_complaints(program.output())]
        self.desktop.close()
        shutil.rmtree(self.folder, ignore_errors=True)
        # Every test is also a test that the toolkits had nothing to say.
        if complaints and not self._failed():
            self.fail("the toolkit complained:\n" + "\n".join(complaints))


def ink(path, box):
    """The share of dark pixels in a box (x, y, width, height) of a screenshot:
    about 0 where nothing is written."""
    x, y, width, height = box
    result = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                             "-colorspace", "Gray", "-threshold", "50%", "-format",
                             "%[fx:1-mean]", "info:"], capture_output=True, text=True, check=True)
    return float(result.stdout)


def pixels_differ(first, second):
    """How many pixels two screenshots of the same size differ in."""
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (IndexError, ValueError):
        raise E2EError("compare failed: " + result.stderr)


def manual_text(count, seed=56):
    """An English maintenance manual of count sentences in paragraphs."""
    rnd = random.Random(seed)
    subjects = ["The operator", "A technician", "The pump", "Each valve", "The control unit",
                "The night shift", "This filter", "The safety officer", "The printer"]
    verbs = ["checks", "opens", "closes", "cleans", "replaces", "records", "tests", "adjusts"]
    objects = ["the main valve", "the fuel line", "the pressure gauge", "the paper tray",
               "the intake filter", "the cooling fan", "the warning lamp", "the log book"]
    tails = ["before the shift starts", "every morning", "after each test run",
             "when the red lamp is lit", "at the end of the day", "once a week",
             "if the pressure falls below 2 bar", "as the manual describes in section 4"]
    sentences = []
    for number in range(count):
        if number % 7 == 3:
            sentences.append("Do not %s %s while the motor is running."
                             % (rnd.choice(["open", "clean", "adjust"]), rnd.choice(objects)))
        else:
            sentences.append("%s %s %s %s." % (rnd.choice(subjects), rnd.choice(verbs),
                                               rnd.choice(objects), rnd.choice(tails)))
    paragraphs = [" ".join(sentences[i:i + 5]) for i in range(0, count, 5)]
    return "\n\n".join(paragraphs) + "\n"
