"""The equivalents pane: a click on a translated word lists its equivalents
in the pane's 訳語 tab, and with a terminology dictionary in use 訳語 > 用語の表示
lists the terms of the clicked sentence in the 用語 tab, which with 自動更新
follow the sentence clicked next; a click on a tab shows its page.
The candidates' popup: a click or a double click on a word opens none, so
the translation changes only by a pick and the keys after a click go to the
text; a candidate picked in Ctrl+Y's popup is drawn whole at once; a
correspondence the engine cannot give is one box for Ctrl+Y and a note on the
status line after a double click."""

import os
import sqlite3
import unittest

import tolvane_e2e
import test_memory

EQUIVALENTS_LIST = (985, 210, 415, 300)  # the 訳語 tab's rows, on the screen
WORD_REPORT = (60, test_memory.FIRST_SENTENCE[1])
TERMS_LIST = (985, 203, 415, 200)  # the 用語 tab's rows, on the screen
OTHER_SENTENCE = (200, 180)  # "It was cold."
# In a document loaded through the automation interface: the first
# sentence's second word ("bottle", "report"), its translation, the second
# sentence, and the translations' first rows.
SECOND_WORD = (60, 125)
FIRST_TRANSLATION = (760, 125)
OTHER_LOADED_SENTENCE = (200, 163)
TRANSLATION_ROWS = (705, 110, 690, 100)
# The pane's tabs, clicked in the main window, and the top of the page on
# the screen (its column titles).
TAB_ROW = 136
TABS = (("equivalents", 1018), ("terms", 1080), ("lookup", 1150), ("back", 1018))
TAB_PAGE_TOP = (962, 178, 436, 60)


