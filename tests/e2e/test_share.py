"""Shared dictionaries: a team's dictionary registered from a folder of this
computer the team shares, its path as it is, is copied into the user's
folder and used; when the share can no longer be
reached, ファイル > 共有 > 共有ファイルの確認's 読み込む keeps the dictionary in
the document's list and its terms in use from the last copy, says which file
could not be read and why, and the dictionary page marks its own row."""

import csv
import os
import sqlite3
import unittest

import test_memory
import tolvane_e2e

# A made-up word only the team's dictionary knows, and its translation.
WORD = "zorblax"
TEAM_TERM = "ゾルブラックス"


class ShareTest(tolvane_e2e.DesktopTestCase):
    def team_dictionary(self, folder):
        """The team's English-to-Japanese dictionary in a folder of this
        computer the team shares: its group, not the user's own, may write."""
        os.makedirs(folder)
        team = next((gid for gid in os.getgroups() + [100] if gid != os.getegid()), None)
        os.chown(folder, -1, team)
        os.chmod(folder, 0o2775)
        path = os.path.join(folder, "team.udc")
        with sqlite3.connect(path) as db:
            db.executescript(
                "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                "CREATE TABLE entry(source TEXT PRIMARY KEY, target TEXT NOT NULL,"
                " pos INTEGER NOT NULL DEFAULT 0);"
                "INSERT INTO meta VALUES('kind', '2'), ('name', 'チーム辞書');"
                "INSERT INTO entry VALUES('%s', '%s', 0);" % (WORD, TEAM_TERM))
        return path

    def translation(self, app, doc):
        """The translation of the document's sentence, translated again."""
        path = os.path.join(self.folder, "pairs.csv")
        if os.path.exists(path):
            os.remove(path)
        ended = app.translations_ended()
        doc.trmTranslate()
        app.wait_translation_end(ended)
        self.assertEqual(doc.trmSave(path, "csv"), 1)
        with open(path, "rb") as file:
            rows = list(csv.reader(file.read().decode("cp932").splitlines()))
        return rows[0][1]

    def dictionary_page(self, app, pages):
        """翻訳 > 翻訳の設定, on its 辞書 page, pages on from the one it opens
        on (the one it was closed on); the dialog."""
        app.choose_by_click(test_memory.TRANSLATE_MENU, "p")
        dialog = app.wait_dialog()
        app.focus(dialog)
        app.wait_settled(dialog, "the settings")
        app.key(*["ctrl+Page_Down"] * pages, delay=0.5, to=dialog)
        app.wait_settled(dialog, "the dictionary page")
        return dialog

    def open_words(self, app):
        """A document with the team's word, opened through automation."""
        doc = app.automation("EJ").trpDoc
        self.assertEqual(doc.trmLoad(self.file("words.txt", "The %s is ready.\n" % WORD),
                                     "text", 0), 1)
        app.wait_title(r"^words\.txt")
        return doc

    def register_team_dictionary(self, app, net_file):
        """The team's file, registered from the folder as it is, on the
        dictionary page; the copy it is used through."""
        dialog = self.dictionary_page(app, 2)
        app.key("alt+f")  # ファイル(F)...
        app.choose_file(net_file, dialog=app.wait_window("辞書の登録"))
        app.wait_active(dialog)
        app.wait_settled(dialog, "the registered dictionary")
        app.key("alt+a", to=dialog)  # 追加(A) ->
        app.wait_settled(dialog, "the dictionary put to use")
        self.shot("registered")
        width, height = app.geometry(dialog)[2:]
        app.click(width - 263, height - 28, window=dialog)  # OK
        app.wait_window_gone(dialog)
        copy = os.path.join(self.home, ".local", "share", "Varnel", "GENX", "shared",
                            "team.udc")
        self.assertTrue(os.path.exists(copy), "no copy of the shared dictionary")
        return copy

    def quit(self, app, doc):
        """Saves the document and ends the program from its menu, as a user
        ends a day's work: the lists are kept as the program leaves them."""
        self.assertEqual(doc.trmSave(os.path.join(self.folder, "words.edh"), "edh"), 1)
        app.focus(app.window)
        app.menu("f", "x")  # ファイル > 終了
        self.assertEqual(app.wait_exit(), 0)

    # Marked as terminology and published to the team's folder from the
    # dictionary page, the user's dictionary goes on from its copy, still
    # marked: term extraction stays there for the document.
    def test_a_dictionary_published_to_a_share_keeps_its_terminology_mark(self):
        share = os.path.join(self.folder, "team")
        self.team_dictionary(share)
        app = self.start_program()
        doc = self.open_words(app)
        dialog = self.dictionary_page(app, 2)
        app.key("alt+s", "Home", to=dialog)  # 使用中の辞書: ユーザー辞書, the first row
        width, height = app.geometry(dialog)[2:]
        app.click(width - 82, 221, window=dialog)  # 用語集指定(T)
        app.wait_settled(dialog, "the terminology mark")
        self.shot("marked")
        app.key("alt+q", to=dialog)  # 辞書操作(Q)...
        operation = app.wait_dialog(besides=(dialog,))
        app.focus(operation)
        app.wait_settled(operation, "the dictionary's operations")
        app.key("ctrl+Page_Down", delay=0.5, to=operation)  # 共有操作
        app.wait_settled(operation, "the sharing page")
        app.key("alt+j", to=operation)  # フォルダ(J)
        app.type(share)
        app.key("Return", to=operation)  # 実行
        done = app.wait_window("^Tolvane V18$")
        self.shot("published")
        app.focus(done)
        app.key("Return")  # ネットワーク上への公開が完了しました。
        app.wait_window_gone(done)
        app.wait_window_gone(operation)
        # The page has the keyboard again: on a loaded machine the window
        # manager gave it to no window once the operations closed, and a
        # person then clicks the page.
        app.focus(dialog)
        app.wait_settled(dialog, "the published dictionary")
        self.shot("page-after")
        app.click(width - 263, height - 28, window=dialog)  # OK
        app.wait_window_gone(dialog)
        # Term extraction is there for the document: its dictionary is
        # still marked as terminology.
        app.focus(app.window)
        app.click(*test_memory.FIRST_SENTENCE)
        app.menu("o", "t")  # ツール > 用語抽出
        extraction = app.wait_window("^用語抽出$")
        self.shot("term-extraction")
        app.focus(extraction)
        app.key("Escape")
        app.wait_window_gone(extraction)
        self.quit(app, doc)

    def test_an_unreachable_share_keeps_its_dictionary_in_use_from_the_copy(self):
        share = os.path.join(self.folder, "team")
        net_file = self.team_dictionary(share)
        app = self.start_program()
        doc = self.open_words(app)
        self.assertNotIn(TEAM_TERM, self.translation(app, doc))

        # The team's file, registered from the folder as it is, is a shared
        # dictionary: its copy is put to use.
        self.register_team_dictionary(app, net_file)
        self.assertIn(TEAM_TERM, self.translation(app, doc))

        # The share goes away; 読み込む in 共有ファイルの確認.
        os.rename(share, share + "-gone")
        app.focus(app.window)
        app.menu("f", "h", "v")  # ファイル > 共有 > 共有ファイルの確認
        files = app.wait_window("共有ファイル")
        app.focus(files)
        app.wait_settled(files, "the shared files")
        self.shot("shared-files")
        app.key("alt+d", to=files)  # 読み込む
        report = app.wait_dialog(besides=(files,))
        app.wait_settled(report, "the report")
        self.shot("report")
        # The report names the file and says why it could not be read.
        shown = [line for line in app.trace().splitlines() if "message box:" in line]
        self.assertTrue(shown, "no report")
        self.assertIn("共有ファイルが見つかりません", shown[-1])
        self.assertIn("チーム辞書 (/" + net_file[:-len(".udc")] + ")", shown[-1])
        app.focus(report)
        app.key("Return")
        app.wait_window_gone(report)
        app.focus(files)
        app.key("Escape")
        app.wait_window_gone(files)
        # The dictionary is still in use, from the copy.
        self.assertIn(TEAM_TERM, self.translation(app, doc))
        # The dictionary page marks the team dictionary's row as unreachable.
        self.dictionary_page(app, 0)
        self.shot("page-after")

    def test_a_start_without_the_share_leaves_the_dictionary_lists_as_they_were(self):
        share = os.path.join(self.folder, "team")
        net_file = self.team_dictionary(share)
        app = self.start_program()
        doc = self.open_words(app)
        self.register_team_dictionary(app, net_file)
        self.assertIn(TEAM_TERM, self.translation(app, doc))
        self.quit(app, doc)

        # A start while the share cannot be reached: the last copy serves,
        # and the dictionary page still lists it.
        os.rename(share, share + "-gone")
        app = self.start_program()
        doc = self.open_words(app)
        self.assertIn(TEAM_TERM, self.translation(app, doc))
        dialog = self.dictionary_page(app, 0)
        self.shot("page-without-share")
        app.focus(dialog)
        app.key("Return")  # OK: the lists are written back as the page holds them
        app.wait_window_gone(dialog)
        self.quit(app, doc)
        self.assertNotIn("Unknown active dict. kind:3", app.trace())

        # The share is back: its words are used again.
        os.rename(share + "-gone", share)
        app = self.start_program()
        doc = self.open_words(app)
        self.assertIn(TEAM_TERM, self.translation(app, doc))


if __name__ == "__main__":
    unittest.main()
