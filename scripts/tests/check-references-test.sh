#!/usr/bin/env bash
# The reference checker refuses exactly the marked members of its fixture tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
fixture=scripts/tests/references
if out=$(python3 scripts/check-references.py --root "$fixture" 2>&1); then
  echo "check-references-test: the checker passed a tree with raw members"; exit 1
fi
expected=$(grep -n "// refused" "$fixture/packages/demo/Demo.h" | cut -d: -f1 | sort -n | tr '\n' ' ')
got=$(printf '%s\n' "$out" | sed -n 's|^packages/demo/Demo.h:\([0-9]*\):.*|\1|p' | sort -n | tr '\n' ' ')
if [ "$expected" != "$got" ]; then
  printf 'check-references-test: refused lines %s, expected %s\n%s\n' "$got" "$expected" "$out"; exit 1
fi
