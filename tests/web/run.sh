#!/usr/bin/env bash
# The browser build and its tests: the unit tests under node (those that need neither threads
# nor fork) and the game in headless chromium (a whole play-through, two tabs of one profile
# with quitting, and offline play). Needs build/release/screen_compare, which ./test.sh builds
# first.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web-build.sh build/web
eval "$(scripts/web-deps.sh --env)"
echo "== tests (web, node)"
ctest --test-dir build/web --output-on-failure -j "$(nproc)"
echo "== tests (web, chromium)"
export CHROMIUM=$FOODSTALL_CHROMIUM NODE_PATH=$FOODSTALL_PUPPETEER_MODULES
node tests/web/browser_e2e.cjs build/web build/release/screen_compare tests/e2e/reference
node tests/web/one_tab_e2e.cjs build/web
node tests/web/offline_e2e.cjs build/web
