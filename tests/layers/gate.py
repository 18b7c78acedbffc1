#!/usr/bin/env python3
"""The layers gate: reads the build's own model (CMake's file API, and the
direct link items of every target that cmake/gate.cmake writes beside it)
and the text of every file of the tree, and fails on anything the layer
table of docs/architecture.md forbids, however the CMake lines were written.

    gate.py <build folder> [--cases]

With --cases it also runs its own table of forbidden edits, each on a copy of
the model and the tree held in memory, and configures a small project whose
libraries are each given the toolkit or another's source by a CMake line;
it fails when one of them passes."""
import collections
import functools
import glob
import json
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".cpp", ".l", ".y")
# C and C++ names the libraries' globs (*.cpp) and header views (*.h) miss.
FOREIGN_SUFFIXES = (".c", ".cc", ".cxx", ".c++", ".cp", ".hh", ".hpp", ".hxx", ".inl", ".ipp",
                    ".tcc")
COMPILED_SUFFIXES = (".cpp", ".c", ".cc", ".cxx", ".c++", ".cp")
TOP_FOLDERS = ("addin", "client", "components", "lib", "platform")
OUTSIDE_ROOTS = ("tests", "bench", "fuzz")
# An include directive as the preprocessor reads it once lines are spliced and
# comments are a space: "#" or its digraph "%:", blanks anywhere between.
INCLUDE = re.compile(r'^[ \t]*(?:#|%:)[ \t]*include[ \t]*(.*?)[ \t]*$', re.M)
# The first folder of a toolkit header's name.
TOOLKIT_HEADERS = ("wx", "gtk", "gdk", "gdk-pixbuf", "webkit2", "webkitgtk", "gtkmm", "gdkmm")
# The toolkit as a compile sees it: include folders, definitions, flags.
TOOLKIT_COMPILE = re.compile(r"wx-3\.\d|/wx/include/|gtk-[234]\.0|gdk-pixbuf-2\.0|webkit2?gtk|"
                             r"__WX\w*|WXUSINGDLL|wxUSE_\w+|\b(?:wx|gtk|gdk)/[\w/]*\.h\b")
# The toolkit as a link sees it: its libraries by file, -l name, imported
# target or linker option.
TOOLKIT_LINK = re.compile(r"wx_(?:gtk|base)|wx::|(?:\b|-l)gtk-[34]\b|libgtk|"
                          r"(?:\b|-l)gdk-[34]\b|libgdk|"
                          r"gdk_pixbuf|webkit2?gtk|javascriptcoregtk|PkgConfig::(?:GTK|GDK|WEBKIT)",
                          re.I)
# The toolkit in a program's text: its types, functions and macros, however
# they are reached (an include, a forward declaration, a name looked up with
# dlsym).
TOOLKIT_NAME = re.compile(r"\b_*(?:wx[A-Z]\w*|wx_\w+|WX[A-Z]\w*|__WX\w*|(?:Gtk|Gdk|WebKit)[A-Z]\w*|"
                          r"(?:gtk|gdk|webkit)_\w+|(?:GTK|GDK)_[A-Z]\w*)")
TOOLKIT_LIBRARY_TEXT = re.compile(r"lib(?:wx_|gtk|gdk|webkit)", re.I)
# Comments, and string and character literals, in one left-to-right scan.
STRING = r'"(?:[^"\\\n]|\\.)*"'
STRING_CONTENT = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|%s(?:\s*%s)*|\'(?:[^\'\\\n]|\\.)*\'' % (STRING, STRING),
                    re.S)
# Programs the build runs over large input, compiled optimised and without
# the sanitizers from the sources of the libraries whose output they make,
# and the segmenter's step-counting copy its bench reads: the only targets
# that compile a library's source again.
SECOND_COMPILES = {"mtbridge_index_tool", "codePageTablesGen", "segment_stepcount"}


class Link(str):
    """A symbolic link of the tree, by what it points to."""


# ---------------------------------------------------------------- the model

def reply_index(build):
    found = sorted(glob.glob(os.path.join(build, ".cmake/api/v1/reply/index-*.json")))
    return found[-1] if found else None


