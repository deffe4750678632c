#!/usr/bin/env bash
# Builds the C libraries the web build links (libogg, libvorbis, libjpeg-turbo, KISS FFT) with emcc
# from Debian's source packages into PREFIX (default build-web/deps); a library already there is kept.
# Leans on emscripten's emcmake, apt-get source with a private source list, and dpkg-source.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(realpath -m "${1:-build-web/deps}")
work="$prefix/.work"
mkdir -p "$prefix" "$work"
export NODE_PATH=/usr/share/nodejs

# The sources come through a deb-src list of our own: the system's apt set-up, lists and caches are
# left as they were.
fetch_sources() {
  [ -f "$work/.fetched" ] && return 0
  mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
  echo "deb-src http://deb.debian.org/debian bookworm main" > "$work/apt/parts/bookworm-src.list"
  local apt_options=(-q -o Dir::Etc::SourceParts="$work/apt/parts" -o Dir::Etc::SourceList=/dev/null
                     -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache")
  # As root, apt hands downloads to its own user, which cannot write into this folder.
  [ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update > /dev/null
  (cd "$work" && apt-get "${apt_options[@]}" source libogg libvorbis libjpeg-turbo kissfft > /dev/null)
  touch "$work/.fetched"
}

source_dir() { find "$work" -maxdepth 1 -type d -name "$1-*" | head -n 1; }

# emcmake's toolchain with node as the emulator: under Node 18 and later the generated loader
# fetches its .wasm, which try_run's scripts cannot do.
build_cmake() {
  local name=$1 source=$2; shift 2
  emcmake cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF '-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch' \
    "$@" > "$work/$name.log"
  cmake --build "$work/build-$name" >> "$work/$name.log"
  cmake --install "$work/build-$name" >> "$work/$name.log"
}

built() { [ -f "$prefix/lib/$1" ]; }

if ! built libogg.a || ! built libvorbis.a || ! built libjpeg.a || ! built libkissfft-float.a; then
  fetch_sources
fi
# libjpeg-turbo offers no switch for its command-line tools, which would be linked to wasm for
# nothing: only the library is built, and it and its headers are put in place by hand.
build_jpeg() {
  local source build="$work/build-jpeg"
  source=$(source_dir libjpeg-turbo)
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=0 \
    -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 '-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch' \
    > "$work/jpeg.log"
  cmake --build "$build" --target jpeg-static >> "$work/jpeg.log"
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$source/jpeglib.h" "$source/jmorecfg.h" "$source/jerror.h" "$build/jconfig.h" "$prefix/include/"
  cp "$build/libjpeg.a" "$prefix/lib/"
}

built libogg.a || build_cmake ogg "$(source_dir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
built libvorbis.a || build_cmake vorbis "$(source_dir libvorbis)" \
  -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
built libjpeg.a || build_jpeg
built libkissfft-float.a || build_cmake kissfft "$(source_dir kissfft)" -DKISSFFT_DATATYPE=float \
  -DKISSFFT_STATIC=ON -DKISSFFT_TEST=OFF -DKISSFFT_TOOLS=OFF -DKISSFFT_PKGCONFIG=ON -DCMAKE_INSTALL_LIBDIR=lib
echo "web libraries in $prefix"
