#!/usr/bin/env bash
# Runs the benchmarks and prints their figures. Nothing here asserts: the
# numbers are for a person to read (and are only meaningful on a quiet machine).
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
for b in probe add batch queue copy; do
  echo "== bench/$b"
  "$build/bench/$b"
  echo
done
