#!/usr/bin/env bash
# Prints how many jobs of the given size (MB each) run at once: the core count, fewer when the
# available memory holds fewer, at least one.
#     scripts/jobs-by-memory.sh 2048
set -euo pipefail
per_job_kb=$(( ${1:?MB per job} * 1024 ))
jobs=$(nproc)
mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${mem_kb:-0}" -gt 0 ] && [ $(( mem_kb / per_job_kb )) -lt "$jobs" ]; then
  jobs=$(( mem_kb / per_job_kb ))
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
