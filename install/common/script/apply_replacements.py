"""Applies a replacement list to a text file through the program's stream edit.

    apply_replacements.py LIST INPUT OUTPUT

LIST holds one replacement a line, the text to find and its replacement
separated by a tab (UTF-8; lines beginning with "#" are comments). Every
occurrence is replaced, in list order, as plain text (no patterns). INPUT
and OUTPUT are text files of the program (Shift-JIS). Without arguments the
script asks for the three files; the input is then read and the output
written in the encodings chosen in the file dialogs.
"""

import os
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


# The program's own text needs no conversion; ASCII is part of it.
PROGRAM_CHARSETS = ("", "Shift_JIS", "US-ASCII")


def reencode(tool, source, target, charset, to_program):
    """Converts source into target: True when target holds the text, False
    when source needed no conversion, None (the reason on stderr) when the
    conversion failed."""
    result = tool.trmEncodeDocument(source, target, charset, 1 if to_program else 0)
    if result < 0:
        print("%s: %s" % (source, tool.trmGetErrMsg()), file=sys.stderr)
        return None
    return result > 0


def main(argv):
    named, rest = switches(argv[1:])
    app = CreateObject("StdTolvane.App.18")
    app.trpKind = direction(named)
    tool = app.trpTool
    input_charset = output_charset = "Shift_JIS"
    if len(rest) >= 3:
        list_path, source, output = rest[:3]
    else:
        list_path = tool.trmOpenFileDialog("", "置換リストを選択", "")
        source = list_path and tool.trmOpenFileDialog("", "置換するファイルを選択", "")
        input_charset = tool.trpCharSet
        output = source and tool.trmSaveFileDialog(source, "置換結果の保存先", "")
        output_charset = tool.trpCharSet
        if not output:
            return 0
    try:
        replacements = read_list(list_path)
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 1
    temporary = []
    try:
        edited_input = source
        if input_charset not in PROGRAM_CHARSETS:
            converted = tool.trmGetTempName("")
            temporary.append(converted)
            done = reencode(tool, source, converted, input_charset, True)
            if done is None:
                return 1
            edited_input = converted if done else source
        edited_output = output
        if output_charset not in PROGRAM_CHARSETS:
            edited_output = tool.trmGetTempName("")
            temporary.append(edited_output)
        status = tool.trmSed(edited_input, edited_output, sed_script(replacements))
        if status != 0:
            print("%s: %s" % (source, tool.trmGetErrMsg()), file=sys.stderr)
            return 1
        if edited_output != output:
            done = reencode(tool, edited_output, output, output_charset, False)
            if done is None:
                return 1
            if not done:
                os.replace(edited_output, output)
    finally:
        for path in temporary:
            tool.trmDeleteFile(path)
    print("%d replacements -> %s" % (len(replacements), output))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
