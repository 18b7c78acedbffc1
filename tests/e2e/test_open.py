"""File > Open of texts in every encoding, in both directions, then translate
all and save as, driven with the mouse and the keyboard."""

import os
import re
import unittest

import tolvane_e2e

FILE_MENU = (40, 12)  # ファイル(F), the first title of the menu bar
TRANSLATE_MENU = (237, 12)  # 翻訳(T)

ENGLISH = "The northern lights were seen by Helen. It was 14.5 degrees.\n"
JAPANESE = "北の空に光が見えた。気温は14.5度だった。\n"


class OpenTest(tolvane_e2e.DesktopTestCase):
    def source_text(self, app, kind, name):
        """The source side of the active document of the kind, as the program
        saves it (Shift-JIS)."""
        return self.saved_active(app, name, "org", kind).decode("cp932")

    def assert_no_dialog(self, app, what):
        others = {w: t for w, t in app.windows().items() if w != app.window}
        self.assertEqual(others, {}, "a window stayed open after " + what)

    def open_file(self, app, path, direction_key, by_menu):
        if by_menu:
            app.choose_by_click(FILE_MENU, "o")  # ファイル > 開く(O)
        else:
            app.focus(app.window)
            app.key("ctrl+o")
        app.choose_file(path, keys=[direction_key] if direction_key else [])
        app.wait_title(re.escape(os.path.basename(path)))
        self.assert_no_dialog(app, "opening " + os.path.basename(path))

    # One program walks on through both cases: a start of the sanitized
    # program costs more than most of the steps.
    def test_every_encoding_opens_then_translate_all_and_save_as(self):
        app = self.start_program()
        self.every_encoding_opens_in_its_direction(app)
        self.english_prose_with_commas_opens_as_text_by_a_plain_n(app)
        self.translate_all_then_save_as_beside_the_document_in_the_chosen_type(app)

    def answer_refusal(self, app, path, reason):
        """Answers the one box of a refused open, once the trace shows it
        naming the file and saying why."""
        def last_box():
            return app.trace().rsplit("message box: ", 1)[-1]

        tolvane_e2e.wait_until(
            lambda: all(t in last_box() for t in ("次のファイルを開けませんでした", path, reason)),
            30, "the refusal of " + path)
        box = app.wait_dialog()
        app.key("Return")
        app.wait_window_gone(box)

    # A direction holds five windows: six refused opens in a row and a
    # damaged document, then a new window and two opens, one of them a file
    # of pairs the program wrote.
    def test_refused_opens_give_their_window_back_and_a_saved_csv_opens(self):
        page = self.file("page.html", "<html><body><p>A page.</p></body></html>\n")
        damaged = self.file("damaged.docx", "not a document")
        english = self.file("report.txt", ENGLISH)
        app = self.start_program()
        for attempt in range(6):
            with self.subTest(attempt=attempt):
                app.focus(app.window)
                app.key("ctrl+o")
                app.choose_file(page)
                self.answer_refusal(app, page, "HTMLファイルはこの方法では開けません")
        app.focus(app.window)
        app.key("ctrl+o")
        app.choose_file(damaged, keys=["alt+e"])
        self.answer_refusal(app, damaged, "文書が壊れているため")
        self.assertNotIn("これ以上ウィンドウを開けません", app.trace())

        app.menu("f", "e")  # ファイル > 新規 英日ウィンドウ(E)
        app.wait_title("EJ1")
        self.assertNotIn("これ以上ウィンドウを開けません", app.trace())
        # The empty window takes the text.
        self.open_file(app, english, "alt+e", by_menu=False)
        self.saved_active(app, "report.csv", "csv")
        self.open_file(app, os.path.join(self.folder, "report.csv"), None, by_menu=True)
        self.shot("csv-opened")
        self.assertEqual(self.source_text(app, "EJ", "from-csv.org").replace("\r\n", " ").strip(),
                         ENGLISH.strip())
        # Each refusal was one box, in the program's words.
        boxes = [box.split("\n", 1)[0] for box in app.trace().split("message box: ")[1:]]
        self.assertEqual(len(boxes), 7, boxes)
        self.assertFalse([box for box in boxes if "docbridge" in box], boxes)

    # An SGML document whose type a catalogue beside it describes opens
    # through the SGML import: its text as sentences, without its markup;
    # one whose structure departs from its type (an end tag left out) opens
    # too, after one notice of the parse's warnings.
    def test_an_sgml_document_with_its_type_opens_as_sentences(self):
        self.file("manual.dtd", "<!ELEMENT manual - - (title, para+)>\n"
                  "<!ELEMENT title - - (#PCDATA)>\n<!ELEMENT para - O (#PCDATA|term)*>\n"
                  "<!ELEMENT term - - (#PCDATA)>\n")
        self.file("manual.cat", "DTD manual.dtd\nTRANSLATE translate.tbl\n")
        self.file("translate.tbl", "<TERM></TERM>\n")
        prolog = '<!DOCTYPE manual SYSTEM "manual.dtd">\n<manual><title>User guide</title>\n'
        good = self.file("guide.sgm", prolog + "<para>Press the <term>power button</term>. "
                         "Wait a moment.\n</manual>\n")
        broken = self.file("broken.sgm", prolog + "<para>Press <term>it.\n</manual>\n")
        app = self.start_program()
        self.open_file(app, good, None, by_menu=True)
        self.shot("sgml-opened")
        rows = self.saved_active(app, "guide.csv", "csv").decode("cp932")
        sources = [row.split(",")[0].strip('"') for row in rows.splitlines() if row]
        self.assertEqual(sources[:3], ["User guide", "Press the <term>power button</term>.",
                                       "Wait a moment."], rows)
        app.focus(app.window)
        app.key("ctrl+o")
        app.choose_file(broken)
        notice = app.wait_dialog()
        tolvane_e2e.wait_until(
            lambda: "SGML文書の解析で警告がありました" in app.trace().rsplit("message box: ", 1)[-1],
            30, "the notice of the warnings")
        app.key("Return", to=notice)
        app.wait_window_gone(notice)
        app.wait_title(re.escape(os.path.basename(broken)))
        self.assert_no_dialog(app, "opening " + os.path.basename(broken))
        boxes = app.trace().split("message box: ")[1:]
        self.assertEqual(len([b for b in boxes if b.startswith("SGML文書の解析で警告")]), 1, boxes)

    def every_encoding_opens_in_its_direction(self, app):
        cases = [
            # The first one as it comes: without a document the chooser
            # shows EJ chosen, and that is what opens.
            ("english-ascii.txt", ENGLISH.encode("ascii"), None, "EJ", ENGLISH),
            ("english-utf8-bom.txt", b"\xef\xbb\xbf" + ENGLISH.encode("utf-8"), "alt+e", "EJ",
             ENGLISH),
            ("japanese-utf8.txt", JAPANESE.encode("utf-8"), "alt+j", "JE", JAPANESE),
            ("japanese-utf8-bom.txt", b"\xef\xbb\xbf" + JAPANESE.encode("utf-8"), "alt+j", "JE",
             JAPANESE),
            ("japanese-sjis.txt", JAPANESE.encode("cp932"), "alt+j", "JE", JAPANESE),
            ("japanese-euc.txt", JAPANESE.encode("euc-jp"), "alt+j", "JE", JAPANESE),
            ("japanese-jis.txt", JAPANESE.encode("iso-2022-jp"), "alt+j", "JE", JAPANESE),
            ("japanese-utf16.txt", JAPANESE.encode("utf-16"), "alt+j", "JE", JAPANESE),
        ]
        for index, (name, data, direction_key, kind, text) in enumerate(cases):
            with self.subTest(name):
                path = self.file(name, data)
                self.open_file(app, path, direction_key, by_menu=index % 2 == 0)
                self.shot(name)
                saved = self.source_text(app, kind, name + ".org")
                expected = text.strip().replace("\n", "")
                self.assertEqual(saved.replace("\r", "").replace("\n", "").replace("  ", " ")
                                 .strip(), expected)
                self.assertNotIn("読み込みに失敗しました", app.trace())
                # At most five documents of a direction stay open.
                app.choose_by_click(FILE_MENU, "c")  # ファイル > 閉じる(C)
                tolvane_e2e.wait_until(lambda: name not in app.title(), 30,
                                       "the document to close")

    def english_prose_with_commas_opens_as_text_by_a_plain_n(self, app):
        # The commas ask whether the text is a file of pairs; the answer's
        # letter alone answers, as in every message box. Escape, the box's
        # Cancel, stops the open: no window, no further box.
        prose = "First, we went home, and then, after dinner, we slept.\n"
        path = self.file("prose.txt", prose)
        app.focus(app.window)
        app.key("ctrl+o")
        app.choose_file(path, keys=["alt+e"])
        question = app.wait_dialog()
        boxes = app.trace().count("message box: ")
        app.key("Escape", to=question)
        app.wait_window_gone(question)
        app.wait_settled(app.window, "the window after the cancelled open")
        self.assertNotIn("prose.txt", app.title())
        self.assertEqual(app.trace().count("message box: "), boxes, "the open said more")
        app.focus(app.window)
        app.key("ctrl+o")
        app.choose_file(path, keys=["alt+e"])
        question = app.wait_dialog()
        self.shot("comma-question")
        app.key("n")
        app.wait_window_gone(question)
        app.wait_title("prose.txt")
        self.assertEqual(self.source_text(app, "EJ", "prose.org").strip(), prose.strip())

    def translate_all_then_save_as_beside_the_document_in_the_chosen_type(self, app):
        english = self.file("report.txt", ENGLISH)
        self.open_file(app, english, "alt+e", by_menu=True)
        app.choose_by_click(TRANSLATE_MENU, "a")  # 翻訳 > すべて翻訳(A)
        tolvane_e2e.wait_until(lambda: "DoDone() 翻訳終了" in app.trace(), 120,
                               "the translation to end")
        self.shot("translated")

        # Save As offers the document's folder: a bare name lands beside it.
        app.choose_by_click(FILE_MENU, "a")  # ファイル > 名前を付けて保存(A)
        dialog = app.wait_dialog()
        self.shot("save-as")
        app.key("ctrl+a")
        app.type("report-copy")
        app.key("Return", delay=1)
        copy = os.path.join(self.folder, "report-copy.edh")
        tolvane_e2e.wait_until(lambda: os.path.exists(copy), 30,
                               "the native file beside the document")
        app.wait_window_gone(dialog)

        # Another file type gives the offered name that type's ending.
        app.choose_by_click(FILE_MENU, "a")
        dialog = app.wait_dialog()
        _, _, width, height = app.geometry(dialog)
        app.click(width - 150, height - 70, window=dialog)  # the file-type list
        tolvane_e2e.wait_until(app.popups, 5, "the file-type list")
        self.shot("file-types")
        app.key("Down", "Down", "Return", delay=0.4)  # 対訳ファイル(カンマ区切り)
        self.shot("csv-chosen")
        # The file-type list keeps the focus: Return goes to the name field.
        app.click(width // 3, 38, window=dialog)
        app.key("Return", delay=1)
        # An exchange file is offered a filter and a script next: none of either.
        # The question opens on its filter list; Space opens the list and
        # Escape closes only the list; Enter on the closed list accepts.
        app.wait_window_gone(dialog)
        question = app.wait_dialog()
        app.focus(question)
        self.shot("filter-and-script")
        app.key("space")
        tolvane_e2e.wait_until(app.popups, 5, "the filter list to open")
        app.key("Escape")
        tolvane_e2e.wait_until(lambda: not app.popups(), 5, "the filter list to close")
        self.assertIn(question, app.windows(), "Escape in the open list closed the question")
        app.key("Return")
        csv = os.path.join(self.folder, "report-copy_ej.csv")
        tolvane_e2e.wait_until(lambda: os.path.exists(csv), 30, "the CSV file named by its type")
        with open(csv, "rb") as file:
            written = file.read().decode("cp932")
        self.assertIn("14.5", written)
        self.assertRegex(written, r'"[^"]*[\u3040-\u30ff\u4e00-\u9fff][^"]*"')

        # A text of pairs inserted with the type the dialog offers comes in
        # as pairs: its translation beside its sentence, no mark of its own.
        pairs = self.file("pairs.txt", "--/H\r\nThe sky was clear.\r\n空は晴れていた。\r\n"
                          .encode("cp932"))
        app.choose_by_click(FILE_MENU, "i")  # ファイル > ファイルの挿入(I)
        app.choose_file(pairs)
        saved = os.path.join(self.folder, "after-insert.out")
        automation = app.automation("EJ")
        automation.trpDocType = "opened"

        def pairs_saved():
            self.assertEqual(automation.trpDoc.trmSave(saved, "out"), 1)
            with open(saved, "rb") as file:
                return file.read().decode("cp932")
        text = tolvane_e2e.wait_until(lambda: (lambda t: "clear" in t and t)(pairs_saved()), 30,
                                      "the inserted pair")
        self.assertIn("The sky was clear.\r\n空は晴れていた。", text)
        self.assertNotIn("\r\n/H\r\n", text)

        # Closing a changed text with the prompt's save keeps the whole
        # document: the bilingual file is offered, not the type last exported.
        other = self.file("other.txt", ENGLISH)
        self.open_file(app, other, "alt+e", by_menu=True)
        app.choose_by_click(TRANSLATE_MENU, "a")
        tolvane_e2e.wait_until(lambda: app.trace().count("DoDone() 翻訳終了") >= 2, 120,
                               "the second translation to end")
        app.choose_by_click(FILE_MENU, "c")  # ファイル > 閉じる(C)
        app.focus(app.wait_dialog())
        self.shot("close-prompt")
        app.key("alt+s")  # 保存(S)
        app.focus(app.wait_dialog())
        self.shot("close-save-as")
        app.key("Return", delay=1)
        native = os.path.join(self.folder, "other.edh")
        tolvane_e2e.wait_until(lambda: os.path.exists(native), 30, "the bilingual file")
        tolvane_e2e.wait_until(lambda: "other" not in app.title(), 30, "the document to close")


if __name__ == "__main__":
    unittest.main()
