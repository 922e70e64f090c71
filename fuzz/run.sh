#!/usr/bin/env bash
# Runs one fuzzer from its seed corpus for a number of seconds (or executions), keeping what it
# learns in a scratch folder so the seeds in the tree stay as they are.
#   fuzz/run.sh BUILD/fuzz/fuzz_NAME SECONDS [libFuzzer options...]
# Prints libFuzzer's final statistics; exits non-zero when an input breaks a property.
set -euo pipefail
fuzzer=$1
seconds=$2
shift 2
name=$(basename "$fuzzer")
name=${name#fuzz_}
seeds="$(dirname "$0")/corpus/$name"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/crashes"
status=0
"$fuzzer" "$work/corpus" "$seeds" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" "$@" > "$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  for input in "$work"/crashes/*; do
    [ -e "$input" ] || continue
    echo "== breaking input ($(stat -c %s "$input") bytes), base64:"
    base64 -w 0 "$input" | head -c 4000
    echo
  done
  exit "$status"
fi
grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$work/log" | tr '\n' ' '
grep -E 'cov: [0-9]+' "$work/log" | tail -n 1
