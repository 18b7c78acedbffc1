"""The equivalents pane: a click on a translated word lists its equivalents
in the pane's 訳語 tab, and with a terminology dictionary in use 訳語 > 用語の表示
lists the terms of the clicked sentence in the 用語 tab, which with 自動更新
follow the sentence clicked next; a click on a tab shows its page.
The candidates' popup: a click or a double click on a word opens none, so
the translation changes only by a pick and the keys after a click go to the
text; a candidate picked in Ctrl+Y's popup is drawn whole at once; a
correspondence the engine cannot give is one box for Ctrl+Y and a note on the
status line after a double click."""

import csv
import os
import sqlite3
import time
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
    # A document opened by menu.
    open_document = test_memory.MemoryTest.open_document

    def test_a_click_on_a_word_lists_its_equivalents(self):
        app = self.start_program()
        self.open_document(app, self.file("words.txt", "The report was written in 2024.\n"))
        ended = app.translations_ended()
        app.choose_by_click(test_memory.TRANSLATE_MENU, "a")  # すべて翻訳
        app.wait_translation_end(ended)
        app.choose_by_click(test_memory.VIEW_MENU, "y")  # 訳語ペイン
        time.sleep(1 * tolvane_e2e.SLOW)
        empty = self.pane_shot("before-click", EQUIVALENTS_LIST)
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
        time.sleep(1 * tolvane_e2e.SLOW)
        app.key("ctrl+Page_Down", "ctrl+Page_Down", delay=0.5)
        self.shot("dictionary-page")
        app.key("alt+f")  # ファイル(F)...
        app.choose_file(self.terminology_dictionary(), dialog=app.wait_window("辞書の登録"))
        time.sleep(1 * tolvane_e2e.SLOW)
        self.shot("registered")
        app.key("alt+a")  # 追加(A) ->
        time.sleep(0.5 * tolvane_e2e.SLOW)
        # 用語集指定(T), for the dictionary just put to use.
        app.key("alt+t")
        width, height = app.geometry(dialog)[2:]
        time.sleep(0.5 * tolvane_e2e.SLOW)
        self.shot("terminology")
        app.click(width - 263, height - 28, window=dialog)  # OK
        app.wait_window_gone(dialog)
        ended = app.translations_ended()
        app.choose_by_click(test_memory.TRANSLATE_MENU, "a")  # すべて翻訳
        app.wait_translation_end(ended)
        app.choose_by_click(test_memory.VIEW_MENU, "y")  # 訳語ペイン
        time.sleep(1 * tolvane_e2e.SLOW)
        app.click(*WORD_REPORT)
        time.sleep(1 * tolvane_e2e.SLOW)
        before = self.pane_shot("word-clicked", TERMS_LIST)
        app.menu("y", "t")  # 訳語 > 用語の表示: the 用語 tab comes forward
        time.sleep(1 * tolvane_e2e.SLOW)
        listed = self.pane_shot("terms-listed", TERMS_LIST)
        self.assertGreater(tolvane_e2e.pixels_differ(before, listed), 500,
                           "the 用語 tab lists no term")
        # With 自動更新 the list follows the clicked sentence.
        app.key("alt+u")
        app.click(*OTHER_SENTENCE)
        time.sleep(1 * tolvane_e2e.SLOW)
        other = self.pane_shot("other-sentence", TERMS_LIST)
        self.assertGreater(tolvane_e2e.pixels_differ(listed, other), 500,
                           "the 用語 tab keeps the other sentence's term")
        app.click(*WORD_REPORT)
        time.sleep(1 * tolvane_e2e.SLOW)
        again = self.pane_shot("listed-again", TERMS_LIST)
        self.assertGreater(tolvane_e2e.pixels_differ(other, again), 200,
                           "the 用語 tab does not follow the click")
        # A click on a tab shows its page: the column titles tell them apart.
        shown = {}
        for name, x in TABS:
            app.click(x, TAB_ROW)
            time.sleep(0.5 * tolvane_e2e.SLOW)
            shown[name] = self.pane_shot("tab-" + name, TAB_PAGE_TOP)
        self.assertGreater(tolvane_e2e.pixels_differ(shown["equivalents"], shown["terms"]), 100,
                           "a click on the 訳語 or 用語 tab does not switch")
        self.assertGreater(tolvane_e2e.pixels_differ(shown["terms"], shown["lookup"]), 100,
                           "a click on the 辞書引き tab does not switch")
        self.assertGreater(tolvane_e2e.pixels_differ(shown["lookup"], shown["back"]), 100,
                           "a click back on the 訳語 tab does not switch")

    def translated(self, app, text):
        """A document of the text, loaded and translated through the
        automation interface, in the main window; its automation object."""
        doc = app.automation("EJ").trpDoc
        self.assertEqual(doc.trmLoad(self.file("words.txt", text), "text", 0), 1)
        app.wait_title(r"^words\.txt")
        doc.trmTranslate()
        tolvane_e2e.wait_until(lambda: all(pair[1] for pair in self.pairs(doc)), 60,
                               "the translation of every sentence")
        app.focus(app.window)
        return doc

    def pairs(self, doc):
        """The document's (source, translation) pairs, as a CSV saves them."""
        path = os.path.join(self.folder, "pairs.csv")
        self.assertEqual(doc.trmSave(path, "csv"), 1)
        with open(path, "rb") as file:
            return [tuple(row[:2]) for row in csv.reader(file.read().decode("cp932").splitlines())]

    def assert_no_box(self, app, what):
        """No window but the main one comes forward for a while."""
        time.sleep(2 * tolvane_e2e.SLOW)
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
        time.sleep(1 * tolvane_e2e.SLOW)
        app.click(*SECOND_WORD, double=True)
        self.shot("double-clicked")
        self.assert_no_box(app, "the double click left a popup or a box")
        self.assertEqual(self.pairs(doc), before, "the double click changed the translation")
        # A single click on the highlighted word: the keys that follow go to
        # the text.
        app.click(*SECOND_WORD)
        time.sleep(1 * tolvane_e2e.SLOW)
        self.shot("clicked")
        self.assertFalse(app.popups(), "a click left a popup")
        app.key("shift+Return")
        self.assertEqual(len(self.pairs(doc)), 3, "Shift+Return did not reach the text")
        self.assertEqual(self.pairs(doc)[2], before[1])

    def test_a_picked_candidate_is_drawn_whole(self):
        app = self.start_program()
        doc = self.translated(app, "The bottle was dry.\nIt was cold.\n")
        before = self.pairs(doc)
        app.click(*SECOND_WORD)
        app.key("ctrl+y")  # 訳語の変更: the popup of candidates
        tolvane_e2e.wait_until(app.popups, 10, "the candidates' popup to open")
        self.shot("candidates")
        app.key("Down", "Down", "Return", delay=0.5)  # the second candidate (ボトル)
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the popup to close")
        time.sleep(1 * tolvane_e2e.SLOW)
        picked = self.pairs(doc)
        self.assertNotEqual(picked[0][1], before[0][1], "no other candidate was taken")
        self.assertEqual(picked[1], before[1])
        drawn = self.pane_shot("picked", TRANSLATION_ROWS)
        # Scrolling a row down and back draws every row afresh.
        app.key("ctrl+Down", "ctrl+Up", delay=0.5)
        redrawn = self.pane_shot("redrawn", TRANSLATION_ROWS)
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
        app.key("Return")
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
