"""Editing a document with mouse and keys: the editor's context menu runs the
chosen command without a toolkit assertion, typing is undone by Ctrl+Z, by
編集 > 元に戻す and by the context menu's 元に戻す and redone by Ctrl+Shift+Z
and by 編集 > やり直し, and so is breaking a side at the caret; a split of a
translated sentence (Shift+Return) leaves every other pair as it was and
is joined back and undone; Ctrl+O from
the editor opens the file dialog and what is typed next goes to the dialog,
Enter in the jump dialog jumps to the sentence typed,
the toolbar's keyword box keeps what is typed into it, Ctrl+S and Ctrl+W
save and close the document from the editor, the thesaurus replaces a
word with the word the user picks, never with one the focus came to, and a
phrase key pressed over the translation leaves a document that saves and
opens again."""

import os
import re
import unittest

import tolvane_e2e

# The first sentence's row, and the web search's keyword box at the start of
# the second row of toolbars, in the main window.
FIRST_ROW = 125
KEYWORD_BOX = (90, 85)


class EditingTest(tolvane_e2e.DesktopTestCase):
    def open_english(self, app):
        """An English document in a window of its own, through the automation
        interface; the caret is in the first sentence's translation."""
        doc = self.load_document(app, "english.txt", "The northern lights were seen.\nIt was cold.\n")
        # A document loaded into an open window is painted, not left blank.
        source = (30, FIRST_ROW - 20, 300, 40)
        tolvane_e2e.wait_until(lambda: tolvane_e2e.ink(self.shot("loaded"), source) > 0.01, 10,
                               "the loaded sentence to show")
        self.to_first_translation(app)
        return doc

    def to_first_translation(self, app):
        app.focus(app.window)
        app.click(app.geometry()[2] * 3 // 4, FIRST_ROW)

    def test_a_split_leaves_every_other_pair_as_it_was(self):
        app = self.start_program()
        doc = self.load_document(app, "three.txt", "The northern lights were seen.\nIt was cold.\n"
                                                   "We went home.\n")
        doc.trmTranslate()
        before = self.pairs(doc)
        self.assertEqual(len(before), 3)
        self.assertTrue(all(translation for _, translation in before), before)
        # The caret after "The" in the first source (a click past its end
        # touches no word); Shift+Return splits there.
        app.focus(app.window)
        app.click(600, FIRST_ROW)
        app.key("Home", "ctrl+Right")
        app.key("shift+Return")
        self.shot("split")
        split = self.pairs(doc)
        self.assertEqual(len(split), 4, split)
        self.assertEqual((split[0][0].strip(), split[0][1]), ("The", before[0][1]))
        self.assertEqual((split[1][0].strip(), split[1][1]), ("northern lights were seen.", ""))
        self.assertEqual(split[2:], before[1:], "the pairs after the split slipped")
        app.key("ctrl+z")
        self.assertEqual(self.pairs(doc), before)
        # Split again and joined back with the sentence above (Shift+BackSpace).
        app.key("ctrl+shift+z")
        self.assertEqual(self.pairs(doc), split)
        app.key("shift+BackSpace")
        self.shot("joined")
        self.assertEqual(self.pairs(doc), before)
        self.assert_no_assertion(app)

    def test_a_phrase_key_on_the_translation_leaves_a_document_that_opens(self):
        app = self.start_program()
        self.load_document(app, "hi.txt", "Hi.\n")
        self.to_first_translation(app)
        app.type("one two three four")
        # 句の設定 over the translation: phrases are the source's, so the key
        # does nothing there.
        app.key("shift+Home", "ctrl+k")
        self.shot("phrase-on-translation")
        target = self.save_text_by_key(app, "hi.edh")
        app.key("ctrl+w")
        app.wait_title(r"^Tolvane V18$")
        # The saved document opens again as it was.
        self.open_document(app, target)
        self.shot("opened-again")
        self.assertEqual(self.pairs(self.active_document(app)), [("Hi.", "one two three four")])
        self.assert_no_assertion(app)

    def save_text_by_key(self, app, name):
        """Ctrl+S: a text is saved as a bilingual file, named in Save As, in
        the test's folder; its path."""
        app.key("ctrl+s")
        dialog = app.wait_dialog()
        target = os.path.join(self.folder, name)
        app.key("ctrl+l", "ctrl+a")
        app.type(target)
        app.key("Return", delay=0.5)
        app.wait_window_gone(dialog)
        app.wait_title("^" + re.escape(name))
        return target

    def assert_no_assertion(self, app):
        with open(app.log_path, "rb") as log:
            output = log.read().decode("utf-8", "replace")
        self.assertNotIn("invalid itemid", output)
        self.assertNotIn("toolkit assertion", output + app.trace())

    # One program walks on through the cases: a start of the sanitized
    # program costs more than most of the steps.
    def test_keys_undo_and_file_keys_in_the_editor(self):
        app = self.start_program()
        doc = self.open_english(app)
        self.keys_and_boxes_keep_what_is_typed_out_of_the_document(app, doc)
        self.typing_is_undone_and_redone_from_the_keys_the_menu_and_the_context_menu(app, doc)
        self.the_jump_dialog_jumps_on_enter(app, doc)
        self.the_file_keys_of_the_document_work_from_the_editor(app)
        self.the_thesaurus_takes_only_a_word_the_user_picks(app)
        self.assert_no_assertion(app)

    def typing_is_undone_and_redone_from_the_keys_the_menu_and_the_context_menu(self, app, doc):
        self.to_first_translation(app)
        app.type("Hello")
        self.assertIn("Hello", self.translations(doc))
        app.key("ctrl+z")
        self.shot("undone-by-key")
        self.assertNotIn("Hello", self.translations(doc))
        app.key("ctrl+shift+z")  # やり直し
        self.shot("redone-by-key")
        self.assertIn("Hello", self.translations(doc))
        app.key("ctrl+z")  # the redone typing is undone again
        self.assertNotIn("Hello", self.translations(doc))

        app.type("World")
        self.assertIn("World", self.translations(doc))
        app.menu("e", "u")  # 編集 > 元に戻す(U)
        self.assertNotIn("World", self.translations(doc))
        app.menu("e", "y")  # 編集 > やり直し(Y)
        self.assertIn("World", self.translations(doc))
        self.assertNotIn("Hello", self.translations(doc))
        # Typing after an undo leaves nothing to redo: the key changes nothing.
        app.key("ctrl+z")
        app.type("Next")
        app.key("ctrl+shift+z")
        self.assertIn("Next", self.translations(doc))
        self.assertNotIn("World", self.translations(doc))
        app.key("ctrl+z")
        self.assertNotIn("Next", self.translations(doc))

        app.type("Again")
        self.assertIn("Again", self.translations(doc))
        app.click(app.geometry()[2] * 3 // 4 + 40, FIRST_ROW, button=3)
        tolvane_e2e.wait_until(app.popups, 10, "the editor's context menu to open")
        self.shot("context-menu")
        app.key("u", delay=0.5)  # 元に戻す(U)
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the context menu to close")
        self.assertNotIn("Again", self.translations(doc))

        # Breaking a side at the caret (Shift+Return) adds a sentence at the
        # end; it is undone and redone like typing.
        self.assertEqual(doc.trpSentCount, 2)
        app.key("shift+Return")
        self.shot("side-broken")
        self.assertEqual(doc.trpSentCount, 3)
        app.key("ctrl+z")
        self.assertEqual(doc.trpSentCount, 2)
        app.key("ctrl+shift+z")
        self.assertEqual(doc.trpSentCount, 3)
        app.key("ctrl+z")
        self.assertEqual(doc.trpSentCount, 2)
        self.assertTrue(app.alive())

    def the_jump_dialog_jumps_on_enter(self, app, doc):
        self.to_first_translation(app)
        first_row = (30, FIRST_ROW - 20, 300, 40)
        before = self.pane_shot("before-jump", first_row)
        app.key("ctrl+j")  # 編集 > ジャンプ
        dialog = app.wait_window("^文番号へジャンプ$")
        app.focus(dialog)
        app.key("ctrl+a")
        app.type("2")
        app.key("Return")  # ジャンプ(J), the default; the dialog stays
        # The sentence jumped to is the top row.
        self.wait_pane_changed(before, "jumped", first_row, "the jump to the second sentence")
        app.key("Escape")
        app.wait_window_gone(dialog)
        app.type("Jumped")
        lines = self.translations(doc).splitlines()
        self.assertNotIn("Jumped", lines[0])
        self.assertIn("Jumped", lines[1])
        app.key("ctrl+z")

    def keys_and_boxes_keep_what_is_typed_out_of_the_document(self, app, doc):
        app.key("ctrl+o")
        dialog = app.wait_dialog()
        app.type("elsewhere")
        self.shot("open-dialog")
        app.focus(dialog)
        width, height = app.geometry(dialog)[2:]
        app.click(width - 140, height - 28, window=dialog)  # キャンセル
        app.wait_window_gone(dialog)
        self.assertNotIn("elsewhere", self.translations(doc))

        app.focus(app.window)
        app.click(*KEYWORD_BOX)
        app.type("keyword")
        self.shot("keyword-box")
        self.assertNotIn("keyword", self.translations(doc))
        app.click(app.geometry()[2] * 3 // 4, FIRST_ROW)
        app.type("typed")
        self.assertIn("typed", self.translations(doc))

    def the_file_keys_of_the_document_work_from_the_editor(self, app):
        self.to_first_translation(app)
        app.type("Kept")
        target = self.save_text_by_key(app, "english.edh")
        saved = os.path.getmtime(target)
        # Then Ctrl+S saves it again as it is, and Ctrl+W closes it.
        app.click(app.geometry()[2] * 3 // 4, FIRST_ROW)
        app.type("More")
        app.key("ctrl+s")
        tolvane_e2e.wait_until(lambda: os.path.getmtime(target) != saved, 20,
                               "Ctrl+S to save the file again")
        app.key("ctrl+w")
        app.wait_title(r"^Tolvane V18$")
        self.assertEqual(list(app.windows()), [app.window])

    def the_thesaurus_takes_only_a_word_the_user_picks(self, app):
        doc = self.load_document(app, "japanese.txt", "大きな犬がいた。\n".encode("cp932"), "JE")
        self.to_first_translation(app)
        app.type("big")
        app.key("Home")
        for step, keys in enumerate((["Tab"], ["Tab", "Down"])):
            app.menu("y", "y")  # 訳語 > 類語辞典(Y)
            dialog = app.wait_window("^類語辞書$")
            app.key(*keys)  # into the list of words, then the next word
            self.shot("thesaurus-%d" % step)
            app.key("alt+r")  # 置換(R): the word in the box
            app.wait_window_gone(dialog)
            if step == 0:
                self.assertEqual(self.translations(doc).strip(), "big",
                                 "the focus coming to the list chose a word")
        picked = self.translations(doc).strip()
        self.assertNotIn(picked, ("", "big"), "the word picked with a key was not taken")


if __name__ == "__main__":
    unittest.main()
