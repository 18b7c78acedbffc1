"""The web view's documents, one per direction, stay out of sight: the
Window menu and the next-window keys go from a document to the web window
and back, never to an empty WEB-EJ or WEB-JE window."""

import unittest

import tolvane_e2e

PAGE_TITLE = "北の光"


class WebDocumentsTest(tolvane_e2e.DesktopTestCase):
    def test_the_hidden_web_documents_are_neither_listed_nor_stepped_to(self):
        english = self.file("report.txt", "The northern lights were seen by Helen.\n")
        page = self.file("page.html", ("<html><head><title>%s</title></head><body><p>"
                                       "北の空に光が見えた。</p></body></html>" % PAGE_TITLE)
                         .encode("cp932"))
        app = self.start_program()
        app.key("ctrl+o")
        app.choose_file(english, keys=["alt+e"])
        app.wait_title(r"^report\.txt")
        app.menu("b", "u")  # Web > URLを開く(U)
        dialog = app.wait_window("URLを開く")
        app.type(page)
        app.key("Return")
        app.wait_window_gone(dialog)
        app.wait_title("^%s - " % PAGE_TITLE, timeout=60)

        # Two windows: Ctrl+F6 goes to the document and on to the page.
        app.key("ctrl+F6")
        app.wait_title(r"^report\.txt")
        app.key("ctrl+F6")
        app.wait_title("^%s - " % PAGE_TITLE)
        self.assertNotIn("WEB-", app.title())

        # The Window menu's second entry is the page.
        app.key("ctrl+shift+F6")
        app.wait_title(r"^report\.txt")
        app.menu("w", "2")  # ウィンドウ > 2
        app.wait_title("^%s - " % PAGE_TITLE)
        self.shot("page-again")


if __name__ == "__main__":
    unittest.main()
