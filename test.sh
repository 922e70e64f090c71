#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once plainly (warnings as errors)
# and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc)
for variant in release asan; do
  dir=build/$variant
  flags=(-DFOODSTALL_WERROR=ON)
  if [ "$variant" = asan ]; then flags+=(-DFOODSTALL_SANITIZE=ON -DFOODSTALL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug); fi
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" > /dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($variant)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
