#!/usr/bin/env bash
# Runs every fuzz target for a set time, one after another, on a copy of the
# kept seed corpus, and prints the executions of each. New inputs stay in the
# findings folder; a crash, a hang or a broken property leaves its input
# there as crash-*, timeout-* or oom-* and makes the run fail.
#
#   run-fuzz.sh <folder with the fuzz_* programs> <findings folder> <seconds> [target...]
set -uo pipefail

bin=$1
out=$2
seconds=$3
shift 3
here=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(inifile profile probereport progress timetext listfile)
fi

failed=()
mkdir -p "$out"
for t in "${targets[@]}"; do
  work="$out/$t"
  mkdir -p "$work/corpus" "$work/artifacts"
  log="$work/fuzz.log"
  echo "== $t: $seconds s"
  # The first folder receives what the run adds; the kept corpus and the
  # saved findings are only read.
  seeds=("$here/fuzz/corpus/$t")
  [ -d "$here/fuzz/crashes/$t" ] && seeds+=("$here/fuzz/crashes/$t")
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "${seeds[@]}" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  echo "   executions: ${runs:-?}, exit code $rc"
  if [ $rc -ne 0 ] || ls "$work/artifacts" | grep -q .; then
    failed+=("$t")
    grep -m5 -E 'ERROR|property failed|SUMMARY' "$log" | sed 's/^/   /'
    ls "$work/artifacts" | sed 's/^/   found: /'
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Findings in: ${failed[*]} (see $out)"
  exit 1
fi
echo "No crash, hang or broken property."
