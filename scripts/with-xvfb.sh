#!/usr/bin/env bash
# Runs a command under a private X server (1280x1024, depth 24) on the first free display number,
# with DISPLAY set for it; the server is stopped however the command ends. Exits with its status.
# XVFB_SCREEN=WIDTHxHEIGHT gives the screen another size (a test that judges the picture's shape
# on today's screens: 1920x1080, 2560x1080).
# -noreset: a client that connects just as the last one left would otherwise meet a resetting server.
# Usage: [XVFB_SCREEN=WxH] scripts/with-xvfb.sh COMMAND [ARGS...]
set -uo pipefail

display_file=$(mktemp)
Xvfb -displayfd 9 -screen 0 "${XVFB_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 9>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"

"$@"
