"""The program driven by a script through the automation client module, as
a script of the user would: App -> Doc -> load, translate, save, close, with
the error codes of the application object; and the activation file that
"--regserver" writes and "--unregserver" removes.

Runs under a session bus and an Xvfb of the test's own:
    dbus-run-session -- xvfb-run -a python3 automationProgram_gui.py <tolvane> <module folder>
"""

import os
import resource
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import unittest

PROGRAM = os.path.abspath(sys.argv[1])
MODULES = os.path.abspath(sys.argv[2])
sys.path.insert(0, MODULES)
del sys.argv[1:3]

import tolvane_automation as automation  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402

START_SECONDS = 90
# The user-interface probe: one cheap call; the window answers it within this
# (the median of the probes; each one within PROBE_WORST_SECONDS).
PROBE_SECONDS = 0.1
PROBE_WORST_SECONDS = 2.0

# A client of its own (a process of its own with its own bus connection)
# that makes calls as fast as it can.
HAMMER_SCRIPT = """
import sys
sys.path.insert(0, sys.argv[1])
import tolvane_automation as automation
app = automation.CreateObject("StdTolvane.App.18")
for _ in range(int(sys.argv[2])):
    app.trpKind
print("done")
"""


class Home:
    """A user of the test's own: data, settings, state, runtime and temporary folders."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="tolvane-auto-")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("XDG_") and k != "TMPDIR"}
        for sub in ("data", "config", "state", "run", "tmp", "work"):
            os.makedirs(self.path(sub), mode=0o700)
        self.env.update(XDG_DATA_HOME=self.path("data"), XDG_CONFIG_HOME=self.path("config"),
                        XDG_STATE_HOME=self.path("state"), XDG_RUNTIME_DIR=self.path("run"),
                        TMPDIR=self.path("tmp"))

    def path(self, *names):
        return os.path.join(self.root, *names)

    def run(self, *args):
        return subprocess.run([PROGRAM, *args], env=self.env, cwd=self.path("work"),
                              capture_output=True, text=True, timeout=120)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def probe_while(busy, app):
    """Times a cheap call every 20 ms while busy() holds; the times in seconds."""
    times = []
    while busy():
        start = time.monotonic()
        app.trpLimitDoc
        times.append(time.monotonic() - start)
        time.sleep(0.02)
    return times


def start_program(home):
    program = subprocess.Popen([PROGRAM], env=home.env, cwd=home.path("work"))
    deadline = time.monotonic() + START_SECONDS
    while not name_has_owner(automation.BUS_NAME):
        if program.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError("the program did not serve %s" % automation.BUS_NAME)
        time.sleep(0.1)
    return program


def read_trace(home):
    folder = home.path("state", "tolvane")
    text = ""
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            if name.startswith("trace.log"):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text += f.read()
    return text


def wait_for_trace(home, text, seconds):
    deadline = time.monotonic() + seconds
    while text not in read_trace(home):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def name_has_owner(name):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameHasOwner", GLib.Variant("(s)", (name,)),
                          GLib.VariantType.new("(b)"), Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


class AutomationProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = Home()
        cls.program = start_program(cls.home)

    @classmethod
    def tearDownClass(cls):
        cls.program.send_signal(signal.SIGTERM)
        code = cls.program.wait(timeout=60)
        cls.home.remove()
        if code != 0:
            raise RuntimeError("the program ended with %d" % code)

    def test_a_script_opens_translates_saves_and_closes_a_document(self):
        source = self.home.path("work", "source.txt")
        with open(source, "w", encoding="ascii") as f:
            f.write("This is a pen. I have a book.\n")
        app = automation.CreateObject("StdTolvane.App.18")
        self.assertEqual(app.trmGetVersion(), 102)
        app.trpKind = "EJ"
        self.assertEqual(app.trpKind, "EJ")
        self.assertEqual(app.trpLimitDoc, 0)
        self.assertTrue(app.trpSysDir.endswith("/"))

        doc = app.trpDoc
        self.assertEqual(app.trpDoc.trpTitle, doc.trpTitle)
        self.assertEqual(doc.trmLoad(source, "text", 0), 1)
        self.assertEqual(doc.trpSentCount, 2)
        self.assertEqual(doc.trmTranslate(), 1)
        target = self.home.path("work", "translation.txt")
        self.assertEqual(doc.trmSave(target, "tra"), 1)
        with open(target, "rb") as f:
            translated = f.read().decode("cp932")
        self.assertTrue(any(ord(c) > 0x3000 for c in translated), translated)
        native = self.home.path("work", "pair.trf")
        self.assertEqual(doc.trmSave(native, "trf"), 1)
        self.assertTrue(os.path.getsize(native) > 0)

        # The document goes with its window; the object says so.
        app.trmExit(0)
        deadline = time.monotonic() + 10
        while True:
            try:
                doc.trpSentCount
            except automation.AutomationError as error:
                self.assertEqual(error.code, 424)
                break
            self.assertLess(time.monotonic(), deadline, "the window did not close")
            time.sleep(0.05)

    def test_a_script_holding_a_document_of_each_direction_translates_each_in_turn(self):
        english = self.home.path("work", "english.txt")
        japanese = self.home.path("work", "japanese.txt")
        with open(english, "w", encoding="ascii") as f:
            f.write("The cat sat on the mat.\n")
        with open(japanese, "w", encoding="utf-8") as f:
            f.write("価格は昨日上がった。\n")
        documents = {}
        for kind in ("EJ", "JE"):
            app = automation.CreateObject("StdTolvane.App.18")
            app.trpKind = kind
            app.trpDocType = "new"
            documents[kind] = (app, app.trpDoc)
        # Each call works on its own document whichever window the one
        # before made active.
        for kind, source in (("EJ", english), ("JE", japanese), ("EJ", english)):
            _, doc = documents[kind]
            self.assertEqual(doc.trmLoad(source, "text", 2), 1, kind)
            self.assertEqual(doc.trmTranslate(), 1, kind)
            target = self.home.path("work", "translation-%s.txt" % kind)
            self.assertEqual(doc.trmSave(target, "tra"), 1, kind)
            with open(target, "rb") as f:
                translated = f.read().decode("cp932").strip()
            self.assertTrue(translated, kind)
            self.assertNotEqual(translated, open(source, encoding="utf-8").read().strip(), kind)
        for _, doc in documents.values():
            doc.trpModified = 0
            doc.trmClose()

    def test_the_application_object_refuses_with_its_codes(self):
        app = automation.CreateObject("StdTolvane.App.18")
        with self.assertRaises(automation.AutomationError) as refused:
            app.trpKind = "xx"
        self.assertEqual(refused.exception.code, 1001)
        self.assertEqual(refused.exception.text, "指定された翻訳種別は無効です")
        with self.assertRaises(automation.AutomationError) as refused:
            app.trpDocType = "later"
        self.assertEqual(refused.exception.code, 1002)
        self.assertEqual(app.trpDocType, "new")
        with self.assertRaises(automation.AutomationError) as refused:
            app.trpSysDir = "/"
        self.assertEqual(refused.exception.code, 383)
        with self.assertRaises(automation.AutomationError) as refused:
            app.trpKind = "é\U0001F600"
        self.assertEqual(refused.exception.code, 5)

        # An EJ document is active when the next object is made: asking it
        # for the opened JE document is the wrong kind.
        ej = app.trpDoc
        self.assertIsNotNone(ej)
        other = automation.CreateObject("StdTolvane.App.18")
        other.trpKind = "je"
        other.trpDocType = "opened"
        with self.assertRaises(automation.AutomationError) as refused:
            other.trpDoc
        self.assertEqual(refused.exception.code, 1003)
        other.trpKind = "ej"
        self.assertEqual(other.trpDoc.trpTitle, ej.trpTitle)
        other.Release()
        ej.trmClose()

    def test_document_classes_open_windows_and_tool_checks_files(self):
        doc = automation.CreateObject("StdTolvane.DocJE.18")
        # A new document holds its one empty sentence.
        self.assertEqual(doc.trpSentCount, 1)
        tool = automation.CreateObject("StdTolvane.App.18").trpTool
        text = self.home.path("work", "ja.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write("これはペンです。\n")
        self.assertEqual(tool.trmCheckFile(text), 0)
        self.assertEqual(tool.trpKind, "JE")
        self.assertEqual(tool.trpCharSet, "UTF-8")
        binary = self.home.path("work", "data.bin")
        with open(binary, "wb") as f:
            f.write(bytes([0, 1, 2, 255]))
        self.assertEqual(tool.trmCheckFile(binary), -1)
        self.assertEqual(tool.trmGetErrMsg(), "この種類のファイルは開けません。")
        self.assertEqual(tool.trpKind, "JE")
        doc.trmClose()


    def test_a_save_that_fails_returns_with_its_reason_and_shows_no_box(self):
        source = self.home.path("work", "short.txt")
        with open(source, "w", encoding="ascii") as f:
            f.write("A short text.\n")
        app = automation.CreateObject("StdTolvane.App.18")
        app.trpKind = "EJ"
        doc = app.trpDoc
        tool = app.trpTool
        self.assertEqual(doc.trmLoad(source, "text", 0), 1)
        # A kind word it does not know: the extension says what to write.
        native = self.home.path("work", "short.edh")
        self.assertEqual(doc.trmSave(native, "bilingual"), 1)
        self.assertTrue(os.path.getsize(native) > 0)
        # Nothing writes this kind: the call returns at once with the reason
        # (a box would have waited for a user who is not there).
        start = time.monotonic()
        self.assertEqual(doc.trmSave(self.home.path("work", "short.xyz"), "bilingual"), 0)
        self.assertLess(time.monotonic() - start, 10)
        self.assertEqual(tool.trmGetErrMsg(), "この種類のファイルには保存できません。")
        # A link a member of a team's folder put at the name: the write is
        # refused with the reason the window's Save gives, and the file the
        # link names is kept.
        team = self.home.path("work", "team")
        os.mkdir(team)
        os.chmod(team, 0o777)
        private = self.home.path("work", "private.txt")
        with open(private, "w", encoding="ascii") as f:
            f.write("private")
        link = os.path.join(team, "short.edh")
        os.symlink(private, link)
        self.assertEqual(doc.trmSave(link, "trf"), 0)
        reason = tool.trmGetErrMsg()
        self.assertIn(link, reason)
        self.assertIn("リンク先には書き込みません", reason)
        with open(private, encoding="ascii") as f:
            self.assertEqual(f.read(), "private")
        doc.trmClose()

    def test_four_clients_at_once_leave_the_window_answering(self):
        app = automation.CreateObject("StdTolvane.App.18")
        clients = [subprocess.Popen(["/usr/bin/python3", "-c", HAMMER_SCRIPT, MODULES, "2500"],
                                    stdout=subprocess.PIPE, text=True) for _ in range(4)]
        started = time.monotonic()
        times = probe_while(lambda: any(c.poll() is None for c in clients), app)
        for client in clients:
            out, _ = client.communicate(timeout=120)
            self.assertEqual(out.strip(), "done")
        print("10,000 calls in %.1f s; probe median %.3f s, worst %.3f s"
              % (time.monotonic() - started, statistics.median(times), max(times)))
        self.assertLess(statistics.median(times), PROBE_SECONDS)
        self.assertLess(max(times), PROBE_WORST_SECONDS)

    def test_a_thousand_silent_connections_leave_the_window_answering(self):
        app = automation.CreateObject("StdTolvane.App.18")
        address = self.home.path("run", "tolvane", "instance.sock")
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        wanted = 4096 if hard == resource.RLIM_INFINITY else min(hard, 4096)
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, wanted), hard))
        silent = []
        try:
            for _ in range(1000):
                peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                peer.setblocking(False)
                peer.connect(address)
                silent.append(peer)
            done = threading.Event()
            result = {}

            def second_start():
                result["code"] = self.home.run().returncode
                done.set()

            threading.Thread(target=second_start).start()
            times = probe_while(lambda: not done.is_set(), app)
            self.assertTrue(done.wait(30))
            # Brought forward in the middle of the flood.
            self.assertEqual(result["code"], 0)
            self.assertLess(statistics.median(times), PROBE_SECONDS)
            self.assertLess(max(times), PROBE_WORST_SECONDS)
        finally:
            for peer in silent:
                peer.close()


class ModalWindow(unittest.TestCase):
    """A message box open in the program (a handed-over name that does not exist)."""

    def test_calls_are_refused_while_it_is_open_and_sigterm_closes_it(self):
        home = Home()
        program = start_program(home)
        second = None
        try:
            app = automation.CreateObject("StdTolvane.App.18")
            second = subprocess.Popen([PROGRAM, "missing.txt"], env=home.env,
                                      cwd=home.path("work"))
            self.assertTrue(wait_for_trace(home, "CquorinModalWatch: modal window 1 open", 30),
                            read_trace(home))
            start = time.monotonic()
            with self.assertRaises(automation.AutomationError) as refused:
                app.trpKind
            self.assertEqual(refused.exception.code, 1011)
            self.assertLess(time.monotonic() - start, 2)
            # SIGTERM closes the box as Cancel, then the program.
            program.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait(timeout=60), 0)
            self.assertEqual(second.wait(timeout=30), 1)
        finally:
            for process in (program, second):
                if process is not None and process.poll() is None:
                    process.kill()
                    process.wait()
            home.remove()


    def test_sigterm_keeps_unsaved_changes_in_a_backup(self):
        home = Home()
        program = start_program(home)
        try:
            lines = home.path("work", "lines.txt")
            with open(lines, "w", encoding="ascii") as f:
                f.write("First line.\nSecond line.\n")
            app = automation.CreateObject("StdTolvane.App.18")
            app.trpKind = "EJ"
            doc = app.trpDoc
            self.assertEqual(doc.trmLoadLine(lines, 2), 1)
            self.assertEqual(doc.trpModified, 1)
            # Nobody answers "save the changes?": they go to the backup and
            # the program ends.
            program.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait(timeout=60), 0)
            kept = [os.path.join(folder, name) for folder, _, names in os.walk(home.root)
                    for name in names if name.startswith("$")
                    and os.path.getsize(os.path.join(folder, name)) > 0]
            self.assertTrue(kept, read_trace(home))
            self.assertIn("CquorinDoc::KeepChangesInBackup", read_trace(home))
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
            home.remove()


class SilentProgram(unittest.TestCase):
    """A name owner that never answers: the client gives up in its time."""

    def test_a_call_that_is_never_answered_times_out(self):
        address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None)
        silent = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        silent.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "RequestName", GLib.Variant("(su)", ("org.varnel.Test.Silent", 0)), None,
                         Gio.DBusCallFlags.NONE, -1, None)
        node = Gio.DBusNodeInfo.new_for_xml(
            "<node><interface name='org.varnel.Tolvane.Factory'><method name='CreateObject'>"
            "<arg type='s' direction='in'/><arg type='o' direction='out'/></method>"
            "</interface></node>")
        # Its calls wait in a main context nobody runs: never answered.
        silent.register_object("/org/varnel/Tolvane", node.interfaces[0], lambda *a: None, None,
                               None)
        saved = (automation.BUS_NAME, automation.TIMEOUT_SECONDS)
        automation.BUS_NAME = "org.varnel.Test.Silent"
        automation.set_timeout(1)
        try:
            start = time.monotonic()
            with self.assertRaises(automation.AutomationTimeout) as late:
                automation.CreateObject("StdTolvane.App.18")
            self.assertLess(time.monotonic() - start, 5)
            self.assertIn("did not answer CreateObject within 1 s", str(late.exception))
        finally:
            automation.BUS_NAME, automation.TIMEOUT_SECONDS = saved
            silent.close_sync(None)


class NoSessionBus(unittest.TestCase):
    def test_the_program_starts_without_automation_and_says_so(self):
        home = Home()
        env = {k: v for k, v in home.env.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        program = subprocess.Popen([PROGRAM], env=env, cwd=home.path("work"))
        try:
            trace = home.path("state", "tolvane", "trace.log")
            deadline = time.monotonic() + START_SECONDS
            said = False
            while not said:
                self.assertIsNone(program.poll(), "the program ended without a session bus")
                self.assertLess(time.monotonic(), deadline, "the program did not say it runs "
                                "without automation")
                time.sleep(0.1)
                if os.path.exists(trace):
                    with open(trace, encoding="utf-8", errors="replace") as f:
                        said = "StartAutomationServer no session bus" in f.read()
            # It goes on running, and ends as usual.
            program.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait(timeout=60), 0)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
            home.remove()


ANOTHER_USER_SCRIPT = """
import sys
from gi.repository import Gio, GLib
bus = Gio.DBusConnection.new_for_address_sync(
    sys.argv[1], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
    | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
try:
    bus.call_sync(sys.argv[2], "/org/varnel/Tolvane", "org.varnel.Tolvane.Factory",
                  "CreateObject", GLib.Variant("(s)", ("StdTolvane.App.18",)), None,
                  Gio.DBusCallFlags.NONE, 30000, None)
    print("served")
except GLib.Error as error:
    print(Gio.DBusError.get_remote_error(error))
"""


class AnotherUser(unittest.TestCase):
    """A bus that lets every user in: the program itself refuses the others."""

    @unittest.skipUnless(os.geteuid() == 0 and os.path.exists("/usr/share/dbus-1/session.conf"),
                         "needs to run a process as another user")
    def test_a_process_of_another_user_is_refused(self):
        home = Home()
        config = home.path("bus.conf")
        with open(config, "w", encoding="ascii") as f:
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration'
                    ' 1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                    "<busconfig><include>/usr/share/dbus-1/session.conf</include>"
                    "<policy context='default'><allow user='*'/></policy></busconfig>\n")
        daemon = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork",
                                   "--print-address"], stdout=subprocess.PIPE, text=True)
        program = None
        try:
            address = daemon.stdout.readline().strip()
            env = dict(home.env, DBUS_SESSION_BUS_ADDRESS=address)
            program = subprocess.Popen([PROGRAM], env=env, cwd=home.path("work"))
            bus = Gio.DBusConnection.new_for_address_sync(
                address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            deadline = time.monotonic() + START_SECONDS
            while not bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus", "NameHasOwner",
                                    GLib.Variant("(s)", (automation.BUS_NAME,)),
                                    GLib.VariantType.new("(b)"), Gio.DBusCallFlags.NONE, -1,
                                    None).unpack()[0]:
                self.assertIsNone(program.poll(), "the program ended")
                self.assertLess(time.monotonic(), deadline, "the program did not serve")
                time.sleep(0.1)

            def ask(user):
                return subprocess.run(
                    ["/usr/bin/python3", "-c", ANOTHER_USER_SCRIPT, address, automation.BUS_NAME],
                    user=user, group=user, env={"PATH": "/usr/bin:/bin", "HOME": "/"}, cwd="/",
                    capture_output=True, text=True, timeout=60)

            refused = ask(65534)
            self.assertEqual(refused.stdout.strip(), "org.varnel.Tolvane.Error.E70",
                             refused.stderr)
            self.assertEqual(ask(os.getuid()).stdout.strip(), "served")
        finally:
            if program is not None:
                program.send_signal(signal.SIGTERM)
                program.wait(timeout=60)
            daemon.terminate()
            daemon.wait(timeout=10)
            daemon.stdout.close()
            home.remove()


class Registration(unittest.TestCase):
    def test_regserver_writes_and_unregserver_removes_the_activation_file(self):
        home = Home()
        try:
            service = home.path("data", "dbus-1", "services", automation.BUS_NAME + ".service")
            done = home.run("--regserver")
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(service, encoding="utf-8") as f:
                text = f.read()
            self.assertIn("Name=%s\n" % automation.BUS_NAME, text)
            self.assertIn("Exec=%s --automation\n" % os.path.realpath(PROGRAM), text)
            done = home.run("--unregserver")
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertFalse(os.path.exists(service))
        finally:
            home.remove()


if __name__ == "__main__":
    unittest.main(verbosity=2)
