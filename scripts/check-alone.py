#!/usr/bin/env python3
"""Checks that batched sources do not lean on the other members of their unity batch.

Every source of a target compiles in a unity batch (ww_unity_sources), so a source that forgets an
include still builds when an earlier member of its batch makes it, and a using-directive at namespace
scope reaches every later member. Two checks, both from the configured test build's
compile_commands.json:

  * alone: each chosen source is compiled on its own with -fsyntax-only, with the compile command of
    the batch that includes it (its defines, include paths and warnings; no output, dependency or
    sanitizer flags). A source that fails prints the compiler's errors.
  * using: no batched source has a using-directive (`using namespace X;`) that another source of its
    target sees: one at file scope, in an anonymous namespace (which a batch shares), or in a named
    namespace another source of the target also opens. A directive in a function or class body, or in
    a namespace only this source of its target opens, stays in the source.

The using check reads every source of the build but those of cmake/unity-alone.txt (a target of one
source joins a batch as soon as it has two). The alone check takes, by default, the sources changed
(committed or not) since $WW_ALONE_BASE when it is set (a commit, e.g. the target branch of a merge
request), else since the first parent of the latest merge commit (the commits of the last merged
branch and any after it), else since the last commit but one; every batched source when the history
lacks that commit (a shallow clone). --all compiles every batched source; explicit paths compile
those.

    scripts/check-alone.py [--build build/test] [-j N] [--all | --no-compile | SOURCE...]
"""
import argparse
import bisect
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Flags that name outputs or dependency files (with their argument), or only instrument code.
DROP_WITH_ARG = {"-o", "-MF", "-MT", "-MQ"}
DROP = {"-c", "-MD", "-MMD", "-MP"}
DROP_PREFIX = ("-fsanitize", "-fno-sanitize", "-fno-omit-frame-pointer")


def compile_entries(build):
    """Yields (target, batch file or None, directory, arguments, member paths from the root) per
    compile of a project source: a unity batch and its members, or one source outside any batch."""
    path = os.path.join(build, "compile_commands.json")
    try:
        with open(path) as f:
            entries = json.load(f)
    except OSError as e:
        sys.exit(f"check-alone: cannot read {path} ({e.strerror}); configure the test build first")
    build = os.path.realpath(build)
    include = re.compile(r'^#include "([^"]+\.cpp)"$', re.M)
    for entry in entries:
        file = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        args = entry.get("arguments") or shlex.split(entry["command"])
        output = args[args.index("-o") + 1] if "-o" in args else ""
        target = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
        target = target.group(1) if target else output
        if "/unity/" in file:
            with open(file) as f:
                yield target, file, entry["directory"], args, include.findall(f.read())
        elif not file.startswith(build + os.sep) and file.startswith(ROOT + os.sep):
            yield target, None, entry["directory"], args, [os.path.relpath(file, ROOT)]


def alone_command(args, unity, source):
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a in DROP_WITH_ARG:
            skip = True
        elif a in DROP or a.startswith(DROP_PREFIX) or a == unity:
            pass
        else:
            out.append(a)
    return out + ["-fsyntax-only", os.path.join(ROOT, source)]


# --- using-directives ---------------------------------------------------------------------------

TOKEN = re.compile(r"[A-Za-z_]\w*|::|\S")


