#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each from its seeds for a bounded time; fails when one crashes,
# hangs, leaks or runs out of memory. Seconds per target: the first argument, else WW_FUZZ_SECONDS,
# else 20; WW_FUZZ_JOBS targets run at once (default: what cores and memory allow). New inputs go
# to a scratch folder, never into the seeds in the tree; what a failing run leaves (crash-*,
# timeout-*, leak-*, oom-*) is copied to build/fuzz/findings/.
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
# The targets run side by side (each is one process on one core), so CI waits about one target's time.
fuzz_one() {
  local target=$1 rc=0
  mkdir -p "$scratch/$target/new" "$scratch/$target/artifacts"
  (cd "$scratch/$target" && "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$scratch/$target/artifacts/" \
    "$scratch/$target/new" "$corpora/$target" >"$scratch/$target/log" 2>&1) || rc=$?
  echo "$rc" >"$scratch/$target/status"
}
# Each is held to 2 GB (-rss_limit_mb): no more at once than the memory holds.
parallel="${WW_FUZZ_JOBS:-$(scripts/jobs-by-memory.sh 2048)}"
echo "fuzz: ${#targets[@]} targets for ${seconds}s each, $parallel at a time"
running=0
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=()
for target in "${targets[@]}"; do
  if [ "$(cat "$scratch/$target/status" 2>/dev/null || echo 1)" != "0" ]; then
    echo "fuzz: $target failed"
    tail -n 60 "$scratch/$target/log"
    mkdir -p "$findings/$target"
    cp "$scratch/$target/artifacts/"* "$findings/$target/" 2>/dev/null || true
    failed+=("$target")
  else
    echo "fuzz: $target: $(grep -E "^stat::number_of_executed_units|^Done" "$scratch/$target/log" | tr '\n' ' ')"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $findings)"
  exit 1
fi
