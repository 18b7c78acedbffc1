"""Japanese typed through the desktop's input method: an IBus daemon of the
test's own (its display, its bus, the fresh home) with the Anthy engine.
Romaji typed into the editor is composed, converted and committed by the
input method, and the committed kanji land in the sentence: in the
translation of an English document and in the source of a Japanese one, as
one step of undo; a native field of a dialog (置換's search field) takes it
too. With Japanese input on, the keys reach what has the keyboard: a menu
opened by its key from the bookmark pane takes the item's letter, a key the
user gave a command this version lacks says so as its menu item does, and
Escape closes the 構文解析 window."""

import os
import struct
import subprocess
import time
import unittest

import test_terms
import test_tools
import tolvane_e2e

FIRST_ROW = 125
# The web search's keyword box at the start of the second row of toolbars.
WEB_KEYWORD_BOX = (90, 85)
# Anthy converts "nihongo" to this as its first choice.
ROMAJI, KANJI = "nihongo", "日本語"
# The keys the user gives 訳振り and 逆翻訳 (their command ids): Ctrl+Shift+R
# and Ctrl+Shift+Y (key flags: virtual key, no highlight, Shift, Ctrl).
UNAVAILABLE_KEYS = [(36189, ord("R"), "ctrl+shift+r"), (37253, ord("Y"), "ctrl+shift+y")]
NOT_AVAILABLE = "この機能はこのバージョンでは使用できません。"


class InputMethod:
    """ibus-daemon with Anthy on the desktop's display, for the home."""

    def __init__(self, desktop, folder, home):
        self.env = dict(desktop.env)
        self.env["HOME"] = home
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"):
            self.env.pop(name, None)
        self.env["IBUS_ADDRESS"] = "unix:path=" + os.path.join(folder, "ibus")
        # Anthy's engine is a Python program of the system's Python.
        self.env["PATH"] = "/usr/bin:/bin:" + self.env.get("PATH", "")
        self.log = open(os.path.join(folder, "ibus.log"), "wb")
        self.daemon = subprocess.Popen(
            ["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
             "--address=" + self.env["IBUS_ADDRESS"]],
            env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        # Anthy for every input context; it starts in Latin input until the
        # user switches it on.
        tolvane_e2e.wait_until(lambda: self._engine("anthy") == "anthy", tolvane_e2e.STEP,
                               "the input method's daemon to take Anthy")
        # The daemon's own context has the keyboard until a program's has.
        self.own_context = self.focused_context()
        # A panel of the test's own reads the engine's input mode from the
        # daemon.
        self.mode_path = os.path.join(folder, "ibus-mode")
        self.panel = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "ibus_mode_panel.py"),
             self.mode_path], env=self.env, stdin=subprocess.PIPE, stdout=self.log,
            stderr=subprocess.STDOUT, text=True)

    def mode(self):
        """The engine's input mode as the daemon last told its panel, such as
        InputMode.Hiragana; None before it has told one."""
        if self.panel.poll() is not None:
            raise tolvane_e2e.E2EError("the input mode panel ended with %s"
                                       % self.panel.returncode)
        try:
            with open(self.mode_path) as file:
                return file.read().strip()
        except FileNotFoundError:
            return None

    def switch(self, on):
        """Switches Anthy's Japanese input on or off once the daemon names
        Anthy the engine, by choosing the mode from the panel's menu (あ or
        _A), and waits until the engine reports it. The choice names the mode
        rather than toggling it, so asking again while a loaded machine is
        slow to report can never switch it back."""
        wanted = "InputMode.Hiragana" if on else "InputMode.Latin"
        tolvane_e2e.wait_until(lambda: self._engine("anthy") == "anthy", tolvane_e2e.STEP,
                               "Anthy to be the engine")
        asked = [float("-inf")]

        def holds():
            if self.mode() == wanted:
                return True
            if time.monotonic() - asked[0] > 3 * tolvane_e2e.SLOW:
                asked[0] = time.monotonic()
                self.panel.stdin.write(wanted + "\n")
                self.panel.stdin.flush()
            return False

        tolvane_e2e.wait_until(holds, tolvane_e2e.STEP,
                               "the input mode %s (it is %s)" % (wanted, self.mode()))

    def focused_context(self):
        """The input context that has the keyboard."""
        result = subprocess.run(
            ["gdbus", "call", "--address", self.env["IBUS_ADDRESS"], "--dest",
             "org.freedesktop.IBus", "--object-path", "/org/freedesktop/IBus", "--method",
             "org.freedesktop.IBus.CurrentInputContext"],
            env=self.env, capture_output=True, text=True)
        return result.stdout.strip()

    def wait_focused(self, besides=()):
        """The program's input context of the focused field once the daemon
        has it: GTK's module makes it in the background, and a key pressed
        before goes by the input method."""
        def another():
            context = self.focused_context()
            return context if context not in (self.own_context, *besides) else None
        return tolvane_e2e.wait_until(another, tolvane_e2e.STEP,
                                      "the program's input context to have the keyboard")

    def _engine(self, name):
        if self.daemon.poll() is not None:
            raise tolvane_e2e.E2EError("ibus-daemon ended with %s" % self.daemon.returncode)
        subprocess.run(["ibus", "engine", name], env=self.env, capture_output=True)
        current = subprocess.run(["ibus", "engine"], env=self.env, capture_output=True,
                                 text=True)
        return current.stdout.strip()

    def program_env(self):
        """What the program needs to reach the daemon through GTK's module."""
        return {"IBUS_ADDRESS": self.env["IBUS_ADDRESS"], "GTK_IM_MODULE": "ibus"}

    def close(self):
        self.panel.terminate()
        self.panel.wait()
        self.daemon.terminate()
        try:
            self.daemon.wait(10)
        except subprocess.TimeoutExpired:
            self.daemon.kill()
            self.daemon.wait()
        self.log.close()


