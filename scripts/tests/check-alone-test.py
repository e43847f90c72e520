#!/usr/bin/env python3
"""The using check of check-alone.py refuses exactly the marked directives of its fixture target."""
import contextlib
import importlib.util
import io
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("check_alone", os.path.join(here, "..", "check-alone.py"))
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

first, second = "scripts/tests/alone/First.cpp", "scripts/tests/alone/Second.cpp"
out = io.StringIO()
with contextlib.redirect_stdout(out):
    count = check.check_using({"fixture": [first, second]})
got = sorted(int(m) for m in re.findall(rf"^{re.escape(first)}:(\d+):", out.getvalue(), re.M))
with open(os.path.join(check.ROOT, first)) as f:
    expected = [n for n, line in enumerate(f, 1) if "// refused" in line]
if got != expected or count != len(expected) or second in out.getvalue():
    sys.exit(f"check-alone-test: refused lines {got}, expected {expected}\n{out.getvalue()}")
print("check-alone-test: ok")
