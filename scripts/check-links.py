#!/usr/bin/env python3
"""Checks that every target links exactly the targets whose headers it includes.

Reads the build files (ww_add_library, ww_add_tests, ww_add_benchmark, add_executable, add_library,
target_link_libraries), maps every source folder to its target and scans each target's .h/.cpp
files for includes. Reports:

  (a) an include of a header owned by a target the includer does not link directly (a target's own
      headers are fine; a test executable may also include its library's headers), or a call of a
      member that a target defines out of line for a class declared in another target's header
      (the entities' extension operations on Entity), where the caller does not link the definer;
  (b) a declared link whose headers the target never includes (nor calls members it defines);
  (c) an include that reaches into another target's tests/ folder: a fixture that the tests of
      several targets share belongs in a testing target of its own (a testing/ sub-folder);
  (d) a cycle between targets, through their declared links or through their includes (two targets
      that include each other's headers, directly or round a longer loop).

External libraries are checked where a header names its library for certain: fmt, nlohmann_json,
ICU (its components as one, they share unicode/), OpenSSL, Bullet, Recast, Detour, GoogleTest (test
executables link it by themselves) and Google Benchmark (benchmarks link it by themselves).
Threads is not checked: no header says a target needs it; other links are left alone.

A target with no files of its own is an umbrella: its links are what it passes on and are not
checked by (b); it owns no headers, so (b) reports any target that links it.

Exit status 1 when anything is found; --summary prints the counts only.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_TOP = ("engine", "packages", "game", "apps", "bench")
SOURCE_EXT = (".h", ".hpp", ".cpp")

# Link names of external libraries, as the build files spell them, and the group each belongs to.
EXTERNAL_LINKS = {
    "fmt::fmt": "fmt",
    "nlohmann_json::nlohmann_json": "nlohmann_json",
    "ICU::uc": "ICU",
    "ICU::i18n": "ICU",
    "ICU::data": "ICU",
    "OpenSSL::Crypto": "OpenSSL",
    "OpenSSL::SSL": "OpenSSL",
    "${BULLET_LIBRARIES}": "Bullet",
    "${RECAST_LIBRARY}": "Recast",
    "${DETOUR_LIBRARY}": "Detour",
    "GTest::gtest": "GTest",
    "GTest::gmock": "GTest",
    "GTest::gtest_main": "GTest",
    "GTest::gmock_main": "GTest",
    "benchmark::benchmark": "benchmark",
    "benchmark::benchmark_main": "benchmark",
}
# The link to add for an external library a target includes.
EXTERNAL_ADVICE = {
    "fmt": "fmt::fmt",
    "nlohmann_json": "nlohmann_json::nlohmann_json",
    "ICU": "ICU::uc",
    "OpenSSL": "OpenSSL::Crypto",
    "Bullet": "${BULLET_LIBRARIES}",
    "Recast": "${RECAST_LIBRARY}",
    "Detour": "${DETOUR_LIBRARY}",
    "GTest": "GTest (only test executables include it)",
    "benchmark": "benchmark::benchmark",
}


def external_group(header):
    """The external library an angle-bracket include belongs to, or None."""
    first = header.split("/", 1)[0]
    if "/" in header:
        return {
            "fmt": "fmt",
            "nlohmann": "nlohmann_json",
            "unicode": "ICU",
            "openssl": "OpenSSL",
            "BulletCollision": "Bullet",
            "BulletDynamics": "Bullet",
            "BulletSoftBody": "Bullet",
            "LinearMath": "Bullet",
            "gtest": "GTest",
            "gmock": "GTest",
            "benchmark": "benchmark",
            "recastnavigation": "Recast" if "/Recast" in header else "Detour",
        }.get(first)
    if re.fullmatch(r"bt\w+\.h", header):
        return "Bullet"
    if re.fullmatch(r"Recast\w*\.h", header):
        return "Recast"
    if re.fullmatch(r"Detour\w*\.h", header):
        return "Detour"
    return None


# ----------------------------------------------------------------------------------------------
# Build files


def strip_cmake_comments(text):
    out = []
    for line in text.splitlines():
        in_str = False
        cut = len(line)
        for i, ch in enumerate(line):
            if ch == '"' and (i == 0 or line[i - 1] != "\\"):
                in_str = not in_str
            elif ch == "#" and not in_str:
                cut = i
                break
        out.append(line[:cut])
    return "\n".join(out)


def cmake_commands(text):
    """Yields (name, [args], line) for every command call in a CMake file."""
    text = strip_cmake_comments(text)
    for m in re.finditer(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(", text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            if text[i] == "(":
                depth += 1
            elif text[i] == ")":
                depth -= 1
            i += 1
        body = text[m.end():i - 1]
        args = [a.strip('"') for a in re.findall(r'"[^"]*"|[^\s()]+', body)]
        yield m.group(1).lower(), args, text.count("\n", 0, m.start()) + 1


def split_keywords(args, keywords):
    """Splits arguments into the leading positional ones and the lists after each keyword."""
    result = {"": []}
    current = ""
    for a in args:
        if a in keywords:
            current = a
            result.setdefault(a, [])
        else:
            result.setdefault(current, []).append(a)
    return result


class Target:
    def __init__(self, name, kind, cmake_file, line):
        self.name = name
        self.kind = kind  # library, tests, benchmark, executable
        self.cmake_file = cmake_file
        self.line = line
        self.links = []  # as declared, in order
        self.library = None  # for a test executable: the library it tests
        self.folder = None  # for a globbed target: the folder it owns
        self.excludes = []
        self.sources = []  # for targets with listed sources
        self.files = set()  # repo-relative files the target owns

    @property
    def implicit_external(self):
        if self.kind == "tests":
            return {"GTest"}
        if self.kind == "benchmark":
            return {"benchmark"}
        return set()


def read_targets():
    targets = {}
    cmake_files = []
    for top in SOURCE_TOP:
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, top)):
            dirnames.sort()
            if "CMakeLists.txt" in filenames:
                cmake_files.append(os.path.relpath(os.path.join(dirpath, "CMakeLists.txt"), ROOT))

    def add(t):
        if t.name in targets:
            sys.exit(f"check-links: target {t.name} declared twice ({targets[t.name].cmake_file}, {t.cmake_file})")
        targets[t.name] = t

    late_links = []
    for cml in cmake_files:
        folder = os.path.dirname(cml)
        with open(os.path.join(ROOT, cml), encoding="utf-8") as f:
            text = f.read()
        for cmd, args, line in cmake_commands(text):
            if not args:
                continue
            if cmd == "ww_add_library":
                parts = split_keywords(args[1:], {"LINKS", "EXCLUDE", "SYSTEM_INCLUDES"})
                t = Target(args[0], "library", cml, line)
                t.links = parts.get("LINKS", [])
                t.folder = folder
                t.excludes = [os.path.join(folder, e) for e in parts.get("EXCLUDE", [])]
                add(t)
            elif cmd == "ww_add_tests":
                parts = split_keywords(args[1:], {"LINKS"})
                t = Target(args[0] + "_tests", "tests", cml, line)
                t.links = parts.get("LINKS", [])
                t.library = args[0]
                t.folder = os.path.join(folder, "tests")
                add(t)
            elif cmd == "ww_add_benchmark":
                parts = split_keywords(args[1:], {"LINKS"})
                t = Target(args[0], "benchmark", cml, line)
                t.links = parts.get("LINKS", [])
                t.sources = [os.path.normpath(os.path.join(folder, s)) for s in parts[""]]
                add(t)
            elif cmd in ("add_executable", "add_library"):
                kinds = {"STATIC", "SHARED", "OBJECT", "MODULE", "INTERFACE", "EXCLUDE_FROM_ALL", "WIN32"}
                srcs = [s for s in args[1:] if s not in kinds]
                if not srcs or "IMPORTED" in args or "ALIAS" in args:
                    continue
                t = Target(args[0], "executable" if cmd == "add_executable" else "library", cml, line)
                t.sources = [os.path.normpath(os.path.join(folder, s)) for s in srcs if not s.startswith("$")]
                add(t)
            elif cmd == "target_link_libraries":
                late_links.append((args[0], args[1:]))
    for name, args in late_links:
        # Only targets the check made from listed sources take their links from here; the ww_ functions
        # already pass theirs.
        t = targets.get(name)
        if t is None or not t.sources or t.kind == "benchmark":
            continue
        t.links += [a for a in args if a not in ("PRIVATE", "PUBLIC", "INTERFACE") and not a.startswith("$<")]
    return targets, cmake_files


# ----------------------------------------------------------------------------------------------
# Sources


def source_files():
    files = []
    for top in SOURCE_TOP:
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, top)):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
            for fn in sorted(filenames):
                if fn.endswith(SOURCE_EXT):
                    files.append(os.path.relpath(os.path.join(dirpath, fn), ROOT))
    return files


def assign_files(targets, cmake_files, files):
    """Gives every source file to the target that compiles it; returns file -> target name."""
    owner = {}
    # Targets with listed sources own those and the headers beside them.
    listed_dirs = defaultdict(list)
    for t in targets.values():
        for s in t.sources:
            owner[s] = t.name
            listed_dirs[os.path.dirname(s)].append(t.name)
    globbed = {}
    for t in targets.values():
        if t.kind == "library" and t.folder is not None:
            globbed[t.folder] = t
    tests_of = {t.library: t for t in targets.values() if t.kind == "tests"}
    cmake_dirs = {os.path.dirname(c) for c in cmake_files}

    for f in files:
        if f in owner:
            continue
        d = os.path.dirname(f)
        if d in listed_dirs and not f.endswith(".cpp"):
            owner[f] = listed_dirs[d][0]
            continue
        # The nearest folder above with a CMakeLists.txt decides.
        probe = d
        while probe and probe not in cmake_dirs:
            probe = os.path.dirname(probe)
        lib = globbed.get(probe)
        if lib is None:
            continue
        rel = os.path.relpath(f, probe).split(os.sep)[:-1]
        if any(os.path.normpath(f).startswith(e + os.sep) for e in lib.excludes):
            continue
        if rel and rel[0] == "tests":
            t = tests_of.get(lib.name)
            # A tests/ folder without ww_add_tests is built by nobody; it still is no part of the library.
            owner[f] = t.name if t else lib.name + "_tests"
        elif "tests" in rel:
            owner[f] = lib.name + "_tests"
        else:
            owner[f] = lib.name
    for f, t in owner.items():
        if t in targets:
            targets[t].files.add(f)
    return owner


def strip_comments(text):
    """Blanks out comments (keeping line breaks), leaving string and character literals alone."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        nxt = text[i + 1] if i + 1 < n else ""
        if c == "/" and nxt == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif c == "/" and nxt == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and nxt == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")
                                          or text[i - 1] in "8uUL"):
            m = re.match(r'R"([^()\\\s]{0,16})\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i + m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append(text[i:end])
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum() and text[i - 1] not in "uUL8"
                                            and not text[i - 1].isspace())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


