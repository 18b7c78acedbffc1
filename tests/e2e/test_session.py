"""A working session across windows and starts: a changed document is saved
when its window closes, with the user's umask while the program's own folders
stay the user's alone, and comes back from the recent files after a restart,
with the panes as they were left; a second start while a dialog is open is
told at once that its file is taken, which opens when the dialog closes, but
only so many are kept so and the rest refused, and the files of one request
that are not there are named in one box; the
session's end by SIGTERM during a
translation keeps the work in the backup, which the next start offers back
with its first box, naming the document, before a text's pre-open box (which
names its file) and keeps for the start after when that box is cancelled,
saying so, or the question is; a declined one is set aside and its text not
opened; and a file named at the start whose backup is declined is opened once."""

import glob
import os
import signal
import socket
import struct
import subprocess
import unittest

import tolvane_e2e

FILE_MENU = (40, 12)  # ファイル(F), the first title of the menu bar
TRANSLATE_MENU = (237, 12)  # 翻訳(T), with a document
VIEW_MENU = (172, 12)  # 表示(V), without a document
MEMORY_PANE = (0, 680, 600, 60)  # title and headings of the 翻訳メモリペイン
FIRST_ROW = 125


class SessionTest(tolvane_e2e.DesktopTestCase):
    def start_with_a_changed_text(self, name):
        """Starts the program, opens a new English text and types a translation."""
        english = self.file(name, "The northern lights were seen.\n")
        app = self.start_program()
        app.key("ctrl+o")
        app.choose_file(english, keys=["alt+e"])
        app.wait_title(name)
        app.click(app.geometry()[2] * 3 // 4, FIRST_ROW)
        app.type("Bonjour")
        return app, english

    def test_a_changed_document_is_saved_on_close_and_reopened_after_a_restart(self):
        native = os.path.join(self.folder, "report.edh")
        self.addCleanup(os.umask, os.umask(0o022))  # a team may read what the user saves
        app, _ = self.start_with_a_changed_text("report.txt")

        app.choose_by_click(FILE_MENU, "c")  # 閉じる: the document has changed
        question = app.wait_window("^Tolvane V18$")
        self.shot("save-question")
        app.focus(question)
        app.key("Return")  # 保存(S), the default
        app.wait_window("名前を付けて保存")  # a text is saved in the program's own file
        app.key("Return", delay=1)
        tolvane_e2e.wait_until(lambda: os.path.exists(native), 30, "the saved document")
        self.assertEqual(os.stat(native).st_mode & 0o777, 0o644)
        for own in (".local/share/Varnel", ".config/tolvane", ".local/state/tolvane"):
            self.assertEqual(os.stat(os.path.join(self.home, own)).st_mode & 0o777, 0o700, own)
        app.wait_title("^Tolvane V18$")
        self.assertEqual(list(app.windows()), [app.window], "a window stayed open")

        with_pane = tolvane_e2e.ink(self.shot("with-memory-pane"), MEMORY_PANE)
        app.choose_by_click(VIEW_MENU, "p")  # 翻訳メモリペイン off
        self.assertLess(tolvane_e2e.ink(self.shot("without-memory-pane"), MEMORY_PANE),
                        with_pane)
        app.choose_by_click(FILE_MENU, "x")  # 終了
        self.assertEqual(app.wait_exit(), 0)

        again = self.start_program()
        # A window just mapped on a loaded machine is black until it draws.
        tolvane_e2e.wait_until(
            lambda: tolvane_e2e.ink(self.shot("restarted"), MEMORY_PANE) < with_pane, 15,
            "the restarted window without the memory pane")
        again.choose_by_click(FILE_MENU, "f", "Return")  # 最近使ったファイル > the first
        again.wait_title("^report.edh")
        self.assertIn("Bonjour", self.translations(self.active_document(again), "reopened.txt"))

    def test_a_second_start_during_a_dialog_is_answered_at_once_and_its_file_opens_after(self):
        english = self.file("later.txt", "The northern lights were seen.\n")
        app = self.start_program()
        app.key("ctrl+o")
        dialog = app.wait_dialog()
        second = subprocess.Popen([tolvane_e2e.PROGRAM, english], env=app.env, stdout=app.log,
                                  stderr=subprocess.STDOUT)
        self.addCleanup(second.kill)
        # 3: taken, to open when the dialog closes; it waited a minute before.
        self.assertEqual(second.wait(20 * tolvane_e2e.SLOW), 3)
        self.assertIn(dialog, app.windows(), "the dialog was closed under the user")
        app.focus(dialog)
        app.key("Escape")
        app.focus(app.wait_window("前処理操作"))  # the handed-over text's direction
        app.key("alt+e", "Return")
        app.wait_title("later.txt")

    def test_hand_overs_during_a_dialog_are_bounded_and_missing_files_named_in_one_box(self):
        app = self.start_program()
        app.key("ctrl+o")
        dialog = app.wait_dialog()
        # Another process of the user's talks to the socket as a second start
        # does, as often as it likes: the first request names thousands of
        # files that are not there, the others none.
        path = os.path.join(app.env["XDG_RUNTIME_DIR"], "tolvane", "instance.sock")
        missing = [os.path.join(self.folder, "gone%04d.txt" % number).encode()
                   for number in range(4096)]

        def hand_over(names):
            request = b"TLV1" + struct.pack("<I", len(names)) + b"".join(
                struct.pack("<I", len(name)) + name for name in names)
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as channel:
                channel.settimeout(30 * tolvane_e2e.SLOW)
                channel.connect(path)
                channel.sendall(request)
                return struct.unpack("<I", channel.recv(4))[0]

        # 3: taken, to open when the dialog closes; 1: refused.
        answers = [hand_over(missing if number == 0 else []) for number in range(20)]
        self.assertEqual(answers, [3] * 16 + [1] * 4)
        app.focus(dialog)
        app.key("Escape")
        app.wait_window_gone(dialog)
        box = app.wait_dialog(besides=(dialog,))
        self.shot("missing-files")
        self.assertIn("ServeHandOvers 4096 files missing", app.trace())
        app.focus(box)
        app.key("Return")
        app.wait_window_gone(box)
        # The kept requests are served; no box comes for each missing file.
        tolvane_e2e.wait_until(lambda: app.active() == app.window, 30, "the main window")
        self.assertEqual(app.trace().count("files missing"), 1)
        self.assertNotIn("CquorinApp::OpenDocumentFile", app.trace())
        self.assertEqual(list(app.windows()), [app.window])

    def test_sigterm_during_a_translation_ends_the_program_and_keeps_the_work(self):
        text = "".join("Report %d was written in the northern office by Helen.\n" % number
                       for number in range(3000))
        english = self.file("long.txt", text)
        backup = os.path.join(self.folder, "$long.edh")
        app = self.start_program()
        app.key("ctrl+o")
        app.choose_file(english, keys=["alt+e"])
        app.wait_title("long.txt")
        automation = app.automation("EJ")
        automation.trpDocType = "opened"
        doc = automation.trpDoc
        app.choose_by_click(TRANSLATE_MENU, "a")  # すべて翻訳
        # The signal comes once the translation has written work and before
        # it ends: at its start there is nothing yet to keep.
        tolvane_e2e.wait_until(lambda: doc.trpModified, 60, "the translation's first sentences")
        self.assertNotIn("翻訳終了", app.trace())
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)
        self.assertIn("KeepChangesInBackup", app.trace())
        self.assertGreater(os.path.getsize(backup), len(text))
        # The next start offers the work back, then opens the text again for
        # it: its pre-open box says which file it is for.
        app = self.start_program(focus=False)
        question = app.wait_dialog()
        self.shot("recovery-question")
        self.assertIn("文書: " + english, app.trace().rsplit("message box: ", 1)[-1])
        app.focus(question)
        app.key("alt+y")  # はい(Y)
        app.focus(app.wait_window("^前処理操作 - long.txt$"))
        app.key("Return")
        app.wait_title("long.txt")
        self.assertRegex(self.translations(self.active_document(app), "recovered.txt"), "[\u3040-\u30ff]")

    def test_work_left_whose_open_is_cancelled_is_kept_for_the_next_start(self):
        app, english = self.start_with_a_changed_text("kept.txt")
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)
        self.assertIn("KeepChangesInBackup", app.trace())

        # Escape on the text's pre-open box, after the work was taken back:
        # the start says that the work stays in its backup, for the next start.
        app = self.start_program(focus=False)
        app.focus(app.wait_dialog())
        app.key("alt+y")  # はい(Y)
        app.focus(app.wait_window("^前処理操作 - kept.txt$"))
        app.key("Escape")
        notice = app.wait_dialog()
        said = app.trace().rsplit("message box: ", 1)[-1]
        self.assertIn("バックアップファイルに残してあります", said)
        self.assertIn(english, said)
        self.shot("work-kept")
        app.key("Return")
        app.wait_window_gone(notice)
        app.menu("f", "x")
        self.assertEqual(app.wait_exit(), 0)

        # The next start offers it again; Escape cancels the question, the
        # backup stays as it is and the text is not opened for it.
        app = self.start_program(focus=False)
        question = app.wait_dialog()
        self.assertIn("文書: " + english, app.trace().rsplit("message box: ", 1)[-1])
        app.focus(question)
        app.key("Escape")
        app.wait_window_gone(question)
        app.menu("f", "x")
        self.assertEqual(app.wait_exit(), 0)
        self.assertTrue(os.path.exists(os.path.join(self.folder, "$kept.edh")))
        self.assertEqual(glob.glob(os.path.join(self.folder, "*未復元*")), [])
        self.assertEqual(app.trace().count("CquorinApp::RunPreOpenDialog"), 0)

    def test_after_an_unclean_end_the_first_box_asks_about_the_text_by_name(self):
        app, english = self.start_with_a_changed_text("letter.txt")
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)

        # The recovery question comes first and names the text; declined,
        # the text is not opened and no pre-open box asks about it.
        app = self.start_program(focus=False)
        question = app.wait_dialog()
        self.shot("first-box")
        self.assertNotIn("前処理操作", app.windows()[question])
        said = app.trace().rsplit("message box: ", 1)[-1]
        self.assertIn("文書: " + english, said)
        self.assertIn("バックアップ: " + os.path.join(self.folder, "$letter.edh"), said)
        app.focus(question)
        app.key("alt+n")  # いいえ(N): the backup is set aside
        app.wait_window_gone(question)
        tolvane_e2e.wait_until(
            lambda: glob.glob(os.path.join(self.folder, "letter (未復元).edh")), 30,
            "the declined backup to be set aside")
        app.menu("f", "x")
        self.assertEqual(app.wait_exit(), 0)
        self.assertNotIn("CquorinApp::RunPreOpenDialog", app.trace())
        self.assertNotIn("CquorinApp::OpenDocumentFile", app.trace())

    def test_a_file_named_at_start_whose_backup_is_declined_is_not_opened_again(self):
        app, english = self.start_with_a_changed_text("notes.txt")
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)
        self.assertIn("KeepChangesInBackup", app.trace())

        # As from the file manager: the file's own open offers the backup.
        app = self.start_program(english)
        app.focus(app.wait_window("前処理操作"))
        app.key("alt+e", "Return")
        app.wait_title("notes.txt")
        question = app.wait_dialog()
        app.focus(question)
        app.key("alt+n")  # いいえ(N): the work stays in its backup
        app.wait_window_gone(question)
        # The recent documents with backups open after the named files; the
        # one already open is not opened a second time.
        tolvane_e2e.wait_until(lambda: "OfferLeftoverWork" in app.trace(), 30,
                               "the leftover work to be looked at")
        self.shot("backup-declined")
        self.assertEqual(app.trace().count("CquorinApp::OpenDocumentFile"), 1)
        self.assertNotIn("前処理操作", app.windows().values())


if __name__ == "__main__":
    unittest.main()