class InputMethodTest(tolvane_e2e.DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.input_method = InputMethod(self.desktop, self.folder, self.home)
        self.addCleanup(self.input_method.close)

    def status_panes(self, app, label):
        """A picture of the status bar's panes right of its message."""
        left, top, width, height = app.geometry()
        bottom = min(top + height, tolvane_e2e.SCREEN[1])
        return self.shot(label, (left + width * 3 // 5, bottom - 24, width * 2 // 5, 22))

    def compose(self, app, caret_box, keep_on=False):
        """Switches Anthy on and types romaji with a slip that BackSpace mends:
        the keys the editor has commands for are the input method's while it
        composes. What it composes shows over the box at the caret, and the
        status bar says 日本語; Space converts and Return commits. Anthy is
        switched off after unless keep_on."""
        self.input_method.wait_focused()
        panes = self.status_panes(app, "panes-before")
        shot = self.shot("before-composing")
        blank = tolvane_e2e.ink(shot, caret_box)
        self.input_method.switch(on=True)
        app.type(ROMAJI + "o")
        app.key("BackSpace")
        tolvane_e2e.wait_until(
            lambda: tolvane_e2e.ink(self.shot("composing"), caret_box) > blank + 0.02,
            tolvane_e2e.STEP, "the composition to show at the caret")
        # Beside other work the input method may still be taking the typed
        # keys when the first of them shows: Space converts what it has, so
        # the composition must be whole first.
        tolvane_e2e.settled(lambda name: self.shot(name, caret_box), "the composition")
        tolvane_e2e.wait_until(
            lambda: tolvane_e2e.pixels_differ(panes, self.status_panes(app, "panes")) > 20,
            tolvane_e2e.STEP, "日本語 in the status bar")
        app.key("space", "Return")
        if not keep_on:
            self.input_method.switch(on=False)

    def compose_in_a_field(self, app, besides):
        """Types romaji with Anthy on, converts and commits it, once the
        field's context has the keyboard, not one of besides."""
        self.input_method.wait_focused(besides)
        self.input_method.switch(on=True)
        app.type(ROMAJI)
        app.key("space", "Return")
        self.input_method.switch(on=False)

    def test_a_box_made_during_the_start_takes_the_desktops_method_at_its_first_use(self):
        """The toolbar's boxes are made while the start holds the desktop's
        input method back; with no method named in the environment the
        desktop's default (IBus, for any language) composes in them once the
        window is up."""
        env = self.input_method.program_env()
        env["GTK_IM_MODULE"] = None
        app = self.start_program(env=env)
        tolvane_e2e.wait_until(lambda: "OfferLeftoverWork" in app.trace(), tolvane_e2e.STEP,
                               "the window's first idle moment")
        app.focus(app.window)
        left, top = app.geometry()[:2]
        box = (left + WEB_KEYWORD_BOX[0] - 75, top + WEB_KEYWORD_BOX[1] - 12, 150, 24)
        blank = tolvane_e2e.ink(self.shot("before-typing"), box)
        app.click(*WEB_KEYWORD_BOX)
        # The box's context is the input method's: the daemon gives it the
        # keyboard (the toolkit's built-in method has no context there).
        self.compose_in_a_field(app, [])
        tolvane_e2e.wait_until(lambda: tolvane_e2e.ink(self.shot("typed"), box) > blank + 0.02,
                               tolvane_e2e.STEP, "the kanji in the keyword box")

    def test_kanji_in_the_translation_of_an_english_document(self):
        app = self.start_program(env=self.input_method.program_env())
        doc = self.load_document(app, "english.txt", "The northern lights were seen.\n")
        app.focus(app.window)
        middle = app.geometry()[2] // 2
        app.click(middle + 100, FIRST_ROW)
        self.compose(app, (middle + 2, FIRST_ROW - 5, 150, 35))
        tolvane_e2e.wait_until(lambda: KANJI in self.translations(doc), tolvane_e2e.STEP,
                               "the kanji in the translation")
        self.assertEqual(self.translations(doc).strip(), KANJI)
        # The committed string is one edit: one undo takes all of it.
        app.key("ctrl+z")
        self.assertEqual(self.translations(doc).strip(), "")

    def test_a_menu_opened_by_its_key_takes_the_next_key_while_composing_is_on(self):
        """With Japanese input on in the editor, Alt+E opens 編集 and E chooses
        置換: the open menu has the keyboard, and the input method gets none of
        its keys, so nothing is composed into the sentence behind it."""
        app = self.start_program(env=self.input_method.program_env())
        doc = self.load_document(app, "english.txt", "The northern lights were seen.\n")
        app.focus(app.window)
        middle = app.geometry()[2] // 2
        app.click(middle + 100, FIRST_ROW)
        self.compose(app, (middle + 2, FIRST_ROW - 5, 150, 35), keep_on=True)
        tolvane_e2e.wait_until(lambda: KANJI in self.translations(doc), tolvane_e2e.STEP,
                               "the kanji in the translation")
        app.menu("e", "e")  # 編集 > 置換(E), with Anthy still composing Japanese
        replacer = app.wait_window("文字列を置換")
        app.key("Escape")
        app.wait_window_gone(replacer)
        self.assertEqual(self.translations(doc).strip(), KANJI)

    def test_a_menu_opened_by_its_key_from_the_bookmark_pane_takes_the_items_letter(self):
        """With Japanese input on and the bookmark pane focused, Alt+V opens
        表示 and B chooses ブックマークペイン, which closes the pane: the letter
        is the open menu's, and no search of the pane's list takes it."""
        app = self.start_program(env=self.input_method.program_env())
        self.load_document(app, "pane.txt", test_terms.DOCUMENT)
        app.focus(app.window)
        app.click(*test_terms.THIRD_SENTENCE)
        app.menu("e", "b", "s")  # 編集 > ブックマーク > ブックマークの設定
        app.menu("v", "b")  # 表示 > ブックマークペイン
        tolvane_e2e.wait_until(
            lambda: tolvane_e2e.ink(self.shot("listed"), test_terms.BOOKMARK_ROW_BOX) > 0.02,
            tolvane_e2e.STEP, "the bookmark to be listed")
        # Beside the rows: the list has the keyboard and nothing jumps.
        app.click(test_terms.BOOKMARK_ROW[0], test_terms.BOOKMARK_ROW[1] + 200)
        pane = self.settled_shot("pane-focused", test_terms.BOOKMARK_PANE)
        self.input_method.switch(on=True)
        app.menu("v", "b")
        tolvane_e2e.wait_until(
            lambda: tolvane_e2e.pixels_differ(
                pane, self.pane_shot("pane", test_terms.BOOKMARK_PANE)) > 2000,
            tolvane_e2e.STEP, "the bookmark pane to close")

    def test_a_key_given_to_a_command_this_version_lacks_says_so(self):
        """The keys the user gave 訳振り and 逆翻訳 answer as their menu
        items do: the box says that the feature is not available."""
        keys = b"".join(struct.pack("<II", command, code | (0x0F << 16))
                        for command, code, _ in UNAVAILABLE_KEYS)
        folder = os.path.join(self.home, *test_tools.USER_FOLDER)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "user.acl"), "wb") as file:
            file.write(struct.pack("<II", 0xF80AA08F, len(UNAVAILABLE_KEYS)) + keys)
        app = self.start_program(env=self.input_method.program_env())
        self.load_document(app, "english.txt", "The northern lights were seen.\n")
        app.focus(app.window)
        app.click(app.geometry()[2] // 2 + 100, FIRST_ROW)
        self.input_method.wait_focused()
        self.input_method.switch(on=True)
        for _, _, key in UNAVAILABLE_KEYS:
            with self.subTest(key=key):
                said = app.trace().count(NOT_AVAILABLE)
                app.key(key)
                box = app.wait_dialog()
                tolvane_e2e.wait_until(lambda: app.trace().count(NOT_AVAILABLE) > said,
                                       tolvane_e2e.STEP, "the box to say so")
                self.shot("not-available-" + key)
                app.key("Return")
                app.wait_window_gone(box)
                app.focus(app.window)

    def test_escape_closes_the_analysis_window(self):
        app = self.start_program(env=self.input_method.program_env())
        app.choose_by_click(test_tools.FILE_MENU, "o")
        app.choose_file(self.file("report.txt", test_tools.ENGLISH), keys=["alt+e"])
        app.wait_title("report.txt")
        app.choose_by_click(test_tools.TRANSLATE_MENU, "a")  # すべて翻訳
        tolvane_e2e.wait_until(lambda: "DoDone() 翻訳終了" in app.trace(), 120,
                               "the translation to end")
        app.click(*test_tools.FIRST_SENTENCE)
        app.choose_by_click(test_tools.TOOLS_MENU, "y")  # 構文解析
        analysis = app.wait_window("構文解析")
        app.focus(analysis)
        app.wait_settled(analysis, "the analysis window")
        self.input_method.switch(on=True)
        app.key("Escape")
        app.wait_window_gone(analysis)


    def test_kanji_in_the_source_of_a_japanese_document(self):
        app = self.start_program(env=self.input_method.program_env())
        source = "北の空に光が見えた。"
        doc = self.load_document(app, "japanese.txt", (source + "\n").encode("cp932"), "JE")
        app.focus(app.window)
        app.click(600, FIRST_ROW)
        app.key("End")
        self.compose(app, (185, FIRST_ROW - 5, 150, 35))
        tolvane_e2e.wait_until(lambda: KANJI in self.pairs(doc)[0][0], tolvane_e2e.STEP,
                               "the kanji in the source")
        self.assertEqual(self.pairs(doc)[0][0].strip(), source + KANJI)

        # A native field of a dialog composes through the same input method:
        # the kanji typed into 置換's search field find the word in the source.
        editor = self.input_method.focused_context()
        app.menu("e", "e")  # 編集 > 置換(E)
        replacer = app.wait_window("文字列を置換")
        self.compose_in_a_field(app, [editor])
        app.key("alt+p")
        app.type("Tolvane")
        app.key("alt+a", delay=1)  # すべて置換
        self.shot("replaced")
        app.key("Escape")
        app.wait_window_gone(replacer)
        self.assertEqual(self.pairs(doc)[0][0].strip(), source + "Tolvane")


if __name__ == "__main__":
    unittest.main()
