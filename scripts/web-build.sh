#!/usr/bin/env bash
# Builds the game for the browser into build/web (or the folder given): foodstall.js, .wasm and
# .data beside index.html, and the unit test programs for node.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/web}
eval "$(scripts/web-deps.sh --env)"
# emcmake would run the tests with a threads flag that newer node refuses; there are no threads.
emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOODSTALL_WERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} > /dev/null
cmake --build "$dir" -j "${FOODSTALL_JOBS:-$(nproc)}"
