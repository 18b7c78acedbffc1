"""A long plain text reads and splits into sentences behind a progress
window: 中止 stops it, opens nothing and leaves the program answering, and
SIGTERM ends the program while the window is up."""

import unittest

import tolvane_e2e

FILE_MENU = (40, 12)  # ファイル(F)
PROGRESS_TITLE = "文書の読み込み中"
# A plain text has no bound but the segmenter's offsets (2 GB); this one, of
# some 700,000 sentences, keeps the program's own build busy for seconds, so
# 中止 and the signal land while it reads and splits.
TEXT_BYTES = 60 << 20


def long_text():
    block = tolvane_e2e.manual_text(5000)
    return block * (TEXT_BYTES // len(block) + 1)


class LongTextTest(tolvane_e2e.DesktopTestCase):
    def open_long_text(self, app):
        """Opens the long text with File > Open; answers the progress window
        once it shows."""
        path = self.file("long.txt", long_text())
        app.focus(app.window)
        app.choose_by_click(FILE_MENU, "o")  # ファイル > 開く(O)
        app.choose_file(path, keys=["alt+e"])
        return app.wait_window(PROGRESS_TITLE, 60 * tolvane_e2e.SLOW)

    def test_stop_opens_nothing_and_the_program_goes_on(self):
        app = self.start_program()
        title = app.title()
        self.stop_opens_nothing(app, self.open_long_text(app), title)

    def test_sigterm_while_reading_ends_the_program(self):
        app = self.start_program()
        # The window keeps answering: its picture (the moving bar, the time
        # taken and the read's notes) changes while the worker reads.
        self.sigterm_ends_the_program(app, self.open_long_text(app), "reading")


if __name__ == "__main__":
    unittest.main()
