#!/usr/bin/env python3
"""Refuses raw pointers (and references) kept as data members to engine objects or to the interfaces
that engine objects implement, in the headers of packages/ and game/ (test code in tests/ and
testing/ folders aside).

Such a member dangles once the object is destroyed; keep an Engine::Handle<T> or an Engine::Ref<T>
instead. A member that truly lives within one call or one frame (an iterator's cursor, a scratch
buffer refilled every step) is marked with a `// frame-local` comment on its line or the line above.

Engine objects are the classes deriving from Engine::Object (found in every header of the tree); their
interfaces are every base class of those that is not an engine object itself.

    scripts/check-references.py            check the tree, exit 1 with a list when something is found
    scripts/check-references.py --types    print the engine object and interface names it knows
    scripts/check-references.py --root DIR check another tree (the checker's own test fixture)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKED = ("packages", "game")
SCANNED = ("engine", "packages", "game")

CLASS_RE = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\([^)]*\)\s*)?(\w+)\s*(?:<(?:[^<>{};]|<[^<>{};]*>)*>\s*)?(?:final\s*)?:(?!:)\s*([^{;]*?)\{")
ACCESS_RE = re.compile(r"\b(public|protected|private|virtual)\b")


def strip_comments(text):
    """Blanks comments and string literals, keeping offsets and line breaks, and returns the text and
    the set of lines that carry a frame-local mark."""
    out = []
    marked = set()
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            if "frame-local" in text[i:j]:
                marked.add(line)
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            chunk = text[i:j]
            if "frame-local" in chunk:
                marked.add(line + chunk.count("\n"))
            out.append("".join("\n" if ch == "\n" else " " for ch in chunk))
            line += chunk.count("\n")
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            if c == "\n":
                line += 1
            out.append(c)
            i += 1
    return "".join(out), marked


def split_top(text, sep=","):
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    parts.append("".join(cur))
    return parts


def base_name(base):
    base = ACCESS_RE.sub(" ", base).strip()
    # Drop template arguments, keep the last qualified name.
    depth, plain = 0, []
    for ch in base:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            plain.append(ch)
    name = "".join(plain).strip().split("::")[-1].strip()
    return name if re.fullmatch(r"\w+", name) else None


def headers(folders):
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, folder)):
            dirnames[:] = [d for d in dirnames if d not in ("build", ".git")]
            for f in filenames:
                if f.endswith(".h"):
                    yield os.path.join(dirpath, f)


TEMPLATE_PARAM_RE = re.compile(r"\b(?:class|typename)\s+(\w+)\s*(?=[,>=])")


def class_graph():
    """Each class's bases, and the interface-like names it passes to a templated base (a component
    base class that derives from its contract parameter). Template parameters are no classes."""
    bases, passed, params = {}, {}, set()
    for path in headers(SCANNED):
        text, _ = strip_comments(open(path, encoding="utf-8").read())
        for m in re.finditer(r"template\s*<([^;{]*?)>\s*(?:class|struct|using|[\w:]+)", text):
            params.update(TEMPLATE_PARAM_RE.findall(m.group(1) + ">"))
        for m in CLASS_RE.finditer(text):
            parts = split_top(m.group(2))
            names = [b for b in (base_name(x) for x in parts) if b]
            bases.setdefault(m.group(1), set()).update(names)
            for part in parts:
                if "<" in part:
                    args = part[part.index("<") + 1:]
                    passed.setdefault(m.group(1), set()).update(re.findall(r"\b(I[A-Z]\w*)\b", args))
    for name in params - set(bases):
        for bs in bases.values():
            bs.discard(name)
    return bases, passed


def object_types(bases, passed):
    objects = {"Object"}
    changed = True
    while changed:
        changed = False
        for cls, bs in bases.items():
            if cls not in objects and bs & objects:
                objects.add(cls)
                changed = True
    interfaces = set()
    todo = [b for cls in objects for b in bases.get(cls, ())]
    todo += [b for cls in objects for b in passed.get(cls, ())]
    while todo:
        b = todo.pop()
        if b in objects or b in interfaces:
            continue
        interfaces.add(b)
        todo.extend(bases.get(b, ()))
    return objects, interfaces


SCOPE_HEAD_RE = re.compile(r"\b(class|struct|union)\b[^;{}()]*$|\bnamespace\b[^;{}()]*$|\bextern\s+$")


def members(text):
    """Yields (offset, statement) for each declaration directly inside a class or struct body."""
    stack = []  # one entry per open brace: 'class', 'namespace' or 'block'
    start = 0
    i, n = 0, len(text)
    while i < n:
        ch = text[i]
        if ch == "{":
            head = text[start:i]
            kind = "block"
            m = SCOPE_HEAD_RE.search(head)
            if m and not re.search(r"\benum\b", head):
                kind = "namespace" if "namespace" in m.group(0) or "extern" in m.group(0) else "class"
            if re.search(r"\benum\b", head):
                kind = "enum"
            if stack and stack[-1][0] == "class" and kind == "block":
                # A brace initialiser of a member (`T x{...};`) or an inline function body.
                stmt = head.strip()
                if stmt and "(" not in top_level(stmt):
                    kind = "init"
            stack.append((kind, start if kind == "init" else None))
            start = i + 1
        elif ch == "}":
            kind, init_start = stack.pop() if stack else ("block", None)
            if kind == "init":
                start = init_start
            else:
                start = i + 1
        elif ch == ";":
            if stack and stack[-1][0] == "class":
                yield start, text[start:i]
            start = i + 1
        elif ch == ":" and stack and stack[-1][0] == "class":
            # Access specifiers end a statement's start.
            before = text[start:i].strip()
            if before in ("public", "protected", "private"):
                start = i + 1
        i += 1


def top_level(stmt):
    depth, out = 0, []
    for ch in stmt:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth = max(0, depth - 1)
        elif depth == 0:
            out.append(ch)
    return "".join(out)


SKIP_RE = re.compile(r"^\s*(using|friend|typedef|static_assert|template|enum|return|#)\b")
POINTER_RE = re.compile(r"\b(\w+)\s*(?:<[^;]*?>)?\s*(?:const\s*)?(\*|&(?!&))")


def check(objects, interfaces):
    kinds = objects | interfaces
    found = []
    for path in headers(CHECKED):
        rel = os.path.relpath(path, ROOT)
        if "/tests/" in "/" + rel or "/testing/" in "/" + rel:
            continue  # test code: its objects live as long as one test
        raw = open(path, encoding="utf-8").read()
        text, marked = strip_comments(raw)
        for offset, stmt in members(text):
            body = stmt.strip()
            if not body or SKIP_RE.match(body):
                continue
            top = top_level(body)
            if "(" in top.split("=")[0]:
                continue  # a function declaration
            if "operator" in top:
                continue
            first_line = text.count("\n", 0, offset + len(stmt) - len(stmt.lstrip())) + 1
            last_line = text.count("\n", 0, offset + len(stmt)) + 1
            if any(l in marked for l in range(first_line - 1, last_line + 1)):
                continue
            decl = body.split("=")[0]
            # Parameters of function types in template arguments (callbacks) keep nothing.
            while re.search(r"\([^()]*\)", decl):
                decl = re.sub(r"\([^()]*\)", "", decl)
            for m in POINTER_RE.finditer(decl):
                if m.group(1) in kinds:
                    what = "pointer" if m.group(2) == "*" else "reference"
                    found.append(f"{rel}:{first_line}: raw {what} to '{m.group(1)}' kept as a member: "
                                 f"keep an Engine::Handle or Engine::Ref (or mark it // frame-local)")
                    break
    return found


def main():
    global ROOT
    if "--root" in sys.argv:
        ROOT = os.path.abspath(sys.argv[sys.argv.index("--root") + 1])
    bases, passed = class_graph()
    objects, interfaces = object_types(bases, passed)
    if "--types" in sys.argv:
        print("engine objects:", " ".join(sorted(objects)))
        print("interfaces:", " ".join(sorted(interfaces)))
        return 0
    found = check(objects, interfaces)
    for line in found:
        print(line)
    if found:
        print(f"check-references: {len(found)} raw member(s) to engine objects or their interfaces", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
