#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to
# the game (see `--help`).
#   ./run.sh --web [PORT]   builds the browser version (the game and its page, no tests) and
#                           serves it on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = --web ]; then
  scripts/web-build.sh build/web web_page
  exec node tests/web/serve.cjs build/web "${2:-8080}"
fi
./scripts/deps.sh
cmake -S . -B build/release -G Ninja > /dev/null
cmake --build build/release -j "$(nproc)" --target foodstall
exec build/release/foodstall "$@"
