"""The status bar under the keyboard: its panes say on which side of the
sentence the caret stands (原文 or 訳文), and 日本語 while the input method
composes the editor's input; what it composed goes into the sentence."""

import os
import time
import unittest

import tolvane_e2e

FIRST_ROW = 125


def processor_seconds(app, span):
    """The processor time the program takes over span seconds of the clock."""
    def taken():
        with open("/proc/%d/stat" % app.process.pid, encoding="ascii") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    before = taken()
    time.sleep(span)
    return taken() - before


class StatusBarTest(tolvane_e2e.DesktopTestCase):
    def panes(self, app, label):
        """A picture of the status bar's panes right of its message."""
        left, top, width, height = app.geometry()
        # The window may reach below the screen's edge.
        bottom = min(top + height, tolvane_e2e.SCREEN[1])
        return self.shot(label, (left + width * 3 // 5, bottom - 24, width * 2 // 5, 22))

    def wait_panes(self, app, label, done, what):
        """Pictures of the panes until done(picture) holds."""
        shots = []
        tolvane_e2e.wait_until(
            lambda: shots.append(self.panes(app, "%s-%d" % (label, len(shots)))) or
            done(shots[-1]), 20, what)
        return shots[-1]

    def settled(self, app, label, differ_from, what):
        """The panes once they differ from a picture and stay as they are."""
        shots = [self.wait_panes(
            app, label, lambda shot: tolvane_e2e.pixels_differ(differ_from, shot) > 20, what)]
        return self.wait_panes(
            app, label + "-settled",
            lambda shot: shots.append(shot) or tolvane_e2e.pixels_differ(shots[-2], shot) == 0,
            what + " to settle")

    def same_as(self, picture):
        return lambda shot: tolvane_e2e.pixels_differ(picture, shot) <= 20

    def test_caret_side_and_input_method_panes_follow_the_editor(self):
        app = self.start_program()
        empty = self.panes(app, "no-document")
        path = self.file("english.txt", "The northern lights were seen.\nIt was cold.\n")
        doc = app.automation("EJ").trpDoc
        self.assertEqual(doc.trmLoad(path, "text", 0), 1)
        app.wait_title("^english.txt")
        app.focus(app.window)
        # The caret starts in the first source: 原文 and EJ.
        source = self.settled(app, "source", empty, "原文 and EJ in the status bar")

        app.click(app.geometry()[2] * 3 // 4, FIRST_ROW)
        self.settled(app, "translation", source, "訳文 in place of 原文")
        app.click(600, FIRST_ROW)
        self.wait_panes(app, "source-again", self.same_as(source), "原文 again")

        # GTK's own input method composes a character by its code after
        # Ctrl+Shift+U; typing on ends the composing.
        app.key("ctrl+shift+u")
        self.settled(app, "composing", source, "日本語 in the status bar")
        # Composing leaves the program idle: a pre-edit that made every paint
        # ask for the next one kept a processor busy, and on a loaded machine
        # the window's idle work (these panes) never came.
        self.assertLess(processor_seconds(app, 2.0), 0.5)
        app.key("3", "0", "4", "2", "space")
        self.wait_panes(app, "composed", self.same_as(source),
                        "日本語 to go when the composing ends")
        # The keys the input method took are not the editor's: the sentence
        # gets the character composed, not the digits.
        self.assertEqual(self.pairs(doc)[0][0].strip(), "The northern lights were seen.あ")


if __name__ == "__main__":
    unittest.main()
