#!/usr/bin/env python3
"""Checks that the folders of src/ include only what their libraries declare.

Each folder of src/ with a CMakeLists.txt is one library. Its dependencies are
read from `pellora_library(NAME SOURCES ... DEPS ...)` or from
`add_library(NAME ...)` with `target_link_libraries(NAME ...)`. Every
`#include "folder/..."` of a file in that folder must name a header of the
folder itself or of a library its CMakeLists.txt names: a header reached only
through another library's dependencies does not count, so each list says what
its folder really uses. A folder without sources of its own (src/platform, one
name for all the engine's facilities) stands for the libraries it links.
Neither the declared dependencies nor the includes may form a cycle between
folders.

  check_layers.py [--src DIR] [--dot FILE] [--graph]

Exits 1 and lists every finding when there is one; --graph prints the layer
graph (each folder with its direct dependencies, implied ones left out), --dot
writes it as a Graphviz file.
"""

import argparse
import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE_RE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
CALL_RE = re.compile(r"\b(pellora_library|add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def parse_cmake(text):
    """Returns [(library, [deps...])] declared in one CMakeLists.txt."""
    libraries = {}
    order = []
    for call, args in CALL_RE.findall(strip_cmake_comments(text)):
        words = args.split()
        if not words:
            continue
        name, rest = words[0], words[1:]
        if call == "pellora_library":
            deps = rest[rest.index("DEPS") + 1:] if "DEPS" in rest else []
        elif call == "add_library":
            deps = []
        else:
            deps = [w for w in rest if w not in LINK_KEYWORDS]
        if name not in libraries:
            libraries[name] = []
            order.append(name)
        libraries[name].extend(deps)
    return [(name, libraries[name]) for name in order]


def find_folders(src):
    """Maps each folder (relative to src, '/'-separated) to its libraries and deps."""
    folders = {}
    for root, dirs, files in os.walk(src):
        dirs.sort()
        if "CMakeLists.txt" not in files:
            continue
        rel = os.path.relpath(root, src).replace(os.sep, "/")
        if rel == ".":
            continue
        with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
            folders[rel] = parse_cmake(f.read())
    return folders


def library_graph(folders):
    """Returns (folder of each library, folder -> set of folders it declares)."""
    owner = {}
    for folder, libs in folders.items():
        for name, _ in libs:
            owner.setdefault(name, folder)

    def expand(dep):
        if "${" not in dep:
            return [dep] if dep in owner else []
        if dep.startswith("${"):
            return []  # a variable's libraries (${CMAKE_DL_LIBS}) are not ours
        # A dependency made in a loop (pellora_platform_${_name}) stands for
        # every library its fixed parts match.
        pattern = re.escape(re.sub(r"\$\{[^}]*\}", "\0", dep)).replace("\0", ".+")
        return [name for name in owner if re.fullmatch(pattern, name)]

    graph = {folder: set() for folder in folders}
    for folder, libs in folders.items():
        for _, deps in libs:
            for dep in deps:
                for name in expand(dep):
                    if owner[name] != folder:
                        graph[folder].add(owner[name])
    return owner, graph


def closure(graph, start):
    seen, todo = set(), [start]
    while todo:
        for nxt in graph.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def has_sources(src, folder):
    path = os.path.join(src, folder)
    return any(name.endswith(SOURCE_EXTENSIONS) for name in os.listdir(path))


def direct_allowed(src, folders, declared):
    """Folder -> the folders its includes may name: itself and what it declares,
    with a folder that has no sources of its own replaced by what it links."""
    umbrella = {folder for folder in folders if not has_sources(src, folder)}
    allowed = {}
    for folder in folders:
        names, todo = {folder}, list(declared[folder])
        while todo:
            dep = todo.pop()
            if dep in names:
                continue
            names.add(dep)
            if dep in umbrella:
                todo.extend(declared[dep])
        allowed[folder] = names
    return allowed


def folder_of(path, folders):
    """The library folder a path under src/ belongs to: its deepest one."""
    parts = path.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in folders:
            return candidate
        parts.pop()
    return None


def scan_includes(src, folders):
    """Yields (folder, file, line, included folder, include) for each include of src/."""
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_EXTENSIONS):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            folder = folder_of(rel, folders)
            if folder is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in INCLUDE_RE.finditer(text):
                include = match.group(1)
                if not os.path.isfile(os.path.join(src, include)):
                    continue  # beside the file, or not ours
                target = folder_of(include, folders)
                if target is None:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                yield folder, rel, line, target, include


def find_cycles(graph):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def reduce_graph(graph):
    """Each folder's direct dependencies less those another of them implies."""
    reduced = {}
    for folder, deps in graph.items():
        implied = set()
        for dep in deps:
            implied |= closure(graph, dep)
        reduced[folder] = sorted(deps - implied)
    return reduced


def write_dot(reduced, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write("digraph layers {\n  rankdir=BT;\n  node [shape=box];\n")
        for folder in sorted(reduced):
            f.write(f'  "{folder}";\n')
            for dep in reduced[folder]:
                f.write(f'  "{folder}" -> "{dep}";\n')
        f.write("}\n")


def check(src):
    """Returns (findings, declared graph, include graph)."""
    folders = find_folders(src)
    _, declared = library_graph(folders)
    findings = []
    includes = {folder: set() for folder in folders}
    allowed = direct_allowed(src, folders, declared)
    for folder, rel, line, target, include in scan_includes(src, folders):
        if target == folder:
            continue
        includes[folder].add(target)
        if target not in allowed[folder]:
            findings.append(f"src/{rel}:{line}: includes \"{include}\", but "
                            f"src/{folder}/CMakeLists.txt does not name a library of {target}")
    for cycle in find_cycles(declared):
        findings.append("declared dependencies form a cycle: " + " <-> ".join(cycle))
    for cycle in find_cycles(includes):
        findings.append("includes form a cycle between folders: " + " <-> ".join(cycle))
    return findings, declared, includes


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--dot", help="write the layer graph as Graphviz to this file")
    parser.add_argument("--graph", action="store_true", help="print the layer graph")
    args = parser.parse_args(argv)

    findings, declared, _ = check(os.path.normpath(args.src))
    reduced = reduce_graph(declared)
    if args.graph:
        for folder in sorted(reduced):
            print(f"{folder} -> {', '.join(reduced[folder]) or '(nothing of ours)'}")
    if args.dot:
        write_dot(reduced, args.dot)
    for finding in findings:
        print(finding, file=sys.stderr)
    if findings:
        print(f"layer check: {len(findings)} finding(s)", file=sys.stderr)
        return 1
    print(f"layer check: {len(declared)} folders, includes within their dependencies, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
