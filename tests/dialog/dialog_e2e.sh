# The real setup dialog under X, driven with keys and clicks: the settings it leaves (through the
# dialog-only probe), Escape and the window manager's close doing nothing, a destroyed dialog and
# Exit ending the program without a window, and the real program's window after Run.
# Saves a screenshot of the dialog as tests/dialog/setup_dialog.png in the build directory.
# Usage: dialog_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/../e2e/lib.sh"
binary=$1
probe=$UMBRAFOLD_BUILD_DIR/tests/dialog/setup_dialog_probe
wm_close=$UMBRAFOLD_BUILD_DIR/tests/app/wm_close
screenshot=$UMBRAFOLD_BUILD_DIR/tests/dialog/setup_dialog.png
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT
cd "$(dirname "$0")/../.." || exit 1

# start_probe OUT [ENV=VALUE...] -- [ARGS]: the probe in the background, stdout into OUT.
start_probe() {
  local out=$1; shift
  local env_args=()
  while [ "$1" != "--" ]; do env_args+=("$1"); shift; done
  shift
  env "${env_args[@]}" "$probe" "$@" >"$out" 2>"$out.err" &
  LAST_PID=$!
  UMBRAFOLD_PIDS+=("$LAST_PID")
  watch_log "$out.err"
}

# expect_lines LABEL FILE LINE...: the file holds each line exactly.
expect_lines() {
  local label=$1 file=$2; shift 2
  local line
  for line in "$@"; do
    grep -qxF -- "$line" "$file" || fail "$label: no line '$line' in: $(tr '\n' '|' <"$file")"
  done
  echo "ok: $label"
}

# show_log FILE: a failed step's program output, for the test's own log.
show_log() {
  echo "  its stderr: $(tr '\n' '|' <"$1")"
}

# dialog_open ID LABEL: the dialog is still shown and its program runs.
dialog_open() {
  if xwininfo -id "$1" 2>/dev/null | grep -q IsViewable && kill -0 "$LAST_PID" 2>/dev/null; then
    echo "ok: $2"
  else
    fail "$2: the dialog is gone"
  fi
}

# watch_demo_window PID FILE: writes "seen" into FILE when the demo window shows while PID runs.
watch_demo_window() {
  while kill -0 "$1" 2>/dev/null; do
    if xwininfo -root -tree 2>/dev/null | grep -qF '"VORX: Umbrafold"'; then echo seen >"$2"; return; fi
    sleep 0.05
  done
}

# decorations ID: the window's decoration hint; without a window manager it tells the platform
# layer's borderless full-screen window (0x0) from a framed one (0x1).
decorations() {
  xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | awk -F', ' '{print $3}'
}

# Enter runs with the defaults; the banner is painted whole at (2, 2).
start_probe "$work/enter.out" --
dialog=$(wait_setup_dialog 30)
if [ -n "$dialog" ]; then
  sleep 0.5
  timeout 10 import -window "$dialog" "$screenshot" || fail "screenshot"
  convert app/resources/banner.bmp "$work/banner.png"
  timeout 10 convert "$screenshot" -crop 320x100+2+2 +repage "$work/painted.png"
  differing=$(compare -metric AE "$work/banner.png" "$work/painted.png" null: 2>&1)
  [ "$differing" = 0 ] && echo "ok: banner painted at (2, 2)" || fail "banner: $differing pixels differ"
fi
answer_setup_dialog Return || show_log "$work/enter.out.err"
wait_exit "$LAST_PID" 30
expect_status "Enter" "$EXIT_STATUS" 0
expect_lines "Enter runs with the defaults" "$work/enter.out" "result 1" "fullscreen 1" "loop_music 0" \
  "antialias 0" "display_mode_index 0" "aspect_ratio 1.33333337" "letterbox_scale 0.75"

# Escape and the window manager's close leave the dialog open; then 16:9, windowed, Loop and Run.
start_probe "$work/choose.out" --
answer_setup_dialog Escape || show_log "$work/choose.out.err"
sleep 0.5
dialog_open "$SETUP_DIALOG_ID" "Escape does nothing"
"$wm_close" "$SETUP_DIALOG_ID"
sleep 0.5
dialog_open "$SETUP_DIALOG_ID" "the window manager's close does nothing"
answer_setup_dialog Tab Down Down Tab space Tab space click:Run
wait_exit "$LAST_PID" 30
expect_lines "16:9, windowed, Loop" "$work/choose.out" "result 1" "fullscreen 0" "loop_music 1" \
  "antialias 0" "display_mode_index 0" "aspect_ratio 1.77777779" "letterbox_scale 1"