INCLUDE_RE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">\n]+)[">]', re.M)
CLASS_RE = re.compile(r"^[ \t]*(?:template[ \t]*<[^;{]*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)"
                      r"(?:\s+final)?\s*(?::[^;{]*)?\{", re.M)
# An out-of-line member definition at the start of a line: [return type] [Namespaces::]Class::member(
DEFINITION_RE = re.compile(r"^(?![ \t#])(?:[\w:<>,*& \t]*?[ \t*&])?((?:\w+::)*)(\w+)::(\w+)[ \t]*\(", re.M)


class Source:
    """One file, comments blanked out: its includes and, for headers, the classes it defines."""

    def __init__(self, path):
        self.path = path
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            self.text = strip_comments(f.read())
        self.includes = [(self.text.count("\n", 0, m.start()) + 1, m.group(1), m.group(2).strip())
                         for m in INCLUDE_RE.finditer(self.text)]
        self.classes = {m.group(1) for m in CLASS_RE.finditer(self.text)} if not path.endswith(".cpp") else set()

    def definitions(self):
        """(qualifiers, class, member) of the out-of-line member definitions in this file."""
        for m in DEFINITION_RE.finditer(self.text):
            end = self.text.find("\n", m.start())
            if self.text[m.start():end if end >= 0 else None].rstrip().endswith(";"):
                continue  # a declaration or a call, not a definition
            yield m.group(1), m.group(2), m.group(3)


