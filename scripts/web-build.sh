#!/usr/bin/env bash
# Builds the show for web browsers into build-web/site (index.html, show.js, umbrafold.js, .wasm
# and .data): first its libraries (scripts/web-deps.sh), then the program with emcc.
# Leans on Debian's emscripten (scripts/install-deps.sh web installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript modules only there.
export NODE_PATH=/usr/share/nodejs
scripts/web-deps.sh build-web/deps
# Under Node 18 and later emscripten's loader fetches its .wasm, which CMake's try_run cannot.
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  '-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch' > /dev/null
cmake --build build-web
