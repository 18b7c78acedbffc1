"""The tools menu on a translated document: the syntax analysis of the caret
sentence in its window, the words the engine does not know written as a
dictionary source, and the word-occurrence list written beside the document
and opened in the user's editor."""

import glob
import os
import stat
import unittest

import test_session
import tolvane_e2e

def choose_layout_reset(app, shot):
    """Ticks 初期状態に戻す in the settings, answers its question はい and
    closes the settings with OK: the next start lays out as the first."""
    app.menu("o", "o")  # ツール > 環境設定 (the system page alone without a document)
    sheet = app.wait_dialog()
    app.focus(sheet)
    app.key("alt+d", delay=0.5)  # 初期状態に戻す
    question = app.wait_dialog(besides=(sheet,))
    shot("reset-question")
    app.focus(question)
    # はい(Y) answers to its letter, as the program's other questions do.
    app.key("y", delay=0.5)
    app.wait_window_gone(question)
    app.focus(sheet)
    app.key("Return", delay=0.5)  # OK
    app.wait_window_gone(sheet)


FILE_MENU = (40, 12)  # ファイル(F)
TRANSLATE_MENU = (237, 12)  # 翻訳(T)
TOOLS_MENU = (530, 12)  # ツール(O)
FIRST_SENTENCE = (600, 118)  # right of its text: a click on a word opens its equivalents

USER_FOLDER = (".local", "share", "Varnel", "GENX")

ENGLISH = ("The zorblax saw the cat.\n"
           "The cat saw a zorblax and the dog.\n")


