#!/usr/bin/env bash
# The sanitizer pass: builds build-asan with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test but the slow ones under a private X server, then renders the whole show at 320x180,
# 15 frames per second of music, without a display (every scene and moment of the show, in a
# quarter of the time a 60 fps render takes under the checkers). Any sanitizer report fails the
# pass. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh test
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUMBRAFOLD_SANITIZE=ON > /dev/null
cmake --build build-asan -j"$(nproc)"

# SDL's D-Bus start-up leaks and forks, and so does GTK's accessibility bridge; the suppressions
# cover the system libraries' own leaks, and the preloaded library keeps the GL driver they come
# from loaded until the report (it is not first in the library list, which ASan accepts then).
export DBUS_SESSION_BUS_ADDRESS=disabled:
export NO_AT_BRIDGE=1
export SDL_AUDIODRIVER=dummy
export LD_PRELOAD=$root/build-asan/tests/sanitizers/libkeep_gl_driver.so
# GCC 12's runtime guesses the size of a library's dynamic TLS block from the 16 bytes before it
# whenever the block starts 16 bytes into a page, a layout of an old C library. With today's C
# library the block is an ordinary heap allocation, so the guess reads the allocator's header as a
# bogus TLS range, and the exit-time leak check crashes on it ("Tracer caught signal 11"). Where
# the block lands depends on how the driver's worker threads interleave their allocations, so the
# crash came and went with machine load. Without that tracking the blocks are still scanned as the
# heap allocations they are, reached from the thread's TLS vector, and leaks are still found.
export ASAN_OPTIONS=verify_asan_link_order=0:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
start=$SECONDS

(cd build-asan && ../scripts/with-xvfb.sh ctest --output-on-failure -LE slow "$@")

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
  build-asan/renderer/umbrafold-render --size 320x180 --fps 15 --out /dev/null --quiet 2>"$log" || status=$?
if [ "$status" -ne 0 ] || grep -qE 'Sanitizer|runtime error:' "$log"; then
  cat "$log" >&2
  echo "sanitize: the whole-show render failed (status $status)" >&2
  exit 1
fi
echo "sanitize: tests and the whole-show render are clean ($((SECONDS - start)) s)"
