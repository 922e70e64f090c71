#!/usr/bin/env bash
# Installs what the browser build needs and builds its libraries once.
#
# Debian's emscripten, chromium and puppeteer-core (npm) for the browser tests, and the game's C
# libraries (zlib, libpng, freetype, SDL2 with SDL2_image, SDL2_ttf and SDL2_mixer, SQLite,
# GoogleTest) built for wasm from Debian's own source packages: emscripten's SDL ports download
# from the internet and cannot be used here. Everything lands in a cache folder outside the
# tree, keyed by the versions below, so a second run only checks and takes seconds.
#
#   scripts/web-deps.sh          installs and builds what is missing
#   eval "$(scripts/web-deps.sh --env)"
#                                the same, then prints the variables the web build uses
#
# The cache: $FOODSTALL_WEB_CACHE, else /var/cache/foodstall-web for root, else
# ${XDG_CACHE_HOME:-~/.cache}/foodstall-web.
set -euo pipefail
cd "$(dirname "$0")/.."

print_env=0
case "${1:-}" in
  --env) print_env=1 ;;
  "") ;;
  *) echo "usage: scripts/web-deps.sh [--env]" >&2; exit 2 ;;
esac
# Progress goes to stderr, so that --env prints nothing but the variables.
exec 3>&1 1>&2

. scripts/debian-source.sh
# Source package versions, pinned to ones the archive serves as source (the newest security
# build of a library is not always there as source).
readonly EMSCRIPTEN_VERSION=3.1.6~dfsg-5
readonly PUPPETEER_VERSION=24.43.1
sources=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "$SDL2_IMAGE_SOURCE"
  "$SDL2_TTF_SOURCE"
  "$SDL2_MIXER_SOURCE"
  "sqlite3=3.40.1-2+deb12u2"
  "googletest=1.12.1-0.2"
)
# Bump when a build recipe below changes, so the libraries are built again.
readonly RECIPE=2

cache=$(cache_folder "${FOODSTALL_WEB_CACHE:-}" foodstall-web)
key=$(printf '%s\n' "$EMSCRIPTEN_VERSION" "$RECIPE" "${sources[@]}" | sha256sum | cut -c1-12)
prefix=$cache/prefix-$key
emcache=$cache/emscripten-${EMSCRIPTEN_VERSION//[~+]/_}
jobs=$(nproc)

. scripts/apt.sh

# Debian's emscripten ships a frozen system library cache; the game's link needs a few more
# system libraries built, so it works on a writable copy with its own configuration.
setup_emscripten() {
  if [ ! -f "$emcache/config" ]; then
    echo "web-deps: copying emscripten's system library cache"
    rm -rf "$emcache"
    mkdir -p "$emcache"
    cp -a /usr/share/emscripten/cache "$emcache/cache"
    sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$emcache/config.tmp"
    printf "\nCACHE = '%s'\n" "$emcache/cache" >> "$emcache/config.tmp"
    mv "$emcache/config.tmp" "$emcache/config"
  fi
  export EM_CONFIG=$emcache/config
  # Its JavaScript tools load acorn and friends from Debian's node modules.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

unpack() { unpack_source "$cache" "$1"; }

cmake_build() {
  local src=$1 build=$2
  shift 2
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" > "$build.log" 2>&1 ||
    { tail -30 "$build.log"; exit 1; }
  cmake --build "$build" -j "$jobs" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --install "$build" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
}

build_libraries() {
  local build=$cache/build-$key
  mkdir -p "$build" "$prefix/lib/pkgconfig" "$prefix/include"
  local src
  # zlib's dfsg source builds with its configure, not its CMake.
  src=$(unpack "${sources[0]}")
  echo "web-deps: building zlib"
  rm -rf "$build/zlib" && cp -a "$src" "$build/zlib"
  (cd "$build/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
    emmake make install) > "$build/zlib.log" 2>&1 || { tail -30 "$build/zlib.log"; exit 1; }

  src=$(unpack "${sources[1]}")
  echo "web-deps: building libpng"
  cmake_build "$src" "$build/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=

  src=$(unpack "${sources[2]}")
  echo "web-deps: building freetype"
  cmake_build "$src" "$build/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

  src=$(unpack "${sources[3]}")
  echo "web-deps: building SDL2"
  cmake_build "$src" "$build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  write_pc "$prefix" sdl2 2.26.5 "-lSDL2"

  src=$(unpack "${sources[4]}")
  echo "web-deps: building SDL2_image"
  cmake_build "$src" "$build/sdl2_image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng.a" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  write_pc "$prefix" SDL2_image 2.6.3 "-lSDL2_image -lpng -lz" sdl2

  src=$(unpack "${sources[5]}")
  echo "web-deps: building SDL2_ttf"
  cmake_build "$src" "$build/sdl2_ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  write_pc "$prefix" SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype -lz" sdl2

  src=$(unpack "${sources[6]}")
  echo "web-deps: building SDL2_mixer"
  cmake_build "$src" "$build/sdl2_mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF
  write_pc "$prefix" SDL2_mixer 2.6.2 "-lSDL2_mixer" sdl2

  src=$(unpack "${sources[7]}")
  echo "web-deps: building SQLite"
  build_sqlite "$src" "$build/sqlite"

  src=$(unpack "${sources[8]}")
  echo "web-deps: building GoogleTest"
  cmake_build "$src" "$build/googletest" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON

  # nlohmann-json is headers only: the host's copy serves.
  cp -a /usr/include/nlohmann "$prefix/include/"
  touch "$prefix/.complete"
}

# SQLite's amalgamation is generated by its own build (which needs tclsh), then compiled alone:
# one thread, no loadable extensions.
build_sqlite() {
  local src=$1 build=$2
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$src/configure" --disable-tcl > /dev/null && make sqlite3.c sqlite3.h > /dev/null &&
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h "$src/src/sqlite3ext.h" "$prefix/include/" 2> /dev/null ||
    cp sqlite3.h "$prefix/include/") > "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cat > "$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: sqlite3
Description: SQLite for wasm
Version: 3.40.1
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}

# puppeteer-core drives Debian's chromium; it lives in the cache, not in the tree.
install_puppeteer() {
  local dir=$cache/node-puppeteer-core-$PUPPETEER_VERSION
  if [ ! -f "$dir/node_modules/puppeteer-core/package.json" ]; then
    echo "web-deps: installing puppeteer-core $PUPPETEER_VERSION"
    mkdir -p "$dir"
    (cd "$dir" && npm install --no-audit --no-fund --silent "puppeteer-core@$PUPPETEER_VERSION") ||
      { echo "web-deps: cannot install puppeteer-core" >&2; exit 1; }
  fi
  puppeteer_modules=$dir/node_modules
}

install_packages emscripten chromium dpkg-dev tcl ninja-build cmake nlohmann-json3-dev vorbis-tools librsvg2-bin
# npm may come with a node of its own; Debian's npm only where there is none.
command -v npm > /dev/null || install_packages npm
ensure_deb_src
mkdir -p "$cache"
setup_emscripten
if [ ! -f "$prefix/.complete" ]; then
  build_libraries
  echo "web-deps: libraries ready in $prefix"
fi
install_puppeteer

if ((print_env)); then
  cat >&3 <<EOF
export EM_CONFIG='$EM_CONFIG'
export NODE_PATH='$NODE_PATH'
export FOODSTALL_WEB_PREFIX='$prefix'
export FOODSTALL_PUPPETEER_MODULES='$puppeteer_modules'
export FOODSTALL_CHROMIUM='$(command -v chromium)'
EOF
fi