def foreign_definitions(sources, owner, targets):
    """Members of a class declared in one target's header but defined in another target's source.

    Calling such a member needs the defining target although none of its headers is included (the
    entities' extension operations: declared on Entity in entities core, defined in the theme that
    specifies them). Returns member -> [(class, declaring target, defining target)].
    """
    declared = defaultdict(set)
    for f, src in sources.items():
        for c in src.classes:
            if owner.get(f):
                declared[c].add(owner[f])
    found = defaultdict(set)
    for f, src in sources.items():
        d = owner.get(f)
        if not f.endswith(".cpp") or d is None or targets.get(d) is None or targets[d].kind == "tests":
            continue
        for quals, cls, member in src.definitions():
            outer = quals.rstrip(":").rsplit("::", 1)[-1] if quals else ""
            if outer in declared or cls == member:
                continue  # a nested class (its name may be anyone's) or a constructor
            where = declared.get(cls, set())
            if len(where) == 1 and d not in where:
                found[member].add((cls, next(iter(where)), d))
    return {m: sorted(v) for m, v in found.items()}


def resolve(includer, kind, name, known):
    """The repo-relative project file an include names, or None."""
    candidates = []
    if kind == '"':
        candidates.append(os.path.normpath(os.path.join(os.path.dirname(includer), name)))
    candidates.append(os.path.normpath(name))
    for c in candidates:
        if c in known:
            return c
    return None


