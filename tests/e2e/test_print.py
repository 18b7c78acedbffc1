"""Printing through the print dialog's own "Print to File" printer (File >
Print, Ctrl+P): the program writes the file as it writes a save. A new file
is a PDF of the document; in the user's team folder (group-writable, 2775),
a member's link to a file of the user's put at the name is refused with the
failed save's box naming the file and the reason, the file the link names
keeps its bytes; so is a fifo nobody reads, and the window still answers.
The dialog's copies and reverse shape the file as they would a printer's."""

import os
import re
import subprocess
import unittest

import tolvane_e2e

# GTK's print dialog, in the language of the desktop.
PRINT_TITLE = "^(印刷|Print)$"
DOCUMENT = "The printer works.\nScan the page.\n"


class PrintToFileTest(tolvane_e2e.DesktopTestCase):
    def print_to_file(self, app, target, replace, choices=()):
        """Ctrl+P, the dialog's file printer, the target typed into its file
        chooser, choices (keys on the dialog's General tab), Print; replace:
        the dialog asks whether to replace the name that exists, and the user
        answers Replace."""
        app.focus(app.window)
        app.key("ctrl+p")
        dialog = app.wait_window(PRINT_TITLE, timeout=60)
        app.focus(dialog)
        app.wait_settled(dialog, "the print dialog")
        # The list of printers, its first one (with no printer installed, the
        # only one: the file printer), then the button naming its file.
        app.key("Tab", "Home", "Tab", "Return")
        chooser = app.wait_dialog(besides=[dialog])
        app.wait_settled(chooser, "the print dialog's file chooser")
        app.key("ctrl+a")
        app.type(target)
        app.wait_settled(chooser, "the chooser with the typed path")
        app.key("Return")
        app.wait_window_gone(chooser)
        if choices:
            app.focus(dialog)
            app.key(*choices)
            app.wait_settled(dialog, "the dialog with the choices made")
            self.shot("print-choices")
        app.key("alt+p", to=dialog)
        if replace:
            question = app.wait_dialog(besides=[dialog])
            app.key("alt+r", to=question)
        app.wait_window_gone(dialog, timeout=60)

    def answer_refusal(self, app, target, reason):
        """Waits for the failed save's box naming the file and saying why,
        and closes it: the window answers."""
        def last_box():
            return app.trace().rsplit("message box: ", 1)[-1]

        tolvane_e2e.wait_until(
            lambda: all(t in last_box() for t in ("ファイルに書き込めませんでした", target, reason)),
            60, "the refusal of " + target)
        box = app.wait_dialog()
        self.shot("refused-" + os.path.basename(target))
        app.key("Return", to=box)
        app.wait_window_gone(box)

    def test_a_new_file_is_a_pdf_and_a_planted_link_or_fifo_is_refused(self):
        team = os.path.join(self.folder, "team")
        os.makedirs(team)
        # The team's group may write it: a group not the user's own, or,
        # where the test may not give it one, every user.
        os.chmod(team, 0o2775)
        try:
            os.chown(team, -1, os.getegid() + 1)
        except PermissionError:
            os.chmod(team, 0o2777)
        important = self.file("important.txt", "mine")
        app = self.start_program()
        self.load_document(app, "report.txt", DOCUMENT)

        # A plain new file: the document's pages as a PDF, and nothing else
        # left in the folder.
        new = os.path.join(team, "new.pdf")
        self.print_to_file(app, new, replace=False)
        tolvane_e2e.wait_until(lambda: os.path.exists(new), 60, "the PDF to be written")
        with open(new, "rb") as file:
            self.assertEqual(file.read(5), b"%PDF-")
        text = subprocess.run(["pdftotext", new, "-"], capture_output=True, text=True,
                              check=True).stdout
        self.assertIn("The printer works.", text)
        self.assertIn("Scan the page.", text)
        self.assertEqual(os.listdir(team), ["new.pdf"])

        # A member's link to the user's file at the name.
        linked = os.path.join(team, "report.pdf")
        os.symlink(important, linked)
        self.print_to_file(app, linked, replace=True)
        self.answer_refusal(app, linked, "シンボリックリンクなので、リンク先には書き込みません")
        with open(important, encoding="ascii") as file:
            self.assertEqual(file.read(), "mine")
        self.assertTrue(os.path.islink(linked))

        # A fifo nobody reads at the name.
        fifo = os.path.join(team, "fifo.pdf")
        os.mkfifo(fifo)
        self.print_to_file(app, fifo, replace=True)
        self.answer_refusal(app, fifo, "保存先はファイルではありません")
        self.assertEqual(sorted(os.listdir(team)), ["fifo.pdf", "new.pdf", "report.pdf"])
        # The window answers.
        self.assertEqual(app.automation("EJ").trpDoc.trmSave(
            os.path.join(self.folder, "after.txt"), "org"), 1)
        self.assertTrue(app.alive())

    def test_copies_and_reverse_shape_the_file(self):
        """Two copies in reverse order, not collated (as the program gives
        the dialog): each page twice, the last page first."""
        lines = ["Line %03d of the long report." % n for n in range(1, 161)]
        app = self.start_program()
        self.load_document(app, "long.txt", "\n".join(lines) + "\n")
        target = os.path.join(self.folder, "copies.pdf")
        # Copies: a 2 in place of the 1, then Reverse.
        self.print_to_file(app, target, replace=False,
                           choices=["alt+s", "ctrl+a", "2", "Tab", "alt+r"])
        tolvane_e2e.wait_until(lambda: os.path.exists(target), 60, "the PDF to be written")
        info = subprocess.run(["pdfinfo", target], capture_output=True, text=True,
                              check=True).stdout
        sheets = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))

        def numbers(page):
            text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), target, "-"],
                                  capture_output=True, text=True, check=True).stdout
            return [int(n) for n in re.findall(r"Line (\d{3}) of", text)]

        pages = [numbers(page) for page in range(1, sheets + 1)]
        self.assertGreaterEqual(sheets, 4, "a document of several pages, twice")
        self.assertEqual(sheets % 2, 0)
        for first, second in zip(pages[0::2], pages[1::2]):
            self.assertTrue(first, "every page holds lines")
            self.assertEqual(first, second, "each page twice in a row")
        starts = [page[0] for page in pages[0::2]]
        self.assertEqual(starts, sorted(starts, reverse=True), "the last page first")
        self.assertEqual(pages[0][-1], 160)
        self.assertEqual(pages[-1][0], 1)
        self.assertEqual(sorted(n for page in pages[0::2] for n in page), list(range(1, 161)))


if __name__ == "__main__":
    unittest.main()
