#!/usr/bin/env bash
# Runs a command under a private mutter (GNOME's compositor) without a monitor: headless, one
# 1920x1080 virtual monitor, Xwayland, in a D-Bus session of its own. The command sees
# WAYLAND_DISPLAY, DISPLAY (Xwayland's), XAUTHORITY for it, XDG_RUNTIME_DIR and
# DBUS_SESSION_BUS_ADDRESS. Everything is removed however the command ends. Exits with the
# command's status; 77 when mutter, Xwayland or dbus-run-session is missing, 1 when mutter does
# not start.
# Usage: scripts/with-mutter.sh COMMAND [ARGS...]
set -uo pipefail

for tool in mutter Xwayland dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "with-mutter: $tool is missing" >&2; exit 77; }
done

if [ "${WITH_MUTTER_INSIDE:-}" != 1 ]; then
  work=$(mktemp -d)
  chmod 700 "$work"
  mkdir -m 700 "$work/runtime"
  trap 'rm -rf "$work"' EXIT
  # The session bus and mutter end with this script's inner half.
  WITH_MUTTER_INSIDE=1 WITH_MUTTER_WORK=$work XDG_RUNTIME_DIR="$work/runtime" \
    dbus-run-session -- "$0" "$@"
  exit $?
fi

work=$WITH_MUTTER_WORK
unset WITH_MUTTER_INSIDE WITH_MUTTER_WORK
socket=umbrafold-mutter
# No accessibility bus, no settings daemon: nothing else of a desktop is running.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
mutter --wayland --headless --virtual-monitor 1920x1080 --wayland-display=$socket >/dev/null \
  2>"$work/mutter.log" &
mutter_pid=$!
trap 'kill "$mutter_pid" 2>/dev/null; wait "$mutter_pid" 2>/dev/null' EXIT
x_display() { grep -oE 'Using public X11 display :[0-9]+' "$work/mutter.log" | grep -oE ':[0-9]+$'; }
deadline=$((SECONDS + 30))
until [ -S "$XDG_RUNTIME_DIR/$socket" ] && x_display >/dev/null; do
  if [ $SECONDS -ge $deadline ] || ! kill -0 "$mutter_pid" 2>/dev/null; then
    echo "with-mutter: mutter did not start; its log:" >&2
    cat "$work/mutter.log" >&2
    exit 1
  fi
  sleep 0.1
done

export WAYLAND_DISPLAY=$socket DISPLAY=$(x_display)
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
export XAUTHORITY
"$@"
