# The real program under a real Wayland compositor, once as a native Wayland client and once
# through Xwayland: the default line (what Enter runs), 800x600, the desktop line and a window.
# Each full-screen run must show the picture where a monitor that keeps the aspect shows the mode
# (scaled uniformly, centred, with the chosen aspect's letterbox inside; checked on a screenshot,
# and against a render's for 800x600), with the whole output opaque under weston, end with status 0
# on Escape or SIGTERM, and leave the output at its mode.
# Run it under scripts/with-weston.sh or scripts/with-mutter.sh.
# Usage: compositor_e2e.sh UMBRAFOLD_BINARY weston|mutter
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/picture.sh"
binary=$1
compositor=$2
probe=$UMBRAFOLD_BUILD_DIR/tests/dialog/setup_dialog_probe
renderer=$UMBRAFOLD_BUILD_DIR/renderer/umbrafold-render
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT
cd "$repo" || exit 1
export E2E_FAILED_PICTURES=$UMBRAFOLD_BUILD_DIR/tests/display
# A moment of the box field: its picture reaches every edge of the 16:9 frame.
from=24.3
desktop=$(xrandr 2>/dev/null | awk '/\*/ {print $1; exit}')
screen_width=${desktop%x*}
screen_height=${desktop#*x}

# screenshot OUT: the output as the compositor shows it; 1 when this compositor cannot take it
# (mutter shows no native Wayland window to a test; an Xwayland window is captured itself).
screenshot() {
  if [ "$compositor" = weston ]; then
    rm -f "$WESTON_SCREENSHOT_DIR"/*.png
    (cd "$WESTON_SCREENSHOT_DIR" && timeout 10 weston-screenshooter >/dev/null 2>&1)
    mv "$WESTON_SCREENSHOT_DIR"/*.png "$1" 2>/dev/null
  else
    local id
    id=$(xdotool search --onlyvisible --name '^VORX: Umbrafold$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && timeout 10 xwd -silent -id "$id" | convert xwd:- "$1" 2>/dev/null
  fi
}

# window_shown BASE PNG: whether a window of at least 1024x768 changed the desktop, not all of it;
# without BASE (PNG is the window itself), whether the window is smaller than the screen and drawn.
window_shown() {
  local changed
  if [ ! -s "$1" ]; then
    convert "$2" -alpha off -format '%w %[fx:mean*255]' info: | awk '{exit !($1 < 1920 && $2 > 3)}'
    return
  fi
  changed=$(compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | awk '{print int($1)}')
  [ "${changed:-0}" -ge $((1024 * 768)) ] && [ "$changed" -lt $((1920 * 1080 * 9 / 10)) ]
}

# wait_picture OUT BASE RECT: takes screenshots until the show's picture is there as it should be
# (loading and the first frames come before it, and a window manager may place a full-screen window
# as a plain one under its panel at first): standing at RECT ("X Y W H") on an output opaque where
# it can be read (weston's), or, with RECT "", a window on the desktop. 1 when that does not happen
# in 60 s; OUT is then the last screenshot.
wait_picture() {
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    if screenshot "$1"; then
      if [ -z "$3" ]; then
        window_shown "$2" "$1" && return 0
      elif picture_at "$1" $3 && { [ "$compositor" != weston ] || opaque "$1"; }; then
        return 0
      fi
    fi
    sleep 0.3
  done
  return 1
}

# rendered_rect MODE_W MODE_H ASPECT: where the offline renderer's picture of that size and aspect
# stands, scaled uniformly onto the screen and centred as the mode is: "X Y W H".
rendered_rect() {
  rm -rf "$work/render"
  mkdir "$work/render"
  SDL_VIDEODRIVER=offscreen timeout 120 "$renderer" --quiet --size "$1x$2" --aspect "$3" --from $from --to 24.31 \
    --out "$work/render/%05d.png" 2>"$work/render.err" || { fail "render: $(cat "$work/render.err")"; return; }
  picture_box "$(ls "$work"/render/*.png | head -n 1)" |
    awk -v sw="$screen_width" -v sh="$screen_height" -v mw="$1" -v mh="$2" '{
      k = (mw * sh > sw * mh) ? sw / mw : sh / mh; x0 = (sw - mw * k) / 2; y0 = (sh - mh * k) / 2
      printf "%d %d %d %d\n", x0 + ($3 - 1) * k + 0.5, y0 + ($4 - 1) * k + 0.5, $1 * k + 0.5, $2 * k + 0.5 }'
}

# quit_show HOW DRIVER: Escape to the show's window, or SIGTERM.
quit_show() {
  if [ "$1" = sigterm ]; then
    kill -TERM "$LAST_PID"
  elif [ "$2" = x11 ]; then
    press_key_to_close "$(xdotool search --onlyvisible --name '^VORX: Umbrafold$' | head -n 1)" Escape "$LAST_PID"
  else
    # weston takes its keyboard from the X server it runs in, where its output is the one window.
    # Its X11 backend now and then drops a key sent there on a busy machine (the client's protocol
    # log then shows no key event at all), so the key goes again while the show still runs.
    local tries ticks
    for tries in 1 2 3 4 5; do
      DISPLAY=$WESTON_HOST_DISPLAY xdotool mousemove 960 540 key Escape
      for ticks in $(seq 1 50); do
        kill -0 "$LAST_PID" 2>/dev/null || return 0
        sleep 0.1
      done
    done
  fi
}

# run_show LABEL DRIVER QUIT RECT OPTION...: one full-screen run whose picture stands at RECT
# ("X Y W H"; "" for a window).
run_show() {
  local label="$1 ($2)" driver=$2 quit=$3 rect=$4
  shift 4
  local base=$work/base.png shot=$work/$RANDOM.png
  rm -f "$base"
  [ "$compositor" = weston ] && screenshot "$base"
  local log=$work/$RANDOM.log
  # Without libdecor's plugin a native window has no title bar, and nothing is said about it.
  mkdir -p "$work/no-plugins"
  start_program "$log" SDL_VIDEODRIVER="$driver" LIBDECOR_PLUGIN_DIR="$work/no-plugins" -- \
    "$binary" --no-dialog --from $from "$@"
  if ! screenshot "$shot" && [ "$compositor" = mutter ] && [ "$driver" = wayland ]; then
    # Nothing to look at: mutter alone offers its output only through a PipeWire screen cast.
    sleep_until_running
  elif wait_picture "$shot" "$base" "$rect"; then
    echo "ok: $label: ${rect:+the picture stands at }${rect:-a window on the desktop}${rect:+, the output opaque}"
  elif [ -n "$rect" ]; then
    expect_picture_at "$label" "$shot" $rect
    [ "$compositor" = weston ] && ! opaque "$shot" && fail "$label: the output's alpha is not 255 everywhere"
  else
    fail "$label: no window on the desktop"
  fi
  [ "$driver" = wayland ] && [ "$compositor" = mutter ] && [ "$quit" = escape ] && quit=sigterm
  quit_show "$quit" "$driver"
  wait_exit "$LAST_PID" 30
  expect_status "$label: $quit" "$EXIT_STATUS" 0
  grep -qi plugin "$log" && fail "$label: libdecor spoke: $(cat "$log")"
  local mode
  mode=$(xrandr 2>/dev/null | awk '/\*/ {print $1; exit}')
  [ "$mode" = "$desktop" ] || fail "$label: the output was left at $mode"
}

# sleep_until_running: a native client under mutter, unseen: its GL context and first frames are
# waited for through its threads' CPU time instead (the show computes each frame).
sleep_until_running() {
  local deadline=$((SECONDS + 60)) ticks
  while [ $SECONDS -lt $deadline ]; do
    ticks=$(awk '{print $14 + $15}' "/proc/$LAST_PID/stat" 2>/dev/null)
    [ "${ticks:-0}" -gt 500 ] && return 0
    sleep 0.3
  done
}

# A monitor that keeps the aspect shows 800x600 at full height between side bands, and the 4:3
# picture inside has the shape the renderer gives it: that is where the show's must stand.
rendered_800x600=$(rendered_rect 800 600 4:3)
if awk -v a="$rendered_800x600" -v b="$(picture_rect "$screen_width" "$screen_height" 800 600 4:3)" 'BEGIN {
    n = split(a, x, " "); split(b, y, " "); ok = n == 4
    for (i = 1; i <= 4; i++) if (x[i] - y[i] > 2 || y[i] - x[i] > 2) ok = 0
    exit !ok }'; then
  echo "ok: a render of 800x600 at 4:3, scaled to the screen, stands at $rendered_800x600"
