"""The translation memory from a new user's empty folder: pairs registered from
a translated document are suggested for the next one, a TMX file goes in
(behind a progress dialog) and out through the memory's menu, the memory's
settings open, and the memory as an earlier build left it gets its lists
once behind a progress dialog and answers a keyword search; a second memory is
made in the settings and takes the new pairs."""

import glob
import os
import re
import sqlite3
import unittest

import tolvane_e2e

# Titles of the menu bar and a toolbar button, in the main window.
FILE_MENU = tolvane_e2e.FILE_MENU
TRANSLATE_MENU = tolvane_e2e.TRANSLATE_MENU
MEMORY_MENU = (378, 12)
VIEW_MENU = (175, 12)
DICTIONARY_MENU = (460, 12)
# The first two sentences of a document, and the memory pane's rows.
FIRST_SENTENCE = (200, 118)
SECOND_SENTENCE = (200, 156)
AFTER_FIRST_SENTENCE = (600, 118)
MEMORY_PANE = (0, 700, 1400, 160)
MEMORY_ROW = (400, 720)
EQUIVALENTS_PANE = (985, 180, 415, 480)
# The memory's keyword box on the toolbar.
MEMORY_KEYWORD_BOX = (740, 44)
REBUILD_TITLE = "翻訳メモリの索引の作成"
WORD_WAS = (110, 118)

FIRST = ("Save the file before you close the window.\n"
         "Print the report before the meeting starts.\n")
SECOND = "Save the document before you close the window.\n"
JAPANESE = "ファイルを保存してからウィンドウを閉じます。\n"
# Enough units for the import's progress to show a while.
TMX_UNITS = 4000
# Large enough that the import is still running when Cancel is pressed.
CANCELLED_TMX_UNITS = 200000


def tmx_text(count=TMX_UNITS):
    units = [("Turn off the power.", "電源を切ります。")] + [
        ("Check item %d of list %d before the power goes off." % (i, i * 7 % 31),
         "電源が切れる前にリスト%dの項目%dを確認します。" % (i * 7 % 31, i))
        for i in range(1, count)]
    body = "".join('<tu><tuv xml:lang="en"><seg>%s</seg></tuv>'
                   '<tuv xml:lang="ja"><seg>%s</seg></tuv></tu>\n' % unit for unit in units)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<tmx version="1.4"><header srclang="en" '
            'adminlang="en" segtype="sentence" datatype="plaintext" o-tmf="test" '
            'creationtool="test" creationtoolversion="1"/>\n<body>' + body + "</body></tmx>\n")


