"""Terminology and bookmarks: with a user dictionary marked as terminology,
the translator extracts the document's terms, writes the list as text and
bookmarks the sentences holding them in a new category; the category
editor adds a category that the settings keep for the next documents;
ブックマーク 2 marks the caret's sentence with a flag in the second
category's colour, and 次のブックマーク goes to it."""

import os
import sqlite3
import subprocess
import unittest

import tolvane_e2e
import test_memory

DOCUMENT = "The printer works.\nScan the page.\nThe printer stops.\n"
ROW_HEIGHT = test_memory.SECOND_SENTENCE[1] - test_memory.FIRST_SENTENCE[1]
MARGIN = (0, 100, 14, 3 * ROW_HEIGHT)  # the bookmark marks left of the sentences
THIRD_SENTENCE = (test_memory.FIRST_SENTENCE[0], test_memory.FIRST_SENTENCE[1] + 2 * ROW_HEIGHT)
BOOKMARK_ROW = (180, 154)  # the first row of the bookmark pane, docked left
BOOKMARK_ROW_BOX = (0, 168, 320, 20)  # that row on the screen
BOOKMARK_PANE = (0, 100, 320, 400)  # the pane docked left, below the toolbars
MESSAGE = "^Tolvane V18$"  # the program's message boxes
SETTINGS_BASE = "Software\\Varnel\\STD-TolvaneV18"
SETTINGS_SCHEMA = (
    "CREATE TABLE IF NOT EXISTS settings_keys(fold BLOB PRIMARY KEY, path BLOB NOT NULL)"
    " WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS settings_values(key BLOB NOT NULL, fold BLOB NOT NULL,"
    " name BLOB NOT NULL, type INTEGER NOT NULL, data NOT NULL, PRIMARY KEY(key, fold))"
    " WITHOUT ROWID;")


def colour_share(path, box, colour):
    """The share of a box (x, y, width, height) of a screenshot in a colour."""
    x, y, width, height = box
    result = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                             "+repage", "-fuzz", "20%", "-fill", "white", "+opaque", colour,
                             "-colorspace", "Gray", "-threshold", "50%", "-format",
                             "%[fx:1-mean]", "info:"], capture_output=True, text=True, check=True)
    return float(result.stdout)


def seed_settings(home, section, values):
    """Writes values, (name, type, data) each, under section (a path below
    SETTINGS_BASE) of the user settings, before the program starts."""
    path = os.path.join(home, ".config", "tolvane", "UserSettings.db")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    parts = (SETTINGS_BASE + "\\" + section).split("\\")
    with sqlite3.connect(path) as db:
        db.executescript(SETTINGS_SCHEMA)
        for n in range(1, len(parts) + 1):
            key = "\\".join(parts[:n]).encode()
            db.execute("INSERT OR REPLACE INTO settings_keys VALUES(?, ?)", (key.lower(), key))
        for name, kind, data in values:
            db.execute("INSERT OR REPLACE INTO settings_values VALUES(?, ?, ?, ?, ?)",
                       (key.lower(), name.lower().encode(), name.encode(), kind, data))


def sjis(text):
    return text.encode("cp932")


