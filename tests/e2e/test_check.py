"""The English check from the caret: each finding in the review dialog,
corrected with the keyboard, the document and the personal dictionary
changed, and the end of the check reported."""

import os
import re

import tolvane_e2e

# The unknown word in small letters: a capitalised one that starts a
# sentence before a verb is taken for a name.
FAULTS = "Open a error log. Read the the manual. Then tolvane starts now. Close the cover.\n"
REVIEW_TITLE = "英文チェック"


class CheckTest(tolvane_e2e.DesktopTestCase):
    def source_text(self, app, name):
        text = self.saved_active(app, name, "org").decode("cp932")
        return text.replace("\r", "").replace("\n", " ")

    def start_check(self, name, text):
        """Opens an English text at its top and starts the English check."""
        path = self.file(name, text)
        app = self.start_program()
        app.menu("f", "o")  # ファイル > 開く(O)
        app.choose_file(path, keys=["alt+e"])
        app.wait_title(re.escape(name))
        app.focus(app.window)
        app.key("ctrl+Home")
        app.menu("o", "e")  # ツール > 英文チェック(E)
        return app

    def review(self, app, label, *keys):
        """Waits for the review dialog, shows it, and presses its keys."""
        dialog = app.wait_window(re.escape(REVIEW_TITLE), timeout=60)
        self.shot(label)
        app.focus(dialog)
        app.key(*keys, delay=0.4)
        app.wait_window_gone(dialog, timeout=30)

    def test_check_corrects_faults_and_learns_a_word(self):
        app = self.start_check("faults.txt", FAULTS)
        self.review(app, "article", "alt+a")   # 置換: "a error" -> "an error"
        self.review(app, "doubled", "alt+a")   # 置換: "the the" -> "the"
        self.review(app, "spelling", "alt+p")  # 無視: "tolvane" into the personal dictionary
        done = app.wait_dialog(timeout=60)
        self.shot("done")
        self.assertNotIn(REVIEW_TITLE, app.active_title())
        app.key("Return")
        app.wait_window_gone(done)

        text = self.source_text(app, "checked.org")
        self.assertIn("Open an error log.", text)
        self.assertIn("Read the manual.", text)
        self.assertIn("Then tolvane starts now.", text)
        dictionaries = [os.path.join(folder, "englishCheck.dic")
                        for folder, _, files in os.walk(self.home) if "englishCheck.dic" in files]
        self.assertEqual(len(dictionaries), 1, dictionaries)
        with open(dictionaries[0], encoding="utf-8") as file:
            self.assertEqual(file.read().split(), ["tolvane"])

        # A second check from the top finds nothing left and stops at no dialog.
        app.focus(app.window)
        app.key("ctrl+Home")
        app.menu("o", "e")
        done = app.wait_dialog(timeout=60)
        self.assertNotIn(REVIEW_TITLE, app.active_title())
        self.shot("clean")
        app.key("Return")
        app.wait_window_gone(done)

    def test_words_after_a_colon_go_on_the_sentence(self):
        # The document ends a sentence at each colon; the check must not
        # ask for a capital after one.
        app = self.start_check("colons.txt", "Note the time: the train leaves at six. "
                                             "There is one rule: never leave the door open.\n")
        done = app.wait_dialog(timeout=60)
        self.shot("colons")
        self.assertNotIn(REVIEW_TITLE, app.active_title())
        app.key("Return")
        app.wait_window_gone(done)
