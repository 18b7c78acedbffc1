"""Where the program's boxes open: a warning of the start is centred on the
main window, not put in the screen's corner."""

import os
import unittest

import tolvane_e2e

USER_FOLDER = (".local", "share", "Varnel", "GENX")


class LooksTest(tolvane_e2e.DesktopTestCase):
    def test_the_warning_of_a_damaged_key_file_opens_centred_on_the_main_window(self):
        folder = os.path.join(self.home, *USER_FOLDER)
        os.makedirs(folder)
        with open(os.path.join(folder, "user.acl"), "wb") as file:
            file.write(b"not a key file")
        app = self.start_program(focus=False)

        def two_windows():
#The box and the main window have the same title : the box is
#the smaller one.
            shown = sorted(app.windows(), key=lambda window: app.geometry(window)[2])
            return shown if len(shown) == 2 else None

        box, main = tolvane_e2e.wait_until(two_windows, 60, "the warning beside the main window")
        app.wait_settled(box, "the warning")
        app.wait_settled(main, "the main window")
        self.shot("damaged-keys")
        bx, by, bw, bh = app.geometry(box)
        mx, my, mw, mh = app.geometry(main)
        self.assertLess(abs((bx + bw // 2) - (mx + mw // 2)), 40, "not centred across")
        self.assertLess(abs((by + bh // 2) - (my + mh // 2)), 60, "not centred down")
        app.focus(box)
        app.key("Return")
        app.wait_window_gone(box)


if __name__ == "__main__":
    unittest.main()