class TermsTest(tolvane_e2e.DesktopTestCase):
    def settings(self):
        path = os.path.join(self.home, ".config", "tolvane", "UserSettings.db")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return sqlite3.connect(path)

    def seed_term_dictionary(self):
        """A user dictionary that knows "printer" and is the English-to-
        Japanese documents' only dictionary, marked as terminology, as the
        dictionary settings leave it."""
        dictionary = os.path.join(self.folder, "terms")
        with sqlite3.connect(dictionary + ".udc") as db:
            db.executescript(
                "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                "CREATE TABLE entry(source TEXT PRIMARY KEY, target TEXT NOT NULL,"
                " pos INTEGER NOT NULL DEFAULT 0);"
                "INSERT INTO meta VALUES('kind', '3'), ('name', '用語集');"
                "INSERT INTO entry VALUES('printer', 'プリンタ', 16);")
        seed_settings(self.home, "DICT\\EJ\\A",
                      [("_Count", 4, 1), ("KIND00", 4, 3), ("PATH00", 1, dictionary.encode()),
                       ("NAME00", 1, sjis("用語集")), ("COLOR00", 4, 0), ("USE00", 4, 1),
                       ("YOUGO00", 4, 1)])

    def saved_category_names(self):
        with self.settings() as db:
            rows = db.execute("SELECT key, name, data FROM settings_values").fetchall()
        return [bytes(data).decode("cp932") for key, name, data in sorted(rows)
                if bytes(key).endswith(b"\\bookmark_env")
                and bytes(name).lower().startswith(b"categoryname")]

    def dialog(self, app, title):
        """The window of that title, painted and with the keyboard."""
        window = app.wait_window(title)
        app.focus(window)
        app.wait_settled(window, "the window " + title)
        return window

    def test_terms_are_extracted_written_and_bookmarked(self):
        self.seed_term_dictionary()
        app = self.start_program()
        self.open_document(app, self.file("manual.txt", DOCUMENT))
        unmarked = self.pane_shot("unmarked", MARGIN)

        app.menu("o", "t")  # ツール > 用語抽出
        dialog = self.dialog(app, "^用語抽出$")
        app.key("alt+e")  # 抽出
        done = self.dialog(app, MESSAGE)
        self.shot("extracted")
        app.key("Return")
        app.wait_window_gone(done)
        app.focus(dialog)

        app.key("alt+t")  # テキスト出力, proposed as manual_yougo.tsv
        output = os.path.join(self.folder, "terms_yougo.tsv")
        self.dialog(app, "^テキスト出力$")
        app.key("ctrl+l", "ctrl+a")  # the proposed name goes whole
        app.type(output)
        app.key("Return", delay=0.5)
        question = self.dialog(app, MESSAGE)  # open it in the text editor?
        self.shot("written")
        app.key("alt+n")
        app.wait_window_gone(question)
        with open(output, "rb") as file:
            lines = file.read().decode("cp932").split("\r\n")
        self.assertEqual(lines[0], "単語\t訳語\t品詞\t辞書\t本文中の訳語\t一致\t頻度")
        # Both sentences with the term are untranslated: one row, counted twice.
        self.assertEqual(lines[1:], ["printer\tプリンタ\t名詞\t用語集\t<訳語なし>\t--\t2", ""])

        app.focus(dialog)
        app.key("alt+b")  # ブックマーク
        bookmarks = self.dialog(app, "^ブックマーク$")
        app.key("alt+m")  # 新規作成
        app.key("alt+n")
        app.type("Printer terms")
        self.shot("new-category")
        app.key("Return")
        app.wait_window_gone(bookmarks)
        app.focus(dialog)
        app.key("Escape")
        app.wait_window_gone(dialog)
        marked = self.pane_shot("marked", MARGIN)
        self.assertGreater(tolvane_e2e.pixels_differ(unmarked, marked), 20,
                           "no bookmark marks beside the sentences")


    def test_a_category_added_in_the_editor_is_kept_in_the_settings(self):
        app = self.start_program()
        self.open_document(app, self.file("notes.txt", DOCUMENT))
        app.menu("e", "b", "e")  # 編集 > ブックマーク > 分類の編集
        editor = self.dialog(app, "分類の編集")
        app.key("alt+n")  # 追加
        adding = app.wait_active(app.wait_window("分類の追加"))  # the name box has the keys
        app.type("Check later")
        self.shot("category-named")
        app.key("Return")
        app.wait_window_gone(adding)
        app.focus(editor)
        self.shot("category-added")
        app.key("Return")
        app.wait_window_gone(editor)
        # The settings' own four categories come first.
        self.assertEqual(self.saved_category_names(),
                         ["要確認", "保留", "完了", "メモ", "Check later"])

    def sources(self, doc):
        """The document's source sentences as the program saves them."""
        path = os.path.join(self.folder, "source.txt")
        self.assertEqual(doc.trmSave(path, "org"), 1)
        with open(path, "rb") as file:
            return file.read().decode("cp932").splitlines()

    def test_the_bookmark_pane_lists_a_bookmark_and_takes_the_caret_to_it(self):
        app = self.start_program()
        path = self.file("pane.txt", DOCUMENT)
        doc = app.automation("EJ").trpDoc
        self.assertEqual(doc.trmLoad(path, "text", 0), 1)
        app.wait_title("^pane.txt")
        app.focus(app.window)
        app.click(*THIRD_SENTENCE)
        app.menu("e", "b", "s")  # 編集 > ブックマーク > ブックマークの設定
        app.click(*test_memory.FIRST_SENTENCE)  # the caret leaves the marked sentence
        app.menu("v", "b")  # 表示 > ブックマークペイン
        tolvane_e2e.wait_until(lambda: tolvane_e2e.ink(self.shot("listed"), BOOKMARK_ROW_BOX) > 0.02,
                               10, "the bookmark to be listed")
        jumps = app.trace().count("CquorinBookmarkPane: jumped")
        app.click(*BOOKMARK_ROW)
        # The click jumps once the list has taken it; a key before that
        # would go to the list.
        tolvane_e2e.wait_until(lambda: app.trace().count("CquorinBookmarkPane: jumped") > jumps,
                               tolvane_e2e.STEP, "the click on the row to jump")
        app.type("Z")  # goes where the caret is
        # By the keys: a click beside the rows leaves none chosen, Space
        # chooses the row the list's cursor is on, and Enter jumps to it.
        app.click(BOOKMARK_ROW[0], BOOKMARK_ROW[1] + 200)
        unchosen = tolvane_e2e.ink(self.settled_shot("unchosen", BOOKMARK_ROW_BOX),
                                   (0, 0) + BOOKMARK_ROW_BOX[2:])
        app.key("space")
        tolvane_e2e.wait_until(
            lambda: tolvane_e2e.ink(self.shot("chosen"), BOOKMARK_ROW_BOX) - unchosen > 0.3,
            tolvane_e2e.STEP, "Space to choose the row")
        app.key("Return")
        app.type("Y")
        self.assertEqual(self.sources(doc), ["The printer works.", "Scan the page.",
                                             "YZThe printer stops."])

        # ブックマーク 2 marks the second sentence in the second category (保留,
        # blue), which becomes current: its flag shows, and 次のブックマーク
        # from the first sentence goes to it, not to the first category's
        # mark on the third.
        app.menu("v", "b")  # the bookmark pane closes: the sentences move back
        # A click before the window has laid them out again lands on the
        # sentence that was under the point with the pane open.
        app.wait_settled(what="the sentences back in place")
        app.key("ctrl+Home")
        app.click(*test_memory.SECOND_SENTENCE)
        app.menu("e", "b", "2")  # 編集 > ブックマーク > ブックマーク 2
        app.click(*test_memory.FIRST_SENTENCE)
        app.menu("e", "b", "n")  # 編集 > ブックマーク > 次のブックマーク
        app.type("X")
        self.assertEqual(self.sources(doc), ["The printer works.", "XScan the page.",
                                             "YZThe printer stops."])
        self.assertGreater(colour_share(self.shot("slot-marked"), MARGIN, "rgb(0,0,255)"), 0.003,
                           "no blue flag beside the sentence marked with ブックマーク 2")


if __name__ == "__main__":
    unittest.main()
