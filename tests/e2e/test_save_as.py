"""Save As writes the kind of file the typed name says: a name whose
extension belongs to one file type takes that type, whatever type the
dialog remembered; one that contradicts the chosen type is asked about."""

import os
import unittest

import tolvane_e2e

FILE_MENU = (40, 12)  # ファイル(F)

ENGLISH = "The northern lights were seen by Helen. It was 14.5 degrees.\n"


class SaveAsTest(tolvane_e2e.DesktopTestCase):
    def save_as(self, app, name):
        """Types a name into Save As and accepts it; answers the dialog's id."""
        app.choose_by_click(FILE_MENU, "a")  # ファイル > 名前を付けて保存(A)
        dialog = app.wait_dialog()
        app.focus(dialog)
        app.key("ctrl+a")
        app.type(name)
        app.key("Return", delay=1)
        return dialog

    def written(self, name):
        path = os.path.join(self.folder, name)
        tolvane_e2e.wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 30,
                               name + " to be written")
        with open(path, "rb") as file:
            return file.read()

    def test_the_typed_extension_chooses_the_type_and_a_contradiction_asks(self):
        english = self.file("report.txt", ENGLISH)
        app = self.start_program()
        app.key("ctrl+o")
        app.choose_file(english, keys=["alt+e"])
        app.wait_title(r"report\.txt")

        # The native type is offered; ".csv" writes pairs separated by commas.
        # An exchange file is offered a filter and a script next: none.
        dialog = self.save_as(app, "report.csv")
        question = app.wait_dialog(besides=(dialog,))
        self.shot("filter-and-script")
        app.focus(question)
        app.key("Return")
        csv = self.written("report.csv")
        self.assertNotIn(b"\0", csv, "a native file was written under .csv")
        self.assertIn(b'"', csv)

        # The dialog now remembers the CSV type; ".edh" still writes the
        # program's own file, and the window takes its name.
        self.save_as(app, "report.edh")
        native = self.written("report.edh")
        self.assertIn(b"\0", native, "pairs separated by commas were written under .edh")
        app.wait_title(r"^report\.edh")

        # ".txt" belongs to several types but not to the native one chosen
        # now: asked, the file is written under the type's own extension.
        dialog = self.save_as(app, "notes.txt")
        question = app.wait_dialog(besides=(dialog,))
        self.shot("contradiction")
        app.focus(question)
        app.key("y")  # はい(Y)
        self.assertIn(b"\0", self.written("notes.edh"))
        self.assertFalse(os.path.exists(os.path.join(self.folder, "notes.txt")))
        app.wait_title(r"^notes\.edh")


if __name__ == "__main__":
    unittest.main()
