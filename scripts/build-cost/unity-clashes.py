#!/usr/bin/env python3
"""Lists the sources whose compile failed inside a unity batch, from a build log (ninja -k 0).

Each error is traced to the batch file and line that included its source; that source is the one
whose names clash with an earlier source of the batch. Prints project-relative paths, one per line,
for cmake/unity-alone.txt.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def main():
    log = pathlib.Path(sys.argv[1]).read_text(errors="replace").splitlines()
    build = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "build" / "test"
    found = []
    last_batch = None
    for line in log:
        m = re.search(r"(\S*/unity/[^:/\s]+\.cpp):(\d+)", line)
        if m:
            last_batch = (m.group(1), int(m.group(2)))
        if re.search(r"\berror:", line) and last_batch:
            path, number = last_batch
            batch = pathlib.Path(path)
            if not batch.is_absolute():
                # Paths in the log are relative to the build folder.
                batch = (build / batch).resolve()
            try:
                include = batch.read_text().splitlines()[number - 1]
            except (OSError, IndexError):
                continue
            m2 = re.match(r'#include "(.+)"', include)
            if m2 and m2.group(1) not in found:
                found.append(m2.group(1))
            last_batch = None
    print("\n".join(found))


if __name__ == "__main__":
    main()