# ----------------------------------------------------------------------------------------------
# The check


def is_test_target(targets, name):
    t = targets.get(name)
    return t is not None and t.kind == "tests"


def check(targets, owner, files):
    known = set(files)
    sources = {f: Source(f) for f in files}
    foreign = foreign_definitions(sources, owner, targets)
    call_re = re.compile(r"(?:\.|->)[ \t]*(" + "|".join(sorted(foreign)) + r")[ \t]*\(") if foreign else None
    findings = {"a": [], "b": [], "c": [], "d": [], "unresolved": []}
    include_edges = defaultdict(dict)  # target -> {target whose header it includes: first place}

    for t in sorted(targets.values(), key=lambda t: t.name):
        project_links = [l for l in t.links if l in targets]
        external_links = defaultdict(list)
        for l in t.links:
            if l in EXTERNAL_LINKS:
                external_links[EXTERNAL_LINKS[l]].append(l)
        own = {t.name}
        if t.kind == "tests" and t.library:
            own.add(t.library)
        allowed = own | set(project_links)
        allowed_ext = set(external_links) | t.implicit_external

        used_links = set()
        used_ext = set()
        # Files this target compiles: its own, plus the test files of other targets that it includes
        # (compiled here, so their includes are this target's needs too; via names the first of them).
        pending = [(f, None) for f in sorted(t.files)]
        compiled = []
        seen = set(t.files)
        while pending:
            f, via = pending.pop(0)
            compiled.append((f, via))
            for line, kind, name in sources[f].includes:
                where = f"{f}:{line}"
                hit = resolve(f, kind, name, known)
                if hit is None:
                    if kind == "<":
                        group = external_group(name)
                        if group is None:
                            continue
                        used_ext.add(group)
                        if group not in allowed_ext:
                            findings["a"].append((t.name, where, f"<{name}>", group, via))
                    elif name.split("/", 1)[0] in SOURCE_TOP:
                        findings["unresolved"].append((t.name, where, name))
                    continue
                o = owner.get(hit)
                if o is None or o in own:
                    continue
                if is_test_target(targets, o) or o.endswith("_tests"):
                    if via is None:
                        findings["c"].append((t.name, f, line, hit, o))
                    if hit not in seen:
                        seen.add(hit)
                        pending.append((hit, via or hit))
                    continue
                used_links.add(o)
                include_edges[t.name].setdefault(o, where)
                if o not in allowed:
                    findings["a"].append((t.name, where, hit, o, via))

        # Calls of members that a target other than the one declaring them defines.
        if call_re:
            reached = used_links | own
            for f, via in compiled:
                text = sources[f].text
                for m in call_re.finditer(text):
                    for cls, declarer, definer in foreign[m.group(1)]:
                        if declarer not in reached or definer in own:
                            continue
                        used_links.add(definer)
                        where = f"{f}:{text.count(chr(10), 0, m.start()) + 1}"
                        entry = (t.name, where, f"calls {cls}::{m.group(1)}", definer, via)
                        if definer not in allowed and entry not in findings["a"]:
                            findings["a"].append(entry)

        umbrella = not t.files and t.kind == "library"
        if not umbrella:
            for l in project_links:
                if l not in used_links and l not in own:
                    findings["b"].append((t.name, t.cmake_file, l))
            for group, names in sorted(external_links.items()):
                if group not in used_ext and group not in t.implicit_external:
                    for l in names:
                        findings["b"].append((t.name, t.cmake_file, l))
    findings["d"] = cycles(targets, include_edges)
    return findings