class MemoryTest(tolvane_e2e.DesktopTestCase):
    # One program walks on through the cases of each test: a start of the
    # sanitized program costs more than most of the steps.
    def test_pairs_are_registered_and_suggested_and_the_dictionary_looked_up(self):
        app = self.start_program()
        empty = self.registered_pairs_are_suggested_for_the_next_document(app)
        self.the_memory_pane_shows_no_other_documents_match(app, empty)
        self.a_japanese_document_registers_into_the_japanese_memory(app)
        self.dictionary_lookup_from_the_menu_fills_the_equivalents_pane(app)
        self.a_word_registered_into_the_new_users_dictionary_is_used(app)

    def test_tmx_goes_in_and_out_and_the_settings_open(self):
        app = self.start_program()
        self.tmx_goes_in_and_out_through_the_menu(app)
        self.memory_settings_open_from_the_key_and_the_menu(app)
        self.an_older_memory_is_rebuilt_and_answers_a_keyword(app)

    def registered_pairs_are_suggested_for_the_next_document(self, app):
        # A new user has both user memories to register into.
        tolvane_e2e.wait_until(lambda: self.user_memory() and self.user_memory("user_je"), 30,
                               "the user memories of both directions")
        self.assertEqual(self.memory_pairs(), [])

        self.open_document(app, self.file("first.txt", FIRST))
        app.translate_all()
        app.click(*FIRST_SENTENCE)
        app.choose_by_click(MEMORY_MENU, "a")  # 翻訳メモリ > 対訳の登録
        tolvane_e2e.wait_until(lambda: len(self.memory_pairs()) == 1, 20, "the menu's registration")
        app.click(*SECOND_SENTENCE)
        app.key("ctrl+r")  # この文を登録
        tolvane_e2e.wait_until(lambda: len(self.memory_pairs()) == 2, 20, "the key's registration")
        self.assertEqual([source for source, _ in self.memory_pairs()],
                         ["Save the file before you close the window.",
                          "Print the report before the meeting starts."])
        self.assertTrue(all(target for _, target in self.memory_pairs()))

        self.open_document(app, self.file("second.txt", SECOND))
        app.click(*FIRST_SENTENCE)
        empty = self.pane_shot("before-search", MEMORY_PANE)
        app.choose_by_click(MEMORY_MENU, "s")  # 類似文検索
        self.wait_pane_changed(empty, "suggestion", MEMORY_PANE, "a suggestion in the memory pane")
        self.settled_shot("suggestion-listed", MEMORY_PANE)
        # A double click on the suggestion makes its translation the sentence's.
        app.click(*MEMORY_ROW, double=True)
        automation = app.automation("EJ")
        automation.trpDocType = "opened"
        translation = os.path.join(self.folder, "second-translation.txt")
        suggested = self.memory_pairs()[0][1]

        def applied():
            self.assertEqual(automation.trpDoc.trmSave(translation, "tra"), 1)
            with open(translation, "rb") as file:
                if suggested in file.read().decode("cp932"):
                    return True
            # A loaded machine can hold the second click back past the
            # double click's time: the row was only chosen. Again.
            app.click(*MEMORY_ROW, double=True)
            return False

        tolvane_e2e.wait_until(applied, 20, "the suggestion's translation in the document")
        self.shot("applied")
        return empty

    def the_memory_pane_shows_no_other_documents_match(self, app, empty):
        """empty: the memory pane as it shows no match."""
        # Ctrl+F6 goes to the first document, which was never searched.
        app.key("ctrl+F6")
        app.wait_title(r"^first\.txt")
        switched = self.settled_shot("switched", MEMORY_PANE)
        self.assertLess(tolvane_e2e.pixels_differ(empty, switched), 50,
                        "the memory pane still shows the other document's match")

    def a_japanese_document_registers_into_the_japanese_memory(self, app):
        english = self.memory_pairs()
        self.open_document(app, self.file("japanese.txt", JAPANESE), "alt+j")
        app.translate_all()
        # Past the end of the text: a click on a linked word offers its
        # other translations.
        app.click(*AFTER_FIRST_SENTENCE)
        app.choose_by_click(MEMORY_MENU, "a")  # 翻訳メモリ > 対訳の登録
        tolvane_e2e.wait_until(lambda: len(self.memory_pairs("user_je")) == 1, 20,
                               "the pair in the Japanese-to-English memory")
        self.assertEqual(self.memory_pairs("user_je")[0][0], JAPANESE.strip())
        self.assertEqual(self.memory_pairs(), english, "the English-to-Japanese memory is left alone")

    def tmx_goes_in_and_out_through_the_menu(self, app):
        tmx = self.file("in.tmx", tmx_text())
        out = os.path.join(self.folder, "out.tmx")
        tolvane_e2e.wait_until(self.user_memory, 30, "the user memory")
        self.open_document(app, self.file("power.txt", "Turn off the power now.\n"))

        # Cancel in the progress dialog leaves the memory as it was.
        app.choose_by_click(MEMORY_MENU, "i")  # インポート
        app.choose_file(self.file("large.tmx", tmx_text(CANCELLED_TMX_UNITS)))
        progress = app.wait_window("TMXファイルのインポート中")
        app.key("Return")  # Cancel, the dialog's only button
        app.wait_window_gone(progress, 60)
        app.wait_dialog()
        self.shot("import-cancelled")
        app.key("Return")
        self.assertEqual(self.memory_pairs(), [])

        app.choose_by_click(MEMORY_MENU, "i")
        app.choose_file(tmx)
        # A small file's import can end before its progress window is seen.
        tolvane_e2e.wait_until(
            lambda: len(self.memory_pairs()) == TMX_UNITS
            and "TMXファイルのインポート中" not in app.windows().values(), 120, "the imported pairs")
        box = app.wait_dialog()
        app.wait_settled(box, "the import's report")
        self.shot("imported")
        app.key("Return", to=box)
        self.assertEqual(self.memory_pairs()[0], ("Turn off the power.", "電源を切ります。"))
        # The pane's search finds an imported pair for the document's sentence.
        app.click(*FIRST_SENTENCE)
        empty = self.pane_shot("before-imported-search", MEMORY_PANE)
        app.choose_by_click(MEMORY_MENU, "s")  # 類似文検索
        self.wait_pane_changed(empty, "imported-found", MEMORY_PANE,
                               "an imported pair in the memory pane")

        app.choose_by_click(MEMORY_MENU, "x")  # エクスポート
        app.wait_dialog()
        app.key("Return")  # the user memory, the only one of the direction
        # The chooser offers "user.tmx" with the name before ".tmx" selected;
        # it opens in the folder the imported file came from, so a bare name
        # without its extension goes there.
        app.choose_file("out")
        tolvane_e2e.wait_until(lambda: os.path.exists(out), 20, "the exported file")
        app.wait_dialog()
        self.shot("exported")
        app.key("Return")
        with open(out, encoding="utf-8") as file:
            exported = file.read()
        self.assertIn("Turn off the power.", exported)
        self.assertIn("電源を切ります。", exported)

        # Deleting the pane's pair asks first: No keeps it, Yes deletes it.
        app.click(*MEMORY_ROW)
        for answer, left in (("Escape", TMX_UNITS), ("alt+y", TMX_UNITS - 1)):
            app.choose_by_click(MEMORY_MENU, "d")  # 対訳の削除
            question = app.wait_window("^翻訳メモリ$")
            app.focus(question)
            app.key(answer)
            app.wait_window_gone(question)
            tolvane_e2e.wait_until(lambda: len(self.memory_pairs()) == left, 20, "%d pairs" % left)
        self.assertNotIn(("Turn off the power.", "電源を切ります。"), self.memory_pairs())

    def memory_settings_open_from_the_key_and_the_menu(self, app):
        tolvane_e2e.wait_until(lambda: set(app.windows()) <= {app.window}, 20,
                               "the windows before to close")
        app.focus(app.window)
        app.key("ctrl+shift+m")
        settings = app.wait_window("翻訳メモリの設定")
        self.shot("settings")
        app.key("Escape")
        app.wait_window_gone(settings)
        app.choose_by_click(MEMORY_MENU, "p")  # 翻訳メモリの設定
        settings = app.wait_window("翻訳メモリの設定")
        # A second memory is made on the same sheet; that it takes the new
        # pairs of its direction is kept in the user's own settings by OK
        # alone.
        app.key("alt+n")  # 新規作成
        made = app.wait_window("^翻訳メモリの新規作成$")
        app.focus(made)
        app.type("client")
        self.shot("new-memory")
        app.key("Return")
        app.wait_window_gone(made)
        tolvane_e2e.wait_until(lambda: self.user_memory("client"), 20, "the new memory's file")
        self.shot("new-memory-listed")
        app.focus(settings)
        app.key("Escape")
        app.wait_window_gone(settings)
        listed = "DBFILE01=" + self.user_memory("client")[:-len(".tmdb")]
        self.assertIn(listed, self.memory_listing())
        self.assertNotIn("DBATTR01=1", self.memory_listing())
        # The list opens with the keyboard on its rows; Enter is OK.
        app.choose_by_click(MEMORY_MENU, "p")
        settings = app.wait_window("翻訳メモリの設定")
        app.focus(settings)
        app.key("End")  # the new memory, listed last
        app.key("alt+r")  # 登録先にする
        self.shot("chosen")
        app.key("Return")
        app.wait_window_gone(settings)
        self.assertIn(listed, self.memory_listing())
        self.assertIn("DBATTR01=1", self.memory_listing())

    def memory_listing(self):
        listing = glob.glob(os.path.join(self.home, ".local", "share", "**", "TransMem.ini"),
                            recursive=True)
        with open(listing[0], encoding="cp932") as file:
            return file.read()

    def an_older_memory_is_rebuilt_and_answers_a_keyword(self, app):
        # The imported memory as an earlier build left it, without its lists:
        # large enough that the next start rebuilds it behind a dialog.
        memory = self.user_memory()
        app.kill()
        with sqlite3.connect(memory) as db:
            db.executescript("DROP TABLE token_postings; DROP TABLE gram_postings;"
                             "DELETE FROM meta WHERE key = 'postings';")

        def rebuilt():
            with sqlite3.connect(memory) as db:
                return db.execute("SELECT count(*) FROM meta WHERE key = 'postings'").fetchone()[0]

        app = self.start_program(focus=False)
        tolvane_e2e.wait_until(lambda: REBUILD_TITLE in app.windows().values() or rebuilt(), 60,
                               "the rebuild's progress")
        self.shot("rebuild")
        tolvane_e2e.wait_until(lambda: rebuilt() and REBUILD_TITLE not in app.windows().values(),
                               120, "the rebuilt memory")
        # Where the killed program had backed up its open document (on a
        # loaded machine its backup came before the kill), the start asks
        # whether to take the work back once the rebuild is over; that is
        # cancelled here.
        offer = tolvane_e2e.wait_until(
            lambda: re.search(r"OfferLeftoverWork (\d+) documents", app.trace()), 60,
            "the leftover work to be looked at")
        if offer.group(1) != "0":
            offered = app.wait_dialog()
            app.key("Escape", to=offered)
            app.wait_window_gone(offered)
        app.focus(app.window)
        self.open_document(app, self.file("power2.txt", "Turn off the power now.\n"))
        empty = self.pane_shot("before-keyword-search", MEMORY_PANE)
        app.click(*MEMORY_KEYWORD_BOX)
        app.type("power")
        app.choose_by_click(MEMORY_MENU, "k")  # キーワード検索
        self.wait_pane_changed(empty, "keyword-found", MEMORY_PANE,
                               "the rebuilt memory's pairs in the memory pane")

    def dictionary_lookup_from_the_menu_fills_the_equivalents_pane(self, app):
        self.open_document(app, self.file("words.txt", "The report was written in 2024.\n"))
        app.translate_all()
        app.choose_by_click(VIEW_MENU, "y")  # 訳語ペイン
        app.wait_settled(what="the window with the pane")
        app.click(*WORD_WAS)
        empty = self.pane_shot("before-lookup", EQUIVALENTS_PANE)
        app.choose_by_click(DICTIONARY_MENU, "l")  # 辞書参照: the word at the caret
        self.wait_pane_changed(empty, "looked-up", EQUIVALENTS_PANE,
                               "dictionary entries in the equivalents pane")

    def register_word(self, app, headword, translation):
        """Registers a word into the user's dictionary."""
        app.choose_by_click(DICTIONARY_MENU, "r")  # 辞書登録
        dialog = app.wait_window("^辞書登録$")
        app.focus(dialog)
        app.key("alt+w", "ctrl+a")  # 見出し語
        app.type(headword)
        app.key("alt+t")  # 訳語
        app.type(translation)
        self.shot("registered-" + translation)
        app.key("Return")
        app.wait_window_gone(dialog)

    def wait_translated_with(self, app, name, word):
        """Waits until the active document's translation holds the word."""
        automation = app.automation("EJ")
        automation.trpDocType = "opened"
        translations = os.path.join(self.folder, name)

        def translated_with_the_word():
            self.assertEqual(automation.trpDoc.trmSave(translations, "tra"), 1)
            with open(translations, "rb") as file:
                return word in file.read().decode("cp932")

        tolvane_e2e.wait_until(translated_with_the_word, 30, "the registered word in use")

    def a_word_registered_into_the_new_users_dictionary_is_used(self, app):
        # A new user has a user dictionary of their own to register into.
        self.register_word(app, "report", "ZEBRA")
        app.choose_by_click(TRANSLATE_MENU, "a")
        self.wait_translated_with(app, "words-translation.txt", "ZEBRA")
        # A headword of two words is the user's one word, not two looked up apart.
        self.open_document(app, self.file("room.txt", "The reading room is quiet.\n"))
        self.register_word(app, "reading room", "ETSURAN")
        app.choose_by_click(TRANSLATE_MENU, "a")
        self.wait_translated_with(app, "room-translation.txt", "ETSURAN")


if __name__ == "__main__":
    unittest.main()
