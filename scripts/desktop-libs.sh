#!/usr/bin/env bash
# Builds SDL2_image, SDL2_ttf and SDL2_mixer for the desktop game with only what it uses, from
# Debian's own source packages of the versions Debian ships (debian-source.sh; pictures and
# sounds come out the same), linked static:
#   SDL2_image  PNG and SVG; Debian's also links TIFF, JPEG, WebP and what they need
#   SDL2_ttf    FreeType alone; Debian's shapes with HarfBuzz, which brings GLib
#   SDL2_mixer  WAV, and Ogg Vorbis through the decoder in its own tree; Debian's links MIDI
#               synthesis and its sound fonts, MOD, FLAC, MP3 and Opus
# A library mapped costs a process memory whether it is used or not: Debian's builds map some
# thirty libraries more into the game, 5.6 MB of the window's peak of 48 MB.
# Everything lands in a cache folder outside the tree, keyed by the versions below; a second
# run only checks. CMakeLists.txt links what CACHE/current points to, else Debian's builds.
#
#   scripts/desktop-libs.sh     builds what is missing (scripts/deps.sh runs it)
#
# The cache: $FOODSTALL_DESKTOP_CACHE, else /var/cache/foodstall-desktop for root, else
# ${XDG_CACHE_HOME:-~/.cache}/foodstall-desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/debian-source.sh
sources=("$SDL2_IMAGE_SOURCE" "$SDL2_TTF_SOURCE" "$SDL2_MIXER_SOURCE")
# Bump when a build recipe below changes, so the libraries are built again.
readonly RECIPE=1

cache=$(cache_folder "${FOODSTALL_DESKTOP_CACHE:-}" foodstall-desktop)
key=$(printf '%s\n' "$RECIPE" "${sources[@]}" | sha256sum | cut -c1-12)
prefix=$cache/prefix-$key
[ -f "$prefix/.complete" ] && [ "$(readlink "$cache/current" 2> /dev/null)" = "prefix-$key" ] && exit 0

. scripts/apt.sh

cmake_build() {
  local src=$1 build=$2
  shift 2
  rm -rf "$build"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" > "$build.log" 2>&1 ||
    { tail -30 "$build.log"; exit 1; }
  cmake --build "$build" -j "$(nproc)" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --install "$build" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
}

build_libraries() {
  local build=$cache/build-$key src
  rm -rf "$prefix"
  mkdir -p "$build"
  echo "desktop-libs: building SDL2_image, SDL2_ttf and SDL2_mixer" >&2
  src=$(unpack_source "$cache" "${sources[0]}")
  cmake_build "$src" "$build/sdl2_image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
  write_pc "$prefix" SDL2_image 2.6.3 "-lSDL2_image" "sdl2 libpng"

  src=$(unpack_source "$cache" "${sources[1]}")
  cmake_build "$src" "$build/sdl2_ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  write_pc "$prefix" SDL2_ttf 2.20.1 "-lSDL2_ttf" "sdl2 freetype2"

  src=$(unpack_source "$cache" "${sources[2]}")
  cmake_build "$src" "$build/sdl2_mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
  write_pc "$prefix" SDL2_mixer 2.6.2 "-lSDL2_mixer -lm" sdl2
  rm -rf "$build"
  touch "$prefix/.complete"
}

install_packages dpkg-dev cmake ninja-build pkg-config libsdl2-dev libpng-dev libfreetype-dev
ensure_deb_src
mkdir -p "$cache"
# One build at a time; a second caller waits and finds it done.
exec 9> "$cache/.lock"
flock 9
[ -f "$prefix/.complete" ] || build_libraries
ln -sfn "prefix-$key" "$cache/current.tmp"
mv -T "$cache/current.tmp" "$cache/current"
echo "desktop-libs: libraries ready in $prefix" >&2