else
  fail "a render of 800x600 at 4:3, scaled to the screen, stands at $rendered_800x600"
fi

for driver in wayland x11; do
  lines=$(SDL_VIDEODRIVER=$driver timeout 30 "$probe" lines 2>"$work/probe.err")
  first=$(echo "$lines" | grep -v '^-1|' | head -n 1 | sed -E 's/^[0-9]+\|[^:]*: ([0-9]+) x ([0-9]+),.*/\1x\2/')
  other=$(echo "$lines" | grep -v '^-1|' | sed -n 2p | sed -E 's/^[0-9]+\|[^:]*: ([0-9]+) x ([0-9]+),.*/\1x\2/')
  desktop_line=$(echo "$lines" | tail -n 1)
  if [ -z "$first" ] || [ -z "$other" ]; then
    fail "$driver: too few mode lines: $lines $(cat "$work/probe.err")"
    continue
  fi
  [[ $desktop_line == "-1|Desktop, ${desktop/x/ x } (no mode change)" ]] &&
    echo "ok: $driver: desktop line '$desktop_line'" || fail "$driver: last line '$desktop_line'"
  echo "$driver: first line $first, another $other"
  run_show "default line $first" "$driver" escape "$(picture_rect "$screen_width" "$screen_height" ${first/x/ } 4:3)"
  run_show "listed mode 800x600" "$driver" sigterm "$rendered_800x600" --mode 800x600
  run_show "desktop" "$driver" escape "$(picture_rect "$screen_width" "$screen_height" ${desktop/x/ } 16:9 1)" \
    --mode desktop
  run_show "window" "$driver" sigterm "" --windowed --mode "$other"
done

finish
