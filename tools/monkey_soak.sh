#!/usr/bin/env bash
# The monkey player for hours: seed after seed from a fresh install, each run SECONDS of play,
# until HOURS of wall time have passed or a promise breaks. A broken run keeps its data folder
# and log (the log has every touch) and its line names the seed to replay; exit 1 then.
# usage: tools/monkey_soak.sh GAME [HOURS] [SECONDS] [FIRST_SEED]   (defaults: 4 h, 600 s, seed 1)
# A crash or a sanitizer report counts as a broken promise too.
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 GAME [HOURS] [SECONDS] [FIRST_SEED]" >&2; exit 2; }
game=$1 hours=${2:-4} seconds=${3:-600} seed=${4:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/monkey-soak-XXXXXX")
until=$(( $(date +%s) + $(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }') ))
runs=0
while [ "$(date +%s)" -lt "$until" ]; do
  dir=$work/seed-$seed
  mkdir -p "$dir"
  "$game" --headless --monkey "$seconds" --seed "$seed" --data-dir "$dir/data" --log "$dir/log.txt" \
    > "$dir.out" 2> "$dir.err"
  rc=$?
  if [ $rc -eq 126 ] || [ $rc -eq 127 ]; then
    echo "monkey soak: cannot run $game (exit $rc): $(head -n 1 "$dir.err")"
    exit 2
  fi
  line=$(tail -n 1 "$dir.out")
  if [ $rc -ne 0 ] || grep -q -E 'runtime error|Sanitizer' "$dir.err"; then
    [ $rc -eq 1 ] && [ -n "$line" ] || line="monkey: seed=$seed broken promise: no crash, no sanitizer report (exit $rc)"
    echo "$line"
    echo "kept: $dir (log.txt, data/), $dir.err"
    exit 1
  fi
  rm -rf "$dir" "$dir.out" "$dir.err"
  runs=$((runs + 1)) seed=$((seed + 1))
done
rmdir "$work" 2> /dev/null
echo "monkey soak: $runs runs of $seconds s, seeds up to $((seed - 1)), promises=ok"
