"""The equivalents pane: a click on a translated word lists its equivalents
in the pane's 訳語 tab."""

import time
import unittest

import tolvane_e2e
import test_memory

EQUIVALENTS_LIST = (985, 210, 415, 300)  # the 訳語 tab's rows, on the screen
WORD_REPORT = (60, test_memory.FIRST_SENTENCE[1])


class EquivalentsTest(tolvane_e2e.DesktopTestCase):
    # A document opened by menu, a pane's picture.
    open_document = test_memory.MemoryTest.open_document
    pane_shot = test_memory.MemoryTest.pane_shot
    wait_pane_changed = test_memory.MemoryTest.wait_pane_changed

    def test_a_click_on_a_word_lists_its_equivalents(self):
        app = self.start_program()
        self.open_document(app, self.file("words.txt", "The report was written in 2024.\n"))
        app.choose_by_click(test_memory.TRANSLATE_MENU, "a")  # すべて翻訳
        time.sleep(3 * tolvane_e2e.SLOW)
        app.choose_by_click(test_memory.VIEW_MENU, "y")  # 訳語ペイン
        time.sleep(1 * tolvane_e2e.SLOW)
        empty = self.pane_shot("before-click", EQUIVALENTS_LIST)
        app.click(*WORD_REPORT)  # the candidates' popup opens over the editor
        app.key("Escape")
        self.wait_pane_changed(empty, "listed", EQUIVALENTS_LIST, "equivalents in the 訳語 tab")


if __name__ == "__main__":
    unittest.main()
