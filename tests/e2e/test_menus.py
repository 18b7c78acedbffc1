"""Every command reaches the user: the menu bars of the main window and of the
document windows of both directions open by click and by Alt and their
mnemonic, and find, replace, print preview and the locks work from them and
from their keys."""

import os
import subprocess
import unittest

import tolvane_e2e

FILE_MENU = (40, 12)
EDIT_MENU = (120, 12)
# The bars' top-level mnemonics: without a document, and in a document
# window (where 訳語 and 辞書 join).
MAIN_MENUS = "fevtmobwh"
DOCUMENT_MENUS = "fevtymdobwh"
# The first sentence's mark column in the main window, left of the caret.
MARK_COLUMN = (0, 112, 12, 34)
# The print preview's page number and zoom boxes.
PREVIEW_PAGE_NUMBER = (100, 0, 50, 60)
PREVIEW_ZOOM = (370, 0, 80, 60)
MEMORY_TRANSLATION = "電源の見本訳です。"
# The translations' rows of a document loaded through the automation
# interface, on the screen.
TRANSLATION_ROWS = (705, 110, 690, 100)


class MenusTest(tolvane_e2e.DesktopTestCase):
    def open_each_menu(self, app, letters, label):
        for letter in letters:
            app.focus(app.window)
            app.key("alt+" + letter)
            tolvane_e2e.wait_until(app.popups, 10, "menu %s to open in %s" % (letter, label))
            self.shot("%s-%s" % (label, letter))
            app.key("Escape", "Escape")
            tolvane_e2e.wait_until(lambda: not app.popups(), 5, "menu %s to close" % letter)

    def assert_no_menu(self, app, letter, why):
        app.focus(app.window)
        app.key("alt+" + letter, delay=0.5)
        self.assertFalse(app.popups(), why)

    def document(self, app, kind, name, text):
        """A document window of the direction with the text loaded through the
        automation interface; the keyboard is in its editor."""
        path = self.file(name, text)
        doc = app.automation(kind).trpDoc
        self.assertEqual(doc.trmLoad(path, "text", 0), 1)
        app.wait_title(r"^%s" % os.path.basename(path))
        app.focus(app.window)
        app.click(300, 160)
        return doc

    def crop(self, app, label, area, window=None):
        """A screenshot of an area (x, y, width, height) of a window (the main
        one by default)."""
        whole = self.shot(label)
        left, top = app.geometry(window)[:2]
        x, y, width, height = area
        part = whole[:-4] + "-part.png"
        subprocess.run(["convert", whole, "-crop",
                        "%dx%d+%d+%d" % (width, height, left + x, top + y), "+repage", part],
                       check=True)
        return part

    def wait_changed(self, app, before, label, area, what, window=None, same=False):
        """Waits until an area of a window differs from the picture before
        (or, with same, shows it again), and answers the area's picture."""
        def shown():
            now = self.crop(app, label, area, window)
            return now if (tolvane_e2e.pixels_differ(before, now) == 0) == same else None

        return tolvane_e2e.wait_until(shown, tolvane_e2e.STEP, what)

    def settled_crop(self, app, label, area, window, what):
        """The picture of an area of a window once it has stopped changing: a
        dialog just shown, or a sheet just turned, is still being drawn."""
        return tolvane_e2e.settled(lambda name: self.crop(app, label + "-" + name, area, window),
                                   what)

    def assert_keys_turn(self, app, window, area, label, forward, back):
        """Each (key, what) pair's key changes what the window shows in area."""
        shown = self.settled_crop(app, label, area, window, "the window before its keys")
        for step, (key, what) in enumerate((forward, back)):
            app.key(key)
            step_label = "%s-%d" % (label, step + 1)
            self.wait_changed(app, shown, step_label, area, what, window)
            shown = self.settled_crop(app, step_label, area, window, what)

    def test_each_window_shows_its_menus_by_click_and_mnemonic(self):
        app = self.start_program()
        self.open_each_menu(app, MAIN_MENUS, "main")
        self.assert_no_menu(app, "y", "訳語 belongs to document windows only")
        app.click(*FILE_MENU)
        tolvane_e2e.wait_until(app.popups, 10, "the File menu to open on a click")
        self.shot("main-file-click")
        app.key("Escape")

        self.document(app, "EJ", "english.txt", "The northern lights were bright.\n")
        self.open_each_menu(app, DOCUMENT_MENUS, "ej")
        app.click(*EDIT_MENU)
        tolvane_e2e.wait_until(app.popups, 10, "the Edit menu to open on a click")
        self.shot("ej-edit-click")
        # 1行1文で貼り付け(L) is greyed with nothing on the clipboard: its
        # mnemonic chooses nothing and the menu stays open.
        app.key("l", delay=0.5)
        self.assertTrue(app.popups(), "a greyed item was chosen")
        app.key("Escape", "Escape")

        self.document(app, "JE", "japanese.txt", "北の空に光が見えた。\n".encode("cp932"))
        self.open_each_menu(app, DOCUMENT_MENUS, "je")
        # The Japanese-to-English window has no part-of-speech change but the
        # thesaurus: 類語辞典(Y) opens on its mnemonic and 品詞変更(S) is absent.
        app.key("alt+y")
        tolvane_e2e.wait_until(app.popups, 10, "the 訳語 menu to open")
        self.shot("je-equivalents")
        app.key("Escape", "Escape")

        # A dialog of sheets turns them from the keyboard wherever it is:
        # Ctrl+Tab from the first sheet's tabs, Ctrl+PageUp back from there.
        app.menu("t", "p")  # 翻訳 > 翻訳の設定(P)
        sheet = app.wait_active(app.wait_window("翻訳設定"), timeout=15)
        # The middle of the sheet, away from the tabs and the buttons, where
        # a moving focus frame would show without a sheet turning.
        width, height = app.geometry(sheet)[2:]
        area = (0, height // 5, width, height // 2)
        self.assert_keys_turn(app, sheet, area, "sheet", ("ctrl+Tab", "Ctrl+Tab turns the sheet"),
                              ("ctrl+Prior", "Ctrl+PageUp turns back"))
        app.key("Escape")
        app.wait_window_gone(sheet)

    def last_box(self, app):
        """The text of the last message box, as the trace keeps it."""
        return app.trace().rsplit("message box: ", 1)[-1]

    def test_questions_answer_on_return_and_the_update_check_answers(self):
        app = self.start_program()
        # ヘルプ > アップデートの確認(U) says where to look when it cannot look.
        app.menu("h", "u")
        box = app.wait_dialog()
        self.shot("update-check")
        self.assertIn("サポートページ", self.last_box(app))
        app.key("Return")
        app.wait_window_gone(box)

        # 前処理して貼り付け's question has nothing to choose: Return pastes.
        self.document(app, "EJ", "english.txt", "The northern lights were bright.\n")
        app.click(60, 125, double=True)
        app.key("ctrl+c")
        app.menu("e", "r")  # 編集 > 前処理して貼り付け(R)
        question = app.wait_window("前処理操作")
        app.wait_active(question)
        self.shot("paste-question")
        app.key("Return")
        app.wait_window_gone(question)
        tolvane_e2e.wait_until(lambda: "CquorinDoc::OnInsertDocument()" in app.trace(), 30,
                               "the clipboard's text pasted by Return")

    def test_find_replace_preview_and_locks_from_menus_and_keys(self):
        app = self.start_program()
        # Enough sentences for a preview of several pages.
        doc = self.document(app, "EJ", "english.txt",
                            "The northern lights were brightee. Helen walked home.\n"
                            + "The snow fell on the quiet town all night.\n" * 60)

        app.key("ctrl+f")
        finder = app.wait_window("文字列を検索")
        app.type("Helen")
        app.key("Return")
        self.shot("find")
        app.focus(finder)
        app.key("Escape")
        app.wait_window_gone(finder)

        app.menu("e", "e")  # 編集 > 置換(E)
        replacer = app.wait_window("文字列を置換")
        app.type("brightee")
        app.key("alt+p")
        app.type("bright")
        app.key("alt+a", delay=1)
        self.shot("replaced")
        app.key("Escape")
        app.wait_window_gone(replacer)
        saved = os.path.join(self.folder, "source.txt")
        self.assertEqual(doc.trmSave(saved, "org"), 1)
        with open(saved, "rb") as file:
            source = file.read().decode("cp932")
        self.assertIn("were bright.", source)
        self.assertNotIn("brightee", source)

        # The preview comes up with the keyboard: its page keys turn the
        # pages, + zooms and Escape closes it.
        app.menu("f", "v")  # ファイル > 印刷プレビュー(V)
        preview = app.wait_active(app.wait_window("印刷プレビュー"), timeout=15)
        self.assert_keys_turn(app, preview, PREVIEW_PAGE_NUMBER, "preview",
                              ("Next", "Page Down turns the page"), ("Prior", "Page Up turns back"))
        zoom = self.crop(app, "preview-zoom", PREVIEW_ZOOM, preview)
        app.key("plus")
        self.wait_changed(app, zoom, "preview-zoomed", PREVIEW_ZOOM, "+ to zoom", preview)
        app.key("Escape")
        app.wait_window_gone(preview)
        # The keys go back to the editor: a letter typed then is in the text.
        app.wait_active(app.window)
        app.type("Q")

        def typed():
            self.assertEqual(doc.trmSave(saved, "org"), 1)
            with open(saved, "rb") as file:
                return "Q" in file.read().decode("cp932")

        tolvane_e2e.wait_until(typed, 10, "the letter typed after the preview in the text")
        app.key("ctrl+z")

        app.focus(app.window)
        app.click(300, 145)
        app.wait_settled(what="the window after the click")
        before = self.crop(app, "unlocked", MARK_COLUMN)
        app.menu("t", "l", "t")  # 翻訳 > ロック > 翻訳ロック(T)
        self.wait_changed(app, before, "locked", MARK_COLUMN, "the lock mark in the mark column")
        app.menu("t", "l", "n")  # 翻訳 > ロック > ロック無し(N)
        self.wait_changed(app, before, "unlocked-again", MARK_COLUMN, "the lock mark to go again",
                          same=True)

    def import_memory_pair(self, app):
        """Imports into the memory a pair whose translation no engine gives,
        so that the memory's answer is told from the engine's."""
        tmx = self.file("pair.tmx", (
            '<?xml version="1.0" encoding="UTF-8"?>\n<tmx version="1.4"><header srclang="en" '
            'adminlang="en" segtype="sentence" datatype="plaintext" o-tmf="test" '
            'creationtool="test" creationtoolversion="1"/>\n<body><tu><tuv xml:lang="en">'
            '<seg>Turn off the power.</seg></tuv><tuv xml:lang="ja"><seg>%s</seg></tuv></tu>'
            '</body></tmx>\n' % MEMORY_TRANSLATION))
        app.menu("m", "i")  # 翻訳メモリ > インポート(I)
        app.choose_file(tmx)
        app.focus(app.wait_dialog(timeout=60))
        app.key("Return")

    # The box at the end of a memory-only run stands over the translations
    # the run wrote: nothing changes on the screen once it is answered.
    def test_the_end_of_a_memory_only_run_shows_over_its_translations(self):
        app = self.start_program()
        self.document(app, "EJ", "power.txt", "Turn off the power.\nTurn off the power.\n")
        self.import_memory_pair(app)
        app.menu("m", "o", "m")  # 翻訳メモリ > 翻訳出力設定 > 機械翻訳(M): off
        app.menu("t", "a")  # 翻訳 > すべて翻訳(A)
        box = app.wait_dialog(timeout=60)
        under_box = self.pane_shot("under-box", TRANSLATION_ROWS)
        app.key("Return")
        app.wait_window_gone(box)
        shots = [self.pane_shot("after-box-0", TRANSLATION_ROWS)]

        def settled():
            shots.append(self.pane_shot("after-box-%d" % len(shots), TRANSLATION_ROWS))
            return tolvane_e2e.pixels_differ(shots[-2], shots[-1]) == 0

        tolvane_e2e.wait_until(settled, 20, "the translations to settle", interval=0.5)
        self.assertGreater(tolvane_e2e.ink(shots[-1], (0, 0) + TRANSLATION_ROWS[2:]), 0.001,
                           "the memory's translations were not written")
        # A window that is not the active one draws a few pixels otherwise;
        # a translation not yet drawn differs by hundreds.
        self.assertLess(tolvane_e2e.pixels_differ(under_box, shots[-1]), 60,
                        "the box stood over translations not yet drawn")

    def test_the_translation_output_switches_decide_what_translate_all_takes(self):
        app = self.start_program()
        doc = self.document(app, "EJ", "power.txt", "Turn off the power.\n")
        self.import_memory_pair(app)
        translation = os.path.join(self.folder, "translation.txt")

        def translated():
            self.assertEqual(doc.trmSave(translation, "tra"), 1)
            with open(translation, "rb") as file:
                return file.read().decode("cp932").strip()

        app.menu("t", "a")  # 翻訳 > すべて翻訳(A)
        tolvane_e2e.wait_until(lambda: translated() == MEMORY_TRANSLATION, 60,
                               "the memory's exact match as the translation")

        # 翻訳メモリ > 翻訳出力設定(O): the exact match is checked; choosing it
        # turns it off, and the next run takes the engine's translation.
        app.focus(app.window)
        app.key("alt+m")
        tolvane_e2e.wait_until(app.popups, 5, "the memory menu")
        app.key("o", delay=1)
        self.shot("output-switches-on")
        app.key("e")
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the menu to close")
        app.key("alt+m")
        tolvane_e2e.wait_until(app.popups, 5, "the memory menu")
        app.key("o", delay=1)
        self.shot("output-switches-exact-off")
        app.key("Escape", "Escape", "Escape")
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the menu to close")
        app.menu("t", "a")
        tolvane_e2e.wait_until(lambda: translated() not in ("", MEMORY_TRANSLATION), 60,
                               "the engine's translation in place of the memory's")

    def test_a_local_page_opens_in_a_web_window_from_the_web_menu(self):
        # A Japanese page that declares no character set reads in its own.
        page = self.file("page.html", ("<html><head><title>北の光</title></head><body><p>"
                                       "北の空に光が見えた。町は静かだった。</p></body></html>")
                         .encode("cp932"))
        app = self.start_program()
        app.menu("b", "u")  # Web > URLを開く(U)
        dialog = app.wait_window("URLを開く")
        app.type(page)
        app.key("Return")
        app.wait_window_gone(dialog)
        app.wait_title(r"^北の光 - ", timeout=60)
        # The web window's bar: its own commands stand on the Web menu.
        app.key("alt+b")
        tolvane_e2e.wait_until(app.popups, 10, "the Web menu to open in the web window")
        self.shot("web-menu")
        app.key("Escape")


if __name__ == "__main__":
    unittest.main()
