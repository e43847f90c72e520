#!/usr/bin/env bash
# Measures a clean sanitizer test build: every compile timed by record-compile.sh, ccache bypassed.
#   scripts/build-cost/measure.sh [jobs] [build folder]
# Prints the compile count, compiler-seconds (test files and library files apart), the wall time,
# the cost per thousand lines and the heaviest files; the record stays in <build folder>/compiles.tsv.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}
dir=${2:-build/cost}
rm -rf "$dir"
mkdir -p "$dir"
log="$PWD/$dir/compiles.tsv"
: > "$log"
cmake --preset test -B "$dir" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/build-cost/record-compile.sh" >/dev/null
start=$(date +%s)
WW_COMPILE_LOG="$log" cmake --build "$dir" -j "$jobs"
end=$(date +%s)
python3 scripts/build-cost/summarise.py "$log" --wall $(( end - start )) --jobs "$jobs"
