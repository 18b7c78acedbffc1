"""Scripts from the Tools menu: the script chooser runs a shipped script on
the active document (it asks where to save through the file chooser), and
with Shift held the script editor opens, where a script is typed, saved
into a folder of the user's choice and run; the save question's Cancel keeps
the text."""

import os
import re
import subprocess
import time
import unittest

import tolvane_e2e

TOOLS = "o"  # ツール(O)
SCRIPT = "c"  # スクリプト(C)
ENGLISH = "The northern lights were seen by Helen.\nIt was cold.\n"
STAGE = os.path.dirname(os.path.dirname(tolvane_e2e.PROGRAM))
# Scripts run on the system's Python, which has the GObject bindings the
# automation client needs.
SYSTEM_PATH = {"PATH": "/usr/bin:" + os.environ.get("PATH", "")}


def last_box(app):
    """The text of the last message box the program showed, as its trace
    keeps it (its lines joined by spaces)."""
    boxes = [line.split("message box: ", 1)[1] for line in app.trace().splitlines()
             if "message box: " in line]
    return boxes[-1] if boxes else ""


class ScriptsTest(tolvane_e2e.DesktopTestCase):
    def document(self, app):
        path = self.file("lights.txt", ENGLISH)
        doc = app.automation("EJ").trpDoc
        self.assertEqual(doc.trmLoad(path, "text", 0), 1)
        app.wait_title(r"^lights\.txt")
        doc.trmTranslate()
        return doc

    def export_by_chosen_script(self, app, downs, target):
        """Runs the chooser's script that many entries down the list, gives
        its save dialog the target and answers the TMX text written."""
        app.menu(TOOLS, SCRIPT)
        chooser = app.wait_window(r"^スクリプト$")
        app.focus(chooser)
        app.key(*["Down"] * downs, delay=0.5)
        self.shot("chooser-%d" % downs)
        app.key("alt+r", delay=0.5)  # 実行(R)
        app.wait_window_gone(chooser)
        # The script asks where to save through the program's file chooser.
        dialog = app.wait_dialog()
        app.focus(dialog)
        # The name field holds the script's own name: all of it goes.
        app.key("ctrl+l", "ctrl+a")
        app.type(target)
        app.key("Return", delay=0.5)
        tolvane_e2e.wait_until(lambda: os.path.exists(target), 60, "the TMX file")
        with open(target, encoding="utf-8") as file:
            return file.read()

    def test_chosen_script_exports_the_document_as_tmx(self):
        app = self.start_program(env=SYSTEM_PATH)
        self.document(app)
        # The list: the shipped scripts in list order; TMX is the second.
        tmx = self.export_by_chosen_script(app, 1, os.path.join(self.folder, "lights.tmx"))
        self.assertIn('srclang="en"', tmx)
        self.assertIn("<seg>The northern lights were seen by Helen.</seg>", tmx)
        self.assertIn('xml:lang="ja"', tmx)
        self.assertEqual(tmx.count("<tu>"), 2, tmx)

    def test_every_open_document_of_the_direction_is_exported_into_one_tmx(self):
        app = self.start_program(env=SYSTEM_PATH)
        je = app.automation("JE").trpDoc
        self.assertEqual(je.trmLoad(self.file("je.txt", "今日は寒い。\n".encode("cp932")),
                                    "text", 0), 1)
        app.wait_title(r"^je\.txt")
        self.document(app)
        cold = app.automation("EJ").trpDoc
        self.assertEqual(cold.trmLoad(self.file("cold.txt", "It was cold.\n"), "text", 0), 1)
        app.wait_title(r"^cold\.txt")
        cold.trmTranslate()
        self.assertEqual(app.automation("EJ").trpDocCount, 2)
        self.assertEqual(app.automation("JE").trpDocCount, 1)
        # The third script, in the direction of the active EJ document.
        tmx = self.export_by_chosen_script(app, 2, os.path.join(self.folder, "all.tmx"))
        self.assertEqual(tmx.count("<tu>"), 3, tmx)
        lights = tmx.index("<seg>The northern lights were seen by Helen.</seg>")
        self.assertLess(lights, tmx.index("<seg>It was cold.</seg>"))
        self.assertNotIn("今日は寒い。", tmx)

    def test_shift_opens_the_editor_where_a_script_is_written_saved_and_run(self):
        app = self.start_program(env=SYSTEM_PATH)
        marker = os.path.join(self.folder, "ran.txt")
        # Without a document window the command asks for the direction
        # first; Shift held when the direction is given opens the editor.
        app.focus(app.window)
        app.key("alt+" + TOOLS)
        tolvane_e2e.wait_until(app.popups, 5, "the Tools menu")
        app.desktop.xdotool("keydown", "shift")
        try:
            app.key("Return", delay=0.5)
            # No file: the title names none.
            kind = app.wait_window(r"^翻訳種別が判定できません$")
            app.desktop.xdotool("keyup", "shift")
            app.focus(kind)
            app.key("alt+e", delay=0.5)
            app.desktop.xdotool("keydown", "shift")
            app.key("Return", delay=0.5)
            editor = app.wait_window(r"^スクリプト\(新規\)$")
        finally:
            app.desktop.xdotool("keyup", "shift")
        self.shot("editor-new")

        # Type a script into the editor and save it where the user says,
        # once the editor has the keyboard and is drawn whole.
        app.focus(editor)
        app.wait_settled(editor, "the new editor")
        left, top, width, height = app.geometry(editor)
        app.click(width // 2, 80, window=editor)
        app.type("import os, sys\n")
        app.type("# the direction the editor gives\n")
        app.type("open(%r, 'w').write(' '.join(sys.argv[1:]))\n" % marker)
        self.shot("editor-typed")
        app.key("alt+s", delay=0.5)
        folder = os.path.join(self.folder, "my scripts")
        os.makedirs(folder)
        # The chooser, not the editor, which has the keyboard until it shows
        # (a Return for the chooser sent to the editor made a new line there).
        app.choose_file(os.path.join(folder, "mark.py"), dialog=app.wait_dialog(besides=(editor,)))
        app.wait_window(re.escape("スクリプト(%s/mark.py)" % folder))
        with open(os.path.join(folder, "mark.py"), encoding="utf-8") as file:
            self.assertIn("import os, sys", file.read())
        self.shot("editor-saved")

        # Run: the script runs through the runner with the direction.
        app.focus(editor)
        app.key("alt+r")
        tolvane_e2e.wait_until(lambda: os.path.exists(marker), 60, "the script to run")
        tolvane_e2e.wait_until(lambda: open(marker).read() == "/T:-1", 10, "the marker text")

        # A change, then New: Cancel at the question keeps the text and the
        # file; No discards the change.
        app.click(width // 2, 80, window=editor)
        app.key("ctrl+End")
        app.type("# changed\n")
        app.focus(editor)
        app.key("alt+n", delay=0.5)
        question = app.wait_dialog()
        self.shot("save-question")
        app.focus(question)
        app.key("Escape", delay=0.5)
        app.wait_window_gone(question)
        app.wait_window(re.escape("スクリプト(%s/mark.py)" % folder))
        app.focus(editor)
        app.key("alt+n", delay=0.5)
        question = app.wait_dialog()
        app.focus(question)
        app.key("alt+n", delay=0.5)
        app.wait_window(r"^スクリプト\(新規\)$")
        with open(os.path.join(folder, "mark.py"), encoding="utf-8") as file:
            self.assertNotIn("# changed", file.read())
        # Closing an unchanged editor asks nothing.
        app.focus(editor)
        app.key("Escape", delay=0.5)
        app.wait_window_gone(editor)

    def user_script(self, name, body):
        """A script of the user's own, listed after the shipped ones in the
        chooser (its list is the user's folder's)."""
        folder = os.path.join(self.home, ".local", "share", "Varnel", "GENX", "script")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(body)
        with open(os.path.join(folder, "vntr_script_list.csv"), "w", encoding="utf-8-sig") as file:
            file.write("%s,Operation,%s,\n" % (name, path))
        return path

    def choose_and_run(self, app, downs):
        app.menu(TOOLS, SCRIPT)
        chooser = app.wait_window(r"^スクリプト$")
        app.focus(chooser)
        app.key(*["Down"] * downs, delay=0.5)
        app.key("alt+r", delay=0.5)  # 実行(R)
        app.wait_window_gone(chooser)

    def test_a_script_that_never_ends_is_shown_and_stopped_with_what_it_started(self):
        started = os.path.join(self.folder, "started.txt")
        # It starts a program of its own, as a script calling a tool does,
        # and waits for ever.
        self.user_script("forever.py", (
            "import subprocess, time\n"
            "child = subprocess.Popen(['sleep', '1000'])\n"
            "open(%r, 'w').write(str(child.pid))\n"
            "time.sleep(1000)\n") % started)
        app = self.start_program(env=SYSTEM_PATH)
        self.document(app)

        def run():
            if os.path.exists(started):
                os.remove(started)
            # The four shipped scripts, then the user's.
            self.choose_and_run(app, 4)
            def pid():
                with open(started) as file:
                    return file.read()

            tolvane_e2e.wait_until(lambda: os.path.exists(started) and pid(), 60,
                                   "the script to start its program")
            return int(pid())

        def ended(pid):
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                return True
            # Not reaped by its parent yet, but no longer running.
            try:
                with open("/proc/%d/stat" % pid) as stat:
                    return stat.read().split(")")[-1].split()[0] == "Z"
            except FileNotFoundError:
                return True

        # ツール > スクリプトの中止 stops it, and what it started stops too.
        child = run()
        self.shot("running")
        app.menu(TOOLS, "s")
        stopped = app.wait_window(r"^Tolvane V18$")
        self.assertIn("スクリプトの実行を中断しました。", app.trace())
        app.focus(stopped)
        app.key("Return")
        app.wait_window_gone(stopped)
        tolvane_e2e.wait_until(lambda: ended(child), 10, "the script's program to end")

        # The bar at the foot of the window names it and stops it: a click
        # on its button.
        child = run()
        left, top, width, height = app.geometry()
        self.shot("bar")
        before = app.trace().count("スクリプトの実行を中断しました。")
        app.click(width - 70, height - 45)
        tolvane_e2e.wait_until(
            lambda: app.trace().count("スクリプトの実行を中断しました。") > before, 10,
            "the bar's stop")
        stopped = app.wait_dialog()
        app.focus(stopped)
        app.key("Return")
        app.wait_window_gone(stopped)
        tolvane_e2e.wait_until(lambda: ended(child), 10, "the script's program to end")
        self.shot("bar-gone")

        # Quitting asks whether to stop it; はい stops it and the program ends.
        child = run()
        app.focus(app.window)
        app.key("alt+F4")
        question = app.wait_dialog()
        self.shot("quit-question")
        self.assertIn("スクリプトを中止して終了しますか?", app.trace())
        app.focus(question)
        app.key("y")
        tolvane_e2e.wait_until(lambda: ended(child), 10, "the script's program to end")
        # The close goes on: the translated document asks about its changes.
        save = app.wait_dialog(besides=(question,))
        app.focus(save)
        app.key("alt+n")  # 保存しない(N)
        self.assertEqual(app.wait_exit(), 0)

    def test_a_failing_script_shows_its_last_error_lines_and_a_missing_module(self):
        # A python3 first on PATH that lacks the system's modules (the
        # automation client's GObject among them).
        bare = os.path.join(self.folder, "bare")
        os.makedirs(bare)
        python = os.path.join(bare, "python3")
        with open(python, "w") as file:
            file.write("#!/bin/sh\nexec /usr/bin/python3 -S \"$@\"\n")
        os.chmod(python, 0o755)
        app = self.start_program(env={"PATH": bare + ":/usr/bin:" + os.environ.get("PATH", "")})
        self.document(app)
        # A script's own error: its last lines, the error itself among them.
        self.user_script("broken.py", "import sys\nprint('reading the list', file=sys.stderr)\n"
                                      "raise ValueError('the list has no header')\n")
        cases = [
            # TMX 形式で書き出す: the shipped script cannot import the client.
            (1, "export_tmx.py", ["Python のモジュール gi がありません。",
                                  "ModuleNotFoundError: No module named 'gi'"]),
            (4, "broken.py", ["reading the list", "ValueError: the list has no header"]),
        ]
        for downs, name, lines in cases:
            self.choose_and_run(app, downs)
            box = app.wait_window(r"^Tolvane V18$", timeout=60)
            self.shot("failed-" + name)
            shown = last_box(app)
            self.assertIn(name + " が終了コード 1 で終了しました。", shown)
            for line in lines:
                self.assertIn(line, shown)
            app.focus(box)
            app.key("Return")
            app.wait_window_gone(box)
        self.assertNotIn("モジュール", last_box(app))

    def run_script(self, app, name, *args):
        result = subprocess.run([os.path.join(STAGE, "bin", "tolvane-script"),
                                 os.path.join(STAGE, "common", "script", name), "/TK:EJ", *args],
                                env=app.env, capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_shipped_scripts_translate_a_folder_and_apply_a_replacement_list(self):
        app = self.start_program(env=SYSTEM_PATH)
        os.makedirs(os.path.join(self.folder, "texts"))
        self.file("texts/a.txt", "It was cold.\n")
        self.file("texts/b.txt", "The northern lights were seen by Helen.\n")
        self.file("texts/notes.md", "not a text file\n")
        self.run_script(app, "translate_folder.py", os.path.join(self.folder, "texts"))
        translated = os.path.join(self.folder, "texts", "translated")
        self.assertEqual(sorted(os.listdir(translated)), ["a.txt", "b.txt"])
        with open(os.path.join(translated, "a.txt"), "rb") as file:
            self.assertIn("寒", file.read().decode("cp932"))
        # The window it worked in is gone and asked nothing.
        app.wait_title(r"^Tolvane V18$")
        self.assertEqual(len(app.windows()), 1)

        # Plain-text replacements through the stream edit, Shift-JIS kept.
        replacements = self.file("list.tsv", "# find, replace\ncold\twarm\n表示\tひょうじ\na.b\tX\n")
        text = self.file("text.txt", "It was cold. 表示 a.b axb\n".encode("cp932"))
        output = os.path.join(self.folder, "out.txt")
        self.run_script(app, "apply_replacements.py", replacements, text, output)
        with open(output, "rb") as file:
            self.assertEqual(file.read().decode("cp932"), "It was warm. ひょうじ X axb\n")
        # A list line without a tab is reported, and nothing is written.
        broken = self.file("broken.tsv", "cold warm\n")
        result = subprocess.run([os.path.join(STAGE, "bin", "tolvane-script"),
                                 os.path.join(STAGE, "common", "script", "apply_replacements.py"),
                                 broken, text, os.path.join(self.folder, "none.txt")],
                                env=app.env, capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 1)
        self.assertIn("broken.tsv(1): no tab", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "none.txt")))

    def test_replacement_files_are_read_and_written_in_the_encodings_of_the_file_dialogs(self):
        app = self.start_program(env=SYSTEM_PATH)
        replacements = self.file("list.tsv", "寒い\t暖かい\n")
        text = "今日は寒い日です。北の空に光が見えました。\n" * 6
        self.file("utf8.txt", text)  # the text the chooser selects below
        output = os.path.join(self.folder, "out.txt")
        script = subprocess.Popen(
            [os.path.join(STAGE, "bin", "tolvane-script"),
             os.path.join(STAGE, "common", "script", "apply_replacements.py"), "/TK:JE"],
            env=app.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            app.choose_file(replacements)
            # The text file: selected in its folder, the list shows UTF-8,
            # the encoding detected.
            dialog = app.wait_window(r"^置換するファイルを選択$")
            app.focus(dialog)
            app.key("ctrl+l")
            app.type(self.folder + "/")
            app.key("Return", to=dialog)
            app.wait_settled(dialog, "the folder's list")
            self.shot("open-folder")
            app.click(400, 104, window=dialog)
            self.shot("open-detected")
            app.key("Return", delay=0.5)
            app.wait_window_gone(dialog)
            # The result: saved as EUC-JP, the list's fourth entry.
            dialog = app.wait_window(r"^置換結果の保存先$")
            app.focus(dialog)
            app.key("ctrl+l", "ctrl+a")
            app.type(output)
            # The list below the folder view (the chooser's Cancel button
            # takes Alt+C): Shift-JIS is shown, EUC-JP is two below.
            left, top, width, height = app.geometry(dialog)
            app.click(206, height - 74, window=dialog)
            app.key("Down", "Down", "Return", delay=0.5)
            self.shot("save-encoding")
            app.focus(dialog)
            app.key("ctrl+l", "Return", delay=0.5)
            stdout, stderr = script.communicate(timeout=60)
        finally:
            script.kill()
        self.assertEqual(script.returncode, 0, stderr)
        with open(output, "rb") as file:
            self.assertEqual(file.read().decode("euc_jp"), text.replace("寒い", "暖かい"))
        self.assertEqual(sorted(os.listdir(self.folder)),
                         sorted(["home", "list.tsv", "utf8.txt", "out.txt"]))

    def test_calls_that_would_show_a_box_return_with_its_text_and_leave_none(self):
        app = self.start_program(env=SYSTEM_PATH)
        automation = app.automation("EJ")
        doc = automation.trpDoc
        started = time.monotonic()
        self.assertEqual(doc.trmLoad(os.path.join(self.folder, "missing.txt"), "text", 0), 0)
        self.assertLess(time.monotonic() - started, 10 * tolvane_e2e.SLOW)
        self.assertEqual(automation.trpTool.trmGetErrMsg(),
                         "ファイルが見つからないか、開けませんでした。")
        # Nothing is left waiting on the screen for a user.
        app.wait_settled()
        self.shot("after-refused-box")
        self.assertEqual(list(app.windows()), [app.window])
        # Closing a document with unsaved changes would ask whether to save:
        # the document stays open, with the question as the reason.
        self.assertEqual(doc.trmLoad(self.file("cold.txt", "It was cold.\n"), "text", 0), 1)
        doc.trmTranslate()
        # An export onto a member's link in a team's folder is refused, with
        # the file and the reason the window's Save gives; the file the link
        # names keeps its bytes.
        team = os.path.join(self.folder, "team")
        os.makedirs(team)
        os.chmod(team, 0o777)
        mine = self.file("mine.csv", "mine")
        export = os.path.join(team, "out.csv")
        os.symlink(mine, export)
        self.assertEqual(doc.trmSave(export, "csv"), 0)
        refused = automation.trpTool.trmGetErrMsg()
        self.assertIn(export, refused)
        self.assertIn("シンボリックリンクなので、リンク先には書き込みません", refused)
        with open(mine, encoding="ascii") as file:
            self.assertEqual(file.read(), "mine")
        doc.trmClose()
        app.wait_settled()
        self.shot("after-close")
        self.assertEqual(list(app.windows()), [app.window])
        app.wait_title(r"^cold\.txt")
        self.assertIn("cold.txt への変更を保存しますか", automation.trpTool.trmGetErrMsg())
        self.assertTrue(app.alive())


if __name__ == "__main__":
    unittest.main()
