"""A session that starts, opens a text, opens and closes the windows that
once drew complaints and quits from the menu leaves the toolkits nothing to
say: no line of theirs on the program's output. A start with every pane
shown writes nothing at all."""

import unittest

import tolvane_e2e

FILE_MENU = (40, 12)  # ファイル(F)
VIEW_MENU = (172, 12)  # 表示(V), without a document


class QuietSessionTest(tolvane_e2e.DesktopTestCase):
    maxDiff = None  # the whole output of a start that wrote some

    def open_and_close(self, app, title, *menu):
        """Opens a window (its title a regular expression) from the menu, lets
        it lay itself out and closes it with Escape."""
        app.menu(*menu)
        window = app.wait_active(app.wait_window(title), timeout=15)
        app.wait_settled(window, "the window " + title)
        self.shot(title.strip("^$"))
        app.key("Escape", to=window)
        app.wait_window_gone(window)

    def test_a_session_writes_no_toolkit_complaint(self):
        text = self.file("english.txt", "The northern lights were bright.\n" * 30)
        app = self.start_program()
        app.menu("f", "o")  # ファイル > 開く(O)
        app.choose_file(text, keys=["alt+e"])
        app.wait_title("english.txt")
        self.open_and_close(app, "翻訳設定", "t", "p")  # 翻訳 > 翻訳の設定(P)
        self.open_and_close(app, "^定義語$", "t", "d")  # 翻訳 > 定義語(D)
        self.open_and_close(app, "印刷プレビュー", "f", "v")  # ファイル > 印刷プレビュー(V)
        # 翻訳メモリ > エクスポート(X): the choice of the memory to export.
        self.open_and_close(app, "TMXファイルへのエクスポート", "m", "x")
        app.choose_by_click(FILE_MENU, "x")  # ファイル > 終了(X)
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(tolvane_e2e.toolkit_complaints(app.output()), [])

    def test_a_start_with_every_pane_shown_writes_nothing(self):
        app = self.start_program()
        # The memory pane shows by default; the 訳語 and bookmark panes are
        # shown, and the layout is kept at the end.
        app.choose_by_click(VIEW_MENU, "y")  # 訳語ペイン
        app.choose_by_click(VIEW_MENU, "b")  # ブックマークペイン
        app.wait_settled(what="the window with its panes")
        app.choose_by_click(FILE_MENU, "x")  # ファイル > 終了(X)
        self.assertEqual(app.wait_exit(), 0)
        before = len(app.output())

        # The test's desktop runs no accessibility bus: the bridge's wait for
        # one times out on a loaded machine and says so.
        again = self.start_program(env={"NO_AT_BRIDGE": "1"})
        again.wait_settled(what="the started window with its panes")
        self.shot("every-pane")
        again.choose_by_click(FILE_MENU, "x")
        self.assertEqual(again.wait_exit(), 0)
        self.assertEqual(again.output()[before:], "")


if __name__ == "__main__":
    unittest.main()