def read_model(build):
    """{"root", "build", "targets": {name: target}} from the file API's reply
    and the link items gate.cmake writes. A tree configured once has only
    the query: CMake answers it when it generates again."""
    if reply_index(build) is None:
        cache = open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8").read()
        cmake = re.search(r"^CMAKE_COMMAND:INTERNAL=(.*)$", cache, re.M).group(1)
        subprocess.run([cmake, build], check=True, stdout=subprocess.DEVNULL)
    index = reply_index(build)
    reply = os.path.dirname(index)
    with open(index, encoding="utf-8") as f:
        responses = json.load(f)["reply"]["client-tolvane"]["query.json"]["responses"]
    codemodel_file = next(r["jsonFile"] for r in responses if r["kind"] == "codemodel")
    with open(os.path.join(reply, codemodel_file), encoding="utf-8") as f:
        codemodel = json.load(f)
    root = codemodel["paths"]["source"]
    targets = {}
    for entry in codemodel["configurations"][0]["targets"]:
        with open(os.path.join(reply, entry["jsonFile"]), encoding="utf-8") as f:
            data = json.load(f)
        if data["type"] == "UTILITY":
            continue
        groups = data.get("compileGroups", [])
        graph = data.get("backtraceGraph", {"nodes": [], "files": []})
        targets[data["name"]] = {
            "type": data["type"],
            "sources": [os.path.normpath(os.path.join(root, s["path"])) for s in data["sources"]
                        if not s.get("isGenerated")],
            "includes": [i["path"] for g in groups for i in g.get("includes", [])],
            "compile": [d["define"] for g in groups for d in g.get("defines", [])]
            + [c["fragment"] for g in groups for c in g.get("compileCommandFragments", [])],
            "link": [c["fragment"] for c in data.get("link", {}).get("commandFragments", [])],
            # The CMakeLists.txt folders whose lines put each fragment there.
            "link_lines": [(c["fragment"], line_folders(graph, c.get("backtrace"), root))
                           for c in data.get("link", {}).get("commandFragments", [])],
        }
    with open(os.path.join(build, "gate/targets.txt"), encoding="utf-8") as f:
        names = f.read().split()
    for name in names:
        target = targets.setdefault(name, {"type": None, "sources": [], "includes": [],
                                           "compile": [], "link": [], "link_lines": []})
        values = collections.defaultdict(list)
        file = re.sub(r"\W", "_", name)
        if file[:1].isdigit():
            file = "_" + file
        with open(os.path.join(build, "gate/target-%s.txt" % file), encoding="utf-8") as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("\t")
                if value:
                    values[key].append(value)
        target["type"] = target["type"] or values["type"][0]
        # An imported target belongs to no folder: it is what it links.
        target["folder"] = (values["folder"] or [build])[0]
        target["links"] = values["LINK_LIBRARIES"] + values["INTERFACE_LINK_LIBRARIES"]
        target["link_options"] = values["LINK_OPTIONS"] + values["INTERFACE_LINK_OPTIONS"]
        target["kind"] = (values["TOLVANE_KIND"] or ["plain"])[0]
        target["folders"] = values["TOLVANE_FOLDERS"]
        target["deps"] = values["TOLVANE_DEPS"]
        target["private_links"] = values["TOLVANE_LINKS"]
        target["headers_of"] = values["TOLVANE_HEADERS_OF"]
    # Whose each header is: the folder of the build tree a library's headers
    # are linked into, which is the include path it hands on.
    views = {}
    headers = os.path.join(codemodel["paths"]["build"], "headers")
    for name in os.listdir(headers) if os.path.isdir(headers) else []:
        for folder, _, files in os.walk(os.path.join(headers, name)):
            for file in files:
                real = os.path.realpath(os.path.join(folder, file))
                views.setdefault(os.path.relpath(real, root), []).append(name)
    return {"root": root, "build": codemodel["paths"]["build"], "targets": targets,
            "views": views}


def line_folders(graph, node, root):
    """The folders of the CMake files on a backtrace, innermost first."""
    folders = []
    while node is not None:
        entry = graph["nodes"][node]
        path = os.path.normpath(os.path.join(root, graph["files"][entry["file"]]))
        folders.append(os.path.relpath(os.path.dirname(path), root))
        node = entry.get("parent")
    return folders


def read_files(root):
    """{path below the root: text} of src/ and of the tests, benchmarks and
    fuzz targets; a symbolic link under src/ as a Link."""
    files = {}
    for top in ("src",) + OUTSIDE_ROOTS:
        for folder, folders, names in os.walk(os.path.join(root, top)):
            for name in folders + names:
                path = os.path.join(folder, name)
                below = os.path.relpath(path, root)
                if top == "src" and os.path.islink(path):
                    files[below] = Link(os.readlink(path))
                elif (name == "CMakeLists.txt" and top == "src") or \
                        name.endswith(SOURCE_SUFFIXES + FOREIGN_SUFFIXES):
                    if os.path.isfile(path):
                        with open(path, encoding="utf-8", errors="replace") as f:
                            files[below] = f.read()
    return files


# ---------------------------------------------------------------- rooms

class Tree:
    """The model seen from the tree: each target's place, layer and files."""

    def __init__(self, model, files, problems):
        self.root = model["root"]
        self.build = model["build"]
        self.targets = model["targets"]
        self.files = files
        self.views = model["views"]
        self.owners = {}  # path -> its owner, once found
        self.place, self.layer = {}, {}
        for name, target in self.targets.items():
            self.place[name] = self.place_of(target)
            self.layer[name] = self.layer_of(name, problems)
        self.compilers = collections.defaultdict(list)  # source -> targets compiling it
        for name, target in sorted(self.targets.items()):
            for source in target["sources"]:
                self.compilers[os.path.relpath(source, self.root)].append(name)
        self.tree, self.flat, self.plain_flat = {}, {}, {}
        for name, target in self.targets.items():
            folders = [self.below(folder) for folder in target["folders"]]
            if target["kind"] == "library":
                for folder in folders:
                    self.tree[folder] = name
            elif target["kind"] == "interface":
                for folder in folders:
                    self.flat[folder] = name
            elif self.place[name] is not None:
                for source in target["sources"]:
                    self.plain_flat.setdefault(os.path.dirname(self.below(source)), name)

    def below(self, path):
        return os.path.relpath(path, self.root)

    def place_of(self, target):
        """The folders below src/ of a target's sources (or, without one, its
        folder); None for a target declared outside src/."""
        folder = self.below(target["folder"])
        if target["type"] == "IMPORTED" or (folder != "src" and not folder.startswith("src/")):
            return None
        places = [os.path.dirname(self.below(s)) for s in target["sources"]]
        return [p for p in places if p.startswith("src/")] or [folder]

    def layer_of(self, name, problems):
        """The row of the layer table a target belongs to; None outside src/
        or in a folder the table has no row for (a problem)."""
        places = self.place[name]
        if places is None:
            return None
        if self.targets[name]["kind"] == "interface":
            return "interface"
        if all("wx" in place.split("/") for place in places):
            return "window"
        parts = places[0].split("/")
        if len(parts) < 2 or parts[1] not in TOP_FOLDERS:
            problems.append("%s lies in %s, a folder of src/ the layer table has no row for: add "
                            "its row (docs/architecture.md, Layers) or move it"
                            % (name, "/".join(parts[:2]) + "/"))
            return None
        if parts[1] == "client":
            if len(parts) > 2 and parts[2] == "modules":
                return "module"
            return "shell"
        return {"platform": "platform", "components": "component", "lib": "lib",
                "addin": "addin"}[parts[1]]

    def owner(self, path):
        if path not in self.owners:
            self.owners[path] = self.find_owner(path)
        return self.owners[path]

    def find_owner(self, path):
        """Which target a file of src/ belongs to: the one that compiles it or
        the source of its name, the one whose headers it is, else an
        interface's own folder or a program's, else the deepest library
        folder that holds it."""
        folder = os.path.dirname(path)
        for compiled in (path, os.path.splitext(path)[0] + ".cpp"):
            compilers = [c for c in self.compilers.get(compiled, [])
                         if c not in SECOND_COMPILES and self.place[c] is not None]
            if compilers:
                return compilers[0]
        # A program may show a library's headers too: they are the library's.
        viewers = sorted((self.targets[name]["kind"] == "plain", name)
                         for name in self.views.get(path, []) if name in self.targets)
        if viewers:
            return viewers[0][1]
        if folder in self.flat:
            return self.flat[folder]
        if folder in self.plain_flat and folder not in self.tree:
            return self.plain_flat[folder]
        walk = folder
        while walk:
            if walk in self.tree:
                return self.tree[walk]
            walk = os.path.dirname(walk)
        return self.plain_flat.get(folder)

    def link_targets(self, name):
        return list(dict.fromkeys(item for item in self.targets[name]["links"]
                                  if item in self.targets))

    def public_links(self, name):
        private = self.targets[name]["private_links"]
        return [item for item in self.link_targets(name) if item not in private]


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
# Rooms no module reaches, not even its windows: the document belongs to the
# shell, and a module that needs it asks through a seam.
SHELL_ONLY = ("src/client/doc",)


