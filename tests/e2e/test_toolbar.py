"""The toolbars under the mouse: a click on a button runs its command, as the
menu item and the key of that command do; the customisation sheet arranges
the toolbars, and the arrangement is there at the next start, where a
button taken from between two separators takes one of them along, and the
layout reset of the settings brings the first bars back; a bar dragged
to the window's side docks there upright, where the style box is a button
that opens the style dialog, and dragged out again floats as that column,
whole; a bar let go with the pointer at any edge of the screen docks there."""

import os
import shutil
import sqlite3
import unittest

import test_tools
import tolvane_e2e

# Buttons of the toolbars, in the main window with a document open.
OPEN = (97, 44)
TRANSLATE = (340, 44)
FIND = (234, 44)
REGISTER = (930, 44)
MEMORY_SETTINGS = (1100, 44)
FIRST_SENTENCE = (200, 118)

TEXT = "Save the file before you close the window.\n"
# The toolbars' row, in the main window.
TOOLBAR_ROW = (0, 30, 1400, 30)
# The 翻訳 bar's gripper, and the style button of that bar docked upright at
# the left edge, below its four buttons.
TRANSLATE_GRIPPER = (316, 45)
UPRIGHT_STYLE_BUTTON = (32, 262)
UPRIGHT_GRIPPER = (30, 110)
# The left side of the window below the toolbars, where the upright bar stands.
LEFT_SIDE = (0, 130, 60, 200)
SHEET_TITLE = "ツールバーのユーザー設定"
STANDARD_BAR = 59392


