"""Shared files as a team member meets them: a dictionary the team changed
since the last start is offered for loading when a document window comes,
also one that the automation interface opens, in a question that shows its
text and buttons and takes the answer; はい copies the team's file into the
user's own copies folder."""

import os
import unittest

import tolvane_e2e

QUESTION = "^共有ファイルの読み込み$"
DICTIONARY = b"team dictionary"


class SharedFilesTest(tolvane_e2e.DesktopTestCase):
    def share_a_dictionary(self):
        """A records file naming a team dictionary that changed since it was
        last loaded; answers the path its copy goes to."""
        team = os.path.join(self.folder, "team")
        os.makedirs(team)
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


if __name__ == "__main__":
    unittest.main()