# ---------------------------------------------------------------- the rules

def resolve(tree, including, included):
    """The file of the tree an include line names, looked for as the compiler
    does: beside the including file first, then below src/; None when it names
    none. A header generated from a grammar beside the includer counts as the
    grammar's, and a file the includer's folder writes when built (its
    CMakeLists.txt names it in the folder's build tree) as the includer's."""
    files = tree.files
    here = os.path.dirname(including)
    for candidate in (os.path.normpath(os.path.join(here, included)),
                      os.path.normpath(os.path.join("src", included))):
        if candidate.startswith("src/") and candidate in files:
            return candidate
    if "${CMAKE_CURRENT_BINARY_DIR}/" + included in files.get(os.path.join(here, "CMakeLists.txt"),
                                                              ""):
        return including
    stem = os.path.join(here, os.path.splitext(included)[0])
    for grammar in (stem + ".y", stem + ".l"):
        if grammar in files:
            return grammar
    return None


def source_included(path, included):
    return ('%s includes "%s", a source file: its code would be compiled twice, and the edge to '
            "its library hidden; use the library (DEPS) and include its header" % (path, included))


@functools.lru_cache(maxsize=None)
def scan(text):
    """A file's include lines, and the toolkit's names in its code (comments
    left out) and in its string literals. The planted cases change few files:
    the others are scanned once."""
    strings = []

    def keep(match):
        token = match.group(0)
        if token.startswith('"'):
            # Literals side by side are one string: "gt" "k_init" is gtk_init.
            strings.append("".join(STRING_CONTENT.findall(token)))
        return " " if token.startswith("/") else '""'
    code = TOKENS.sub(keep, text)
    names = sorted(set(TOOLKIT_NAME.findall(code)))
    names += sorted({s for s in strings
                     if TOOLKIT_LIBRARY_TEXT.search(s) or TOOLKIT_NAME.search(s)})
    directives = TOKENS.sub(lambda m: " " if m.group(0).startswith("/") else m.group(0),
                            text.replace("\\\n", ""))
    return INCLUDE.findall(directives), names


def text_rules(tree, problems, edges):
    """Include lines, names and literals of every file; the include edges."""
    included_by = {}
    for path, text in sorted(tree.files.items()):
        inside = path.startswith("src/")
        if isinstance(text, Link):
            problems.append("%s is a symbolic link (to %s): the libraries would build or show its "
                            "file under a second name; move the file instead" % (path, text))
            continue
        if inside and path.endswith(FOREIGN_SUFFIXES):
            problems.append("%s: the libraries build only .cpp files and show only .h headers; "
                            "rename it" % path)
            continue
        if not path.endswith(SOURCE_SUFFIXES + FOREIGN_SUFFIXES):
            continue
        source = tree.owner(path) if inside else None
        if inside and source is None:
            problems.append("%s belongs to no library: put it in a library's folder" % path)
            continue
        window = not inside or tree.layer.get(source) in ("window", None)
        includes, names = scan(text)
        if not window:
            if names:
                problems.append("%s names the toolkit (%s), but %s is no window library: move the "
                                "window part into a wx/ folder" % (path, ", ".join(names), source))
        for spelled in includes:
            if spelled.startswith("<"):
                included = spelled[1:].split(">")[0]
                if included.endswith(COMPILED_SUFFIXES):
                    problems.append(source_included(path, included))
                elif not inside:
                    continue
                elif included.split("/")[0] in TOP_FOLDERS or "src/" + included in tree.files:
                    problems.append("%s includes %s in angle brackets: include a file of the "
                                    'tree in quotes ("%s")' % (path, spelled, included))
                elif included.split("/")[0] in TOOLKIT_HEADERS and not window:
                    problems.append("%s includes %s, a toolkit header, but %s is no window "
                                    "library: move the window part into a wx/ folder"
                                    % (path, spelled, source))
                continue
            if not spelled.startswith('"'):
                problems.append("%s includes %s, a macro: include a file by its path in quotes, "
                                "so that this gate sees what it names" % (path, spelled))
                continue
            included = spelled[1:].split('"')[0]
            if included.endswith(COMPILED_SUFFIXES):
                problems.append(source_included(path, included))
                continue
            if not inside:
                continue
            file = resolve(tree, path, included)
            if file is None:
                problems.append('%s includes "%s", which names no file of the tree'
                                % (path, included))
                continue
            included_by.setdefault(path, []).append(file)
            target = tree.owner(file)
            if target is None:
                problems.append('%s includes "%s", which belongs to no library' % (path, included))
            elif target != source:
                edges[source].setdefault(target, path + " includes " + included)
    return included_by


