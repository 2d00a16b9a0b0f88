#!/usr/bin/env bash
# Runs every benchmark binary in build/bin (named *_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
found=0
for b in build/bin/*_bench; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true "$@"
done
[ "$found" -eq 1 ] || { echo "no benchmarks built" >&2; exit 1; }
