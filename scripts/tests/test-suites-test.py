#!/usr/bin/env python3
"""cmake/TestSuites.cmake makes one ctest entry per enabled suite of a program's listing, and refuses a
program that cannot list its cases or lists none."""
import os
import re
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "cmake", "TestSuites.cmake")

# A listing as GoogleTest prints it: typed and value-parameterised suites with their comments (brackets
# and semicolons included), disabled cases and a disabled suite.
LISTING = """Plain.
  First
  Second
Typed/0.  # TypeParam = std::pair<int; float>
  Works
Cases/Param.
  Holds/0  # GetParam() = [1; 2]
  Holds/1  # GetParam() = ]==]
Mixed.
  DISABLED_Broken
  Fine
AllOff.
  DISABLED_One
  DISABLED_Two
DISABLED_Whole.
  Anything
Prefix/DISABLED_Instances.
  Anything
"""
EXPECTED = ["Plain", "Typed/0", "Cases/Param", "Mixed"]


def run(folder, listing, exit_code=0):
    program = os.path.join(folder, "fake_tests")
    with open(program, "w") as f:
        f.write("#!/bin/sh\ncat <<'END'\n" + listing + "END\nexit %d\n" % exit_code)
    os.chmod(program, 0o755)
    out = os.path.join(folder, "suites.cmake")
    if os.path.exists(out):
        os.remove(out)
    result = subprocess.run(["cmake", "-D", "TEST_EXECUTABLE=" + program, "-D", "TEST_WORKING_DIR=" + folder,
                             "-D", "TEST_ENVIRONMENT=WW_SOURCE_DIR=/src", "-D", "CTEST_FILE=" + out,
                             "-D", "TEST_DISCOVERY_TIMEOUT=30", "-P", script], capture_output=True, text=True)
    text = open(out).read() if os.path.exists(out) else None
    return result.returncode, text


failures = []
with tempfile.TemporaryDirectory(prefix="ww-test-suites-") as folder:
    code, text = run(folder, LISTING)
    if code != 0 or text is None:
        failures.append(f"a good listing failed ({code})")
    else:
        names = re.findall(r"^add_test\(\[==\[fake_tests/(.+?)\.\*\]==\] \[==\[.+?\]==\] \[==\[--gtest_filter=(.+?)\.\*\]==\]\)$",
                           text, re.M)
        if [n for n, _ in names] != EXPECTED or [f for _, f in names] != EXPECTED:
            failures.append(f"entries {names}, expected {EXPECTED}\n{text}")
        if text.count("ENVIRONMENT [==[WW_SOURCE_DIR=/src]==]") != len(EXPECTED):
            failures.append("not every entry has the environment\n" + text)
    for listing, exit_code, what in [(LISTING, 1, "a program that fails to list"), ("", 0, "an empty listing"),
                                     ("AllOff.\n  DISABLED_One\n", 0, "a listing of disabled cases only")]:
        code, text = run(folder, listing, exit_code)
        if code == 0 or text is not None:
            failures.append(f"{what} was taken (exit {code}, file {'written' if text else 'absent'})")

if failures:
    sys.exit("test-suites-test: " + "\n".join(failures))
print("test-suites-test: ok")
