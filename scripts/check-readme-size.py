#!/usr/bin/env python3
"""Checks that every folder README stays within a page.

A folder's README.md states what crosses the classes of that folder; what one class does belongs in
its header. A page is 4,096 bytes; engine/README.md, the engine's whole README with its frame order,
may take two. The top-level README.md, docs/ and bench/README.md (the benchmark figures' record) are
not folder READMEs. Exit status 1, naming each README and its size, when one is over.
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE = 4096
LIMITS = {"engine/README.md": 2 * PAGE}
EXEMPT = {"README.md", "bench/README.md"}


def main():
    over = []
    for top, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                         and not (top == ROOT and (d == "docs" or d.startswith("build"))))
        if "README.md" not in files:
            continue
        rel = os.path.relpath(os.path.join(top, "README.md"), ROOT).replace(os.sep, "/")
        if rel in EXEMPT:
            continue
        size = os.path.getsize(os.path.join(top, "README.md"))
        limit = LIMITS.get(rel, PAGE)
        if size > limit:
            over.append(f"{rel}: {size} bytes, over its {limit}: move what one class does into its header")
    for line in over:
        print(line, file=sys.stderr)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
