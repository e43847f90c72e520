#!/usr/bin/env bash
# Compiler launcher that runs the compile unchanged and appends one record per compile to
# $WW_COMPILE_LOG: seconds, peak memory in KB, source file. Appends of one short line are atomic,
# so parallel compiles can share the log.
set -uo pipefail
src=""
prev=""
for a in "$@"; do
  if [ "$prev" = "-c" ]; then src="$a"; fi
  prev="$a"
done
start=$(date +%s%N)
/usr/bin/time -f '%M' -o "${WW_COMPILE_LOG}.rss.$$" "$@"
rc=$?
end=$(date +%s%N)
rss=$(tail -n 1 "${WW_COMPILE_LOG}.rss.$$" 2>/dev/null || echo 0)
rm -f "${WW_COMPILE_LOG}.rss.$$"
if [ -n "$src" ]; then
  printf '%d.%03d\t%s\t%s\n' $(( (end - start) / 1000000000 )) $(( (end - start) / 1000000 % 1000 )) "$rss" "$src" >> "$WW_COMPILE_LOG"
fi
exit $rc