# The item data of a mode line is its enumeration index: the 16-bit mode 1 is not offered.
start_probe "$work/modes.out" -- three-modes
answer_setup_dialog Down Tab Down Tab Tab Tab space Return || show_log "$work/modes.out.err"
wait_exit "$LAST_PID" 30
expect_lines "second listed mode, 16:10, Anti-alias" "$work/modes.out" "result 1" "display_mode_index 2" \
  "aspect_ratio 1.60000002" "letterbox_scale 0.900000036" "fullscreen 1" "antialias 1"

# The desktop's own mode is one more line after the listed modes, with item data -1; End picks it.
timeout 30 "$probe" lines >"$work/lines" 2>&1
last=$(tail -n 1 "$work/lines")
[[ $last == "-1|Desktop, 1280 x 1024 (no mode change)" ]] && echo "ok: desktop line '$last'" ||
  fail "no desktop line last: $(tr '\n' '|' <"$work/lines")"
start_probe "$work/desktop.out" --
answer_setup_dialog End Return || show_log "$work/desktop.out.err"
wait_exit "$LAST_PID" 30
expect_lines "desktop line chosen" "$work/desktop.out" "result 1" "display_mode_index -1" "fullscreen 1"

# A dialog destroyed from outside counts as Exit.
start_probe "$work/destroyed.out" --
dialog=$(wait_setup_dialog 30)
xdotool windowclose "$dialog"
wait_exit "$LAST_PID" 30
expect_lines "destroyed dialog is Exit" "$work/destroyed.out" "result 0"

# A banner that cannot be decoded is the fatal "Error 1299": status 1, and the text on stderr.
: >"$work/no_loaders.cache"
start_probe "$work/nobanner.out" GDK_PIXBUF_MODULE_FILE="$work/no_loaders.cache" --
wait_exit "$LAST_PID" 30
expect_status "banner not loaded" "$EXIT_STATUS" 1
expect_log "banner not loaded" "$work/nobanner.out.err" "Error 1299"

# The real program: Exit ends it with status 0 before any window opens.
start_program "$work/exit.log" -- "$binary"
watch_demo_window "$LAST_PID" "$work/exit.seen" &
answer_setup_dialog click:Exit || show_log "$work/exit.log"
wait_exit "$LAST_PID" 30
wait
expect_status "Exit" "$EXIT_STATUS" 0
[ -e "$work/exit.seen" ] && fail "Exit: the demo window was shown"

# Run with the defaults: the dialog is gone and the demo window fills the screen.
start_program "$work/full.log" -- "$binary"
answer_setup_dialog Return || show_log "$work/full.log"
dialog=$SETUP_DIALOG_ID
id=$(wait_demo_window)
if [ -z "$id" ]; then
  fail "Run: no demo window"
else
  xwininfo -id "$dialog" >/dev/null 2>&1 && fail "Run: the dialog still exists beside the demo window"
  [ "$(decorations "$id")" = 0x0 ] && echo "ok: full screen" || fail "Run: the window is not full screen"
  press_key_to_close "$id" Escape "$LAST_PID"
fi
wait_exit "$LAST_PID" 30
expect_status "full-screen show" "$EXIT_STATUS" 0

# Run after unchecking Fullscreen: a windowed show at the chosen mode's size.
start_program "$work/windowed.log" -- "$binary"
answer_setup_dialog Tab Down Down Tab space Tab space Return || show_log "$work/windowed.log"
id=$(wait_demo_window)
if [ -z "$id" ]; then
  fail "windowed: no demo window"
else
  size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$(decorations "$id")" = 0x1 ] && [ "$size" = 1280x1024 ] && echo "ok: windowed at the mode's size" ||
    fail "windowed: decorations $(decorations "$id"), size $size"
  press_key_to_close "$id" Escape "$LAST_PID"
fi
wait_exit "$LAST_PID" 30
expect_status "windowed show" "$EXIT_STATUS" 0

finish
