#!/usr/bin/env python3
"""Checks the libraries' dependency graph against the layer table of
docs/architecture.md: an edge is a library's DEPS entry or an include line of
one of its files naming another library's header. Fails on a cycle and on an
edge a layer may not have."""
import collections
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))
SRC = os.path.join(ROOT, "src")
LIBRARY = re.compile(r"tolvane_library\(\s*(\S+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def words_after(keyword, body):
    found = re.search(keyword + r"\s(.*?)(?:\b(?:SOURCES|ROOMS|DEPS|SHARED)\b|$)", body, re.S)
    return found.group(1).split() if found else []


def read_libraries():
    """name -> (folder below src/, DEPS, folders below src/ its sources come from,
    whether it is a shared library)"""
    libraries = {}
    for folder, _, files in os.walk(SRC):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = f.read()
        here = os.path.relpath(folder, SRC)
        for name, body in LIBRARY.findall(text):
            rooms = [here + "/" + room for room in words_after("ROOMS", body)]
            libraries[name] = (here, [d for d in words_after("DEPS", body) if "::" not in d
                                      and not d.startswith("$")], [here] + rooms,
                                "SHARED" in body.split())
    return libraries


def layer(folder):
    """The row of the layer table a library's folder belongs to."""
    parts = folder.split("/")
    if "wx" in parts or (parts[0] == "client" and (len(parts) < 2 or parts[1] != "modules")):
        return "window"
    return {"platform": "platform", "components": "component", "lib": "lib",
            "addin": "addin", "client": "module"}[parts[0]]


# What each row may use, besides itself.
MAY_USE = {
    "platform": {"platform"},
    "lib": {"platform", "lib"},
    "addin": {"platform", "lib", "addin"},
    "component": {"platform", "lib", "component"},
    "module": {"platform", "lib", "component", "module"},
    "window": {"platform", "lib", "component", "module", "addin", "window"},
}


def read_graph(libraries):
    owner_of_folder = {}
    for name, (_, _, folders, _) in libraries.items():
        for folder in folders:
            owner_of_folder[folder] = name

    def owner(path):
        folder = os.path.dirname(path)
        while folder and folder not in owner_of_folder:
            folder = os.path.dirname(folder)
        return owner_of_folder.get(folder)

    edges = collections.defaultdict(dict)  # from -> {to: why}
    for name, (_, deps, _, _) in libraries.items():
        for dep in deps:
            if dep in libraries:
                edges[name][dep] = "DEPS of " + name
    for folder, _, files in os.walk(SRC):
        for file in files:
            if not file.endswith((".h", ".cpp", ".c", ".l", ".y")):
                continue
            path = os.path.relpath(os.path.join(folder, file), SRC)
            source = owner(path)
            if source is None:
                continue
            with open(os.path.join(folder, file), encoding="utf-8", errors="replace") as f:
                for included in INCLUDE.findall(f.read()):
                    target = owner(included)
                    if target is not None and target != source:
                        edges[source].setdefault(target, path + " includes " + included)
    return edges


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


def main():
    libraries = read_libraries()
    edges = read_graph(libraries)
    problems = []
    for source, targets in sorted(edges.items()):
        source_layer = layer(libraries[source][0])
        for target, why in sorted(targets.items()):
            target_layer = layer(libraries[target][0])
            # A component's shared library is packed with its own windows.
            packs = libraries[source][3] and libraries[target][0].startswith(
                libraries[source][0] + "/")
            if target_layer not in MAY_USE[source_layer] and not packs:
                problems.append("%s (%s) may not use %s (%s): %s"
                                % (source, source_layer, target, target_layer, why))
    for component in cycles(libraries, edges):
        problems.append("cycle: " + " ".join(component))
        for source in component:
            for target, why in sorted(edges[source].items()):
                if target in component:
                    problems.append("    %s -> %s: %s" % (source, target, why))
    for problem in problems:
        print(problem)
    if problems:
        print("%d libraries; the layer rules are in docs/architecture.md" % len(libraries))
        return 1
    print("%d libraries, no cycle, every edge allowed" % len(libraries))
    return 0


if __name__ == "__main__":
    sys.exit(main())
