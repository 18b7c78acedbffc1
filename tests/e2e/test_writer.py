"""The add-in in LibreOffice Writer, against a real headless Writer.

The extension package the build makes (TOLVANE_WRITER_OXT) is installed with
unopkg into a profile of the test's own; Writer runs headless on that profile
and is driven over the UNO bridge: it opens a document of English and
Japanese text with a table and a text frame, and the add-in's toolbar
commands are dispatched as a click would dispatch them. The real program runs
beside it on the test's desktop; the road of one sentence (step, send,
replace, optimise) is checked in the document's text and character
attributes. Removing the package leaves the profile without a trace of it.
"""

import glob
import os
import signal
import subprocess
import time
import unittest

import tolvane_e2e
import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.frame import XStatusListener
from com.sun.star.text.ControlCharacter import PARAGRAPH_BREAK

OXT = os.environ.get("TOLVANE_WRITER_OXT", os.path.join(
    tolvane_e2e.SOURCE_ROOT, "build", "stage", "share", "tolvane-writer.oxt"))
EXTENSION = "com.varnel.tolvane.writer"
PROTOCOL = "vnd.varnel.tolvane:"
MENU = "com.varnel.tolvane.writer.menu"
TOOLBAR = "com.varnel.tolvane.writer.toolbar"
WRITER = "com.sun.star.text.TextDocument"
# Writer's values: a double wavy underline, colours as 0xRRGGBB.
DOUBLEWAVE = 11
YELLOW = 0xFFFF00
BLUE = 0x0000FF

# Japanese with a character outside the BMP (U+20BB7) and one Shift-JIS lacks
# (Hangul): every one is one position, or the sentences after them are
# selected off by one.
JAPANESE = "\U00020BB7野家で한国の料理を食べた。"
SENTENCE = "The weather is fine today."
PARAGRAPH = SENTENCE + " It rains."


def mnemonic(label):
    """The letter a menu label's "~" marks, in lower case; None without one."""
    at = label.find("~")
    return label[at + 1].lower() if 0 <= at < len(label) - 1 else None


def prop(name, value):
    result = PropertyValue()
    result.Name = name
    result.Value = value
    return result


class StateListener(unohelper.Base, XStatusListener):
    """The states Writer's toolbar would show for one command."""

    def __init__(self):
        self.enabled = None
        self.state = None

    def statusChanged(self, event):
        self.enabled = event.IsEnabled
        self.state = event.State

    def disposing(self, source):
        pass


class Office:
    """A headless Writer on a profile of the test's own, reached over a pipe."""

    def __init__(self, folder, env):
        self.profile = os.path.join(folder, "office-profile")
        self.env = dict(env)
        # A sanitized add-in needs the sanitizer's run time loaded first.
        # A sanitized add-in needs the sanitizer's run time loaded first:
        # Writer's own process starts with it through the dynamic loader,
        # and the programs Writer starts (GnuPG's, which hang with it) do not.
        self.preload = os.environ.get("TOLVANE_OFFICE_PRELOAD")
        if self.preload:
            self.env["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=1"
        # The installation's shared extensions are the test's own too: unopkg
        # refuses a per-user installation to root, who installs for all users.
        self.options = ["-env:UserInstallation=file://" + self.profile,
                        "-env:UNO_SHARED_PACKAGES_CACHE=file://" + os.path.join(folder, "shared")]
        self.scope = ["--shared"] if os.geteuid() == 0 else []
        self.pipe = "tolvane-writer-%d" % os.getpid()
        self.log_path = os.path.join(folder, "office-output.log")
        self.process = None
        self.log = None

    def unopkg(self, command, *args):
        arguments = ["unopkg", command, *self.scope, *args, *self.options]
        process = subprocess.Popen(arguments, env=self.env, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, start_new_session=True)
        try:
            out, err = process.communicate(timeout=300)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            raise
        return subprocess.CompletedProcess(arguments, process.returncode, out, err)

    def launch(self):
        arguments = ["--headless", "--invisible", "--norestore", "--nologo", *self.options,
                     "--accept=pipe,name=%s;urp;" % self.pipe]
        if self.preload:
            command = ["/lib64/ld-linux-x86-64.so.2", "--preload", self.preload,
                       "/usr/lib/libreoffice/program/soffice.bin", *arguments]
        else:
            command = ["soffice", *arguments]
        self.process = subprocess.Popen(command, env=self.env, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True)

    def start(self):
        self.log = open(self.log_path, "ab")
        self.launch()
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)

        def connect():
            ended = self.process.poll()
            # Writer ends with 81 to be started again once it has set up a
            # fresh profile or taken in a change of its extensions.
            if ended == 81:
                self.launch()
            elif ended is not None:
                raise tolvane_e2e.E2EError("Writer ended (%d):\n%s" % (ended, self.output()))
            try:
                return resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
            except Exception:
                return None

        self.context = tolvane_e2e.wait_until(connect, 120, "Writer's UNO bridge", 0.5)
        self.services = self.context.ServiceManager
        self.desktop = self.create("com.sun.star.frame.Desktop")

    def create(self, name):
        return self.services.createInstanceWithContext(name, self.context)

    def output(self):
        if self.log is None:
            return ""
        with open(self.log_path, encoding="utf-8", errors="replace") as file:
            return file.read()

    def stop(self):
        if self.process is None:
            return
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(60)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.process = None
        self.log.close()


