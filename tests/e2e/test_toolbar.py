"""The toolbars under the mouse: a click on a button runs its command, as the
menu item and the key of that command do."""

import glob
import os
import sqlite3
import unittest

import tolvane_e2e

# Buttons of the toolbars, in the main window with a document open.
OPEN = (97, 44)
TRANSLATE = (340, 44)
FIND = (234, 44)
REGISTER = (930, 44)
MEMORY_SETTINGS = (1100, 44)
FIRST_SENTENCE = (200, 118)

TEXT = "Save the file before you close the window.\n"


class ToolbarTest(tolvane_e2e.DesktopTestCase):
    def pairs(self):
        found = glob.glob(os.path.join(self.home, ".local", "share", "**", "dic", "user.tmdb"),
                          recursive=True)
        if not found:
            return []
        with sqlite3.connect(found[0]) as db:
            return db.execute("SELECT source, target FROM pairs ORDER BY id").fetchall()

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
        ended = app.translations_ended()
        app.click(*TRANSLATE)
        app.wait_translation_end(ended)
        self.shot("translated")
        app.click(*FIRST_SENTENCE)
        app.click(*REGISTER)
        tolvane_e2e.wait_until(lambda: len(self.pairs()) == 1, 20, "the button's registration")
        source, target = self.pairs()[0]
        self.assertEqual(source, TEXT.strip())
        self.assertTrue(target, "the sentence was not translated")

        app.click(*FIND)
        find = app.wait_window("文字列を検索")
        app.key("Escape")
        app.wait_window_gone(find)


if __name__ == "__main__":
    unittest.main()
