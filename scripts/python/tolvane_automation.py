"""Automation client of Tolvane for Python scripts.

    from tolvane_automation import CreateObject
    app = CreateObject("StdTolvane.App.18")
    app.trpKind = "EJ"
    doc = app.trpDoc
    doc.trmLoad("/home/me/a.txt", "text", 0)

The program serves its objects on the session bus of the user; properties
read and write as attributes, methods are called as methods, and objects come
back as objects of this module (None for no object). A failure raises
AutomationError with the program's code and text. A script's objects are
released when it ends; Release() gives one back earlier.

No call waits forever: one the program has not answered in TIMEOUT_SECONDS
(600 by default; TOLVANE_AUTOMATION_TIMEOUT or set_timeout() change it)
raises AutomationTimeout. The program itself never leaves a call waiting on
a dialog: a call made while one is open is refused with code 1011, and what
a call's message would have said is the last-error text (trmGetErrMsg).

The bus name follows the product key; TOLVANE_AUTOMATION_BUS names another.
"""

import os
import re

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

__all__ = ["CreateObject", "AutomationError", "AutomationTimeout", "BUS_NAME", "set_timeout"]

BUS_NAME = os.environ.get("TOLVANE_AUTOMATION_BUS", "org.varnel.STD_TolvaneV18")
_FACTORY_PATH = "/org/varnel/Tolvane"
_FACTORY_INTERFACE = "org.varnel.Tolvane.Factory"
_INTERFACE_PREFIX = "org.varnel.Tolvane."
_ERROR_PATTERN = re.compile(r"^org\.varnel\.Tolvane\.Error\.E(\d+)$")
# Long enough to translate a long document; a program that does not answer
# at all is reported.
TIMEOUT_SECONDS = float(os.environ.get("TOLVANE_AUTOMATION_TIMEOUT", "600"))

_connection = None
_interfaces = {}


class AutomationError(Exception):
    """A member refused: code is the program's error code (1001, ...)."""

    def __init__(self, code, text):
        super().__init__("%d: %s" % (code, text))
        self.code = code
        self.text = text


class AutomationTimeout(TimeoutError):
    """The program did not answer a call in time."""


def set_timeout(seconds):
    """How long a call waits for the program's answer."""
    global TIMEOUT_SECONDS
    TIMEOUT_SECONDS = float(seconds)


def _bus():
    global _connection
    if _connection is None:
        _connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return _connection


def _call(path, interface, method, args, reply_type=None):
    try:
        return _bus().call_sync(BUS_NAME, path, interface, method, args, reply_type,
                                Gio.DBusCallFlags.NONE, int(TIMEOUT_SECONDS * 1000), None)
    except GLib.Error as error:
        if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
            raise AutomationTimeout("%s: the program did not answer %s within %g s"
                                    % (BUS_NAME, method, TIMEOUT_SECONDS)) from None
        name = Gio.DBusError.get_remote_error(error) or ""
        match = _ERROR_PATTERN.match(name)
        if match:
            text = error.message
            prefix = "GDBus.Error:%s: " % name
            if text.startswith(prefix):
                text = text[len(prefix):]
            raise AutomationError(int(match.group(1)), text) from None
        raise


def _interface(path):
    """The interface of the object at path, read from the object once per kind."""
    reply = _call(path, "org.freedesktop.DBus.Introspectable", "Introspect", None,
                  GLib.VariantType.new("(s)"))
    node = Gio.DBusNodeInfo.new_for_xml(reply.unpack()[0])
    for info in node.interfaces:
        if info.name.startswith(_INTERFACE_PREFIX):
            _interfaces.setdefault(info.name, info)
            return _interfaces[info.name]
    raise AutomationError(438, "no automation object at " + path)


def _wrap(value, signature):
    if signature == "o":
        return None if value == "/" else AutomationObject(value)
    return value


class AutomationObject:
    """One object of the program; its members are attributes."""

    def __init__(self, path):
        object.__setattr__(self, "_path", path)
        object.__setattr__(self, "_info", _interface(path))

    def Release(self):
        """Gives the object back; using it afterwards fails."""
        _call(_FACTORY_PATH, _FACTORY_INTERFACE, "Release", GLib.Variant("(o)", (self._path,)))

    def __getattr__(self, name):
        info = self._info
        prop = info.lookup_property(name)
        if prop is not None:
            reply = _call(self._path, "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", (info.name, name)))
            return _wrap(reply.unpack()[0], prop.signature)
        method = info.lookup_method(name)
        if method is None:
            raise AttributeError(name)

        def invoke(*args):
            signature = "(" + "".join(arg.signature for arg in method.in_args) + ")"
            if len(args) != len(method.in_args):
                raise TypeError("%s takes %d arguments" % (name, len(method.in_args)))
            reply = _call(self._path, info.name, name,
                          GLib.Variant(signature, tuple(args)) if method.in_args else None)
            if not method.out_args:
                return None
            return _wrap(reply.unpack()[0], method.out_args[0].signature)

        return invoke

    def __setattr__(self, name, value):
        info = self._info
        prop = info.lookup_property(name)
        if prop is None:
            raise AttributeError(name)
        _call(self._path, "org.freedesktop.DBus.Properties", "Set",
              GLib.Variant("(ssv)", (info.name, name, GLib.Variant(prop.signature, value))))

    def __repr__(self):
        return "<%s %s>" % (self._info.name, self._path)


def CreateObject(prog_id):
    """A new object of the class: "StdTolvane.App.18", "StdTolvane.DocEJ.18"
    or "StdTolvane.DocJE.18"."""
    reply = _call(_FACTORY_PATH, _FACTORY_INTERFACE, "CreateObject",
                  GLib.Variant("(s)", (prog_id,)))
    return AutomationObject(reply.unpack()[0])
