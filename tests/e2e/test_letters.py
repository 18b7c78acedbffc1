"""Letters Shift-JIS lacks keep their sentences: File > Open of an English
text with accented names names each letter in its caution, and the
document holds the names whole, one sentence where the source had one."""

import unittest

import tolvane_e2e

SOURCE = ("Dr. Zo\u00eb Lindqvist signs the contract. Jos\u00e9 Pe\u00f1a-Ortiz agrees.\n"
          "All rights reserved.\n\u00a9 2024 Acme Corp.\n")
SENTENCES = [
    "Dr. Zoe Lindqvist signs the contract.",
    "Jose Pena-Ortiz agrees.",
    "All rights reserved.",
    "Copyright 2024 Acme Corp.",
]


class LettersTest(tolvane_e2e.DesktopTestCase):
    def test_accented_names_stay_whole_in_their_sentences(self):
        path = self.file("names.txt", SOURCE)
        app = self.start_program()
        text = self.open_past_caution(app, path, "U+00EB")
        self.assertIn("U+00EB LATIN SMALL LETTER E WITH DIAERESIS \u2192 e (1 個: 1 行目)", text)
        self.assertIn("U+00F1 LATIN SMALL LETTER N WITH TILDE \u2192 n (1 個: 1 行目)", text)
        self.assertIn("U+00A9 COPYRIGHT SIGN \u2192 Copyright (1 個: 3 行目)", text)
        self.settled_shot("opened")

        doc = self.active_document(app)
        self.assertEqual(doc.trpSentCount, len(SENTENCES))
        self.assertEqual([source for source, _ in self.pairs(doc)], SENTENCES)


if __name__ == "__main__":
    unittest.main()