class EquivalentsTest(tolvane_e2e.DesktopTestCase):
    def test_a_click_on_a_word_lists_its_equivalents(self):
        app = self.start_program()
        self.open_document(app, self.file("words.txt", "The report was written in 2024.\n"))
        app.translate_all()
        app.choose_by_click(test_memory.VIEW_MENU, "y")  # 訳語ペイン
        empty = self.settled_shot("before-click", EQUIVALENTS_LIST)
        app.click(*WORD_REPORT)
        self.wait_pane_changed(empty, "listed", EQUIVALENTS_LIST, "equivalents in the 訳語 tab")

    def terminology_dictionary(self):
        """A user dictionary file of the English-to-Japanese direction with one
        entry, as the program writes them."""
        path = os.path.join(self.folder, "terms.udc")
        with sqlite3.connect(path) as db:
            db.executescript(
                "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                "CREATE TABLE entry(source TEXT PRIMARY KEY, target TEXT NOT NULL,"
                " pos INTEGER NOT NULL DEFAULT 0);"
                "INSERT INTO meta VALUES('kind', '2'), ('name', '社内用語');"
                "INSERT INTO entry VALUES('report', '報告書', 0);")
        return path

    def test_the_terms_of_the_clicked_sentence_are_listed(self):
        app = self.start_program()
        self.open_document(app, self.file("terms.txt",
                                          "The report was written in 2024.\nIt was cold.\n"))
        # 翻訳 > 翻訳の設定, the 辞書 page: the file is registered, put to use
        # and made the terminology dictionary.
        app.choose_by_click(test_memory.TRANSLATE_MENU, "p")
        dialog = app.wait_dialog()
        app.focus(dialog)
        app.wait_settled(dialog, "the settings")
        app.key("ctrl+Page_Down", "ctrl+Page_Down", delay=0.5, to=dialog)
        app.wait_settled(dialog, "the dictionary page")
        self.shot("dictionary-page")
        app.key("alt+f", to=dialog)  # ファイル(F)...
        app.choose_file(self.terminology_dictionary(), dialog=app.wait_window("辞書の登録"))
        app.wait_active(dialog)
        app.wait_settled(dialog, "the registered dictionary")
        self.shot("registered")
        app.key("alt+a", to=dialog)  # 追加(A) ->
        app.wait_settled(dialog, "the dictionary put to use")
        # 用語集指定(T), for the dictionary just put to use.
        app.key("alt+t", to=dialog)
        width, height = app.geometry(dialog)[2:]
        app.wait_settled(dialog, "the terminology dictionary")
        self.shot("terminology")
        app.click(width - 263, height - 28, window=dialog)  # OK
        app.wait_window_gone(dialog)
        app.translate_all()
        app.choose_by_click(test_memory.VIEW_MENU, "y")  # 訳語ペイン
        app.wait_settled(what="the window with the pane")
        app.click(*WORD_REPORT)
        before = self.settled_shot("word-clicked", TERMS_LIST)
        app.menu("y", "t")  # 訳語 > 用語の表示: the 用語 tab comes forward
        self.wait_pane_changed(before, "terms-listed", TERMS_LIST, "the 用語 tab to list a term")
        listed = self.settled_shot("terms-listed", TERMS_LIST)
        # With 自動更新 the list follows the clicked sentence.
        app.key("alt+u", to=app.window)
        app.click(*OTHER_SENTENCE)
        self.wait_pane_changed(listed, "other-sentence", TERMS_LIST,
                               "the 用語 tab to leave the other sentence's term")
        other = self.settled_shot("other-sentence", TERMS_LIST)
        app.click(*WORD_REPORT)
        self.wait_pane_changed(other, "listed-again", TERMS_LIST,
                               "the 用語 tab to follow the click", least=200)
        # A click on a tab shows its page: the column titles tell them apart.
        shown = {}
        for name, x in TABS:
            app.click(x, TAB_ROW)
            shown[name] = self.settled_shot("tab-" + name, TAB_PAGE_TOP)
        self.assertGreater(tolvane_e2e.pixels_differ(shown["equivalents"], shown["terms"]), 100,
                           "a click on the 訳語 or 用語 tab does not switch")
        self.assertGreater(tolvane_e2e.pixels_differ(shown["terms"], shown["lookup"]), 100,
                           "a click on the 辞書引き tab does not switch")
        self.assertGreater(tolvane_e2e.pixels_differ(shown["lookup"], shown["back"]), 100,
                           "a click back on the 訳語 tab does not switch")

    def translated(self, app, text):
        """A document of the text, loaded and translated through the
        automation interface, in the main window; its automation object."""
        doc = self.load_document(app, "words.txt", text)
        doc.trmTranslate()
        tolvane_e2e.wait_until(lambda: all(pair[1] for pair in self.pairs(doc)), 60,
                               "the translation of every sentence")
        app.focus(app.window)
        return doc

    def assert_no_box(self, app, what):
        """No window but the main one comes forward while the main window
        settles."""
        app.wait_settled()
        self.assertEqual(app.active(), app.window, what)
        self.assertFalse(app.popups(), what)

    def test_clicks_on_a_word_open_no_popup(self):
        app = self.start_program()
        doc = self.translated(app, "The bottle was dry.\nIt was cold.\n")
        before = self.pairs(doc)
        # The pointer rests on the word (the engine highlights it), then a
        # double click: the word is selected and nothing is picked.
        app.click(*OTHER_LOADED_SENTENCE)
        app.desktop.xdotool("mousemove", "--window", app.window, str(SECOND_WORD[0]),
                            str(SECOND_WORD[1]))
        app.wait_settled(what="the highlighted word")
        app.click(*SECOND_WORD, double=True)
        self.shot("double-clicked")
        self.assert_no_box(app, "the double click left a popup or a box")
        self.assertEqual(self.pairs(doc), before, "the double click changed the translation")
        # A single click on the highlighted word: the keys that follow go to
        # the text.
        app.click(*SECOND_WORD)
        app.wait_settled(what="the clicked word")
        self.shot("clicked")
        self.assertFalse(app.popups(), "a click left a popup")
        app.key("shift+Return", to=app.window)
        self.assertEqual(len(self.pairs(doc)), 3, "Shift+Return did not reach the text")
        self.assertEqual(self.pairs(doc)[2], before[1])

    def test_a_picked_candidate_is_drawn_whole(self):
        app = self.start_program()
        doc = self.translated(app, "The bottle was dry.\nIt was cold.\n")
        before = self.pairs(doc)
        app.click(*SECOND_WORD)
        app.key("ctrl+y")  # 訳語の変更: the popup of candidates
        popup = tolvane_e2e.wait_until(app.popups, 10, "the candidates' popup to open")[0]
        app.wait_settled(popup, "the candidates' popup")
        self.shot("candidates")
        app.key("Down", "Down", "Return", delay=0.5)  # the second candidate (ボトル)
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the popup to close")
        picked = tolvane_e2e.wait_until(
            lambda: self.pairs(doc) if self.pairs(doc) != before else None, 30,
            "another candidate to be taken")
        app.wait_settled(what="the picked candidate")
        self.assertNotEqual(picked[0][1], before[0][1], "no other candidate was taken")
        self.assertEqual(picked[1], before[1])
        drawn = self.pane_shot("picked", TRANSLATION_ROWS)
        # Scrolling a row down and back draws every row afresh.
        app.key("ctrl+Down", "ctrl+Up", delay=0.5)
        redrawn = self.settled_shot("redrawn", TRANSLATION_ROWS)
        # A glyph left out differs by some twenty pixels.
        self.assertLess(tolvane_e2e.pixels_differ(drawn, redrawn), 10,
                        "the new translation was drawn cut to the old one's length")

    def test_an_unknown_correspondence_is_one_message(self):
        app = self.start_program()
        doc = self.translated(app, "The report was written in 2024.\nIt was cold.\n")
        # A translation changed after the translation: the engine no longer
        # knows which word is which.
        app.click(*FIRST_TRANSLATION)
        app.key("End")
        app.type("X")
        self.assertTrue(self.pairs(doc)[0][1].endswith("X"))
        app.click(*SECOND_WORD, double=True)
        self.shot("double-clicked")
        self.assert_no_box(app, "the double click brought a box up")
        # Ctrl+Y at the sentence's end: one box, then none.
        app.key("End", "ctrl+y")
        box = app.wait_dialog()
        self.shot("box")
        app.key("Return", to=box)
        app.wait_window_gone(box)
        self.assert_no_box(app, "a second box followed the first")

    def test_ctrl_y_in_a_split_sentence_is_a_note(self):
        app = self.start_program()
        doc = self.translated(app, "The report was written in 2024.\nIt was cold.\n")
        # The first source split after "The": the translation, and what the
        # engine said of the whole sentence, stay with the first half.
        app.click(600, SECOND_WORD[1])
        app.key("Home", "ctrl+Right", "shift+Return")
        tolvane_e2e.wait_until(lambda: len(self.pairs(doc)) == 3, 10, "the split")
        app.key("ctrl+Home", "ctrl+y")
        self.shot("ctrl-y")
        self.assert_no_box(app, "Ctrl+Y in a split sentence brought a box up")
        self.assertTrue(app.alive())


if __name__ == "__main__":
    unittest.main()