def compile_rules(tree, problems):
    """Who compiles which source of src/, and what a toolkit-free compile sees."""
    for path, compilers in sorted(tree.compilers.items()):
        if not path.startswith("src/"):
            continue
        owners = [c for c in compilers if c not in SECOND_COMPILES]
        for name in owners:
            if tree.place[name] is None:
                problems.append("%s compiles %s, a library's source: it would test a copy the "
                                "program never runs; use the library through DEPS" % (name, path))
        owners = [c for c in owners if tree.place[c] is not None]
        if len(owners) > 1:
            problems.append("%s is compiled by %s: a source belongs to one library"
                            % (path, " and ".join(owners)))
    for name, target in sorted(tree.targets.items()):
        folders = {tree.below(folder) for folder in target["folders"]}
        for source in target["sources"] if target["kind"] == "library" else []:
            path = tree.below(source)
            if path.startswith("src/") and os.path.dirname(path) not in folders:
                problems.append("%s compiles %s, which lies outside its folder and rooms: move "
                                "the file, or use its library" % (name, path))
    for path in sorted(tree.files):
        if path.startswith("src/") and path.endswith(".cpp") and path not in tree.compilers:
            problems.append("%s is compiled by no target: put it in a library's folder or room"
                            % path)
    headers = os.path.join(tree.build, "headers") + "/"
    src = os.path.join(tree.root, "src")
    for name, target in sorted(tree.targets.items()):
        layer = tree.layer[name]
        if tree.place[name] is None:
            continue
        for include in target["includes"]:
            if include == src or include.startswith(src + "/"):
                problems.append("%s has %s on its include path: src/ is on no include path, a "
                                "library sees its DEPS' headers through their own folders"
                                % (name, include))
            elif include.startswith(headers) and layer is not None and not packs(tree, name):
                seen = include[len(headers):].split("/")[0]
                if seen in tree.targets and tree.layer[seen] is not None and seen != name \
                        and not may_use(tree, name, seen, seen_only=True):
                    problems.append("%s (%s) sees the headers of %s (%s) on its include path"
                                    % (name, layer, seen, tree.layer[seen]))
        if layer in ("window", None):
            continue
        flags = sorted({f for f in target["compile"] + target["includes"]
                        if TOOLKIT_COMPILE.search(f)})
        if flags:
            problems.append("%s (%s) is compiled with the toolkit (%s): only a library of a wx/ "
                            "folder may be (tolvane_use_wx)" % (name, layer, " ".join(flags)))


def link_rules(tree, problems):
    """A toolkit-free target of src/ links the toolkit by no path: a direct
    item, a link option, its own link line, or a target outside src/ it
    links (a wrapper of the toolkit's libraries), all the way down. Each
    library of src/ answers for its own links."""
    for name in sorted(tree.targets):
        if tree.layer[name] in ("window", None):
            continue
        # A shared library that packs its windows links the toolkit through
        # them; its own items are still read.
        found = [] if packs(tree, name) else list(tree.targets[name]["link"])
        seen, todo = {name}, [name]
        while todo:
            current = tree.targets[todo.pop()]
            for item in current["links"] + current["link_options"]:
                if item not in tree.targets:
                    found.append(item)
                elif item not in seen and tree.place[item] is None:
                    seen.add(item)
                    todo.append(item)
        found = sorted({item for item in found if TOOLKIT_LINK.search(item)})
        if found:
            problems.append("%s (%s) links the toolkit (%s): only a library of a wx/ folder may"
                            % (name, tree.layer[name], " ".join(found)))
    # A toolkit library on any program's link line put there by a line of a
    # folder that declares only toolkit-free targets: an imported target made
    # in a library's folder is seen by no other folder, only by the link.
    declared = collections.defaultdict(set)
    for name in tree.targets:
        if tree.place[name] is not None and tree.layer[name] is not None:
            declared[tree.below(tree.targets[name]["folder"])].add(tree.layer[name] == "window")
    for name, target in sorted(tree.targets.items()):
        for fragment, folders in target["link_lines"]:
            origin = next((f for f in folders if f.startswith("src/")), None)
            if origin is not None and declared.get(origin) == {False} and \
                    TOOLKIT_LINK.search(fragment):
                problems.append("a line of %s/CMakeLists.txt links the toolkit (%s, into %s): only "
                                "a library of a wx/ folder may" % (origin, fragment, name))


def packs(tree, source):
    """The window libraries a component's shared library packs: those below
    its folder that it links."""
    if tree.targets[source]["type"] != "SHARED_LIBRARY" or tree.place[source] is None:
        return set()
    return {dep for dep in tree.link_targets(source) if tree.layer[dep] == "window"
            and all(p.startswith(tree.place[source][0] + "/") for p in tree.place[dep])}


