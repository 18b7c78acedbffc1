"""A received document large enough to take a while converts behind a
progress window: the window keeps answering, 中止 stops the conversion and
opens nothing, and SIGTERM ends the program while the window is up. A text
past what a document may bring is refused before anything is written."""

import io
import os
import re
import resource
import signal
import subprocess
import unittest
import zipfile

import tolvane_e2e

FILE_MENU = (40, 12)  # ファイル(F)
PROGRESS_TITLE = "文書の変換中"
# Sentences of the large document: under what a document may bring (100,000
# sentences), and enough to keep a sanitized converter busy for seconds on a
# fast machine: 中止 must land while it converts.
SENTENCES = 95000
# How long a text of one sentence of 15 MB may take to open (it took two
# minutes under the sanitizers when its sentence was kept whole).
OPENS_WITHIN = 30

WORD = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
# Each sentence is a run of its own with the formatting a word processor
# writes, as in a real manual.
RUN = ('<w:r><w:rPr><w:rFonts w:ascii="Calibri" w:hAnsi="Calibri" w:cs="Times New Roman"/>'
       '<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="en-US"/></w:rPr>'
       '<w:t xml:space="preserve">%s </w:t></w:r>')


def docx(sentences):
    """A Word document of the manual's sentences, five to a paragraph."""
    words = tolvane_e2e.manual_text(sentences).split("\n\n")
    body = "".join(
        '<w:p><w:pPr><w:spacing w:after="160"/></w:pPr>%s</w:p>'
        % "".join(RUN % sentence for sentence in re.findall(r"[^.]+\.", paragraph))
        for paragraph in words)
    document = ('<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="%s"><w:body>%s'
                "</w:body></w:document>" % (WORD, body))
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml",
                         '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.'
                         'openxmlformats.org/package/2006/content-types"/>')
        archive.writestr("word/document.xml", document)
    return data.getvalue()


class ReceivedDocumentTest(tolvane_e2e.DesktopTestCase):
    def open_large_document(self, app):
        """Opens the large document with File > Open and answers the progress
        window once it shows."""
        path = self.file("manual.docx", docx(SENTENCES))
        app.focus(app.window)
        app.choose_by_click(FILE_MENU, "o")  # ファイル > 開く(O)
        app.choose_file(path, keys=["alt+e"])
        return app.wait_window(PROGRESS_TITLE, 60)

    def test_stop_opens_nothing_and_the_program_goes_on(self):
        app = self.start_program()
        title = app.title()
        self.stop_opens_nothing(app, self.open_large_document(app), title)

    def test_sigterm_while_converting_ends_the_program(self):
        app = self.start_program()
        # The window keeps answering: its picture (the moving bar and the
        # time taken) changes while the converter runs.
        self.sigterm_ends_the_program(app, self.open_large_document(app), "converting")

    def test_a_text_of_one_long_sentence_opens_in_seconds_and_ends_on_sigterm(self):
        """One sentence of 15 MB, within every bound, is split into sentences
        the window draws and edits at once; SIGTERM then ends the program in
        the time every end-to-end test gives it (beside other builds and test
        runs a sanitized program took more than six seconds)."""
        app = self.start_program()
        import tolvane_automation
        waits = tolvane_automation.TIMEOUT_SECONDS
        tolvane_automation.set_timeout(OPENS_WITHIN * tolvane_e2e.SLOW)
        self.addCleanup(tolvane_automation.set_timeout, waits)
        self.load_document(app, "long.txt", "word " * (3 << 20) + "end.\n")
        app.key("ctrl+End")
        app.wait_settled(what="the document's end")
        app.key("x")
        app.wait_settled(what="the typed letter")
        app.process.send_signal(signal.SIGTERM)
        try:
            code = app.process.wait(tolvane_e2e.ENDS_WITHIN * tolvane_e2e.SLOW)
        except subprocess.TimeoutExpired:
            self.shot("still-running")
            self.fail("the program did not end after SIGTERM")
        self.assertEqual(code, 0)

    def test_a_sparse_text_of_a_terabyte_is_refused_at_once_and_the_window_answers(self):
        """A UTF-16 text a team member made a sparse terabyte of is refused
        by its size, in one box that names it and the bound, before anything
        is written: under a limit on the size of the files it writes, which
        stands for a small disk, the program would end if it wrote on."""
        received = self.file("received.txt", b"\xff\xfeH\x00i\x00.\x00\n\x00")
        os.truncate(received, 1 << 40)
        app = self.start_program()
        resource.prlimit(app.process.pid, resource.RLIMIT_FSIZE, (64 << 20, 64 << 20))
        app.choose_by_click(FILE_MENU, "o")  # ファイル > 開く(O)
        app.choose_file(received, keys=["alt+e"])

        def last_box():
            return app.trace().rsplit("message box: ", 1)[-1]

        tolvane_e2e.wait_until(
            lambda: not app.alive() or all(t in last_box() for t in (
                "次のファイルを開けませんでした", received, "16 MB までです")),
            60, "the refusal of the received text")
        self.assertTrue(app.alive(), "the program ended while it converted")
        box = app.wait_dialog()
        self.shot("refused")
        app.focus(box)
        app.key("Return")
        app.wait_window_gone(box)
        # The window answers a key at once: a new window opens.
        app.focus(app.window)
        app.menu("f", "e")  # ファイル > 新規 英日ウィンドウ(E)
        app.wait_title("EJ1")


if __name__ == "__main__":
    unittest.main()
