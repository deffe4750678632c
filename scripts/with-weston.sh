#!/usr/bin/env bash
# Runs a command under a private weston (a Wayland compositor) with Xwayland: weston draws its
# 1920x1080 output into a window of a private Xvfb (its headless backend has no seat, which SDL
# needs), started with --debug so that weston-screenshooter can capture the output. The command
# sees WAYLAND_DISPLAY, DISPLAY (Xwayland's) and XDG_RUNTIME_DIR; WESTON_SCREENSHOT_DIR names where
# weston-screenshooter's pictures land, and WESTON_HOST_DISPLAY the Xvfb that weston takes its
# keyboard and mouse from (xdotool there types into native Wayland clients). WESTON_SCALE=2 makes the output a high-density one (a
# 1920x1080 output at scale 2). Everything is removed however the command ends. Exits with the
# command's status; 77 when weston or Xwayland is missing, 1 when they do not start.
# Usage: scripts/with-weston.sh COMMAND [ARGS...]
set -uo pipefail

for tool in weston Xwayland Xvfb weston-screenshooter; do
  command -v "$tool" >/dev/null || { echo "with-weston: $tool is missing" >&2; exit 77; }
done

work=$(mktemp -d)
chmod 700 "$work"
pids=()
stop_servers() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop_servers EXIT

# wait_for SECONDS TEST...: runs the test until it succeeds or the time is up.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp 9>"$work/xvfb-display" 2>"$work/xvfb.log" &
pids+=($!)
if ! wait_for 15 test -s "$work/xvfb-display"; then
  echo "with-weston: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi

scale=${WESTON_SCALE:-1}
mkdir -m 700 "$work/runtime" "$work/shots"
socket=umbrafold-weston
(cd "$work/shots" && DISPLAY=":$(cat "$work/xvfb-display")" XDG_RUNTIME_DIR="$work/runtime" \
  exec weston --backend=x11-backend.so --use-pixman --width=$((1920 / scale)) --height=$((1080 / scale)) \
  --scale="$scale" --socket=$socket --xwayland --debug --idle-time=0 --log="$work/weston.log") \
  >/dev/null 2>&1 &
pids+=($!)
xwayland_display() { grep -oE 'xserver listening on display :[0-9]+' "$work/weston.log" 2>/dev/null | grep -oE ':[0-9]+$'; }
if ! wait_for 30 test -S "$work/runtime/$socket" || ! wait_for 30 xwayland_display >/dev/null; then
  echo "with-weston: weston did not start; its log:" >&2
  cat "$work/weston.log" >&2 2>/dev/null
  exit 1
fi

export WESTON_HOST_DISPLAY=":$(cat "$work/xvfb-display")"
export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=$socket DISPLAY=$(xwayland_display)
export WESTON_SCREENSHOT_DIR="$work/shots"
unset XAUTHORITY
"$@"
