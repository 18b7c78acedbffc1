"""A yen sign in a UTF-8 source stays a yen sign: File > Open names, before
anything is saved, each character the program's text writes differently
(with its lines), and Save As UTF-8 text writes a yen sign where the source
had one, never the backslash that Shift-JIS writes for it."""

import os
import unittest

import tolvane_e2e

FILE_MENU = (40, 12)  # ファイル(F)

SOURCE = "The price is \u00a5189,800.\nThe line above is \u203e.\n"


class YenSignTest(tolvane_e2e.DesktopTestCase):
    def test_a_yen_sign_is_named_on_open_and_saved_as_a_yen_sign(self):
        path = self.file("price.txt", SOURCE)
        app = self.start_program()
        text = self.open_past_caution(app, path, "U+00A5")
        self.assertIn("U+00A5 YEN SIGN \u2192 \uffe5 (1 個: 1 行目)", text)
        self.assertIn("U+203E OVERLINE \u2192 ~ (1 個: 2 行目)", text)

        # ファイル > 名前を付けて保存: the source text (原文テキストファイル,
        # the fifth type) in UTF-8 (the fifth encoding).
        app.choose_by_click(FILE_MENU, "a")
        dialog = app.wait_dialog()
        app.focus(dialog)
        _, _, width, height = app.geometry(dialog)
        app.click(width - 150, height - 70, window=dialog)  # the file-type list
        tolvane_e2e.wait_until(app.popups, 5, "the file-type list")
        app.key("Down", "Down", "Down", "Down", "Return", delay=0.4)
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the file-type list to close")
        self.settled_shot("source-text-chosen")
        app.click(170, height - 70, window=dialog)  # the encoding list, left of it
        tolvane_e2e.wait_until(app.popups, 5, "the encoding list")
        self.shot("encodings")
        app.key("Down", "Down", "Down", "Return", delay=0.4)
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the encoding list to close")
        self.settled_shot("utf8-chosen")
        app.click(width // 3, 38, window=dialog)  # the name field
        app.key("ctrl+a")
        app.type("price-saved.txt")
        app.key("Return", delay=1)
        # A text is offered a filter and a script next: none of either.
        question = app.wait_dialog(besides=(dialog,))
        app.key("Return", to=question)
        saved = os.path.join(self.folder, "price-saved.txt")
        tolvane_e2e.wait_until(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, 30,
                               "the saved source text")
        with open(saved, "rb") as file:
            data = file.read()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), data)
        written = data[3:].decode("utf-8")
        self.assertIn("\uffe5189,800", written)
        self.assertNotIn("\\", written)


if __name__ == "__main__":
    unittest.main()
