"""Closing a document window during its すべて翻訳: the program asks to stop
the run first, and once it has stopped the window closes (its changes not
saved), whatever its engine still had under way; the other document's run
that follows translates every sentence."""

import re
import unittest

import tolvane_e2e

# The closed window's run is still far from its end when it stops.
LONG = 6000
SHORT = 40
# A run's end as the trace notes it; a run that stops notes it too, with the
# stop's flag.
FINISHED = "翻訳終了 %d文目,Flag=0"
FIRST_ROW = 125


class RunsTest(tolvane_e2e.DesktopTestCase):
    def test_a_window_closed_during_its_run_stops_it_and_the_next_run_is_whole(self):
        app = self.start_program()
        for name, count in (("short.txt", SHORT), ("long.txt", LONG)):
            doc = self.load_document(app, name, tolvane_e2e.manual_text(count))
        # A change of the user's in the long document before its run, so that
        # closing it asks about changes however far the run got: on a loaded
        # machine the stop may come before the first sentence is translated.
        app.focus(app.window)
        app.click(app.geometry()[2] * 3 // 4, FIRST_ROW)
        app.type("x")
        tolvane_e2e.wait_until(lambda: doc.trpModified, tolvane_e2e.STEP,
                               "the typed letter to change the document")

        app.start_translate_all()
        app.key("ctrl+w")  # 閉じる, during the run
        question = app.wait_dialog()
        self.assertIn("処理を中断しますか", app.trace())
        app.focus(question)
        app.key("alt+y")  # はい(Y): the run stops, the window stays
        app.wait_window_gone(question)
        tolvane_e2e.wait_until(lambda: "DoStop() 翻訳中止" in app.trace(), 20, "the run to stop")
        app.focus(app.window)
        app.key("ctrl+w")
        question = app.wait_dialog()
        app.focus(question)
        app.key("alt+n")  # 保存しない(N)
        app.wait_title(r"^short\.txt")
        trace = app.trace()
        self.assertIn("CcmdTrs::clearState()", trace)
        self.assertNotIn(FINISHED % LONG, trace)

        app.start_translate_all()
        tolvane_e2e.wait_until(lambda: FINISHED % SHORT in app.trace(), 60,
                               "the short document's run to end")
        self.shot("short-translated")
        self.assertEqual(app.trace().count(FINISHED % SHORT), 1)
        translations = self.translations(self.active_document(app), "short.tra")
        self.assertGreater(len(re.findall(r"[\u3040-\u30ff\u4e00-\u9fff]", translations)), SHORT,
                           "the short document holds its translations")
        self.assertTrue(app.alive())


if __name__ == "__main__":
    unittest.main()
