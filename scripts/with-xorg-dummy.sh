#!/usr/bin/env bash
# Runs a command under a private Xorg server with the dummy video driver: a real X server with
# RandR and a list of display modes (desktop 1920x1080, depth 24, no monitor needed; root only), on
# the first free display number with DISPLAY set for it. The server and its files are removed
# however the command ends. Exits with the command's status; 77 when not root (the server cannot
# run), 1 when it does not start.
# Usage: scripts/with-xorg-dummy.sh COMMAND [ARGS...]
set -uo pipefail

work=$(mktemp -d)
xorg_pid=""
stop_server() {
  if [ -n "$xorg_pid" ]; then
    kill "$xorg_pid" 2>/dev/null
    wait "$xorg_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap stop_server EXIT

# Timings from the generalised timing formula at 60 Hz; the driver adds its own standard modes.
cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy-card"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "dummy-monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1920x1080" 172.80 1920 2040 2248 2576 1080 1081 1084 1118 -HSync +Vsync
  Modeline "1280x1024" 108.88 1280 1360 1496 1712 1024 1025 1028 1060 -HSync +Vsync
  Modeline "1024x768" 64.11 1024 1080 1184 1344 768 769 772 795 -HSync +Vsync
  Modeline "800x600" 38.22 800 832 912 1024 600 601 604 622 -HSync +Vsync
EndSection
Section "Screen"
  Identifier "dummy-screen"
  Device "dummy-card"
  Monitor "dummy-monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1920x1080" "1280x1024" "1024x768" "800x600"
  EndSubSection
EndSection
EOF

if [ "$(id -u)" -ne 0 ]; then
  echo "with-xorg-dummy: the dummy Xorg server needs root" >&2
  exit 77
fi
Xorg -displayfd 9 -config "$work/xorg.conf" -noreset -nolisten tcp -novtswitch -sharevts \
  -logfile "$work/xorg.log" 9>"$work/display" 2>/dev/null &
xorg_pid=$!
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  kill -0 "$xorg_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "with-xorg-dummy: Xorg did not start; its log:" >&2
  cat "$work/xorg.log" >&2 2>/dev/null
  exit 1
fi
export DISPLAY=":$(cat "$work/display")"

"$@"
