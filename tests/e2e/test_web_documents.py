"""The web view's documents, one per direction, stay out of sight: the
Window menu and the next-window keys go from a document to the web window
and back, never to an empty WEB-EJ or WEB-JE window. A page that starts
downloads in a loop gets one save chooser for the address the user asked for
and none after, and SIGTERM ends the program while it tries; a page cannot
take the view to a local file the user did not ask for, and what the web
engine keeps of pages is the user's alone."""

import os
import signal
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

    def open_page(self, app, page, title):
        app.menu("b", "u")  # Web > URLを開く(U)
        dialog = app.wait_window("URLを開く")
        app.type(page)
        app.key("Return")
        app.wait_window_gone(dialog)
        app.wait_title("^%s - " % title, timeout=60)

    def test_a_page_downloading_in_a_loop_gets_one_chooser_and_sigterm_still_ends(self):
        # The first download comes as the page loads, and the page's script
        # then keeps the engine busy, so that the chooser opens while the
        # program still waits for its own look at the loaded page.
        page = self.file("loop.html", """<html><head><title>loop</title></head><body><script>
            function download() {
                var link = document.createElement("a");
                link.href = "data:application/octet-stream;base64,QUJD";
                link.download = "again.bin";
                document.body.appendChild(link);
                link.click();
            }
            window.addEventListener("load", function () {
                download();
                setTimeout(function () {
                    for (var until = Date.now() + 3000; Date.now() < until;) {}
                }, 0);
                setInterval(download, 200);
            });
            </script></body></html>""")
        # LeakSanitizer's tracer breaks down on the web engine's threads when
        # the program ends; this test is about the ending, not leaks.
        app = self.start_program(env={"ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1"})
        self.open_page(app, page, "loop")
        # The address the user asked for brings one download, and its chooser.
        chooser = app.wait_window("名前を付けて保存", timeout=60)
        app.focus(chooser)
        app.key("Escape")
        app.wait_window_gone(chooser)
        refused = "a download the user did not ask for was cancelled"
        tolvane_e2e.wait_until(lambda: app.trace().count(refused) >= 10, 60,
                               "the page's downloads to be cancelled")
        self.shot("downloads-cancelled")
        self.assertNotIn("名前を付けて保存", app.windows().values())
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)

    def test_a_page_cannot_take_the_view_to_a_local_file(self):
        secret = self.file("secret.html", "<html><head><title>secret</title></head></html>")
        page = self.file("jump.html", """<html><head><title>jump</title></head><body><script>
            setTimeout(function () { location.href = "file://%s"; }, 100);
            </script></body></html>""" % secret)
        app = self.start_program()
        self.open_page(app, page, "jump")
        tolvane_e2e.wait_until(lambda: "may not show the local file" in app.trace(), 60,
                               "the page's jump to be refused")
        self.assertRegex(app.title(), "^jump - ")
        # The file itself opens when the user asks for it.
        self.open_page(app, secret, "secret")
        # The web engine's data and cache are the user's alone.
        for top in (".local/share/tolvane", ".cache/tolvane"):
            self.assertEqual(os.stat(os.path.join(self.home, top)).st_mode & 0o777, 0o700, top)
        opened = []
        for engine in (".local/share/tolvane", ".cache/tolvane/WebKitCache"):
            for folder, _, files in os.walk(os.path.join(self.home, engine)):
                for path in [folder] + [os.path.join(folder, name) for name in files]:
                    if os.lstat(path).st_mode & 0o077:
                        opened.append(path)
        self.assertEqual(opened, [])


if __name__ == "__main__":
    unittest.main()
