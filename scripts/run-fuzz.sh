#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each from its seeds for a bounded time; fails when one crashes,
# hangs, leaks or runs out of memory. Seconds per target: the first argument, else WW_FUZZ_SECONDS,
# else 20. New inputs go to a scratch folder, never into the seeds in the tree; what a failing run
# leaves (crash-*, timeout-*, leak-*, oom-*) is copied to build/fuzz/findings/.
#     scripts/run-fuzz.sh            # every target, 20 s each
#     scripts/run-fuzz.sh 300 wav_file zip_archive
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${WW_FUZZ_SECONDS:-20}}"
shift || true
jobs="${WW_FUZZ_BUILD_JOBS:-3}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
corpora="$PWD/fuzz/corpus"
bin="$PWD/build/fuzz/fuzz"
findings="$PWD/build/fuzz/findings"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in "$corpora"/*/; do targets+=("$(basename "$dir")"); done
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target/new" "$scratch/$target/artifacts"
  echo "fuzz: $target for ${seconds}s"
  if ! (cd "$scratch/$target" && "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$scratch/$target/artifacts/" \
      "$scratch/$target/new" "$corpora/$target" >"$scratch/$target/log" 2>&1); then
    tail -n 60 "$scratch/$target/log"
    mkdir -p "$findings/$target"
    cp "$scratch/$target/artifacts/"* "$findings/$target/" 2>/dev/null || true
    failed+=("$target")
  else
    grep -E "^stat::number_of_executed_units|^Done" "$scratch/$target/log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $findings)"
  exit 1
fi
