#!/usr/bin/env bash
# The monkey player on three seeds from a fresh install, a few minutes of play each, side by side:
# every run keeps every promise and ends with its summary line. A crash or a sanitizer report is
# named with its seed like a broken promise. MONKEY_SEEDS and MONKEY_SECONDS change the runs.
set -uo pipefail
game=$1
seconds=${MONKEY_SECONDS:-300}
seeds=${MONKEY_SEEDS:-1 2 3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No frequency caps, so every ad card the game asks for comes and gets tapped.
for seed in $seeds; do
  mkdir -p "$work/$seed"
  echo '{"caps": false, "rewardedSeconds": 2}' > "$work/$seed/ads.json"
  "$game" --headless --monkey "$seconds" --seed "$seed" --data-dir "$work/$seed" --log "$work/$seed.log" \
    > "$work/$seed.out" 2> "$work/$seed.err" &
  echo $! > "$work/$seed.pid"
done
failed=0
summary="^monkey: seconds=$seconds taps=[0-9]+ scenes=[0-9]+ orders=[0-9]+ purchases=[0-9]+ ads=[0-9]+ promises=ok$"
for seed in $seeds; do
  wait "$(cat "$work/$seed.pid")"
  rc=$?
  line=$(tail -n 1 "$work/$seed.out")
  if [ $rc -ne 0 ] || grep -q -E 'runtime error|Sanitizer' "$work/$seed.err"; then
    [ $rc -eq 1 ] && [ -n "$line" ] || line="monkey: seed=$seed broken promise: no crash, no sanitizer report (exit $rc)"
    echo "$line"
    echo "the last touches of seed $seed:"
    grep '^monkey:' "$work/$seed.log" | tail -n 12 | sed 's/^/  /'
    grep -E -A 12 'runtime error|Sanitizer' "$work/$seed.err" | head -n 30
    failed=1
  elif ! grep -q -E "$summary" <<< "$line"; then
    echo "seed $seed: no summary line (last line: $line)"
    failed=1
  else
    echo "seed $seed: $line"
  fi
done
exit $failed
