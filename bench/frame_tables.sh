#!/bin/sh
# The show's frame times on the two machines this computer can stand for: without a GPU (Mesa's
# llvmpipe draws every pixel on the CPU: fill-bound) and with one (GALLIUM_NOOP=1: Mesa takes every
# GL call and draws nothing, so a frame costs what a GPU machine's CPU pays for it).
# Leans on umbrafold-render; run from the repository root (it reads data/).
#   bench/frame_tables.sh [RENDERER] [extra umbrafold-render options, e.g. --from 0 --to 18]
set -eu
renderer=${1:-build/renderer/umbrafold-render}
[ $# -gt 0 ] && shift
if [ ! -x "$renderer" ]; then
  echo "frame_tables.sh: no renderer at $renderer (build first, or give its path)" >&2
  exit 1
fi
echo "== No GPU (llvmpipe), 1280x720, 2 fps: draw ms per window, and over the floor of the same run"
"$renderer" --floor --quiet --size 1280x720 --fps 2 --out /dev/null "$@"
echo
echo "== With a GPU (GALLIUM_NOOP=1: the CPU side only), 1920x1080, 2 fps: draw ms per window"
GALLIUM_NOOP=1 "$renderer" --stats --quiet --size 1920x1080 --fps 2 --out /dev/null "$@"