def may_use(tree, source, target, seen_only=False):
    """Whether a target may use another; seen_only for headers a target sees
    through the libraries it uses, which may reach rooms it may not use
    itself."""
    source_layer, target_layer = tree.layer[source], tree.layer[target]
    if source_layer is None or target_layer is None:
        return True
    if not seen_only and any(p.startswith(SHELL_ONLY) for p in tree.place[target]) and \
            any(p.startswith("src/client/modules/") for p in tree.place[source]):
        return False
    return target_layer in MAY_USE[source_layer] or target in packs(tree, source)


def reachable(tree, source):
    """The libraries whose headers a target's compile sees: its DEPS and
    theirs, all the way down, and the libraries named in HEADERS_OF on the way."""
    seen, todo = set(), [source]
    while todo:
        current = todo.pop()
        seen.update(dep for dep in tree.targets[current]["headers_of"] if dep in tree.targets)
        for dep in tree.public_links(current) if current != source else \
                tree.link_targets(current):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def unused_deps(tree, included_by):
    """A DEPS or HEADERS_OF entry that no file of the target includes, and a
    LINKS entry (code without headers) whose headers one does include."""
    problems = []
    owned = collections.defaultdict(list)
    for path in included_by:
        owned[tree.owner(path)].append(path)
    for name, target in sorted(tree.targets.items()):
        if tree.place[name] is None or not owned.get(name) or name in SECOND_COMPILES:
            continue
        used = {name}
        used.update(tree.owner(file) for path in owned[name] for file in included_by[path])
        deps = target["deps"] if target["kind"] != "plain" else tree.link_targets(name)
        for keyword, listed in (("DEPS", deps), ("HEADERS_OF", target["headers_of"])):
            for dep in listed:
                if dep in tree.targets and tree.place[dep] is not None and dep not in used:
                    problems.append(
                        "%s has %s in its %s, but no file of it includes one of %s's: remove it, "
                        "or name it in LINKS if %s needs its code without its headers"
                        % (name, dep, keyword, dep, name))
        for dep in target["private_links"]:
            if dep in used:
                problems.append("%s includes headers of %s, which is in its LINKS: name it in "
                                "DEPS" % (name, dep))
    return problems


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


def check(model, files):
    problems = []
    tree = Tree(model, files, problems)
    edges = collections.defaultdict(dict)  # from -> {to: why}
    for name, target in tree.targets.items():
        if tree.place[name] is None:
            continue
        for dep in tree.link_targets(name):
            if tree.targets[dep]["type"] == "IMPORTED":
                continue
            if tree.place[dep] is None:
                problems.append("%s links %s, a target outside src/: the program's code uses "
                                "nothing of the tests'" % (name, dep))
            else:
                edges[name].setdefault(dep, "%s links %s" % (name, dep))
        for dep in target["headers_of"]:
            if dep in tree.targets:
                edges[name].setdefault(dep, "HEADERS_OF of " + name)
    included_by = text_rules(tree, problems, edges)
    compile_rules(tree, problems)
    link_rules(tree, problems)
    problems += unused_deps(tree, included_by)
    for source, ends in sorted(edges.items()):
        reached = reachable(tree, source)
        for target, why in sorted(ends.items()):
            if target not in reached:
                problems.append("%s uses %s, which is not in its DEPS nor reached through them: %s"
                                % (source, target, why))
            if not may_use(tree, source, target):
                problems.append("%s (%s) may not use %s (%s): %s"
                                % (source, tree.layer[source], target, tree.layer[target], why))
    for component in cycles(tree.targets, edges):
        problems.append("cycle: " + " ".join(component))
        for source in component:
            for target, why in sorted(edges[source].items()):
                if target in component:
                    problems.append("    %s -> %s: %s" % (source, target, why))
    return problems, sum(1 for name in tree.targets if tree.place[name] is not None)


# ---------------------------------------------------------------- planted cases

def add_text(path, text):
    """An edit of the tree: a line added to a file, or a new file."""
    def edit(model, files):
        if isinstance(text, Link):
            files[path] = text
        else:
            files[path] = files[path] + "\n" + text + "\n" if path in files else text + "\n"
    return edit


def add_target(name, folder, kind="plain", type="STATIC_LIBRARY", sources=(), links=(),
               link_options=()):
    """An edit of the model: a target as a CMake line would declare it."""
    def edit(model, files):
        root = model["root"]
        model["targets"][name] = {
            "type": type, "folder": os.path.join(root, folder), "kind": kind,
            "sources": [os.path.join(root, s) for s in sources], "includes": [], "compile": [],
            "link": [], "link_lines": [], "links": list(links), "link_options": list(link_options),
            "folders": [os.path.join(root, folder)] if kind != "plain" else [],
            "deps": [], "private_links": [], "headers_of": []}
        for source in sources:
            files.setdefault(source, "int planted;\n")
    return edit


def set_target(name, key, *values):
    """An edit of the model: items added to what a target has."""
    def edit(model, files):
        model["targets"][name] = dict(model["targets"][name])
        model["targets"][name][key] = model["targets"][name][key] + [
            value.replace("<build>", model["build"]).replace("<root>", model["root"])
            for value in values]
    return edit


WX_LIBRARY = "-lwx_gtk3u_core-3.2"
MODULE_CPP = "src/client/modules/data/store/dataNBase.cpp"
TEST_CPP = "tests/components/termhelp/termDicHelper_test.cpp"