class ToolsTest(tolvane_e2e.DesktopTestCase):
    def editor_recorder(self):
        """A stand-in for the user's editor ($VISUAL): it writes the files it
        was given to a file of the test."""
        opened = os.path.join(self.folder, "opened.txt")
        script = self.file("editor.sh", "#!/bin/sh\nprintf '%%s\\n' \"$@\" >> %s\n" % opened)
        os.chmod(script, stat.S_IRWXU)
        return script, opened

    def read(self, path, encoding="utf-8"):
        with open(path, "rb") as file:
            return file.read().decode(encoding)

    def test_analysis_unknown_words_and_word_occurrences_from_the_tools_menu(self):
        editor, opened = self.editor_recorder()
        report = self.file("report.txt", ENGLISH)
        app = self.start_program(env={"VISUAL": editor})
        app.choose_by_click(FILE_MENU, "o")
        app.choose_file(report, keys=["alt+e"])
        app.wait_title("report.txt")
        app.choose_by_click(TRANSLATE_MENU, "a")  # すべて翻訳
        tolvane_e2e.wait_until(lambda: "DoDone() 翻訳終了" in app.trace(), 120,
                               "the translation to end")
        app.click(*FIRST_SENTENCE)

        # 構文解析: the analysis window of the caret sentence; a second one
        # takes the first one's place.
        app.choose_by_click(TOOLS_MENU, "y")
        analysis = app.wait_window("構文解析")
        self.shot("analysis")
        app.focus(app.window)
        app.choose_by_click(TOOLS_MENU, "y")
        tolvane_e2e.wait_until(lambda: analysis not in app.windows(), 20,
                               "the first analysis window to go")
        second = app.wait_window("構文解析")
        self.assertEqual([t for t in app.windows().values() if t == "構文解析"], ["構文解析"])
        app.focus(second)
        app.key("alt+F4")
        app.wait_window_gone(second)

        # 未知語リスト: the unknown word, once, in the source file chosen;
        # the offer to open it is declined.
        app.focus(app.window)
        app.click(*FIRST_SENTENCE)
        app.choose_by_click(TOOLS_MENU, "u")
        dialog = app.wait_dialog()
        self.shot("unknown-save")
        words = os.path.join(self.folder, "words.opt")
        app.focus(dialog)
        app.key("ctrl+a")  # the offered name's stem is selected: replace all of it
        app.type(words)
        app.key("Return", delay=0.5)
        tolvane_e2e.wait_until(lambda: os.path.exists(words), 30, "the unknown-word list")
        self.assertEqual(self.read(words, "cp932"), "zorblax:\r\n")
        # をメモ帳で開きますか?, not the save dialog that has just closed
        offer = app.wait_dialog(besides=(dialog,))
        self.shot("unknown-offer")
        app.focus(offer)
        app.key("Escape")  # not now
        tolvane_e2e.wait_until(lambda: len(app.windows()) == 1, 20, "the question to close")

        # 出現語リスト: the list dialog counts the words; 出力 writes the list
        # beside the document and Yes opens it in the user's editor.
        app.choose_by_click(TOOLS_MENU, "w")
        occurrences = app.wait_window("出現語リスト")
        self.shot("occurrences")
        app.key("Return")  # 出力
        listed = os.path.join(self.folder, "report_tallyx.txt")
        tolvane_e2e.wait_until(lambda: os.path.exists(listed), 30, "the word-occurrence list")
        question = app.wait_dialog(besides=(occurrences,))
        app.focus(question)
        app.key("Return")  # はい
        tolvane_e2e.wait_until(lambda: os.path.exists(opened), 20, "the editor to start")
        self.assertEqual(self.read(opened).splitlines(), [listed])
        self.assertEqual(self.read(listed).splitlines(),
                         ["単語\t出現回数", "The\t4", "zorblax\t2", "saw\t2", "cat\t2", "a\t1",
                          "and\t1", "dog\t1"])
        work = glob.glob(os.path.join(self.home, ".local", "share", "**", "work", "*.frq"),
                         recursive=True)
        self.assertEqual(work, [])


    def quit(self, app):
        app.focus(app.window)
        app.key("alt+F4")
        self.assertEqual(app.wait_exit(), 0)

    def memory_pane_ink(self, label):
        # The window lays its panes out after it shows.
        return tolvane_e2e.ink(self.settled_shot(label, what="the window's panes"),
                               test_session.MEMORY_PANE)

    def test_the_layout_reset_chosen_in_the_settings_gives_the_next_start_the_first_layout(self):
        app = self.start_program()
        first = self.memory_pane_ink("first-start")
        app.choose_by_click(test_session.VIEW_MENU, "p")  # 翻訳メモリペイン off
        self.quit(app)
        app = self.start_program()
        self.assertLess(self.memory_pane_ink("kept-layout"), first, "the layout was not kept")

        choose_layout_reset(app, self.shot)
        self.quit(app)

        app = self.start_program()
        self.assertGreater(self.memory_pane_ink("reset"), first * 0.9,
                           "the memory pane of the first layout is not back")
        self.assertNotIn("RestoreLayout saved layout", app.trace())

    def test_a_damaged_key_file_warns_once_and_stays_only_as_its_copy(self):
        folder = os.path.join(self.home, *USER_FOLDER)
        os.makedirs(folder)
        keys = os.path.join(folder, "user.acl")
        with open(keys, "wb") as file:
            file.write(b"not a key file")
        app = self.start_program(focus=False)
        box = app.wait_dialog()
        self.shot("damaged-keys")
        app.focus(box)
        app.key("Return")
        app.wait_window_gone(box)
        self.assertFalse(os.path.exists(keys))
        with open(keys + ".damaged", "rb") as file:
            self.assertEqual(file.read(), b"not a key file")
        self.quit(app)

        app = self.start_program(focus=False)
        app.wait_settled(what="the started window")
        self.assertEqual(list(app.windows()), [app.window], "the warning came back")

    def test_keys_are_exported_under_a_proposed_or_typed_name_with_the_extension(self):
        app = self.start_program()

        def export(key, text):
            app.menu("o", "a")  # ツール > アクセラレータキー
            dialog = app.wait_window("アクセラレータキーの設定")
            app.focus(dialog)
            app.key("alt+e", delay=0.5)  # エクスポート
            chooser = app.wait_dialog(besides=(dialog,))
            app.focus(chooser)
            app.key(key)
            app.type(text)
            self.shot("export-" + key)
            app.key("Return", delay=0.5)
            app.wait_window_gone(chooser)
            app.focus(dialog)
            app.key("Escape")
            app.wait_window_gone(dialog)

        # The proposed name, in a folder typed before it.
        export("Home", self.folder + "/")
        # A name typed without the extension gets it.
        export("ctrl+a", os.path.join(self.folder, "mine"))

        names = sorted(n for n in os.listdir(self.folder) if n.endswith(".acl"))
        self.assertEqual(names, ["keys.acl", "mine.acl"])
        with open(os.path.join(self.folder, "mine.acl"), "rb") as file:
            self.assertGreater(len(file.read()), 8, "no keys were written")

if __name__ == "__main__":
    unittest.main()