class ToolbarTest(tolvane_e2e.DesktopTestCase):
    def test_buttons_open_translate_register_find_and_set_up(self):
        app = self.start_program()
        app.click(*MEMORY_SETTINGS)
        settings = app.wait_window("翻訳メモリの設定")
        app.key("Escape")
        app.wait_window_gone(settings)

        app.click(*OPEN)
        app.choose_file(self.file("first.txt", TEXT), keys=["alt+e"])
        app.wait_title("first.txt")
        app.click(*FIRST_SENTENCE)
        # As below: a click on the button before the bar has caught up with
        # the caret fell on a grey button, and no translation started.
        app.wait_settled(what="the bars for the clicked sentence")
        ended = app.translations_ended()
        app.click(*TRANSLATE)
        app.wait_translation_end(ended)
        self.shot("translated")
        app.click(*FIRST_SENTENCE)
        # The button is live once the bar has caught up with the caret.
        app.wait_settled(what="the bars for the clicked sentence")
        app.click(*REGISTER)
        tolvane_e2e.wait_until(lambda: len(self.memory_pairs()) == 1, 20, "the button's registration")
        source, target = self.memory_pairs()[0]
        self.assertEqual(source, TEXT.strip())
        self.assertTrue(target, "the sentence was not translated")

        app.click(*FIND)
        find = app.wait_window("文字列を検索")
        app.key("Escape")
        app.wait_window_gone(find)

    def test_a_bar_dragged_to_the_side_docks_upright_with_a_style_button(self):
        app = self.start_program()
        doc = app.automation("EJ").trpDoc
        self.assertEqual(doc.trmLoad(self.file("first.txt", TEXT), "text", 0), 1)
        app.wait_title("first.txt")
        app.focus(app.window)
        app.click(*FIRST_SENTENCE)
        left, top = app.geometry()[:2]
        side = (left + LEFT_SIDE[0], top + LEFT_SIDE[1], LEFT_SIDE[2], LEFT_SIDE[3])
        before = self.shot("side-before", side)

        # Dragged by its gripper to the window's left edge, as far as a
        # window that fills the screen lets the pointer go.
        xdotool = app.desktop.xdotool
        xdotool("mousemove", "--window", app.window, *map(str, TRANSLATE_GRIPPER))
        xdotool("mousedown", "1")
        for x, y in [(296, 65), (200, 200), (100, 300), (30, 350), (10, 380), (2, 400)]:
            xdotool("mousemove", "--window", app.window, str(x), str(y), "sleep",
                    "%.2f" % (0.3 * tolvane_e2e.SLOW))
        xdotool("mouseup", "1")
        self.wait_pane_changed(before, "upright", side, "the bar docked upright at the left")
        # The bar turns upright, then its box turns into a button: the picture settles.
        shots = [self.shot("upright-0", side)]
        tolvane_e2e.wait_until(
            lambda: shots.append(self.shot("upright-%d" % len(shots), side)) or
            tolvane_e2e.pixels_differ(shots[-2], shots[-1]) == 0, 20,
            "the upright bar to settle", interval=0.5)

        app.click(*UPRIGHT_STYLE_BUTTON)
        dialog = app.wait_dialog()
        self.shot("style-dialog")
        app.focus(dialog)
        app.key("Escape")
        app.wait_window_gone(dialog)

        # Dragged out of the side by its gripper and let go over the middle,
        # the bar floats in a window of its own.
        windows = set(app.windows())
        self.shot("before-float")
        xdotool("mousemove", "--window", app.window, *map(str, UPRIGHT_GRIPPER))
        xdotool("mousedown", "1")
        for x, y in [(40, 140), (200, 250), (400, 350), (600, 400)]:
            xdotool("mousemove", "--window", app.window, str(x), str(y), "sleep",
                    "%.2f" % (0.3 * tolvane_e2e.SLOW))
        xdotool("mouseup", "1")
        floating = tolvane_e2e.wait_until(lambda: set(app.windows()) - windows, 20,
                                          "the bar's floating window").pop()
        frame = app.geometry(floating)
        self.settled_shot("floating", frame, "the floating bar")
        # It floats as the column it was, whole: its last button, the style
        # button at the foot of its window, opens the style dialog.
        app.click(frame[2] // 2, frame[3] - 18, window=floating)
        dialog = app.wait_dialog()
        self.shot("style-dialog-from-floating")
        app.focus(dialog)
        app.key("Escape")
        app.wait_window_gone(dialog)

    def kept_pane(self, name):
        """The saved layout's fields of a pane of the main window."""
        path = os.path.join(self.home, ".config", "tolvane", "UserSettings.db")
        with sqlite3.connect(path) as db:
            rows = db.execute("SELECT key, name, data FROM settings_values").fetchall()
        for key, value, data in rows:
            if bytes(key).endswith(b"\\workspace-summary") and bytes(value) == b"Layout":
                for pane in bytes(data).decode("cp932").split("|"):
                    fields = dict(f.split("=", 1) for f in pane.split(";") if "=" in f)
                    if fields.get("name") == name:
                        return fields
        return None

    # Let go with the pointer at an edge of the screen, which the window
    # fills, the bar docks there, however far its own window hangs over.
    def test_a_bar_let_go_at_an_edge_of_the_screen_docks_at_that_edge(self):
        width, height = tolvane_e2e.SCREEN
        # The edge, where the pointer is let go on the screen, and the
        # docking manager's number of that edge.
        cases = [("right", (width - 1, 450), 2), ("bottom", (700, height - 1), 3),
                 ("top", (700, 0), 1)]
        for edge, (x, y), direction in cases:
            with self.subTest(edge):
                # Each from the first start's layout.
                shutil.rmtree(os.path.join(self.home, ".config", "tolvane"), ignore_errors=True)
                app = self.start_program()
                try:
                    self.drag_to_edge(app, edge, (x, y))
                finally:
                    if app.alive():
                        app.kill()
                pane = self.kept_pane("translate")
                self.assertEqual(pane["dir"], str(direction), pane)
                self.assertEqual(int(pane["state"]) & 1, 0, "the bar floats: %s" % pane)

    def drag_to_edge(self, app, edge, point):
        """Drags the 翻訳 bar out of its dock and lets it go with the pointer
        at the point of the screen; once it docked, ends the program, which
        keeps the layout."""
        app.focus(app.window)
        windows = set(app.windows())
        xdotool = app.desktop.xdotool
        xdotool("mousemove", "--window", app.window, *map(str, TRANSLATE_GRIPPER))
        xdotool("mousedown", "1")
        left, top = app.geometry()[:2]
        x, y = point
        # Out of its dock to the middle of the screen, then to the edge.
        path = [(left + TRANSLATE_GRIPPER[0] - 20, top + TRANSLATE_GRIPPER[1] + 20), (700, 450)]
        path += [(700 + (x - 700) * step // 3, 450 + (y - 450) * step // 3)
                 for step in range(1, 4)]
        for px, py in path:
            xdotool("mousemove", str(px), str(py), "sleep", "%.2f" % (0.3 * tolvane_e2e.SLOW))
        xdotool("mouseup", "1")
        # Docked, the bar's floating window goes.
        tolvane_e2e.wait_until(lambda: set(app.windows()) == windows, 20,
                               "the floating bar to dock at the " + edge)
        self.shot("docked-" + edge)
        app.menu("f", "x")
        self.assertEqual(app.wait_exit(), 0)

    def kept_bar(self, bar):
        """The arrangement of a bar the settings keep: its ids, 0 a separator."""
        path = os.path.join(self.home, ".config", "tolvane", "UserSettings.db")
        with sqlite3.connect(path) as db:
            rows = db.execute("SELECT key, name, data FROM settings_values").fetchall()
        for key, name, data in rows:
            if bytes(key).endswith(b"\\workspace-toolbars") and bytes(name) == b"Bar%d" % bar:
                return [int(id) for id in bytes(data).decode().split(",")]
        return None

    def toolbar_shot(self, app, label):
        # The pointer off the bars, which light the button under it.
        app.desktop.xdotool("mousemove", "--window", app.window, "700", "500")
        left, top = app.geometry()[:2]
        x, y, width, height = TOOLBAR_ROW
        return self.settled_shot(label, (left + x, top + y, width, height), "the bars")

    def test_the_sheet_arranges_the_toolbars_and_the_next_start_keeps_them(self):
        app = self.start_program()
        first = self.toolbar_shot(app, "bars-first")
        app.menu("v", "c")  # 表示 > ツールバーのカスタマイズ(C)
        sheet = app.wait_active(app.wait_window(SHEET_TITLE))
        self.shot("sheet")

        # While the sheet is open a click on a button chooses it in the sheet
        # instead of running it: no find dialog, and 削除 takes it off.
        app.click(*FIND)
        app.wait_settled(what="the window after the click")
        self.assertNotIn("文字列を検索", app.windows().values())
        app.focus(sheet)
        app.key("alt+d", delay=0.5)
        without_find = self.toolbar_shot(app, "bars-without-find")
        self.assertGreater(tolvane_e2e.pixels_differ(first, without_find), 0,
                           "検索 left the standard bar")

        # The menu group's ファイル goes where 検索 stood.
        app.key("alt+g", "End", "alt+c", "Home", "alt+a", delay=0.4)
        self.shot("sheet-menu-button")
        app.key("Escape")
        app.wait_window_gone(sheet)
        arranged = self.toolbar_shot(app, "bars-arranged")
        self.assertGreater(tolvane_e2e.pixels_differ(without_find, arranged), 0,
                           "the menu button stands on the bar")
        app.click(*FIND)
        tolvane_e2e.wait_until(app.popups, 10, "the ファイル menu from its button")
        self.shot("menu-button-open")
        app.key("Escape")
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the menu to close")

        app.menu("f", "x")  # ファイル > 終了(X)
        self.assertEqual(app.wait_exit(), 0)
        again = self.start_program()
        kept = self.toolbar_shot(again, "bars-next-start")
        self.assertEqual(tolvane_e2e.pixels_differ(arranged, kept), 0,
                         "the next start shows the bars as arranged")

        # 開く stands between two separators: taken off, it leaves one.
        again.menu("v", "c")
        sheet = again.wait_active(again.wait_window(SHEET_TITLE))
        again.click(*OPEN)
        again.wait_settled(what="the window after the click")
        again.focus(sheet)
        again.key("alt+d", delay=0.5)
        self.toolbar_shot(again, "bars-without-open")
        again.key("Escape")
        again.wait_window_gone(sheet)
        again.menu("f", "x")
        self.assertEqual(again.wait_exit(), 0)
        bar = self.kept_bar(STANDARD_BAR)
        self.assertTrue(bar and bar[0] != 0 and bar[-1] != 0, bar)
        self.assertNotIn((0, 0), list(zip(bar, bar[1:])), "two separators stand together")

        # The layout reset of the settings takes the arranged bars along: the
        # start after it shows the first start's bars, 開く back in its place.
        third = self.start_program()
        test_tools.choose_layout_reset(third, self.shot)
        third.focus(third.window)
        third.menu("f", "x")
        self.assertEqual(third.wait_exit(), 0)
        self.assertIsNone(self.kept_bar(STANDARD_BAR))
        reset = self.toolbar_shot(self.start_program(), "bars-after-reset")
        self.assertEqual(tolvane_e2e.pixels_differ(first, reset), 0,
                         "the start after the reset shows the first bars")


if __name__ == "__main__":
    unittest.main()