# Edits the gate must refuse: (what it is, edits, a text the problems must hold).
CASES = [
    # Which folder may use which, by include and by link.
    ("a module uses its windows",
     [add_text(MODULE_CPP, '#include "client/modules/edit/wx/editNEditWnd.h"')],
     "(module) may not use"),
    ("a module uses the shell",
     [add_text(MODULE_CPP, '#include "client/doc/quorinBackupFile.h"')], "(module) may not use"),
    ("a module uses the shell by a directive holding comments",
     [add_text(MODULE_CPP, '#/**/include /* x */ "client/doc/quorinBackupFile.h"')],
     "(module) may not use"),
    ("a module uses the shell by the directive's digraph",
     [add_text(MODULE_CPP, '%:include "client/doc/quorinBackupFile.h"')], "(module) may not use"),
    ("a module uses the shell by a directive spliced over two lines",
     [add_text(MODULE_CPP, '#inc\\\nlude "client/doc/quorinBackupFile.h"')],
     "(module) may not use"),
    ("a module's window reaches the document",
     [add_text("src/client/modules/tool/wx/toolTrsDialogs.cpp",
               '#include "client/doc/quorinDoc.h"'),
      set_target("clienttoolwx", "links", "clientdoc")], "(window) may not use clientdoc"),
    ("the platform uses a component",
     [add_text("src/platform/asciiNoCase.cpp", '#include "components/msgdesk/msgApi.h"')],
     "(platform) may not use"),
    ("a shared library uses a module",
     [add_text("src/lib/segment/abbrevMgr.cpp", '#include "client/modules/cmd/cmdBase.h"')],
     "(lib) may not use"),
    ("a component links a module",
     [set_target("msgdesk", "links", "clientcmd")], "(component) may not use clientcmd"),
    ("the add-in uses a component",
     [add_text("src/addin/tolvane/TolvaneAddin/addinCharUnits.cpp",
               '#include "components/msgdesk/msgApi.h"')], "(addin) may not use"),
    ("two modules use each other",
     [add_text(MODULE_CPP, '#include "client/modules/cmd/cmdBase.h"')], "cycle:"),
    ("two modules use each other through a relative path",
     [add_text(MODULE_CPP, '#include "../../cmd/cmdBase.h"')], "cycle:"),
    ("an interface of the shell uses windows",
     [add_text("src/client/seams/quorinAppServices.h",
               '#include "client/wx/app/eqivMainCtrlBar.h"')], "(interface) may not use"),
    ("a toolkit-free room of the shell uses a window library's toolkit-free header",
     [add_text("src/client/view/quorinChildFrame.cpp",
               '#include "client/modules/file/wx/fileDialogsWx.h"')], "(shell) may not use"),
    ("a library uses one it does not declare",
     [add_text("src/components/nsview/nsview.cpp",
               '#include "components/termhelp/termDicHelper.h"')], "not in its DEPS"),
    ("a module sees a window library's headers by a hand-written include path",
     [set_target("clientdata", "includes", "<build>/headers/clienteditwx")],
     "sees the headers of clienteditwx"),
    ("src/ on a library's include path",
     [set_target("clientdata", "includes", "<root>/src")], "on its include path"),
    ("a library in a new top folder under src/",
     [add_target("toolsx", "src/tools", sources=["src/tools/tool.cpp"])],
     "src/tools/, a folder of src/ the layer table has no row for"),
    ("a library links a target of the tests",
     [set_target("clientdata", "links", "tolvane_testsupport")], "a target outside src/"),
    # Files and their owners.
    ("an include of no file of the tree",
     [add_text("src/client/modules/cmd/cmdBase.h",
               '#include "client/modules/cmd/cmdNoSuchFile.h"')], "names no file of the tree"),
    ("a header outside every library",
     [add_text("src/tools/loose.h", "int loose;")], "belongs to no library"),
    ("a source in a library's sub-folder that is no room",
     [add_text("src/client/modules/data/extra/dataExtra.cpp", "int extra;")],
     "compiled by no target"),
    ("a module's header included in angle brackets",
     [add_text("src/platform/asciiNoCase.cpp", "#include <client/modules/cmd/cmdBase.h>")],
     "in angle brackets"),
    ("a file of the tree included through a macro",
     [add_text(MODULE_CPP,
               '#define TOLVANE_CMD_HEADER "client/modules/cmd/cmdBase.h"\n'
                '#include TOLVANE_CMD_HEADER')],
     "a macro"),
    ("a header linked into a module's folder",
     [add_text("src/client/modules/data/store/dataNCodePage.h",
               Link("../../../../platform/codePage.h"))], "symbolic link"),
    ("a C++ source no library builds",
     [add_text("src/client/modules/data/store/dataNExtra.cc", "int extra;")], "rename it"),
    ("a library lists one in DEPS that none of its files includes",
     [set_target("termhelp", "deps", "msgdesk"),
      set_target("termhelp", "links", "msgdesk")], "has msgdesk in its DEPS, but no file"),
    ("a program links one that none of its files includes",
     [set_target("tolvane", "links", "clientcmd")], "has clientcmd in its DEPS, but no file"),
    ("a library names one in HEADERS_OF whose headers none of its files includes",
     [set_target("clientdata", "headers_of", "pellum400")],
     "has pellum400 in its HEADERS_OF, but no file"),
    ("a library includes headers of one it only LINKS",
     [add_text("src/components/pellum400/pellumEntryPoints.cpp",
               '#include "components/pellum400/wx/tmPaneSide.h"')], "which is in its LINKS"),
    # Compiling a library's source a second time.
    ("a test includes a library's source by a relative path",
     [add_text(TEST_CPP, '#include "../../../src/components/termhelp/termDicHelper.cpp"')],
     "a source file"),
    ("a library includes another's source",
     [add_text("src/components/nsview/nsview.cpp",
               '#include "components/termhelp/termDicHelper.cpp"')], "a source file"),
    ("a test includes a library's source in angle brackets",
     [add_text(TEST_CPP, "#include <components/termhelp/termDicHelper.cpp>")], "a source file"),
    ("a test includes a library's source through a macro",
     [add_text(TEST_CPP,
               '#define TOLVANE_SOURCE "../../../src/components/termhelp/termDicHelper.cpp"\n'
                '#include TOLVANE_SOURCE')],
     "a macro"),
    ("a fuzz target compiles a library's source",
     [set_target("fuzz_sgml", "sources", "<root>/src/lib/segment/abbrevMgr.cpp")],
     "fuzz_sgml compiles src/lib/segment/abbrevMgr.cpp"),
    ("a module compiles a file lying in a shared library's folder",
     [add_text("src/lib/segment/segHelper.cpp", "int helper;"),
      set_target("clientdata", "sources", "<root>/src/lib/segment/segHelper.cpp")],
     "clientdata compiles src/lib/segment/segHelper.cpp, which lies outside its folder"),
    ("a second library compiles a source of another",
     [set_target("clientfind", "sources", "<root>/src/client/modules/data/store/dataNBase.cpp")],
     "is compiled by clientdata and clientfind"),
    # The toolkit, by include, by name, by compile and by link.
    ("a module includes a wx header",
     [add_text(MODULE_CPP, "#include <wx/string.h>")], "a toolkit header"),
    ("the platform includes GTK",
     [add_text("src/platform/asciiNoCase.cpp", "#include <gtk/gtk.h>")], "a toolkit header"),
    ("a core header forward-declares a toolkit class",
     [add_text("src/client/modules/data/store/dataNBase.h", "class wxWindow;")],
     "names the toolkit (wxWindow)"),
    ("a core header uses a GTK type without its include",
     [add_text("src/components/msgdesk/msgArg.h",
               "struct _GtkWidget;\nusing Widget = _GtkWidget*;")],
     "names the toolkit (_GtkWidget)"),
    ("a core file reaches the toolkit through dlsym",
     [add_text("src/platform/asciiNoCase.cpp",
               'static void* Show() {\n'
                '    return dlsym(dlopen("libgtk-3.so.0", 1), "gtk_widget_show");\n}')],
     "names the toolkit (gtk_widget_show, libgtk-3.so.0)"),
    ("a core file looks a toolkit function up by a name split in two literals",
     [add_text("src/platform/asciiNoCase.cpp",
               'static const char* const kShow = "gt" "k_widget_show";')],
     "names the toolkit (gtk_widget_show)"),
    ("a module compiled with a toolkit header forced in",
     [set_target("clientdata", "compile", "-include wx/wx.h")], "is compiled with the toolkit"),
    ("a module compiled with a toolkit include path",
     [set_target("clientdata", "includes", "/usr/include/wx-3.2")], "is compiled with the toolkit"),
    ("a module compiled with the toolkit's definitions",
     [set_target("clientdata", "compile", "__WXGTK__", "WXUSINGDLL")],
     "is compiled with the toolkit"),
    ("a module links the toolkit directly",
     [set_target("clientdata", "links", WX_LIBRARY)], "clientdata (module) links the toolkit"),
    ("a component links the toolkit by a link option",
     [set_target("msgdesk", "link_options", "LINKER:-lgtk-3")],
     "msgdesk (component) links the toolkit"),
    ("a module links the toolkit through a wrapper target of the tests",
     [add_target("toolkitwrap",
                 "tests",
                 kind="plain",
                 type="INTERFACE_LIBRARY",
                 links=[WX_LIBRARY]),
      set_target("clientfind", "links", "toolkitwrap")], "clientfind (module) links the toolkit"),
    ("the platform links the toolkit's imported target",
     [set_target("platform", "links", "PkgConfig::GTK3")], "platform (platform) links the toolkit"),
    ("a plain library of a module's folder links the toolkit",
     [add_target("datahelper",
                 "src/client/modules/data/helper",
                 sources=["src/client/modules/data/helper/dataHelper.cpp"],
                 links=["/usr/lib/x86_64-linux-gnu/libwx_baseu-3.2.so"])],
     "datahelper (module) links the toolkit"),
]


