"""Translates every text file (*.txt) of a folder.

    translate_folder.py [FOLDER]

Without FOLDER the script asks for one of the folder's files. Each file is
loaded into one document window of the direction the program gives
(/TK: or /T:), translated whole, and its translation saved as
FOLDER/translated/NAME; the window is closed at the end. The script ends
with status 1 when a file failed and says which on its error output.
"""

import os
import sys

from tolvane_automation import AutomationError, CreateObject
from tolvane_script_args import direction, switches


def main(argv):
    named, rest = switches(argv[1:])
    app = CreateObject("StdTolvane.App.18")
    app.trpKind = direction(named)
    if rest:
        folder = rest[0]
    else:
        chosen = app.trpTool.trmOpenFileDialog("", "翻訳するフォルダのファイルを選択", "")
        if not chosen:
            return 0
        folder = os.path.dirname(chosen)
    names = sorted(name for name in os.listdir(folder)
                   if name.lower().endswith(".txt") and not name.startswith(".")
                   and os.path.isfile(os.path.join(folder, name)))
    if not names:
        print("%s: no text files to translate" % folder, file=sys.stderr)
        return 1
    target = os.path.join(folder, "translated")
    os.makedirs(target, exist_ok=True)
    app.trpDocType = "new"
    doc = app.trpDoc
    failed = []
    try:
        for name in names:
            source = os.path.join(folder, name)
            try:
                if doc.trmLoad(source, "text", 2) != 1:
                    raise AutomationError(0, app.trpTool.trmGetErrMsg() or "not loaded")
                doc.trmTranslate()
                if doc.trmSave(os.path.join(target, name), "tra") != 1:
                    raise AutomationError(0, app.trpTool.trmGetErrMsg() or "not saved")
                print("%s -> %s" % (source, os.path.join(target, name)))
            except AutomationError as error:
                failed.append(name)
                print("%s: %s" % (source, error.text), file=sys.stderr)
    finally:
        # Every translation is saved: the window closes without asking.
        doc.trpModified = 0
        app.trmExit(0)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
