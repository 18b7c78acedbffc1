"""A new user's first minutes: the main window answers the mouse and the keys."""

import unittest

import tolvane_e2e

FILE_MENU = (40, 12)  # the first title of the menu bar, in the main window


class FirstStartTest(tolvane_e2e.DesktopTestCase):
    def test_menus_answer_clicks_and_mnemonics_and_open_in_both_directions(self):
        english = self.file("english.txt", "The northern lights were seen. It was 14.5 degrees.\n")
        japanese = self.file("japanese.sjis.txt", "北の空に光が見えた。\n".encode("cp932"))
        app = self.start_program()
        app.click(*FILE_MENU)
        tolvane_e2e.wait_until(app.popups, 10, "the File menu to open on a click")
        self.shot("file-menu")
        app.click_menu_row(0)  # a click chooses 新規 英日ウィンドウ
        app.wait_title(r"^無題-EJ\d+ - ")
        app.type("Hello world.")
        self.shot("typed")

        app.menu("f", "o")  # ファイル > 開く(O) from the keyboard
        app.choose_file(english, keys=["alt+e"])
        app.wait_title("english.txt")
        app.click_menu(FILE_MENU, 2)  # 開く with the mouse
        app.choose_file(japanese, keys=["alt+j"])
        app.wait_title("japanese.sjis.txt")
        self.shot("japanese")

        # The first start shows the window maximized, its title at the top
        # of the screen; a double click on the title restores it to a
        # window's size, not to a strip of its smallest size.
        x, _, width, _ = app.geometry()
        app.desktop.xdotool("mousemove", str(x + width // 2), "5",
                            "click", "--repeat", "2", "--delay", "80", "1")
        tolvane_e2e.wait_until(lambda: app.geometry()[2] < width, 10, "the window to be restored")
        tolvane_e2e.wait_until(lambda: app.geometry()[3] >= 400, 10,
                               "the restored window to be a window's height")
        self.shot("restored")

    def test_a_text_named_at_the_first_start_asks_for_its_direction(self):
        # A name in Japanese, as the file manager hands it over.
        japanese = self.file("北の光.txt", "北の空に光が見えた。\n".encode("cp932"))
        app = self.start_program(japanese, focus=False)
        # The question about the text's direction and encoding comes up over
        # the main window with the keyboard, not hidden beneath it.
        question = app.wait_active(app.wait_window("前処理操作"), timeout=15)
        self.shot("direction-question")
        # It opens on its encoding list: Space opens the list and Enter in it
        # picks the item; Enter on the closed list accepts the question (JE,
        # proposed for a Japanese text).
        app.key("space")
        tolvane_e2e.wait_until(app.popups, 5, "the encoding list to open")
        self.shot("encoding-list")
        app.key("Return")
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the encoding list to close")
        self.assertIn(question, app.windows(), "Enter in the open list closed the question")
        app.key("Return")
        app.wait_title("北の光.txt")
        self.assertEqual([w for w in app.windows() if w != app.window], [],
                         "a window stayed open after the question")


if __name__ == "__main__":
    unittest.main()
