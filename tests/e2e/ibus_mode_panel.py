"""A panel for the test's IBus daemon that only listens: the daemon tells its
panel the engine's properties as the focused input context's engine registers
and changes them, and this one writes the input mode that is checked (such as
InputMode.Hiragana) to the file named by its argument, as one line, replaced
whole on each change. Run with the system's Python, which has IBus's bindings."""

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


def main():
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        sys.exit("no IBus daemon at %s" % os.environ.get("IBUS_ADDRESS"))
    panel = ModePanel(bus, sys.argv[1])  # noqa: F841 (exported while the loop runs)
    bus.request_name(IBus.SERVICE_PANEL, 0)
    bus.connect("disconnected", lambda *_: loop.quit())
    loop = GLib.MainLoop()
    loop.run()


if __name__ == "__main__":
    main()
