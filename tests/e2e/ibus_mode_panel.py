"""A panel for the test's IBus daemon: the daemon tells its panel the engine's
properties as the focused input context's engine registers and changes them,
and this one writes the input mode that is checked (such as
InputMode.Hiragana) to the file named by its argument, as one line, replaced
whole on each change. A line read on its standard input names an input mode
to choose, as a person chooses it from a panel's menu: the daemon passes the
choice to the focused context's engine. Run with the system's Python, which
has IBus's bindings."""

import os
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402


class ModePanel(IBus.PanelService):
    def __init__(self, bus, path):
        super().__init__(connection=bus.get_connection(), object_path=IBus.PATH_PANEL)
        self.path = path

    def _write(self, mode):
        partial = self.path + ".part"
        with open(partial, "w") as file:
            file.write(mode + "\n")
        os.replace(partial, self.path)

    def _note(self, prop):
        key = prop.get_key()
        if key.startswith("InputMode.") and prop.get_state() == IBus.PropState.CHECKED:
            self._write(key)

    def do_register_properties(self, props):
        index = 0
        while True:
            prop = props.get(index)
            if prop is None:
                break
            self._note(prop)
            index += 1

    def do_update_property(self, prop):
        self._note(prop)

    def choose(self, channel, condition):
        line = channel.readline()
        if not line:
            return False
        mode = line.strip()
        if mode.startswith("InputMode."):
            self.property_activate(mode, IBus.PropState.CHECKED)
        return True


def main():
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        sys.exit("no IBus daemon at %s" % os.environ.get("IBUS_ADDRESS"))
    panel = ModePanel(bus, sys.argv[1])
    bus.request_name(IBus.SERVICE_PANEL, 0)
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, panel.choose)
    bus.connect("disconnected", lambda *_: loop.quit())
    loop = GLib.MainLoop()
    loop.run()


if __name__ == "__main__":
    main()