def run_cases(model, files):
    failures = []
    for what, edits, expected in CASES:
        # Edits replace what they change: the model's lists are shared.
        edited_model, edited_files = dict(model, targets=dict(model["targets"])), dict(files)
        for edit in edits:
            edit(edited_model, edited_files)
        problems, _ = check(edited_model, edited_files)
        if not any(expected in problem for problem in problems):
            failures.append("the gate passed %s: expected a problem with '%s'" % (what, expected))
    return failures


# A small project configured with the tree's own CMake helpers, each of its
# libraries given the toolkit or another's source by a CMake line the model
# must show however it was written: {path: text}, <cmake> the helpers' folder.
FIXTURE = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.25)
project(gate_fixture LANGUAGES CXX)
set(TOLVANE_STAGE_BIN ${CMAKE_BINARY_DIR}/stage)
set(wxWidgets_INCLUDE_DIRS /usr/include/wx-3.2)
set(wxWidgets_DEFINITIONS __WXGTK__)
set(wxWidgets_LIBRARIES -lwx_gtk3u_core-3.2)
include(<cmake>/tolvane.cmake)
foreach(folder platform client/modules/wrapped client/modules/wrapped/wx client/modules/genex
               client/modules/option client/modules/defined client/modules/srcpath
               client/modules/plain client/modules/imported client/modules/local tools)
  add_subdirectory(src/${folder})
