"""Batch file translation from the Translate menu, as a person runs it."""

import os
import sqlite3
import unittest

import tolvane_e2e


OUTPUT = (".local", "share", "Varnel", "GENX", "OUT")


class BatchTest(tolvane_e2e.DesktopTestCase):
    def batch_dialog(self):
        """The program started, an empty English-to-Japanese window and the
        batch dialog opened from it: the program and the dialog."""
        app = self.start_program()
        app.menu("f", "e")  # ファイル > 新規 英日ウィンドウ(E)
        app.wait_title("EJ1")
        app.menu("t", "f")  # 翻訳 > ファイル翻訳(F)...
        return app, app.wait_window("ファイル翻訳")

    def remembered_folders(self):
        """The folders the file choosers keep in the user settings."""
        path = os.path.join(self.home, ".config", "tolvane", "UserSettings.db")
        with sqlite3.connect(path) as db:
            rows = db.execute("SELECT CAST(data AS TEXT) FROM settings_values "
                              "WHERE CAST(name AS TEXT) = 'Dir'").fetchall()
        return [row[0] for row in rows]

    # The files are added in the batch dialog, the batch runs in the empty
    # window, and the program is still there when it ends: the run pumps the
    # window's events right after the dialog's own loop has ended.
    def test_files_are_translated_into_the_output_folder_and_a_failure_is_named(self):
        text = self.file("notes.txt", "The engine translates the remaining sentences.\n")
        page = self.file("page.html", "<html><body><p>A page.</p></body></html>\n")
        output = os.path.join(self.home, *OUTPUT)
        app, dialog = self.batch_dialog()
        for path in (text, page):
            app.focus(dialog)
            app.key("alt+a")  # 追加(A)
            app.choose_file(path, dialog=app.wait_dialog(besides=(dialog,)))
            app.wait_active(dialog)
        self.shot("files")
        # The chooser of several files remembers their folder for the next
        # start, as every chooser of the program does.
        self.assertFalse("toolkit assertion" in app.trace(), "the chooser asked for one path")
        self.assertIn(self.folder, self.remembered_folders())
        app.key("alt+r")  # 翻訳開始(R)
        app.wait_window_gone(dialog)
        end = app.wait_window("Tolvane V18", timeout=120)
        self.shot("end")
        self.assertTrue(app.alive(), "the program ended with the batch")
        with open(os.path.join(output, "notes_ej.txt"), encoding="cp932") as file:
            saved = file.read()
        self.assertIn("The engine translates the remaining sentences.", saved)
        self.assertRegex(saved, "[\u3040-\u30ff\u4e00-\u9fff]", "no translation was saved")
        self.assertFalse(os.path.exists(os.path.join(output, "page_ej.txt")))
        app.focus(end)
        app.key("Return")
        app.wait_window_gone(end)
        self.assertTrue(app.alive())

    def test_the_window_a_batch_opens_for_itself_closes_after_it(self):
        notes = self.file("notes.txt", "The engine translates the remaining sentences.\n")
        output = os.path.join(self.home, *OUTPUT)
        app = self.start_program()
        automation = app.automation("EJ")
        # A window with work: the batch runs in a window of its own.
        self.assertEqual(automation.trpDoc.trmLoad(self.file("work.txt", "It was cold.\n"),
                                                   "text", 0), 1)
        app.wait_title(r"^work\.txt")
        app.menu("t", "f")  # 翻訳 > ファイル翻訳(F)...
        dialog = app.wait_window("ファイル翻訳")
        app.focus(dialog)
        app.key("alt+a")  # 追加(A)
        app.choose_file(notes, dialog=app.wait_dialog(besides=(dialog,)))
        app.wait_active(dialog)
        app.key("alt+r")  # 翻訳開始(R)
        app.wait_window_gone(dialog)
        tolvane_e2e.wait_until(lambda: os.path.exists(os.path.join(output, "notes_ej.txt")), 120,
                               "the translation to be saved")
        tolvane_e2e.wait_until(lambda: automation.trpDocCount == 1, 30,
                               "the batch's window to close")
        app.wait_title(r"^work\.txt")
        self.shot("after-batch")
        self.assertTrue(app.alive())

    # A folder path typed into the chooser's location box opens the folder,
    # with no complaint that it is no file, and a file is chosen in it.
    def test_a_folder_typed_into_the_add_chooser_opens_it(self):
        folder = os.path.join(self.folder, "batch")
        os.makedirs(os.path.join(folder, "sub"))
        for name in ("a.txt", "c.bin"):
            with open(os.path.join(folder, name), "w") as file:
                file.write("It was cold.\n")
        output = os.path.join(self.home, *OUTPUT)
        app, dialog = self.batch_dialog()
        app.focus(dialog)
        app.key("alt+a")  # 追加(A)
        chooser = app.wait_dialog(besides=(dialog,))
        app.key("ctrl+l", to=chooser)
        # With its "/" the name is a folder's whatever the location box
        # completes meanwhile: one Return opens it (a second one, sent while
        # the folder was still loading, chose a row of it).
        app.type(folder + "/")
        app.key("Return", to=chooser)
        app.wait_settled(chooser, "the chooser showing the folder")
        self.assertEqual(app.active(), chooser, "the chooser took the folder for a file")
        self.assertNotIn("message box:", app.trace())
        self.shot("folder-opened")
        app.key("ctrl+l")
        app.type("a.txt")
        app.key("Return")
        app.wait_active(dialog)
        app.key("alt+r")  # 翻訳開始(R)
        app.wait_window_gone(dialog)
        tolvane_e2e.wait_until(lambda: os.path.exists(os.path.join(output, "a_ej.txt")), 120,
                               "the translation to be saved")
        self.assertEqual(os.listdir(output), ["a_ej.txt"])


if __name__ == "__main__":
    unittest.main()
