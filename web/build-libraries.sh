#!/usr/bin/env bash
# Builds the libraries the browser version links, for WebAssembly, from Debian's source packages:
# SDL2, SDL2_image (PNG through libpng and zlib), SDL2_ttf (FreeType), SDL2_mixer (its built-in
# WAV and MP3 decoders), SQLite and pugixml; RapidJSON and fmt are used as headers. Everything
# lands in one prefix; each library is built once and kept until this script changes.
#   web/build-libraries.sh CACHE_DIR
# Needs what `scripts/setup web` installs (emscripten, dpkg-dev and Debian's source lists).
set -euo pipefail

cache=$(realpath -m "${1:?usage: web/build-libraries.sh CACHE_DIR}")
sources=$cache/src
builds=$cache/build
prefix=$cache/prefix
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # the JavaScript optimiser's parser
mkdir -p "$sources" "$builds" "$prefix/include" "$prefix/lib"

# Unpacks Debian's source package `name` (its patches applied) once; prints the folder.
source_of() {
  local name=$1 folder
  folder=$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  if [[ -z $folder ]]; then
    (cd "$sources" && apt-get source --only-source "$name" >/dev/null) || {
      echo "web/build-libraries.sh: cannot fetch the Debian source of $name" \
        "(scripts/setup web adds Debian's source lists)" >&2
      exit 1
    }
    folder=$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  fi
  echo "$folder"
}

# A library is built again only when the way it is built (its name and settings) changes.
recipe() { echo "$*" | sha256sum | cut -c1-16; }
done_already() { [[ -f $prefix/.built-$1 && $(cat "$prefix/.built-$1") == "$(recipe "$@")" ]]; }
mark_done() { recipe "$@" >"$prefix/.built-$1"; }

# Compiles C files into a static library of the prefix (for sources without a usable build).
c_library() {
  local name=$1 objects=$2
  shift 2
  mkdir -p "$objects"
  local files=()
  for source in "$@"; do
    emcc -O2 -c "$source" -o "$objects/$(basename "${source%.c}").o" "${cflags[@]}"
    files+=("$objects/$(basename "${source%.c}").o")
  done
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${files[@]}"
}

# Configures, builds and installs a CMake project for WebAssembly into the prefix.
cmake_library() {
  local name=$1 folder=$2
  shift 2
  done_already "$name" "$folder" "$@" && return 0
  echo "Building $name for the browser"
  rm -rf "${builds:?}/$name"
  emcmake cmake -G Ninja -S "$folder" -B "$builds/$name" -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$builds/$name.log" 2>&1 || {
    cat "$builds/$name.log" >&2
    exit 1
  }
  cmake --build "$builds/$name" -j "$jobs" >>"$builds/$name.log" 2>&1 &&
    cmake --install "$builds/$name" >>"$builds/$name.log" 2>&1 || {
    tail -n 40 "$builds/$name.log" >&2
    exit 1
  }
  mark_done "$name" "$folder" "$@"
}

# zlib's own build wants files that Debian's source leaves out: its C files are compiled as they are.
if ! done_already zlib; then
  echo "Building zlib for the browser"
  folder=$(source_of zlib zlib-)
  cflags=(-DHAVE_UNISTD_H -DHAVE_STDARG_H)
  c_library z "$builds/zlib" "$folder"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$folder/zlib.h" "$folder/zconf.h" "$prefix/include/"
  mark_done zlib
fi
cmake_library libpng "$(source_of libpng1.6 libpng1.6-)" \
  -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_library freetype "$(source_of freetype freetype-)" \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library sdl2 "$(source_of libsdl2 libsdl2-2)" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_library sdl2_image "$(source_of libsdl2-image libsdl2-image-)" \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_library sdl2_ttf "$(source_of libsdl2-ttf libsdl2-ttf-)" \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_library sdl2_mixer "$(source_of libsdl2-mixer libsdl2-mixer-)" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
cmake_library pugixml "$(source_of pugixml pugixml-)" -DPUGIXML_BUILD_TESTS=OFF

# SQLite's source tree makes its single-file form with host tools first (tclsh among them).
if ! done_already sqlite; then
  echo "Building sqlite for the browser"
  folder=$(source_of sqlite3 sqlite3-)
  rm -rf "${builds:?}/sqlite" && mkdir -p "$builds/sqlite"
  (cd "$builds/sqlite" && "$folder/configure" --disable-tcl >configure.log 2>&1 &&
    make -j "$jobs" sqlite3.c >make.log 2>&1) || {
    tail -n 40 "$builds/sqlite"/*.log >&2
    exit 1
  }
  cflags=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0)
  c_library sqlite3 "$builds/sqlite/objects" "$builds/sqlite/sqlite3.c"
  cp "$builds/sqlite/sqlite3.h" "$prefix/include/"
  mark_done sqlite
fi

cmake_library fmt "$(source_of fmtlib fmtlib-)" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON

# RapidJSON is headers only.
if ! done_already rapidjson; then
  rm -rf "$prefix/include/rapidjson"
  cp -r "$(source_of rapidjson rapidjson-)/include/rapidjson" "$prefix/include/"
  mark_done rapidjson
fi
# The SDL libraries' builds for the browser install no pkg-config files: these name what each
# one links, its static dependencies included.
write_pc() {
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for the browser
Version: $2
Requires: sdl2
Libs: -L\${libdir} $3
Cflags: -I\${includedir}/SDL2
PC
}
write_pc SDL2_image 2.6.3 "-lSDL2_image -lpng16 -lz"
write_pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype"
write_pc SDL2_mixer 2.6.2 "-lSDL2_mixer"
echo "The browser's libraries are in $prefix"