endforeach()
add_subdirectory(tests)
# A link written after the library's own call, to a wrapper of the tests.
target_link_libraries(wrapped PRIVATE toolkitwrap)
target_link_libraries(imported PRIVATE Harmless::lib)
""",
    "src/platform/CMakeLists.txt": "tolvane_library(platform)\n",
    "src/platform/plat.h": "#pragma once\nint Plat();\n",
    "src/platform/plat.cpp": '#include "platform/plat.h"\nint Plat() { return 0; }\n',
    "src/client/modules/wrapped/CMakeLists.txt": "tolvane_library(wrapped DEPS platform)\n",
    "src/client/modules/wrapped/wx/CMakeLists.txt":
        "tolvane_library(windowlib DEPS platform)\ntolvane_use_wx(windowlib)\n",
    "src/client/modules/genex/CMakeLists.txt": "tolvane_library(genex DEPS platform)\n"
        "target_link_libraries(genex PRIVATE -lwx_$<IF:$<BOOL:1>,gtk3u_core,none>-3.2)\n",
    "src/client/modules/option/CMakeLists.txt": "tolvane_library(option DEPS platform)\n"
        'target_link_options(option INTERFACE "LINKER:-lgdk-3")\n',
    "src/client/modules/defined/CMakeLists.txt":
        "add_compile_definitions(__WXGTK__)\ntolvane_library(defined DEPS platform)\n",
    "src/client/modules/srcpath/CMakeLists.txt": "tolvane_library(srcpath DEPS platform)\n"
        "target_include_directories(srcpath PRIVATE ${PROJECT_SOURCE_DIR}/src)\n",
    "src/client/modules/imported/CMakeLists.txt": "tolvane_library(imported DEPS platform)\n",
    "src/client/modules/local/CMakeLists.txt": "tolvane_library(local DEPS platform)\n"
        "add_library(Local::lib INTERFACE IMPORTED)\n"
        "set_target_properties(Local::lib PROPERTIES INTERFACE_LINK_LIBRARIES -lgdk-3)\n"
        "target_link_libraries(local PRIVATE Local::lib)\n",
    "src/client/modules/plain/CMakeLists.txt": "add_library(plainlib STATIC plain.cpp)\n"
        "target_link_libraries(plainlib PUBLIC platform /usr/lib/libgtk-3.so)\n",
    "src/tools/CMakeLists.txt": "add_library(loose STATIC loose.cpp)\n",
    "tests/CMakeLists.txt": "add_library(toolkitwrap INTERFACE)\n"
        "target_link_libraries(toolkitwrap INTERFACE -lwx_gtk3u_core-3.2)\n"
        "add_library(Harmless::lib INTERFACE IMPORTED GLOBAL)\n"
        "set_target_properties(Harmless::lib PROPERTIES INTERFACE_LINK_LIBRARIES -lgtk-3)\n"
        "add_executable(fuzz_copy own.cpp)\n"
        "target_link_libraries(fuzz_copy PRIVATE local)\n"
        "target_sources(fuzz_copy PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/plat.cpp)\n",
    "tests/own.cpp": "int main() { return 0; }\n",
}
for _name in ("wrapped", "wrapped/wx", "genex", "option", "defined", "srcpath", "plain",
              "imported", "local"):
    FIXTURE["src/client/modules/%s/%s.cpp" % (_name, _name.replace("/", ""))] = \
        '#include "platform/plat.h"\nint Use%s() { return Plat(); }\n' % _name.replace("/", "")
FIXTURE["src/tools/loose.cpp"] = "int loose;\n"
# What each library of the fixture must be refused for.
FIXTURE_EXPECTED = [
    "wrapped (module) links the toolkit (-lwx_gtk3u_core-3.2)",
    "genex (module) links the toolkit (-lwx_gtk3u_core-3.2)",
    "option (module) links the toolkit (LINKER:-lgdk-3)",
    "defined (module) is compiled with the toolkit (__WXGTK__)",
    "srcpath has %(root)s/src on its include path",
    "plainlib (module) links the toolkit (/usr/lib/libgtk-3.so)",
    "imported (module) links the toolkit (-lgtk-3)",
    "a line of src/client/modules/local/CMakeLists.txt links the toolkit (-lgdk-3",
    "fuzz_copy compiles src/platform/plat.cpp",
    "loose lies in src/tools/",
]


def run_fixture(cmake, work):
    """Configures the fixture and fails on each refusal missing, and on one
    of the window library, which may have the toolkit."""
    root = os.path.join(work, "source")
    helpers = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake")
    for path, text in FIXTURE.items():
        path = os.path.join(root, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = text.replace("<cmake>", os.path.realpath(helpers))
        if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    build = os.path.join(work, "build")
    configured = subprocess.run([cmake, "-S", root, "-B", build], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
    if configured.returncode != 0:
        return ["the gate's fixture did not configure:\n" + configured.stdout]
    model = read_model(build)
    problems, _ = check(model, read_files(model["root"]))
    failures = ["the gate passed the fixture's %s" % expected.split(" ")[0]
                for expected in FIXTURE_EXPECTED
                if not any(expected % {"root": model["root"]} in p for p in problems)]
    failures += ["the gate refused the fixture's window library: " + p
                 for p in problems if p.startswith("windowlib")]
    return failures


def main():
    args = [arg for arg in sys.argv[1:] if not arg.startswith("--")]
    if len(args) != 1:
        print(__doc__)
        return 2
    model = read_model(os.path.abspath(args[0]))
    files = read_files(model["root"])
    problems, count = check(model, files)
    if "--cases" in sys.argv:
        problems += run_cases(model, files)
        cmake = re.search(r"^CMAKE_COMMAND:INTERNAL=(.*)$",
                          open(os.path.join(model["build"], "CMakeCache.txt"),
                               encoding="utf-8").read(), re.M).group(1)
        problems += run_fixture(cmake, os.path.join(model["build"], "gate/fixture"))
    for problem in problems:
        print(problem)
    if problems:
        print("%d targets of src/; the layer rules are in docs/architecture.md, Layers" % count)
        return 1
    print("%d targets of src/: no cycle, every edge allowed and used, every file owned once, "
          "the toolkit only in the window rooms" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
