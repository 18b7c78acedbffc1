#!/usr/bin/env python3
"""Checks the libraries' dependency graph against the layer table of
docs/architecture.md: an edge is a library's DEPS entry or an include line of
one of its files naming another library's file. Fails on a cycle, on an edge
a layer may not have, on an include of a library that is not among the
includer's DEPS nor reached through them, on a file no library owns, on an
include line that names no file of the tree and on a DEPS or HEADERS_OF
entry that no file of the library includes (LINKS names a library whose code
it needs without its headers). It also fails on what would let an edge past
it or past the compiler: a file of the tree included in angle brackets or
through a macro, a source file included by a file of the tree or by a test,
a symbolic link under src/, a C++ file named other than .cpp or .h,
which no library builds, and a toolkit header (wx/, gtk/, gdk/) included by
a file of a library that is not a window library.

With --cases it also runs its own table of forbidden edits, each on a copy of
the tree held in memory, and fails when one of them passes."""
import collections
import os
import re
import sys

ROOT = os.path.abspath(next((arg for arg in sys.argv[1:] if not arg.startswith("-")),
                           os.path.join(os.path.dirname(__file__), "..", "..")))
SRC = os.path.join(ROOT, "src")
SOURCE_SUFFIXES = (".h", ".cpp", ".l", ".y")
# C and C++ names the libraries' globs (*.cpp) and header views (*.h) miss.
FOREIGN_SUFFIXES = (".c", ".cc", ".cxx", ".c++", ".cp", ".hh", ".hpp", ".hxx", ".inl", ".ipp",
                    ".tcc")
