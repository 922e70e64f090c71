#!/usr/bin/env bash
# Builds the game for the browser into build/web (or the folder given): foodstall.js, .wasm and
# .data beside index.html, its service worker and manifest, and the unit test programs for
# node; or only the targets named after the folder (`./run.sh --web` builds web_page alone,
# which is the game and its page).
#   scripts/web-build.sh [DIR [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/web}
shift || true
eval "$(scripts/web-deps.sh --env)"
# A new build of the libraries lands in a new folder; a build folder made with another one
# starts afresh, or it would keep the old one's paths.
mkdir -p "$dir"
if [ "$(cat "$dir/.libraries" 2> /dev/null)" != "$FOODSTALL_WEB_PREFIX" ]; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  echo "$FOODSTALL_WEB_PREFIX" > "$dir/.libraries"
fi
# emcmake would run the tests with a threads flag that newer node refuses; there are no threads.
emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOODSTALL_WERROR=ON \
  -DFOODSTALL_WEB_PREFIX="$FOODSTALL_WEB_PREFIX" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} > /dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" -j "${FOODSTALL_JOBS:-$(nproc)}" "${targets[@]}"
