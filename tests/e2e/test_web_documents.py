"""The web view's documents, one per direction, stay out of sight: the
Window menu and the next-window keys go from a document to the web window
and back, never to an empty WEB-EJ or WEB-JE window. A page that starts
downloads or prints in a loop gets neither a save chooser nor a print dialog
but the one a click of the user's starts at once, and SIGTERM ends the
program while it tries, also with a print dialog open; a page cannot
take the view to a local file the user did not ask for, and what the web
engine keeps of pages is the user's alone."""

import os
import re
import signal
import unittest

import tolvane_e2e

PAGE_TITLE = "北の光"
# GTK's print dialog, in the language of the desktop.
PRINT_TITLE = re.compile("^(印刷|Print)$")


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

    def ask_address(self, app, address):
        app.menu("b", "u")  # Web > URLを開く(U)
        dialog = app.wait_window("URLを開く")
        app.type(address)
        app.key("Return")
        app.wait_window_gone(dialog)

    def open_page(self, app, page, title):
        self.ask_address(app, page)
        app.wait_title("^%s - " % title, timeout=60)

    def refuse_chooser(self, app):
        chooser = app.wait_window("名前を付けて保存", timeout=60)
        app.focus(chooser)
        # As a person would, once the chooser has shown its folder: GTK's
        # chooser closed while still listing it goes on listing into its
        # destroyed view, with a critical for each step (seen at a load of 35).
        app.wait_settled(chooser, "the chooser's folder list")
        app.key("Escape")
        app.wait_window_gone(chooser)

    # A page that starts a download by script: once when it loads and then
    # every 200 ms, or when the button that fills it is clicked (the first
    # click only a few seconds later, the second at once).
    DOWNLOADS = """<html><head><title>%s</title></head><body style="margin:0">
        <button id="b" style="width:100%%;height:100%%;position:fixed">here</button><script>
        function download() {
            var link = document.createElement("a");
            link.href = "data:application/octet-stream;base64,QUJD";
            link.download = "again.bin";
            document.body.appendChild(link);
            link.click();
        }
        var clicks = 0;
        document.getElementById("b").onclick = function () {
            if (++clicks == 1) {
                document.title = "waiting";
                setTimeout(function () { download(); document.title = "late"; }, 5000);
            } else {
                download();
            }
        };
        window.addEventListener("load", function () {
            %s
        });
        </script></body></html>"""

    def click_page(self, app):
        _, _, width, height = app.geometry()
        app.click(width // 2, height // 2)

    def test_a_page_downloading_in_a_loop_gets_no_chooser_and_sigterm_still_ends(self):
        # The first download comes as the page loads, and the page's script
        # then keeps the engine busy a while: the address the user asked for
        # is the page, not its downloads, which are all cancelled.
        page = self.file("loop.html", self.DOWNLOADS % ("loop", """download();
            setTimeout(function () {
                for (var until = Date.now() + 3000; Date.now() < until;) {}
            }, 0);
            setInterval(download, 200);"""))
        # LeakSanitizer's tracer breaks down on the web engine's threads when
        # the program ends; this test is about the ending, not leaks.
        app = self.start_program(env={"ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1"})
        self.open_page(app, page, "loop")
        refused = "a download the user did not ask for was cancelled"
        tolvane_e2e.wait_until(lambda: app.trace().count(refused) >= 10, 60,
                               "the page's downloads to be cancelled")
        self.shot("downloads-cancelled")
        self.assertNotIn("名前を付けて保存", app.windows().values())
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)

    def test_a_click_brings_only_the_download_that_follows_it_at_once(self):
        page = self.file("click.html", self.DOWNLOADS % ("click", ""))
        app = self.start_program(env={"ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1"})
        self.open_page(app, page, "click")
        # A download seconds after the click is not the click's.
        self.click_page(app)
        app.wait_title("^waiting - ")
        app.wait_title("^late - ", timeout=60)
        refused = "a download the user did not ask for was cancelled"
        tolvane_e2e.wait_until(lambda: refused in app.trace(), 60, "the late download refused")
        self.assertNotIn("名前を付けて保存", app.windows().values())
        # One that the click starts is.
        self.click_page(app)
        self.refuse_chooser(app)
        # So is an address the user asks for that is itself a download.
        self.ask_address(app, self.file("data.bin", b"\x00\x01binary"))
        self.refuse_chooser(app)
        self.assertEqual(app.trace().count(refused), 1)

    def test_a_page_printing_in_a_loop_prints_once_a_click_and_sigterm_ends_the_dialog(self):
        page = self.file("print.html", """<html><head><title>print</title></head>
            <body style="margin:0"><button onclick="window.print()"
            style="width:100%;height:100%;position:fixed">print</button><script>
            window.addEventListener("load", function () {
                setInterval(function () { window.print(); }, 300);
            });
            </script></body></html>""")
        app = self.start_program(env={"ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1"})
        self.open_page(app, page, "print")
        refused = "the page's print refused, the user did not ask for it"
        tolvane_e2e.wait_until(lambda: app.trace().count(refused) >= 5, 60,
                               "the page's prints to be refused")
        self.assertEqual([t for t in app.windows().values() if PRINT_TITLE.search(t)], [])
        # The user's click prints, once.
        self.click_page(app)
        dialog = app.wait_window(PRINT_TITLE.pattern, timeout=60)
        self.shot("print-dialog")
        # SIGTERM cancels the dialog and ends the program.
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
