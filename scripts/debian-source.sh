# What the scripts that build libraries from Debian's own source packages share, sourced by
# them: the versions of the SDL2 libraries, and
#   cache_folder OVERRIDE NAME
#       the folder of a cache: OVERRIDE when set, else /var/cache/NAME for root, else
#       ${XDG_CACHE_HOME:-~/.cache}/NAME
#   unpack_source CACHE NAME=VERSION  (after apt.sh's ensure_deb_src)
#       unpacks the source package (with Debian's patches) into CACHE/src once; prints its folder
#   write_pc PREFIX NAME VERSION LIBS [REQUIRES]
#       a pkg-config file for a library in PREFIX: the SDL2_* CMake builds install none, and the
#       game's CMake finds the libraries through them, with static dependencies spelled out

# Pinned to versions the archive serves as source (the newest security build of a library is
# not always there as source), the same as Debian's binary packages of them.
readonly SDL2_IMAGE_SOURCE="libsdl2-image=2.6.3+dfsg-1"
readonly SDL2_TTF_SOURCE="libsdl2-ttf=2.20.1+dfsg-2"
readonly SDL2_MIXER_SOURCE="libsdl2-mixer=2.6.2+dfsg-2"

cache_folder() {
  if [ -n "$1" ]; then echo "$1"
  elif [ "$(id -u)" -eq 0 ]; then echo "/var/cache/$2"
  else echo "${XDG_CACHE_HOME:-$HOME/.cache}/$2"
  fi
}

unpack_source() {
  local cache=$1 spec=$2 name=${2%%=*} version=${2#*=}
  local dir=$cache/src/$name-${version//[:~+]/_}
  if [ ! -d "$dir" ]; then
    mkdir -p "$cache/src/download"
    (cd "$cache/src/download" && apt-get source -qq --download-only "$spec" > /dev/null 2>&1) || {
      echo "cannot fetch the source of $spec" >&2
      exit 1
    }
    rm -rf "$dir.tmp"
    dpkg-source -x --no-check "$cache/src/download/${name}_${version#*:}.dsc" "$dir.tmp" > /dev/null
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

write_pc() {
  local prefix=$1 name=$2 version=$3 libs=$4 requires=${5:-}
  mkdir -p "$prefix/lib/pkgconfig"
  cat > "$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name, built from Debian's source for the game
Version: $version
Requires: $requires
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}/SDL2 -I\${includedir}
PC
}