def strip_code(text):
    """The text with comments, string and character literals and preprocessor lines blanked."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive runs to the end of the line and its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    i += 1
                i += 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            # A ' after a digit or letter is a digit separator (1'000), not a literal.
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append('""')
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def scan_namespaces(text):
    """Returns (namespaces the text opens, using-directives) of one source.

    Each namespace is a qualified name ("A::B"); each directive is (line, nominated namespace, the
    named namespace it sits in or "" for the global one) for directives at namespace scope only.
    """
    code = strip_code(text)
    newlines = [m.start() for m in re.finditer("\n", code)]
    tokens = [(m.group(0), bisect.bisect(newlines, m.start()) + 1) for m in TOKEN.finditer(code)]
    opened = set()
    directives = []
    stack = []  # one entry per open brace: a name list for a namespace, None for any other block
    i, n = 0, len(tokens)

    def named_path():
        return "::".join(part for entry in stack for part in entry if part)

    while i < n:
        tok, line = tokens[i]
        if tok == "namespace" and not (i > 0 and tokens[i - 1][0] == "using"):
            j = i + 1
            names = []
            while j < n and (tokens[j][0] == "::" or tokens[j][0] == "inline" or re.match(r"[A-Za-z_]", tokens[j][0])):
                if tokens[j][0] not in ("::", "inline"):
                    names.append(tokens[j][0])
                j += 1
            if j < n and tokens[j][0] == "{":
                if all(entry is not None for entry in stack):
                    stack.append(names or [""])
                    if names:
                        opened.add(named_path())
                else:
                    stack.append(None)
                i = j + 1
                continue
            i = j  # an alias (namespace A = B;)
            continue
        if tok == "using" and i + 1 < n and tokens[i + 1][0] == "namespace":
            j = i + 2
            parts = []
            while j < n and tokens[j][0] != ";":
                parts.append(tokens[j][0])
                j += 1
            if all(entry is not None for entry in stack):
                directives.append((line, "".join(parts), named_path()))
            i = j + 1
            continue
        if tok == "extern" and i + 3 < n and tokens[i + 1][0] == '"' and tokens[i + 3][0] == "{":
            stack.append([])  # a linkage block keeps its namespace scope
            i += 4
            continue
        if tok == "{":
            stack.append(None)
        elif tok == "}":
            if stack:
                stack.pop()
        i += 1
    return opened, directives


def check_using(targets):
    """Prints every using-directive another member of the target sees; returns their count."""
    found = 0
    for target, sources in sorted(targets.items()):
        scanned = {}
        for src in sources:
            with open(os.path.join(ROOT, src), encoding="utf-8", errors="replace") as f:
                scanned[src] = scan_namespaces(f.read())
        for src, (_, directives) in sorted(scanned.items()):
            for line, nominated, inside in directives:
                shared = not inside or any(
                    other != src and any(ns == inside or ns.startswith(inside + "::") for ns in opened)
                    for other, (opened, _) in scanned.items())
                if shared:
                    where = f"namespace {inside}, which another source of {target} opens too" if inside \
                        else "file scope or an anonymous namespace"
                    print(f"{src}:{line}: using namespace {nominated} at {where}: the other sources of its "
                          f"unity batch see it; name what it needs (a using-declaration, or qualify), or put "
                          f"the directive in a function or a namespace of this file's own")
                    found += 1
    return found


# --- changed sources ----------------------------------------------------------------------------

def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], check=True, capture_output=True, text=True).stdout


def changed_sources():
    base = os.environ.get("WW_ALONE_BASE")
    if not base:
        merge = git("log", "-1", "--merges", "--format=%H").strip()
        base = f"{merge}^1" if merge else "HEAD~1"
    try:
        names = git("diff", "--name-only", "--diff-filter=ACMR", base)  # and what is not yet committed
    except subprocess.CalledProcessError as e:
        # A shallow clone lacks the base: then every source is checked.
        print(f"check-alone: cannot diff against {base} ({e.stderr.strip()}); checking every source")
        return base, None
    return base, [p for p in names.split() if p.endswith(".cpp")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "test"))
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--all", action="store_true", help="compile every batched source alone")
    parser.add_argument("--no-compile", action="store_true", help="only the using check")
    parser.add_argument("sources", nargs="*", help="sources to compile alone (paths from the root)")
    opts = parser.parse_args()

    # Sources listed to compile alone may keep what would leak from a batch.
    with open(os.path.join(ROOT, "cmake", "unity-alone.txt")) as f:
        alone = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    members = {}  # batched source -> (directory, command of its batch, batch file)
    targets = {}  # target -> its sources; one outside a batch now joins one when its target grows
    for target, unity, directory, args, sources in compile_entries(opts.build):
        for src in sources:
            if unity:
                members[src] = (directory, args, unity)
            if src not in alone:
                targets.setdefault(target, []).append(src)

    failed = check_using(targets)

    if opts.no_compile:
        print(f"check-alone: {sum(map(len, targets.values()))} sources read, {failed} shared using-directives")
        return 1 if failed else 0
    if opts.all:
        chosen = sorted(members)
    elif opts.sources:
        chosen = [os.path.relpath(os.path.abspath(s), ROOT) for s in opts.sources]
    else:
        base, chosen = changed_sources()
        if chosen is None:
            chosen = sorted(members)
        else:
            print(f"check-alone: sources changed since {base}: {len(chosen)}")
    # A source outside every batch already compiles alone in the build.
    chosen = [s for s in chosen if s in members]

    def compile_alone(src):
        directory, args, unity = members[src]
        cmd = alone_command(args, unity, src)
        run = subprocess.run(cmd, cwd=directory, capture_output=True, text=True)
        return src, run.returncode, run.stdout + run.stderr

    start = time.monotonic()
    broken = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        for src, rc, output in pool.map(compile_alone, chosen):
            if rc != 0:
                broken += 1
                print(f"--- {src} does not compile alone:\n{output}", end="" if output.endswith("\n") else "\n")
    print(f"check-alone: {len(chosen)} sources compiled alone in {time.monotonic() - start:.0f} s at -j{opts.jobs}, "
          f"{broken} failed; {failed} shared using-directives")
    return 1 if broken or failed else 0


if __name__ == "__main__":
    sys.exit(main())