class WriterAddinTest(tolvane_e2e.DesktopTestCase):

    def setUp(self):
        super().setUp()
        self.office = None

    def tearDown(self):
        if self.office is not None:
            if self._failed():
                print(self.office.output())
            self.office.stop()
        super().tearDown()

    # ---- The document ----

    def make_fixture(self, path):
        """Writes the fixture document: Japanese and English paragraphs, a
        table and a text frame, each cell and frame holding a segment."""
        document = self.office.desktop.loadComponentFromURL(
            "private:factory/swriter", "_blank", 0, (prop("Hidden", True),))
        text = document.Text
        cursor = text.createTextCursor()
        text.insertString(cursor, JAPANESE, False)
        text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
        text.insertString(cursor, PARAGRAPH, False)
        text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
        table = document.createInstance("com.sun.star.text.TextTable")
        table.initialize(1, 2)
        text.insertTextContent(cursor, table, False)
        frame = document.createInstance("com.sun.star.text.TextFrame")
        frame.Width = 6000
        frame.Height = 2000
        text.insertTextContent(cursor, frame, False)
        for target in (table.getCellByName("A1"), frame):
            self.write_segment(target.Text, "Hello.", "こんにちは。")
        table.getCellByName("B1").Text.setString("Plain.")
        document.storeToURL(uno.systemPathToFileUrl(path),
                            (prop("FilterName", "writer8"),))
        document.close(True)

    def write_segment(self, text, source, target):
        cursor = text.createTextCursor()
        cursor.gotoEnd(False)
        for part, hidden in (("{0>" + source + "<}100{>", True), (target, False),
                             ("<0}", True)):
            start = cursor.getEnd()
            text.insertString(cursor, part, False)
            marked = text.createTextCursorByRange(start)
            marked.gotoRange(cursor.getEnd(), True)
            marked.CharHidden = hidden

    def paragraphs(self, document):
        return [element for element in document.Text.createEnumeration()
                if element.supportsService("com.sun.star.text.Paragraph")]

    def portions(self, paragraph):
        return [(portion.getString(), portion) for portion in paragraph.createEnumeration()
                if portion.TextPortionType == "Text"]

    # ---- The add-in's commands ----

    def url(self, command):
        transformer = self.office.create("com.sun.star.util.URLTransformer")
        url = uno.createUnoStruct("com.sun.star.util.URL")
        url.Complete = PROTOCOL + command
        return transformer.parseStrict(url)[1]

    def dispatch(self, frame, command):
        url = self.url(command)
        dispatch = frame.queryDispatch(url, "", 0)
        self.assertIsNotNone(dispatch, "no handler for " + url.Complete)
        dispatch.dispatch(url, ())

    def listen(self, frame, command):
        url = self.url(command)
        listener = StateListener()
        frame.queryDispatch(url, "", 0).addStatusListener(listener, url)
        return listener

    def selection(self, document):
        return document.CurrentController.getSelection().getByIndex(0)

    # ---- Writer's settings ----

    def settings(self, path):
        provider = self.office.create("com.sun.star.configuration.ConfigurationProvider")
        return provider.createInstanceWithArguments(
            "com.sun.star.configuration.ConfigurationAccess", (prop("nodepath", path),))

    def writer_menu_letters(self):
        """The mnemonic letters of Writer's own menus."""
        supplier = self.office.create("com.sun.star.ui.ModuleUIConfigurationManagerSupplier")
        bar = supplier.getUIConfigurationManager(WRITER).getSettings(
            "private:resource/menubar/menubar", False)
        labels = self.office.create("com.sun.star.frame.UICommandDescription").getByName(WRITER)
        letters = set()
        for index in range(bar.getCount()):
            item = {entry.Name: entry.Value for entry in bar.getByIndex(index)}
            label = item.get("Label") or ""
            if not label and labels.hasByName(item["CommandURL"]):
                label = {entry.Name: entry.Value
                         for entry in labels.getByName(item["CommandURL"])}["Label"]
            letters.add(mnemonic(label))
        return letters - {None}

    # ---- The road ----

    def test_one_sentence_travels_through_writer_and_the_program(self):
        self.office = Office(self.folder, self.desktop.env)
        office = self.office
        added = office.unopkg("add", "--suppress-license", OXT)
        self.assertEqual(added.returncode, 0, added.stdout + added.stderr)
        listed = office.unopkg("list")
        self.assertIn(EXTENSION, listed.stdout)
        self.assertNotIn("is registered: no", listed.stdout)

        program = self.start_program()
        office.env.update({name: program.env[name] for name in
                           ("HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS")})
        office.start()

        # The add-in's menu is reached from the keyboard: its letter is none
        # of Writer's menus', and each item has a letter of its own. Its
        # toolbar is docked under Writer's bars with a name of its own.
        menu = self.settings("/org.openoffice.Office.Addons/AddonUI/OfficeMenuBar/" + MENU)
        self.assertNotIn(mnemonic(menu.Title), self.writer_menu_letters(), menu.Title)
        items = [menu.Submenu.getByName(name) for name in menu.Submenu.ElementNames]
        letters = [mnemonic(item.Title) for item in items if item.URL != "private:separator"]
        self.assertNotIn(None, letters)
        self.assertEqual(len(letters), len(set(letters)), letters)
        toolbar = self.settings("/org.openoffice.Office.UI.WriterWindowState/UIElements/States")
        toolbar = toolbar.getByName("private:resource/toolbar/addon_" + TOOLBAR)
        self.assertEqual(toolbar.UIName, "Tolvane add-in")
        self.assertTrue(toolbar.Docked)

        fixture = os.path.join(self.folder, "fixture.odt")
        self.make_fixture(fixture)
        document = office.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(fixture), "_blank", 0, ())
        frame = document.CurrentController.Frame

        # The sentence buttons wait for the program; the edition item shows
        # the edition the installation recorded, chosen.
        send = self.listen(frame, "Send")
        edition = self.listen(frame, "Edition0")
        other = self.listen(frame, "Edition1")
        tolvane_e2e.wait_until(lambda: send.enabled, 60, "the send button enabled")
        self.assertTrue(edition.enabled)
        self.assertIs(edition.state, True)
        self.assertFalse(other.enabled)

        # Next from the start of the English paragraph selects its first
        # sentence, past the Japanese one's wide characters, and highlights it.
        body = self.paragraphs(document)
        document.CurrentController.ViewCursor.gotoRange(body[1].getStart(), False)
        self.dispatch(frame, "Next")
        tolvane_e2e.wait_until(
            lambda: self.selection(document).getString() == SENTENCE, 30,
            "the first English sentence selected")
        self.assertEqual(self.selection(document).CharBackColor, YELLOW)

        # The user stays in the word processor (here a window standing for
        # Writer's): the program opens its window for the sentence and
        # translates it without taking the keyboard.
        processor = subprocess.Popen(["xmessage", "-title", "word processor", "Writer"],
                                     env=self.desktop.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(processor.wait)
        self.addCleanup(processor.terminate)
        processor_window = tolvane_e2e.wait_until(
            lambda: self.desktop.xdotool("search", "--onlyvisible", "--name",
                                         "^word processor$", check=False), 30,
            "the word processor's window").split()[0]
        program.focus(processor_window)
        program.wait_active(processor_window)
        self.dispatch(frame, "Send")
        tolvane_e2e.wait_until(
            lambda: "CquorinAddinLink: the add-in's window" in program.trace(), 60,
            "the sentence at the program")

        # The program translates in its own time: replace until it has.
        def replaced():
            if "<}100{>" in self.paragraphs(document)[1].getString():
                return True
            self.dispatch(frame, "Replace")
            time.sleep(1)
            return False

        tolvane_e2e.wait_until(replaced, 90, "the translation written back", 2)
        self.assertEqual(program.active(), processor_window)
        processor.terminate()
        body = self.paragraphs(document)
        self.assertEqual(body[0].getString(), JAPANESE)
        written = body[1].getString()
        head = "{0>" + SENTENCE + "<}100{>"
        self.assertTrue(written.startswith(head), written)
        close = written.index("<0}")
        translation = written[len(head):close]
        self.assertTrue(translation)
        self.assertEqual(written[close:], "<0} It rains.")
        shown = "".join(part for part, portion in self.portions(body[1])
                        if not portion.CharHidden)
        self.assertEqual(shown, translation + " It rains.")
        for part, portion in self.portions(body[1]):
            if part == translation:
                self.assertEqual(portion.CharUnderline, DOUBLEWAVE)
                self.assertEqual(portion.CharUnderlineColor, BLUE)
                if any(ord(c) > 0x7F for c in translation):
                    self.assertEqual(portion.CharFontNameAsian, "IPAGothic")

        # Optimising leaves the targets as plain text: in the body, the
        # table's cells and the frame.
        self.dispatch(frame, "Optimize")
        tolvane_e2e.wait_until(
            lambda: "<0}" not in self.paragraphs(document)[1].getString(), 30,
            "the document optimised")
        body = self.paragraphs(document)
        self.assertEqual(body[0].getString(), JAPANESE)
        self.assertEqual(body[1].getString(), translation + " It rains.")
        for part, portion in self.portions(body[1]):
            self.assertFalse(portion.CharHidden, part)
            self.assertEqual(portion.CharUnderline, 0, part)
        table = document.TextTables.getByIndex(0)
        self.assertEqual(table.getCellByName("A1").getString(), "こんにちは。")
        self.assertEqual(table.getCellByName("B1").getString(), "Plain.")
        self.assertEqual(document.TextFrames.getByIndex(0).getString(), "こんにちは。")
        document.close(True)
        office.stop()

        # Removing the package leaves nothing of it: Writer no longer knows
        # the commands once it has taken the removal in at its next start,
        # and no file of the profile holds the package or its settings.
        removed = office.unopkg("remove", EXTENSION)
        self.assertEqual(removed.returncode, 0, removed.stdout + removed.stderr)
        self.assertNotIn(EXTENSION, office.unopkg("list").stdout)
        office.start()
        blank = office.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
        self.assertIsNone(blank.CurrentController.Frame.queryDispatch(self.url("Next"), "", 0))
        blank.close(True)
        office.stop()
        leftovers = glob.glob(os.path.join(self.folder, "**", "tolvanewriter.so"), recursive=True)
        self.assertEqual(leftovers, [])
        for settings in glob.glob(os.path.join(self.folder, "**", "*.xcu"), recursive=True):
            with open(settings, encoding="utf-8", errors="replace") as file:
                self.assertFalse(PROTOCOL in file.read(), settings)

if __name__ == "__main__":
    unittest.main()
