"""Stopping a long translation: in a document of 10,000 sentences, the
toolbar's 中止, Escape, 翻訳 > 翻訳の中止 chosen with the mouse and with
Alt+T and Q each stop a running すべて翻訳 (the button as it goes down, as
the key does, before its release), and each ends the run in its own
command: nothing of the run follows its stop in the trace, as it did when
the rest of the stop waited in the window's queue behind paints, input and
the run's next step; Alt+T during a run opens the menu
and the run goes on to its end, and that menu, left open, then offers
すべて翻訳 again; the progress line shows the run's progress
while it passes locked sentences.

Most sentences are locked: the run goes past them from one to the next
without waiting for the engine, as it does over the memory's answers or with
a fast engine, and the window's event queue is never idle meanwhile."""

import re
import subprocess
import time
import unittest

import tolvane_e2e

SENTENCES = 10000
# The first sentences are locked: the run passes them without the engine.
LOCKED = 7000
# The toolbar's 中止 and the 翻訳 menu's title, in the main window, and
# 翻訳の中止 in that menu.
STOP_BUTTON = (370, 44)
TRANSLATE_MENU = (236, 12)
STOP_ITEM = (60, 140)
# The left part of the status line, from the main window's foot.
STATUS_LINE_HEIGHT = 24
STATUS_LINE_WIDTH = 500
NO_BOX = "処理を完了できませんでした"


