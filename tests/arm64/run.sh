#!/usr/bin/env bash
# The game and its unit tests built for 64-bit ARM (the phones' processor) with warnings as
# errors, run under qemu's user-mode emulator; then a headless autoplay run on arm64 must reach
# the same store and the same analytics events as the x86-64 build for the same seed and clock.
# Needs build/release/foodstall, which ./test.sh builds first.
#
# Left out under emulation: the end-to-end scripts (they start the binary directly, and this
# machine runs no arm64 binary without qemu in front of it) and the durability tools' runs
# (they fork and kill the game a thousand ways; the processor changes nothing of SQLite's
# file handling that the x86-64 runs do not already test).
set -euo pipefail
cd "$(dirname "$0")/../.."
eval "$(scripts/arm64-deps.sh --env)"
dir=build/arm64
cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DFOODSTALL_WERROR=ON -DFOODSTALL_BENCH=OFF > /dev/null
cmake --build "$dir" -j "${FOODSTALL_JOBS:-$(nproc)}"
echo "== tests (arm64, under qemu)"
ctest --test-dir "$dir" --output-on-failure -j "${FOODSTALL_JOBS:-$(nproc)}" \
  -E '^(e2e_|durability_soak$|durability_kill_loop$)'

echo "== arm64 and x86-64 reach the same store"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FOODSTALL_CLOCK=2027-01-05T09:00:00 LC_ALL=C.UTF-8
for seed in 3 11; do
  build/release/foodstall --data-dir "$work/x86-$seed" --headless --seed "$seed" --autoplay 3 > "$work/x86-$seed.out" 2>&1
  qemu-aarch64-static -L / "$dir/foodstall" --data-dir "$work/arm-$seed" --headless --seed "$seed" --autoplay 3 \
    > "$work/arm-$seed.out" 2>&1
  for side in x86 arm; do
    sqlite3 "$work/$side-$seed/prefs.sqlite3" "SELECT key, kind, quote(value) FROM prefs ORDER BY key" \
      > "$work/$side-$seed.prefs"
  done
  diff "$work/x86-$seed.prefs" "$work/arm-$seed.prefs" || { echo "seed $seed: the stores differ" >&2; exit 1; }
  diff "$work/x86-$seed/analytics.jsonl" "$work/arm-$seed/analytics.jsonl" ||
    { echo "seed $seed: the analytics events differ" >&2; exit 1; }
  diff <(grep '^autoplay:' "$work/x86-$seed.out") <(grep '^autoplay:' "$work/arm-$seed.out") ||
    { echo "seed $seed: the autoplay summaries differ" >&2; exit 1; }
  echo "seed $seed: $(wc -l < "$work/arm-$seed.prefs") stored keys and $(wc -l < "$work/arm-$seed/analytics.jsonl") events alike; $(grep '^autoplay:' "$work/arm-$seed.out")"
done
