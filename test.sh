#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once plainly (warnings as errors),
# once under AddressSanitizer and UndefinedBehaviorSanitizer, and once in the browser build
# (under node and in headless chromium; scripts/web-deps.sh installs what that needs), once
# built for arm64 and run under qemu (scripts/arm64-deps.sh installs what that needs); then
# builds the fuzz harnesses with clang and runs each for a few seconds.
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
FOODSTALL_JOBS=$jobs tests/web/run.sh
FOODSTALL_JOBS=$jobs tests/arm64/run.sh
echo "== fuzzers"
cmake -S . -B build/fuzz -G Ninja -DFOODSTALL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build/fuzz --target fuzzers -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
