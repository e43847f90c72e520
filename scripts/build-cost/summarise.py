#!/usr/bin/env python3
"""Summarises a compile record of record-compile.sh: seconds, peak KB and source per line."""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CODE_DIRS = ("engine", "packages", "game", "apps", "bench", "fuzz")


def lines_of_code():
    total = 0
    for d in CODE_DIRS:
        for p in (ROOT / d).rglob("*"):
            if p.suffix in (".cpp", ".h") and p.is_file():
                with p.open("rb") as f:
                    total += sum(1 for _ in f)
    return total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("log")
    ap.add_argument("--wall", type=int, help="wall seconds of the build")
    ap.add_argument("--jobs", type=int)
    ap.add_argument("--top", type=int, default=20)
    args = ap.parse_args()
    rows = []
    for line in pathlib.Path(args.log).read_text().splitlines():
        parts = line.split("\t")
        if len(parts) != 3:
            continue
        secs, kb, src = float(parts[0]), int(parts[1] or 0), parts[2]
        rows.append((secs, kb, src))
    if not rows:
        sys.exit("no compiles recorded")
    def is_test(src):
        # A test source, or a unity batch of a test program (<target>_tests_<n>.cpp).
        return "/tests/" in src or re.search(r"/unity/\w+_tests_\d+\.cpp$", src) is not None

    tests = [r for r in rows if is_test(r[2])]
    libs = [r for r in rows if not is_test(r[2])]
    total = sum(r[0] for r in rows)
    loc = lines_of_code()
    print(f"compiles: {len(rows)} ({len(tests)} test files, {len(libs)} others)")
    print(f"compiler-seconds: {total:.0f} (test files {sum(r[0] for r in tests):.0f}, "
          f"others {sum(r[0] for r in libs):.0f})")
    if tests:
        print(f"test file average {sum(r[0] for r in tests) / len(tests):.1f} s")
    if libs:
        print(f"other file average {sum(r[0] for r in libs) / len(libs):.1f} s")
    if args.wall is not None:
        print(f"wall: {args.wall // 60} min {args.wall % 60} s at -j{args.jobs}")
    print(f"lines of code: {loc}, compiler-seconds per thousand lines: {total / (loc / 1000):.1f}")
    print(f"heaviest by time:")
    for secs, kb, src in sorted(rows, reverse=True)[: args.top]:
        print(f"  {secs:6.1f} s {kb / 1024:6.0f} MB  {pathlib.Path(src).as_posix().replace(str(ROOT) + '/', '')}")
    print(f"heaviest by memory:")
    for secs, kb, src in sorted(rows, key=lambda r: -r[1])[: min(5, args.top)]:
        print(f"  {secs:6.1f} s {kb / 1024:6.0f} MB  {pathlib.Path(src).as_posix().replace(str(ROOT) + '/', '')}")


if __name__ == "__main__":
    main()