TREE_ROOTS = ("addin", "client", "components", "lib", "platform")
LIBRARY = re.compile(r"tolvane_library\(\s*([\w-]+)(.*?)\)", re.S)
INTERFACE = re.compile(r"tolvane_interface\(\s*([\w-]+)(.*?)\)", re.S)
PLAIN_TARGET = re.compile(r"\badd_(?:library|executable)\(\s*([\w-]+)(.*?)\)", re.S)
LINK = re.compile(r"\btarget_link_libraries\(\s*([\w-]+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*(.*?)\s*(?://.*|/\*.*)?$', re.M)
PUBLISH = re.compile(r"tolvane_(?:publish_headers|build_tool)\(\s*([\w-]+)(.*?)\)", re.S)
# C and C++ sources: a file that includes one compiles its code a second time.
COMPILED_SUFFIXES = (".cpp", ".c", ".cc", ".cxx", ".c++", ".cp")
# The first folder of a toolkit header's name: only window libraries include them.
TOOLKIT_FOLDERS = ("wx", "gtk", "gdk")
# Where the tests, benchmarks and fuzz targets are, below the root.
OUTSIDE_ROOTS = ("tests", "bench", "fuzz")


class Link(str):
    """A symbolic link of the tree, by what it points to."""


def words_after(keyword, body):
    found = re.search(keyword + r"\s(.*?)(?:\b(?:SOURCES|ROOMS|DEPS|LINKS|HEADERS_OF|SHARED)\b|$)",
                      body, re.S)
    return found.group(1).split() if found else []


class Target:
    """One library or program of the tree and the files it owns."""

    def __init__(self, name, folder, kind, deps=(), shared=False):
        self.name = name
        self.folder = folder  # below src/, where its CMakeLists.txt or its sources are
        self.kind = kind  # "library", "interface" or "plain"
        self.deps = list(deps)
        self.links = []  # libraries whose code it needs without including their headers
        self.headers_of = []  # libraries whose headers it sees without linking them
        self.shared = shared
        self.trees = []  # folders it owns with everything below them
        self.flat = []  # folders whose own files it owns
        self.files = []  # single files it owns


def read_targets(files):
    """name -> Target, from every CMakeLists.txt below src/."""
    targets = {}
    for path, text in files.items():
        if os.path.basename(path) != "CMakeLists.txt":
            continue
        here = os.path.dirname(path)
        for name, body in LIBRARY.findall(text):
            target = Target(name, here, "library",
                            [d for d in words_after("DEPS", body)
                             if "::" not in d and not d.startswith("$")],
                            "SHARED" in body.split())
            target.trees = [here] + [here + "/" + room for room in words_after("ROOMS", body)]
            target.headers_of = words_after("HEADERS_OF", body)
            target.links = words_after("LINKS", body)
            targets[name] = target
        for name, body in INTERFACE.findall(text):
            target = Target(name, here, "interface", words_after("DEPS", body))
            target.flat = [here]
            targets[name] = target
        for name, body in PLAIN_TARGET.findall(text):
            if name.startswith("$") or name in targets:
                continue
            listed = [os.path.normpath(os.path.join(here, word)) for word in body.split()
                      if word.endswith((".cpp", ".c"))]
            listed = [file for file in listed if file in files]
            target = Target(name, os.path.dirname(listed[0]) if listed else here, "plain")
            target.files = listed
            target.flat = sorted({os.path.dirname(file) for file in listed} or {here})
            targets[name] = target
    for path, text in files.items():
        if os.path.basename(path) == "CMakeLists.txt":
            for name, body in LINK.findall(text):
                if name in targets:
                    targets[name].deps += [word for word in body.split()
                                           if word in targets and word not in targets[name].deps]
            for name, body in PUBLISH.findall(text):
                if name in targets:
                    targets[name].headers_of += words_after("HEADERS_OF", body)
    return targets


class Owners:
    """Which target a file belongs to: the deepest library folder that holds
    it, else an interface's own folder, else a program's listed source (a
    header goes with its source) or its folder."""

    def __init__(self, targets):
        self.tree, self.flat, self.plain_flat, self.file = {}, {}, {}, {}
        for target in targets.values():
            for folder in target.trees:
                self.tree[folder] = target.name
            for folder in target.flat:
                (self.flat if target.kind == "interface" else self.plain_flat)[folder] = \
                    target.name
            for file in target.files:
                self.file[file] = target.name

    def __call__(self, path):
        folder = os.path.dirname(path)
        if folder in self.flat:
            return self.flat[folder]
        walk = folder
        while walk:
            if walk in self.tree:
                return self.tree[walk]
            walk = os.path.dirname(walk)
        stem = os.path.splitext(path)[0]
        return (self.file.get(path) or self.file.get(stem + ".cpp") or self.file.get(stem + ".c")
                or self.plain_flat.get(folder))


def layer(target):
    """The row of the layer table a target belongs to."""
    if target.kind == "interface":
        return "interface"
    parts = target.folder.split("/")
    if "wx" in parts:
        return "window"
    if parts[0] == "client" and (len(parts) < 2 or parts[1] != "modules"):
        return "shell"
    return {"platform": "platform", "components": "component", "lib": "lib",
            "addin": "addin", "client": "module"}[parts[0]]


# What each row may use, besides itself.
MAY_USE = {
    "platform": {"platform"},
    "lib": {"platform", "lib"},
    "addin": {"platform", "lib", "addin"},
    "component": {"platform", "lib", "component"},
    "interface": {"platform", "lib", "component", "interface"},
    "module": {"platform", "lib", "component", "interface", "module"},
    # The shell's toolkit-free rooms (client/app, doc, view, automation, script).
    "shell": {"platform", "lib", "component", "interface", "module", "shell"},
    "window": {"platform", "lib", "component", "interface", "module", "addin", "shell", "window"},
}


def resolve(including, included, files):
    """The file below src/ an include line names, looked for as the compiler
    does: beside the including file first, then below src/; None when it names
    none. A header generated from a grammar beside the includer counts as the
    grammar's, and a file the includer's folder writes when built (its
    CMakeLists.txt names it in the folder's build tree) as the includer's."""
    here = os.path.dirname(including)
    for candidate in (os.path.normpath(os.path.join(here, included)), os.path.normpath(included)):
        if not candidate.startswith("..") and candidate in files:
            return candidate
    if "${CMAKE_CURRENT_BINARY_DIR}/" + included in files.get(os.path.join(here, "CMakeLists.txt"),
                                                              ""):
        return including
    stem = os.path.join(here, os.path.splitext(included)[0])
    for grammar in (stem + ".y", stem + ".l"):
        if grammar in files:
            return grammar
    return None


def check(files, outside=None):
    """The problems of a tree given as {path below src/: text}, and of the
    tests beside it, {path below the root: text}."""
    targets = read_targets(files)
    owner = Owners(targets)
    problems = []
    edges = collections.defaultdict(dict)  # from -> {to: why}
    for name, target in targets.items():
        for dep in target.deps:
            if dep in targets:
                edges[name][dep] = "DEPS of " + name
        for dep in target.headers_of:
            if dep in targets:
                edges[name][dep] = "HEADERS_OF of " + name
        for dep in target.links:
            if dep in targets:
                edges[name].setdefault(dep, "LINKS of " + name)
    included_by = {}  # path -> the files of the tree its include lines name
    for path, text in sorted(files.items()):
        if isinstance(text, Link):
            problems.append("%s is a symbolic link (to %s): the libraries would build or show its "
                            "file under a second name; move the file instead" % (path, text))
            continue
        if path.endswith(FOREIGN_SUFFIXES):
            problems.append("%s: the libraries build only .cpp files and show only .h headers; "
                            "rename it" % path)
            continue
        if not path.endswith(SOURCE_SUFFIXES):
            continue
        source = owner(path)
        if source is None:
            problems.append("%s belongs to no library: put it in a library's folder" % path)
            continue
        for spelled in INCLUDE.findall(text):
            if spelled.startswith("<"):
                included = spelled[1:].split(">")[0]
                if included.split("/")[0] in TREE_ROOTS or included in files:
                    problems.append("%s includes %s in angle brackets: include a file of the "
                                    'tree in quotes ("%s")' % (path, spelled, included))
                elif (included.split("/")[0] in TOOLKIT_FOLDERS
                      and layer(targets[source]) != "window"):
                    problems.append("%s includes %s, a toolkit header, but %s is no window "
                                    "library: move the window part into a wx/ folder"
                                    % (path, spelled, source))
                continue
            if not spelled.startswith('"'):
                problems.append("%s includes %s, a macro: include a file by its path in quotes, "
                                "so that this check sees what it names" % (path, spelled))
                continue
            included = spelled[1:].split('"')[0]
            if included.endswith(COMPILED_SUFFIXES):
                problems.append(source_included(path, included))
                continue
            file = resolve(path, included, files)
            if file is None:
                problems.append('%s includes "%s", which names no file of the tree'
                                % (path, included))
                continue
            included_by.setdefault(path, []).append(file)
            target = owner(file)
            if target is None:
                problems.append('%s includes "%s", which belongs to no library' % (path, included))
            elif target != source:
                edges[source].setdefault(target, path + " includes " + included)
    for path, text in sorted((outside or {}).items()):
        for spelled in INCLUDE.findall(text):
            if not spelled.startswith(('"', "<")):
                problems.append("%s includes %s, a macro: include a file by its path, so that "
                                "this check sees what it names" % (path, spelled))
                continue
            included = spelled[1:].split('"' if spelled.startswith('"') else ">")[0]
            if included.endswith(COMPILED_SUFFIXES):
                problems.append(source_included(path, included))
    problems += unused_deps(targets, owner, included_by)

    for source, ends in sorted(edges.items()):
        reached = reachable(targets, source)
        for target, why in sorted(ends.items()):
            if target not in reached and not why.startswith("LINKS of "):
                problems.append("%s uses %s, which is not in its DEPS nor reached through them: %s"
                                % (source, target, why))
        source_layer = layer(targets[source])
        for target, why in sorted(ends.items()):
            target_layer = layer(targets[target])
            # A component's shared library is packed with its own windows.
            packs = targets[source].shared and targets[target].folder.startswith(
                targets[source].folder + "/")
            if target_layer not in MAY_USE[source_layer] and not packs:
                problems.append("%s (%s) may not use %s (%s): %s"
                                % (source, source_layer, target, target_layer, why))
    for component in cycles(targets, edges):
        problems.append("cycle: " + " ".join(component))
        for source in component:
            for target, why in sorted(edges[source].items()):
                if target in component:
                    problems.append("    %s -> %s: %s" % (source, target, why))
    return problems, len(targets)


def source_included(path, included):
    return ('%s includes "%s", a source file: its code would be compiled twice, and the edge to '
            "its library hidden; use the library (DEPS) and include its header" % (path, included))


def compiled_by(target, owned, included_by):
    """The files whose include lines are the target's own: a library's and an
    interface's files; a program's listed sources with the headers beside
    them of the same name, or without a list the files of its folder."""
    if target.kind != "plain":
        return owned.get(target.name, [])
    stems = {os.path.splitext(path)[0] for path in target.files}
    if stems:
        return [path for path in included_by if os.path.splitext(path)[0] in stems]
    return [path for path in included_by if os.path.dirname(path) in target.flat]


def unused_deps(targets, owner, included_by):
    """A DEPS or HEADERS_OF entry that no file of the target includes, and a
    LINKS entry (code without headers) whose headers one does include."""
    problems = []
    owned = collections.defaultdict(list)
    for path in included_by:
        owned[owner(path)].append(path)
    for name, target in sorted(targets.items()):
        own = compiled_by(target, owned, included_by)
        if not own and target.kind == "plain":
            continue  # its sources come from variables the check does not read
        used = {owner(path) for path in own}
        used.update(owner(file) for path in own for file in included_by.get(path, []))
        for keyword, deps in (("DEPS", target.deps), ("HEADERS_OF", target.headers_of)):
            for dep in deps:
                if dep in targets and dep not in used:
                    problems.append(
                        "%s has %s in its %s, but no file of it includes one of %s's: remove it, "
                        "or name it in LINKS if %s needs its code without its headers"
                        % (name, dep, keyword, dep, name))
        for dep in target.links:
            if dep in used:
                problems.append("%s includes headers of %s, which is in its LINKS: name it in "
                                "DEPS" % (name, dep))
    return problems


def reachable(targets, source):
    """The libraries whose headers a target's compile sees: its DEPS and
    theirs, all the way down, and the libraries named in HEADERS_OF on the way."""
    seen, todo = set(), [source]
    while todo:
        target = targets[todo.pop()]
        seen.update(dep for dep in target.headers_of if dep in targets)
        for dep in target.deps:
            if dep in targets and dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def cycles(nodes, edges):
    """Strongly connected components of more than one library (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in edges.get(node, {}):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def read_outside():
    """The C and C++ files of the tests, benchmarks and fuzz targets, by
    their path below the root."""
    files = {}
    for root in OUTSIDE_ROOTS:
        for folder, _, names in os.walk(os.path.join(ROOT, root)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES + FOREIGN_SUFFIXES):
                    path = os.path.join(folder, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        files[os.path.relpath(path, ROOT)] = f.read()
    return files


def read_tree():
    files = {}
    for folder, folders, names in os.walk(SRC):
        for name in folders + names:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                files[os.path.relpath(path, SRC)] = Link(os.readlink(path))
            elif name == "CMakeLists.txt" or name.endswith(SOURCE_SUFFIXES + FOREIGN_SUFFIXES):
                with open(path, encoding="utf-8", errors="replace") as f:
                    files[os.path.relpath(path, SRC)] = f.read()
    return files


# Edits the check must refuse: (what it is, file, line added or whole new
# file, a text the problems must hold).
CASES = [
    ("a module uses its windows", "client/modules/data/store/dataNBase.cpp",
     '#include "client/modules/edit/wx/editNEditWnd.h"', "(module) may not use"),
    ("a module uses the shell", "client/modules/data/store/dataNBase.cpp",
     '#include "client/doc/quorinBackupFile.h"', "(module) may not use"),
    ("the platform uses a component", "platform/asciiNoCase.cpp",
     '#include "components/msgdesk/msgApi.h"', "(platform) may not use"),
    ("a shared library uses a module", "lib/segment/abbrevMgr.cpp",
     '#include "client/modules/cmd/cmdBase.h"', "(lib) may not use"),
    ("a shared library uses a component", "lib/segment/abbrevMgr.cpp",
     '#include "components/msgdesk/msgApi.h"', "(lib) may not use"),
    ("a component uses a module", "components/msgdesk/msgArg.h",
     '#include "client/modules/cmd/cmdBase.h"', "(component) may not use"),
    ("the add-in uses a component", "addin/tolvane/TolvaneAddin/addinCharUnits.cpp",
     '#include "components/msgdesk/msgApi.h"', "(addin) may not use"),
    ("two modules use each other", "client/modules/data/store/dataNBase.cpp",
     '#include "client/modules/cmd/cmdBase.h"', "cycle:"),
    ("two modules use each other through a relative path",
     "client/modules/data/store/dataNBase.cpp", '#include "../../cmd/cmdBase.h"', "cycle:"),
    ("a new header directly in the shell's folder uses windows", "client/quorinNewService.h",
     '#pragma once\n#include "client/wx/app/eqivMainCtrlBar.h"', "(interface) may not use"),
    ("an interface of the shell uses windows", "client/quorinAppServices.h",
     '#include "client/wx/app/eqivMainCtrlBar.h"', "(interface) may not use"),
    ("an include of no file of the tree", "client/modules/cmd/cmdBase.h",
     '#include "client/modules/cmd/cmdNoSuchFile.h"', "names no file of the tree"),
    ("an include of a file another folder writes when built", "client/modules/cmd/cmdBase.h",
     '#include "codePageTables.inc"', "names no file of the tree"),
    ("a file outside every library", "tools/loose.cpp", "int loose;", "belongs to no library"),
    ("a library uses one it does not declare", "components/nsview/nsview.cpp",
     '#include "components/termhelp/termDicHelper.h"', "not in its DEPS"),
    ("a module's header included in angle brackets", "platform/asciiNoCase.cpp",
     "#include <client/modules/cmd/cmdBase.h>", "in angle brackets"),
    ("a file of the tree included through a macro", "client/modules/data/store/dataNBase.cpp",
     '#define TOLVANE_CMD_HEADER "client/modules/cmd/cmdBase.h"\n#include TOLVANE_CMD_HEADER',
     "a macro"),
    ("a header linked into a module's folder", "client/modules/data/store/dataNCodePage.h",
     Link("../../../../platform/codePage.h"), "symbolic link"),
    ("a C++ source no library builds", "client/modules/data/store/dataNExtra.cc", "int extra;",
     "rename it"),
    ("a toolkit-free room of the shell uses a window library's toolkit-free header",
     "client/view/quorinChildFrame.cpp", '#include "client/modules/file/wx/fileDialogsWx.h"',
     "(shell) may not use"),
    ("a library lists one in DEPS that none of its files includes",
     "components/termhelp/CMakeLists.txt", "target_link_libraries(termhelp PUBLIC msgdesk)",
     "has msgdesk in its DEPS, but no file"),
    ("a program lists one in DEPS that none of its files includes", "client/CMakeLists.txt",
     "target_link_libraries(tolvane PRIVATE clientcmd)", "has clientcmd in its DEPS, but no file"),
    ("a library names one in HEADERS_OF whose headers none of its files includes",
     "client/modules/data/CMakeLists.txt",
     "tolvane_publish_headers(clientdata PUBLIC HEADERS_OF pellum400)",
     "has pellum400 in its HEADERS_OF, but no file"),
    ("a library includes headers of one it only LINKS",
     "components/pellum400/pellumEntryPoints.cpp",
     '#include "components/pellum400/wx/tmPaneSide.h"', "which is in its LINKS"),
    ("a test includes a library's source by a relative path",
     "tests/components/termhelp/termDicHelper_test.cpp",
     '#include "../../../src/components/termhelp/termDicHelper.cpp"', "a source file"),
    ("a library includes another's source", "components/nsview/nsview.cpp",
     '#include "components/termhelp/termDicHelper.cpp"', "a source file"),
    ("a test includes a library's source in angle brackets",
     "tests/components/termhelp/termDicHelper_test.cpp",
     "#include <components/termhelp/termDicHelper.cpp>", "a source file"),
    ("a test includes a library's source through a macro",
     "tests/components/termhelp/termDicHelper_test.cpp",
     '#define TOLVANE_SOURCE "../../../src/components/termhelp/termDicHelper.cpp"\n'
     "#include TOLVANE_SOURCE", "a macro"),
    ("a module includes a wx header", "client/modules/data/store/dataNBase.cpp",
     "#include <wx/string.h>", "a toolkit header"),
    ("a header using wx parked in a module's folder", "client/modules/cmd/cmdWindowHelper.h",
     "#pragma once\n#include <wx/window.h>", "a toolkit header"),
    ("the platform includes GTK", "platform/asciiNoCase.cpp", "#include <gtk/gtk.h>",
     "a toolkit header"),
    ("a component includes GDK", "components/msgdesk/msgArg.h", "#include <gdk/gdkx.h>",
     "a toolkit header"),
]


def run_cases(files, outside):
    failures = []
    for what, path, text, expected in CASES:
        edited, edited_outside = dict(files), dict(outside)
        planted = edited_outside if path.split("/")[0] in OUTSIDE_ROOTS else edited
        if isinstance(text, Link):
            planted[path] = text
        else:
            planted[path] = planted[path] + "\n" + text + "\n" if path in planted else text + "\n"
        problems, _ = check(edited, edited_outside)
        if not any(expected in problem for problem in problems):
            failures.append("the check passed %s (%s): expected a problem with '%s'"
                            % (what, path, expected))
    return failures


def main():
    files = read_tree()
    if not files:
        print("no source files under %s" % SRC)
        return 1
    outside = read_outside()
    problems, count = check(files, outside)
    if "--cases" in sys.argv:
        problems += run_cases(files, outside)
    for problem in problems:
        print(problem)
    if problems:
        print("%d libraries; the layer rules are in docs/architecture.md" % count)
        return 1
    print("%d libraries, no cycle, every edge allowed and used, every file and include owned"
          % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
