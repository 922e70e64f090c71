#!/usr/bin/env bash
# Installs what the arm64 build needs: the cross compiler, qemu's user-mode emulator and the
# game's libraries for arm64 beside the host's.
#
# Debian's arm64 SDL2, SDL2_image, SDL2_ttf, SQLite and GoogleTest install beside the amd64
# ones. SDL2_mixer's -dev package drags in a sound-font synthesiser whose arm64 build cannot
# sit beside the host's, so SDL2_mixer is built from Debian's own source package, for arm64,
# into a cache folder outside the tree keyed by its version: a second run only checks and
# takes a second or two.
#
#   scripts/arm64-deps.sh          installs and builds what is missing
#   eval "$(scripts/arm64-deps.sh --env)"
#                                  the same, then prints the variables the arm64 build uses
#
# The cache: $FOODSTALL_ARM64_CACHE, else /var/cache/foodstall-arm64 for root, else
# ${XDG_CACHE_HOME:-~/.cache}/foodstall-arm64.
set -euo pipefail
cd "$(dirname "$0")/.."

print_env=0
case "${1:-}" in
  --env) print_env=1 ;;
  "") ;;
  *) echo "usage: scripts/arm64-deps.sh [--env]" >&2; exit 2 ;;
esac
# Progress goes to stderr, so that --env prints nothing but the variables.
exec 3>&1 1>&2

. scripts/debian-source.sh
readonly MIXER_SOURCE=$SDL2_MIXER_SOURCE
# Bump when the build recipe below changes, so the library is built again.
readonly RECIPE=1

cache=$(cache_folder "${FOODSTALL_ARM64_CACHE:-}" foodstall-arm64)
key=$(printf '%s\n' "$MIXER_SOURCE" "$RECIPE" | sha256sum | cut -c1-12)
prefix=$cache/prefix-$key

. scripts/apt.sh
packages=(g++-aarch64-linux-gnu qemu-user-static
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64
  libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
  nlohmann-json3-dev cmake ninja-build pkg-config dpkg-dev)
# The arm64 packages are found only once the architecture is added.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $apt_sudo dpkg --add-architecture arm64
fi
install_packages "${packages[@]}"

toolchain=$PWD/cmake/aarch64-linux-gnu.cmake

# SDL2_mixer with what the game plays: WAV, and Ogg Vorbis through the decoder in its own
# source tree, so no further arm64 library is needed.
build_mixer() {
  ensure_deb_src
  local src build=$cache/build-$key
  src=$(unpack_source "$cache" "$MIXER_SOURCE")
  echo "arm64-deps: building SDL2_mixer for arm64"
  rm -rf "$build" "$prefix"
  mkdir -p "$build"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF \
    > "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --build "$build" -j "$(nproc)" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --install "$build" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  # The game's CMake finds SDL2_mixer through pkg-config, beside Debian's arm64 SDL2.
  write_pc "$prefix" SDL2_mixer 2.6.2 "-lSDL2_mixer -lm" sdl2
  touch "$prefix/.done"
}

[ -f "$prefix/.done" ] || build_mixer

if ((print_env)); then
  {
    echo "export FOODSTALL_ARM64_PREFIX='$prefix'"
    echo "export PKG_CONFIG_LIBDIR='$prefix/lib/pkgconfig:/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig'"
  } >&3
fi
