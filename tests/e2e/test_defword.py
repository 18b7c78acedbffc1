"""Defined words: the user opens 定義語 on a document, switches the words on,
registers a word through the editor with the keyboard, and the next
translation uses the defined translation, also after the bilingual file is
saved and opened again; a word chosen in the editor is registered from the
editor's context menu, and a word without translation takes one from a
tab-separated file. With the extraction switch on, opening a text offers
the names and abbreviations in it, with the word table's translations, and
"単語抽出" of the dialog adds them to the words."""

import os
import re
import unittest

import tolvane_e2e
import test_terms

TEXT = "The report was written in 2024.\n"
WORD_SOURCE_START = (30, 125)  # the first sentence's source
WORD_REPORT = (60, 125)  # "report" in it


class DefinedWordTest(tolvane_e2e.DesktopTestCase):
    def wait_editor(self, app):
        editor = app.wait_window("定義語の登録")
        app.focus(editor)
        app.wait_settled(editor, "the words' editor")  # drawn and ready for the keys
        return editor

    def close_with_ok(self, app, dialog):
        width, height = app.geometry(dialog)[2:]
        app.click(width - 65, height - 30, window=dialog)  # OK, at the bottom right
        app.wait_window_gone(dialog)

    def confirm_message(self, app, setup, label):
        """Waits for the message box ("定義語") a run of the setup dialog ends
        with, and closes it."""
        tolvane_e2e.wait_until(lambda: any(name == "定義語" and window != setup
                                           for window, name in app.windows().items()),
                               60, "the closing message of the run")
        self.shot(label)
        app.key("Return")
        self.shot("setup-after-" + label)

    def test_a_word_defined_in_the_dialog_changes_the_translation(self):
        app = self.start_program()
        doc = self.load_document(app, "words.txt", TEXT)
        app.translate_all()
        self.assertNotIn("ZEBRA", self.translations(doc))

        app.choose_by_click(tolvane_e2e.TRANSLATE_MENU, "d")  # 定義語
        setup = app.wait_window("^定義語$")
        app.key("alt+u")  # 定義語を使用する
        app.key("alt+r")  # 登録
        editor = self.wait_editor(app)
        app.type("report")
        app.key("Tab")
        app.type("ZEBRA")
        self.shot("editor")
        app.key("Return")  # 登録
        app.wait_window_gone(editor)
        self.shot("setup-one-word")
        self.close_with_ok(app, setup)
        app.translate_all()
        self.assertIn("ZEBRA", self.translations(doc))

        # The words travel with the bilingual file.
        saved = os.path.join(self.folder, "words.edh")
        self.assertEqual(doc.trmSave(saved, "edh"), 1)
        doc.trmClose()
        app.wait_settled(what="the window without the document")
        app.choose_by_click(tolvane_e2e.FILE_MENU, "o")
        app.choose_file(saved, keys=["alt+e"])
        app.wait_title(re.escape("words.edh"))
        automation = app.automation("EJ")
        automation.trpDocType = "opened"
        doc = automation.trpDoc
        app.translate_all()
        self.assertIn("ZEBRA", self.translations(doc))

    def test_a_word_chosen_in_the_editor_is_registered_from_its_context_menu(self):
        app = self.start_program()
        doc = self.load_document(app, "words.txt", TEXT)
        app.focus(app.window)
        app.click(*WORD_SOURCE_START)
        app.key("Home", *["Right"] * len("The "))
        app.key(*["shift+Right"] * len("report"))
        app.click(*WORD_REPORT, button=3)
        tolvane_e2e.wait_until(app.popups, 10, "the editor's context menu to open")
        self.shot("context-menu")
        app.key("q", delay=0.5)  # 定義語の登録
        editor = self.wait_editor(app)
        app.key("Tab")
        app.key("ctrl+a")
        app.type("ZEBRA")
        self.shot("editor-from-selection")
        app.key("Return")
        app.wait_window_gone(editor)
        app.translate_all()
        self.assertIn("ZEBRA", self.translations(doc))

        # A word without translation takes one from a tab-separated file.
        table = self.file("table.tsv", "written\tKAKU\t\nreport\tignored\n")
        app.choose_by_click(tolvane_e2e.TRANSLATE_MENU, "d")  # 定義語
        setup = app.wait_window("^定義語$")
        app.key("alt+r")  # 登録
        editor = self.wait_editor(app)
        app.type("written")
        app.key("Return")
        app.wait_window_gone(editor)
        app.key("alt+f")  # 訳語読み込み
        app.choose_file(table)
        self.confirm_message(app, setup, "imported")
        self.close_with_ok(app, setup)
        app.translate_all()
        translated = self.translations(doc)
        self.assertIn("KAKU", translated)
        self.assertIn("ZEBRA", translated)



def block_word(headword, translation="", code=""):
    """A word as the document file's block of defined words holds it."""
    return "\n".join((headword, translation, code, "")).encode("cp932")


class DefinedWordExtractionTest(tolvane_e2e.DesktopTestCase):
    close_with_ok = DefinedWordTest.close_with_ok
    confirm_message = DefinedWordTest.confirm_message

    def open_offering(self, app, name, text):
        """Opens a text through File > Open; the words found in it are offered."""
        app.choose_by_click(tolvane_e2e.FILE_MENU, "o")
        app.choose_file(self.file(name, text), keys=["alt+e"])
        setup = app.wait_window("^定義語$", timeout=90)
        app.focus(setup)
        app.wait_settled(setup, "the words found")
        return setup

    def test_words_found_at_opening_are_offered_and_registered(self):
        test_terms.seed_settings(self.home, "FILE", [("ExtractDefword", 4, 1)])
        app = self.start_program()
        setup = self.open_offering(
            app, "names.txt", "The European Union met in Tokyo.\nThe ISO standard applies.\n")
        self.shot("offered")
        self.close_with_ok(app, setup)
        app.wait_title("^names.txt")
        data = self.saved_active(app, "names.edh", "edh")
        # Switched on, with the table's translations and features; a word the
        # table lacks comes without a translation.
        self.assertIn(b"DFWD0000\x01" + block_word("European Union", "欧州連合", "ORG") +
                      block_word("ISO") + block_word("Tokyo", "東京", "PLC"), data)

        # Offered again at the next opening and cancelled, the words are
        # added by 単語抽出 in the dialog (without translations).
        setup = self.open_offering(app, "more.txt", "We climbed Mount Fuji in July.\n")
        app.key("Escape")
        app.wait_window_gone(setup)
        self.assertIn(b"DFWD0000\x00", self.saved_active(app, "cancelled.edh", "edh"))
        app.choose_by_click(tolvane_e2e.TRANSLATE_MENU, "d")  # 定義語
        setup = app.wait_window("^定義語$")
        app.key("alt+u")  # 定義語を使用する
        app.key("alt+e")  # 単語抽出
        self.confirm_message(app, setup, "extracted")
        self.close_with_ok(app, setup)
        self.assertIn(b"DFWD0000\x01" + block_word("July") + block_word("Mount Fuji"),
                      self.saved_active(app, "more.edh", "edh"))


if __name__ == "__main__":
    unittest.main()
