#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with, when any is missing, and builds
# the sound, picture and font libraries the game links with only what it uses (desktop-libs.sh).
set -euo pipefail
. "$(dirname "$0")/apt.sh"
install_packages build-essential cmake ninja-build pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libsqlite3-dev sqlite3 nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth sox pocketsphinx pocketsphinx-en-us \
  clang libclang-rt-14-dev
"$(dirname "$0")/desktop-libs.sh"
