#!/usr/bin/env python3
"""Reads a build tree's compile_commands.json and fails when a file below src/
outside a wx/ folder is compiled with a toolkit flag (wxWidgets' or GTK's
include folders or definitions), however the flag got there: a hand-written
include path, the toolkit's own use-file, a flag set on a folder. A batch of
the unity build counts as the files it includes.

    check_toolkit_flags.py <source root> <build folder> [--cases]

With --cases it also runs its own table of planted entries and fails when
one of them passes."""
import json
import os
import re
import shlex
import sys

TOOLKIT_FLAG = re.compile(r"wx-3\.\d|/wx/include/|gtk-3\.0|gdk-pixbuf-2\.0|webkit2gtk-4|__WXGTK__|"
                          r"WXUSINGDLL")
UNITY_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def sources_of(entry):
    """The files an entry compiles: its own, or for a unity batch those it
    includes."""
    path = os.path.join(entry.get("directory", ""), entry["file"])
    if os.path.basename(os.path.dirname(path)) == "Unity" and "text" not in entry:
        with open(path, encoding="utf-8", errors="replace") as f:
            return UNITY_INCLUDE.findall(f.read())
    if "text" in entry:
        return UNITY_INCLUDE.findall(entry["text"])
    return [path]


def command_of(entry):
    if "arguments" in entry:
        return " ".join(entry["arguments"])
    return entry["command"]


def check(root, entries):
    src = os.path.join(os.path.realpath(root), "src") + os.sep
    problems = []
    for entry in entries:
        flags = TOOLKIT_FLAG.findall(command_of(entry))
        if not flags:
            continue
        for source in sources_of(entry):
            source = os.path.realpath(source)
            if not source.startswith(src):
                continue
            below = source[len(src):]
            if "wx" not in below.split(os.sep)[:-1]:
                problems.append("src/%s is compiled with the toolkit (%s) but lies in no wx/ "
                                "folder: give the toolkit only to window libraries "
                                "(tolvane_use_wx)" % (below, " ".join(sorted(set(flags)))))
    return problems


def planted_cases(root):
    """(what, entry): entries the check must refuse."""
    core = os.path.join(root, "src/client/modules/data/store/dataNBase.cpp")
    window = os.path.join(root, "src/client/modules/edit/wx/editNEditWnd.cpp")
    return [
        ("a hand-written wx include path on a module's file",
         {"directory": root, "file": core,
          "command": "c++ -I/usr/include/wx-3.2 -c " + shlex.quote(core)}),
        ("the toolkit's definitions on a module's file",
         {"directory": root, "file": core, "command": "c++ -D__WXGTK__ -DWXUSINGDLL -c " + shlex.quote(core)}),
        ("GTK's include folder on a unity batch holding a module's file",
         {"directory": root, "file": "build/Unity/unity_0_cxx.cxx",
          "text": '#include "%s"\n#include "%s"\n' % (window, core),
          "command": "c++ -isystem /usr/include/gtk-3.0 -c unity_0_cxx.cxx"}),
    ]


def main():
    args = [arg for arg in sys.argv[1:] if not arg.startswith("--")]
    if len(args) != 2:
        print(__doc__)
        return 2
    root, build = args
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    problems = check(root, entries)
    if "--cases" in sys.argv:
        for what, entry in planted_cases(os.path.realpath(root)):
            if not check(root, [entry]):
                problems.append("the check passed %s" % what)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("%d compile commands: no file below src/ outside a wx/ folder gets the toolkit"
          % len(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
