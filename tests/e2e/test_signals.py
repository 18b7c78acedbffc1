"""SIGTERM ends the program within seconds whatever holds it, and the next
start works: with the editor's context menu open, while which an automation
call is refused at once as during a dialog (run inside the menu's loop it
closed the document under the menu, which then never ended; kept waiting it
passed the caller's time-out), with a box of
the start nobody answers, during a TMX import, which stops and leaves the
memory as it was, during a script's load of a received TMX, which stops
unseen, and during a defined-word extraction, which stops; at
whatever moment of a start or a session it comes, the toolkits have nothing
to say."""

import glob
import os
import signal
import subprocess
import threading
import time
import unittest

import tolvane_e2e
import test_memory
import test_terms

FIRST_ROW = 125


class SignalTest(tolvane_e2e.DesktopTestCase):
    def assert_ends_on_sigterm(self, process):
        process.send_signal(signal.SIGTERM)
        try:
            code = process.wait(tolvane_e2e.ENDS_WITHIN * tolvane_e2e.SLOW)
        except subprocess.TimeoutExpired:
            self.shot("still-running")
            self.fail("the program did not end on SIGTERM")
        self.assertEqual(code, 0)

    def assert_a_later_start_works(self):
        """A start after the end gets a window of its own: the single-instance
        lock went with the program."""
        again = self.start_program()
        self.assertTrue(again.alive())
        return again

    def test_an_automation_call_is_refused_during_the_context_menu_and_sigterm_closes_it(self):
        english = self.file("menu.txt", "The northern lights were seen.\n")
        app = self.start_program()
        app.key("ctrl+o")
        app.choose_file(english, keys=["alt+e"])
        app.wait_title("menu.txt")
        automation = app.automation("EJ")
        automation.trpDocType = "opened"
        doc = automation.trpDoc
        app.click(app.geometry()[2] * 3 // 4, FIRST_ROW, button=3)
        tolvane_e2e.wait_until(app.popups, 10, "the editor's context menu to open")

        # A call kept waiting while the menu stays open would wait for ever:
        # this one gives up as a caller's time-out does.
        import tolvane_automation
        waits = tolvane_automation.TIMEOUT_SECONDS
        tolvane_automation.set_timeout(20)
        self.addCleanup(tolvane_automation.set_timeout, waits)
        asked = time.monotonic()
        with self.assertRaises(tolvane_automation.AutomationError) as refused:
            doc.trmClose()
        self.assertEqual(refused.exception.code, 1011)
        self.assertLess(time.monotonic() - asked, 2 * tolvane_e2e.SLOW)
        self.assertRegex(app.title(), "menu.txt")
        self.assertTrue(app.popups())
        self.shot("menu-with-a-refused-call")

        self.assert_ends_on_sigterm(app.process)
        self.assert_a_later_start_works()

    def test_sigterm_ends_a_start_held_by_a_message_box(self):
        app = self.start_program()
        # The channel's name holds the key the runtime folder keeps.
        key_file = os.path.join(app.env["XDG_RUNTIME_DIR"], "tolvane-channel.key")
        channel = tolvane_e2e.wait_until(
            lambda: os.path.exists(key_file) and glob.glob(
                "/dev/shm/*.TolvaneComm.FileMap.v*.%s.%d" % (open(key_file).read(), os.getuid())),
            30, "the add-in's channel")[0]
        app.kill()  # the channel stays, as a killed program's does
        self.addCleanup(lambda: os.path.exists(channel) and os.unlink(channel))
        os.chmod(channel, 0o666)

        log = open(os.path.join(self.home, "held-start.log"), "ab")
        self.addCleanup(log.close)
        start = subprocess.Popen([tolvane_e2e.PROGRAM], env=app.env, stdout=log,
                                 stderr=subprocess.STDOUT)
        self.addCleanup(lambda: start.poll() is None and start.kill())
        tolvane_e2e.wait_until(lambda: "CquorinModalWatch: modal window 1 open" in app.trace(),
                               60, "the start's message box")
        self.assertIn("CtolvaneClientCommMgr::Init open", app.trace())
        self.shot("start-box")
        self.assert_ends_on_sigterm(start)

        os.unlink(channel)
        self.assert_a_later_start_works()

    def test_sigterm_during_a_tmx_import_stops_it_and_keeps_the_memory(self):
        app = self.start_program()
        tolvane_e2e.wait_until(lambda: self.user_memory(), 30, "the user memory")
        app.choose_by_click(test_memory.FILE_MENU, "o")
        app.choose_file(self.file("power.txt", "Turn off the power now.\n"), keys=["alt+e"])
        app.wait_title("power.txt")
        app.choose_by_click(test_memory.MEMORY_MENU, "i")  # インポート
        app.choose_file(self.file("large.tmx",
                                  test_memory.tmx_text(test_memory.CANCELLED_TMX_UNITS)))
        app.wait_window("TMXファイルのインポート中")
        self.shot("importing")

        self.assert_ends_on_sigterm(app.process)
        self.assertEqual(self.memory_pairs(), [], "the import was not rolled back")
        self.assert_a_later_start_works()
        self.assertEqual(self.memory_pairs(), [])

    def test_sigterm_during_a_scripts_load_of_a_tmx_stops_the_load(self):
        """The load goes on behind a progress window nobody sees (an
        automation call shows no window); the end stops it as it stops the
        window's own open, so the program never waits for the whole file."""
        received = self.file("received.tmx",
                             test_memory.tmx_text(test_memory.CANCELLED_TMX_UNITS))
        app = self.start_program()
        doc = app.automation("EJ").trpDoc
        outcome = []

        def load():
            try:
                outcome.append(doc.trmLoad(received, "", 0))
            except Exception as error:  # the program ends while the call waits
                outcome.append(error)

        threading.Thread(target=load, daemon=True).start()
        tolvane_e2e.wait_until(
            lambda: "CquorinModalWatch: not shown, nobody is there to answer" in app.trace(),
            60, "the load's unseen progress window")
        self.assert_ends_on_sigterm(app.process)
        self.assertNotIn("CquorinDoc::doOpenDocument()", app.trace(),
                         "the program waited for the whole load")
        self.assert_a_later_start_works()

    def test_sigterm_during_a_defined_word_extraction_stops_it(self):
        # The extraction switch on: the words' window offers 単語抽出.
        test_terms.seed_settings(self.home, "FILE", [("ExtractDefword", 4, 1)])
        app = self.start_program()
        self.load_document(app, "long.txt", tolvane_e2e.manual_text(4000))
        app.choose_by_click(tolvane_e2e.TRANSLATE_MENU, "d")  # 定義語
        setup = app.wait_window("^定義語$")
        app.focus(setup)
        app.wait_settled(setup, "the words' window")  # drawn and ready for the keys
        app.key("alt+u")  # 定義語を使用する
        app.key("alt+e")  # 単語抽出
        app.wait_window("^定義語の抽出$")
        self.shot("extracting")

        self.assert_ends_on_sigterm(app.process)
        self.assertEqual(tolvane_e2e.toolkit_complaints(app.output()), [])

    def test_sigterm_at_moments_of_a_start_and_a_session_leaves_the_toolkits_quiet(self):
        """Each moment ends a start of its own; every start's output is
        checked for complaints when the test ends."""
        text = self.file("manual.txt", tolvane_e2e.manual_text(600))

        def as_the_window_shows(app):
            pass

        def with_the_chooser_open(app):
            # The main window is no longer the active one.
            app.key("ctrl+o", to=app.window)
            app.focus(app.wait_dialog())

        def with_a_document_under_the_chooser(app):
            self.assertEqual(app.automation("EJ").trpDoc.trmLoad(text, "text", 0), 1)
            app.wait_title("manual.txt")
            with_the_chooser_open(app)

        def during_a_translation(app):
            doc = app.automation("EJ").trpDoc
            self.assertEqual(doc.trmLoad(text, "text", 0), 1)
            app.wait_title("manual.txt")
            outcome = []

            def translate():
                try:
                    outcome.append(doc.trmTranslate())
                except Exception as error:  # the program ends while the call waits
                    outcome.append(error)

            threading.Thread(target=translate, daemon=True).start()
            tolvane_e2e.wait_until(lambda: "翻訳開始処理" in app.trace(), 60,
                                   "the translation to start")

        for moment in (as_the_window_shows, with_the_chooser_open,
                       with_a_document_under_the_chooser, during_a_translation):
            with self.subTest(moment=moment.__name__):
                app = self.start_program(focus=moment is not as_the_window_shows)
                moment(app)
                self.assert_ends_on_sigterm(app.process)
                self.assertEqual(tolvane_e2e.toolkit_complaints(app.output()), [])


if __name__ == "__main__":
    unittest.main()