class StopTest(tolvane_e2e.DesktopTestCase):
    def count(self, app, text):
        return app.trace().count(text)

    def stopped_at(self, app):
        """The sentence the last stopped run had reached."""
        found = re.findall(r"DoStop\(\) 翻訳中止 (\d+)文目", app.trace())
        return int(found[-1]) if found else None

    def ends_of_last_run(self, app):
        """How the last run ended, by the trace's lines of its states after its
        start: one "翻訳中止" for a run the stop ended at once, "翻訳終了"
        when a completion of the run came after the stop, and "翻訳中止"
        again when the rest of a stop did."""
        trace = app.trace()
        ops = re.findall(r"CcmdTrsState\w*::Do(?:Done|Stop)\(\) (翻訳終了|翻訳中止)",
                         trace[trace.rfind("翻訳開始処理"):])
        return ops

    def start_run(self, app):
        started = self.count(app, "翻訳開始処理")
        app.menu("t", "a")  # 翻訳 > すべて翻訳
        tolvane_e2e.wait_until(lambda: self.count(app, "翻訳開始処理") > started, 20,
                               "the run to start")

    def lock_up_to(self, app, last):
        """Locks the sentences from the first to the last."""
        app.focus(app.window)
        app.click(300, 160)
        app.key("ctrl+j")  # 編集 > ジャンプ
        dialog = app.wait_window("^文番号へジャンプ$")
        app.focus(dialog)
        app.key("ctrl+a")
        app.type(str(last))
        app.key("Return", "Escape")
        app.wait_window_gone(dialog)
        app.focus(app.window)
        app.key("End", "ctrl+shift+Home")
        app.menu("t", "l", "t")  # 翻訳 > ロック > 翻訳ロック
        self.shot("locked")

    def stop_button(self, app, label):
        """A picture of the toolbar's 中止, from the window's inside corner as the
        pointer's moves count (xwininfo's, not getwindowgeometry's, which adds
        the frame's offset twice)."""
        info = subprocess.run(["xwininfo", "-id", app.window], env=app.desktop.env,
                              capture_output=True, text=True, check=True).stdout
        left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        return self.shot(label, (left + STOP_BUTTON[0] - 10, top + STOP_BUTTON[1] - 10, 20, 20))

    def press_stop_button(self, app):
        """Presses the toolbar's 中止 and holds it down."""
        app.desktop.xdotool("mousemove", "--window", app.window, str(STOP_BUTTON[0]),
                            str(STOP_BUTTON[1]), "sleep", "0.1", "mousedown", "1")

    def stop_with_the_mouse(self, app):
        app.click(*TRANSLATE_MENU)
        menu = tolvane_e2e.wait_until(app.popups, 10, "the 翻訳 menu to open")[0]
        app.click(*STOP_ITEM, window=menu)

    def status_line(self, app, label):
        left, top, _, height = app.geometry()
        # The window may reach below the screen's foot.
        bottom = min(top + height, tolvane_e2e.SCREEN[1])
        return self.shot(label, (left, bottom - STATUS_LINE_HEIGHT, STATUS_LINE_WIDTH,
                                 STATUS_LINE_HEIGHT))

    def test_every_way_stops_a_long_translate_all(self):
        app = self.start_program()
        path = self.file("manual.txt", tolvane_e2e.manual_text(SENTENCES))
        doc = app.automation("EJ").trpDoc
        self.assertEqual(doc.trmLoad(path, "text", 0), 1)
        app.wait_title("^manual.txt")
        self.lock_up_to(app, LOCKED)

        # The progress line moves on while the run passes locked sentences.
        run_started = time.monotonic()
        self.start_run(app)
        first = self.status_line(app, "progress-1")

        def moved():
            # Two pictures in a row may fall between two updates on a slow machine.
            shot = self.status_line(app, "progress-2")
            return shot if tolvane_e2e.pixels_differ(first, shot) > 50 else None

        second = tolvane_e2e.wait_until(moved, 20, "the progress line to move")
        self.assertGreater(tolvane_e2e.ink(second, (0, 0, STATUS_LINE_WIDTH,
                                                    STATUS_LINE_HEIGHT)), 0.01)

        tolvane_e2e.wait_until(lambda: self.count(app, "翻訳終了 %d文目" % SENTENCES), 120,
                               "the first run to end")
        # A whole run later takes about as long on this machine as this one
        # did (beside two test runs, four and a half minutes): one that takes
        # twice as long hangs. wait_until's limits are scaled by SLOW.
        whole_run = 2 * (time.monotonic() - run_started) / tolvane_e2e.SLOW

        # Each way is taken while the run passes the locked sentences.
        # The button is released only once the run has stopped.
        pressed = "the toolbar's 中止 pressed"
        ways = [
            (pressed, lambda: self.press_stop_button(app)),
            ("Escape", lambda: app.key("Escape")),
            ("翻訳の中止 with the mouse", lambda: self.stop_with_the_mouse(app)),
            ("Alt+T and Q", lambda: app.menu("t", "q")),
        ]
        for index, (way, stop) in enumerate(ways):
            grey = self.stop_button(app, "stop-button-grey-%d" % index)
            self.start_run(app)
            # A person presses the button once it is no longer grey: on a
            # loaded machine the bar shows the run a moment after it starts.
            tolvane_e2e.wait_until(
                lambda: tolvane_e2e.pixels_differ(
                    grey, self.stop_button(app, "stop-button-%d" % index)) > 20,
                tolvane_e2e.STEP, "the toolbar's 中止 to be offered during the run")
            stops = self.count(app, "DoStop() 翻訳中止")
            stop()
            tolvane_e2e.wait_until(lambda: self.count(app, "DoStop() 翻訳中止") > stops,
                                   tolvane_e2e.STEP, "%s to stop the run" % way)
            if way == pressed:
                app.desktop.xdotool("mouseup", "1")
            self.assertLess(self.stopped_at(app), SENTENCES, way)
            self.shot("stopped-%d" % index)
            app.wait_settled(what="the stopped run")
            self.assertEqual(self.ends_of_last_run(app), ["翻訳中止"], way)

        # Alt+T during a run opens the menu, and the run goes on to its end;
        # the menu left open follows: then すべて翻訳 can be chosen in it.
        whole = "翻訳終了 %d文目" % SENTENCES
        ended = self.count(app, whole)
        self.start_run(app)
        app.focus(app.window)
        app.key("alt+t")
        tolvane_e2e.wait_until(app.popups, 10, "the 翻訳 menu to open during the run")
        self.shot("menu-during-run")
        tolvane_e2e.wait_until(lambda: self.count(app, whole) > ended, max(60, whole_run),
                               "the run to go on to its end")
        started = self.count(app, "翻訳開始処理")

        def chosen():
            # The item may stay grey a moment after the run (the memory looks
            # for the caret's sentence then); its letter leaves the menu open.
            if app.popups():
                app.key("a")
                pressed = time.monotonic()
                tolvane_e2e.wait_until(
                    lambda: not app.popups() or time.monotonic() - pressed > 1, 10,
                    "the menu to take the letter")
            return self.count(app, "翻訳開始処理") > started

        tolvane_e2e.wait_until(chosen, 20, "すべて翻訳 in the menu opened during the run")
        self.shot("chosen-after-run")
        stops = self.count(app, "DoStop() 翻訳中止")
        app.menu("t", "q")
        tolvane_e2e.wait_until(lambda: self.count(app, "DoStop() 翻訳中止") > stops, 20,
                               "the last run to stop")
        self.assertNotIn(NO_BOX, app.trace())


if __name__ == "__main__":
    unittest.main()
