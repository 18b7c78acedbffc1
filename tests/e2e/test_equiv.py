"""The equivalents pane: a click on a translated word lists its equivalents
in the pane's 訳語 tab, and with a terminology dictionary in use 訳語 > 用語の表示
lists the terms of the clicked sentence in the 用語 tab, which with 自動更新
follow the sentence clicked next; a click on a tab shows its page."""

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
        app.click(*WORD_REPORT)  # the candidates' popup opens over the editor
        app.key("Escape")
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
        app.key("Escape")  # the candidates' popup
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
        app.key("Escape")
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


if __name__ == "__main__":
    unittest.main()
