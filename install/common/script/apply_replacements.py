"""Applies a replacement list to a text file through the program's stream edit.

    apply_replacements.py LIST INPUT OUTPUT

LIST holds one replacement a line, the text to find and its replacement
separated by a tab (UTF-8; lines beginning with "#" are comments). Every
occurrence is replaced, in list order, as plain text (no patterns). INPUT
and OUTPUT are text files of the program (Shift-JIS). Without arguments the
script asks for the three files.
"""

import sys

from tolvane_automation import CreateObject
from tolvane_script_args import direction, switches


def literal(text, special):
    return "".join("\\" + c if c in special else c for c in text)


def sed_script(replacements):
    """One s command per replacement, with every special character escaped."""
    commands = []
    for find, replace in replacements:
        pattern = literal(find, "\\/.*[]^$")
        replacement = literal(replace, "\\/&")
        commands.append("s/%s/%s/g" % (pattern, replacement))
    return "\n".join(commands) + "\n"


def read_list(path):
    replacements = []
    with open(path, encoding="utf-8-sig") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            if "\t" not in line:
                raise ValueError("%s(%d): no tab between the text and its replacement"
                                 % (path, number))
            find, replace = line.split("\t", 1)
            if not find:
                raise ValueError("%s(%d): nothing to find" % (path, number))
            replacements.append((find, replace))
    return replacements


def main(argv):
    named, rest = switches(argv[1:])
    app = CreateObject("StdTolvane.App.18")
    app.trpKind = direction(named)
    tool = app.trpTool
    if len(rest) >= 3:
        list_path, source, output = rest[:3]
    else:
        list_path = tool.trmOpenFileDialog("", "置換リストを選択", "")
        source = list_path and tool.trmOpenFileDialog("", "置換するファイルを選択", "")
        output = source and tool.trmSaveFileDialog(source, "置換結果の保存先", "")
        if not output:
            return 0
    try:
        replacements = read_list(list_path)
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 1
    status = tool.trmSed(source, output, sed_script(replacements))
    if status != 0:
        print("%s: %s" % (source, tool.trmGetErrMsg()), file=sys.stderr)
        return 1
    print("%d replacements -> %s" % (len(replacements), output))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
