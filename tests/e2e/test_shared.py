"""Shared files as a team member meets them: a dictionary the team changed
since the last start is offered for loading when a document window comes,
also one that the automation interface opens, in a question that shows its
text and buttons and takes the answer; はい copies the team's file into the
user's own copies folder. Asked while the defined-word extraction of a text
opened at start runs its progress window, the question waits for it, and
once both are answered the commands run and SIGTERM ends the program."""

import os
import unittest

import test_signals
import test_terms
import tolvane_e2e

QUESTION = "^共有ファイルの読み込み$"
# Names for the extraction to offer, put before a manual long enough that
# the extraction still runs when the start asks.
NAMES = "The European Union met in Tokyo.\nThe ISO standard applies.\n"
DICTIONARY = b"team dictionary"


class SharedFilesTest(tolvane_e2e.DesktopTestCase):
    assert_ends_on_sigterm = test_signals.SignalTest.assert_ends_on_sigterm

    def share_a_dictionary(self):
        """A records file naming a team dictionary that changed since it was
        last loaded; answers the path its copy goes to."""
        team = os.path.join(self.folder, "team")
        os.makedirs(team)
        os.chmod(team, 0o777)  # a folder the team shares: everyone may write it
        with open(os.path.join(team, "terms.udc"), "wb") as file:
            file.write(DICTIONARY)
        user = os.path.join(self.home, ".local", "share", "Varnel", "GENX")
        os.makedirs(os.path.join(user, "netshare"))
        with open(os.path.join(user, "netshare", "shared.ini"), "w") as file:
            file.write("[File1]\nType=0\nNetPath=%s\nDownloadPath=terms\nTitle=Team terms\n"
                       "Time0=1\nTime2=1\n" % os.path.join(team, "terms"))
        return os.path.join(user, "shared", "terms.udc")

    def test_the_question_for_a_document_opened_by_automation_is_drawn_and_answered(self):
        copy = self.share_a_dictionary()
        app = self.start_program()
        doc = app.automation("EJ").trpDoc  # a new document window
        question = app.wait_window(QUESTION)
        app.wait_settled(question, "the question")
        x, y, width, height = app.geometry(question)
        body = self.shot("question", (x, y, width, height))
        self.assertGreater(tolvane_e2e.ink(body, (0, 0, width, height)), 0.02,
                           "the question is blank")
        app.focus(question)
        app.key("alt+y")  # はい
        app.wait_window_gone(question)
        tolvane_e2e.wait_until(lambda: os.path.exists(copy), 30, "the team's dictionary copied")
        with open(copy, "rb") as file:
            self.assertEqual(file.read(), DICTIONARY)
        # The automation call after it runs.
        ended = app.wait_dialog()
        self.shot("loaded")
        app.focus(ended)
        app.key("Return")
        app.wait_window_gone(ended)
        self.assertEqual(doc.trmLoad(self.file("a.txt", "The printer works.\n"), "text", 0), 1)
        app.wait_title("^a.txt")

    def test_the_question_waits_for_the_extraction_and_the_program_goes_on(self):
        test_terms.seed_settings(self.home, "FILE", [("ExtractDefword", 4, 1)])
        self.share_a_dictionary()
        text = self.file("manual.txt", NAMES + tolvane_e2e.manual_text(1000))
        app = self.start_program(text, focus=False)
        opening = app.wait_window("^前処理操作 - manual.txt$")
        app.focus(opening)
        app.wait_settled(opening, "the opening's question")
        app.key("Return", to=opening)  # OK: English to Japanese
        tolvane_e2e.wait_until(lambda: "open: 定義語の抽出" in app.trace(), 90,
                               "the extraction's progress window")
        self.shot("extracting")
        # The question and the words the extraction offers come one after the
        # other, in either order; each is answered with keys.
        left = {QUESTION[1:-1]: "alt+n", "定義語": "Escape"}  # いいえ; the words unused
        while left:
            window, name = tolvane_e2e.wait_until(
                lambda: next(((window, name) for window, name in app.windows().items()
                              if name in left), None), 120, "the question or the words found")
            app.focus(window)
            app.wait_settled(window, name)
            self.shot("answering-" + str(len(left)))
            app.key(left.pop(name), to=window)
            app.wait_window_gone(window)
        app.wait_title("^manual.txt")
        self.assertNotIn("定義語の抽出", app.windows().values())

        # The commands run: Ctrl+O opens the chooser.
        app.focus(app.window)
        app.key("ctrl+o")
        chooser = app.wait_dialog()
        self.shot("chooser")
        app.key("Escape", to=chooser)
        app.wait_window_gone(chooser)
        self.assert_ends_on_sigterm(app.process)


if __name__ == "__main__":
    unittest.main()