def cycles(targets, include_edges):
    """The cycles between targets: through declared project links, and through includes.

    Returns [(kind, [t1, t2, ..., t1], where)] with one entry per strongly connected group of each
    graph, where names the first include of each step (for the include graph).
    """
    link_graph = {t.name: sorted({l for l in t.links if l in targets and l != t.name}) for t in targets.values()}
    include_graph = {name: sorted(o for o in edges if o != name) for name, edges in include_edges.items()}
    found = []
    for kind, graph in (("links", link_graph), ("includes", include_graph)):
        for group in strongly_connected(graph):
            loop = find_loop(graph, group)
            where = []
            if kind == "includes":
                where = [include_edges[a][b] for a, b in zip(loop, loop[1:])]
            found.append((kind, loop, where))
    return found


def strongly_connected(graph):
    """The groups of more than one node that reach each other (Tarjan), each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]
    nodes = sorted(set(graph) | {n for targets in graph.values() for n in targets})

    def visit(root):
        # Iterative, so a deep graph does not exhaust the recursion limit.
        work = [(root, iter(graph.get(root, ())))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(graph.get(child, ()))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    n = stack.pop()
                    on_stack.discard(n)
                    group.append(n)
                    if n == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    for n in nodes:
        if n not in index:
            visit(n)
    return sorted(groups)


def find_loop(graph, group):
    """One shortest loop through the group's first node, as [first, ..., first]."""
    members = set(group)
    start = group[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for child in graph.get(node, ()):
            if child == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if child in members and child not in previous:
                previous[child] = node
                queue.append(child)
    return [start, start]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--summary", action="store_true", help="print the counts only")
    args = ap.parse_args()

    targets, cmake_files = read_targets()
    files = source_files()
    owner = assign_files(targets, cmake_files, files)
    findings = check(targets, owner, files)

    failing = len(findings["a"]) + len(findings["b"]) + len(findings["c"]) + len(findings["d"])
    counts = (f"(a) includes of targets not linked directly: {len(findings['a'])}\n"
              f"(b) declared links never included: {len(findings['b'])}\n"
              f"(c) includes into another target's tests/: {len(findings['c'])}\n"
              f"(d) cycles between targets: {len(findings['d'])}\n"
              f"targets: {len(targets)}, files: {len(files)}, unowned files: "
              f"{len([f for f in files if f not in owner])}")
    if args.summary:
        print(counts)
        if findings["unresolved"]:
            print(f"unresolved project includes: {len(findings['unresolved'])}")
        return 1 if failing else 0

    if findings["a"]:
        print("(a) includes of a target (or calls of members it defines) that is not linked directly (add it to LINKS):")
        by_target = defaultdict(list)
        for name, where, header, o, via in findings["a"]:
            by_target[name].append((where, header, o, via))
        for name in sorted(by_target):
            need = sorted({EXTERNAL_ADVICE.get(o, o) for _, _, o, _ in by_target[name]})
            print(f"  {name} ({targets[name].cmake_file}) needs: {' '.join(need)}")
            for where, header, o, via in by_target[name]:
                extra = f" (through {via})" if via else ""
                print(f"    {where}: {header} -> {o}{extra}")
    if findings["b"]:
        print("(b) declared links whose headers the target never includes (drop them from LINKS):")
        for name, cml, link in findings["b"]:
            print(f"  {name} ({cml}): {link}")
    if findings["c"]:
        print("(c) includes into another target's tests/ folder (move the fixture to a testing target):")
        for name, f, line, hit, o in findings["c"]:
            print(f"  {f}:{line}: {hit} (of {o})")
    if findings["d"]:
        print("(d) cycles between targets (declare the shared type in the lowest target that needs it):")
        for kind, loop, where in findings["d"]:
            print(f"  through {kind}: {' -> '.join(loop)}")
            for step in where:
                print(f"    {step}")
    for name, where, header in findings["unresolved"]:
        print(f"note: {where}: \"{header}\" is no file in the tree")
    if failing:
        print(counts)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
