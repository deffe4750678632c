# The real program on a real X server with RandR (Xorg's dummy driver, 1920x1080 desktop), driven
# through the setup dialog or the command line: the modes the screen goes through for each way a
# run can go, the mode list the dialog offers, and full screen at the desktop's own mode without
# any switch.
# Run it under scripts/with-xorg-dummy.sh. Usage: display_mode_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/randr.sh"
source "$(dirname "$0")/../e2e/picture.sh"
binary=$1
probe=$UMBRAFOLD_BUILD_DIR/tests/dialog/setup_dialog_probe
make_track=$UMBRAFOLD_BUILD_DIR/tests/audio/make_test_track
wm_close=$UMBRAFOLD_BUILD_DIR/tests/app/wm_close
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT
cd "$repo" || exit 1

desktop=1920x1080
[ "$(current_mode)" = $desktop ] || { echo "FAIL: the server does not start at $desktop"; exit 1; }
start_randr_log "$work/randr.log"

# window_geometry ID: "WIDTHxHEIGHT+X+Y" of a window.
window_geometry() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
         END {print w "x" h "+" x "+" y}'
}

# answer_boxes_until_exit PID: presses Return on every message box while PID runs.
answer_boxes_until_exit() {
  local deadline=$((SECONDS + 60)) box
  while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    box=$(wait_box "VORX: Umbrafold" 1)
    [ -n "$box" ] && press_key "$box" Return
  done
}

# finish_show LABEL GEOMETRY EXPECTED_CHANGES POSITION: for the program started last, checks the
# show window's geometry, quits with Escape and checks the modes the screen went through since the
# RandR log's POSITION and that the desktop mode is back.
finish_show() {
  local label=$1 geometry=$2 expected=$3 position=$4 id
  id=$(wait_demo_window 60)
  if [ -z "$id" ]; then
    fail "$label: no show window; stderr: $(cat "$work/$label.log")"
  else
    [ "$(window_geometry "$id")" = "$geometry" ] && echo "ok: $label: window $geometry" ||
      fail "$label: window $(window_geometry "$id"), expected $geometry"
    press_key_to_close "$id" Escape "$LAST_PID"
  fi
  wait_exit "$LAST_PID" 60
  expect_status "$label" "$EXIT_STATUS" 0
  expect_changes "$label" "$position" "$expected"
  [ "$(current_mode)" = $desktop ] || fail "$label: the screen was left at $(current_mode)"
}

# show_run LABEL GEOMETRY EXPECTED_CHANGES KEY...: the program answered in its dialog with the keys.
show_run() {
  local label=$1 geometry=$2 expected=$3 position
  shift 3
  position=$(randr_position)
  start_program "$work/$label.log" -- "$binary"
  answer_setup_dialog "$@"
  finish_show "$label" "$geometry" "$expected" "$position"
}

# command_line_run LABEL GEOMETRY EXPECTED_CHANGES OPTION...: the program started without its dialog.
command_line_run() {
  local label=$1 geometry=$2 expected=$3 position
  shift 3
  position=$(randr_position)
  start_program "$work/$label.log" -- "$binary" --no-dialog "$@"
  finish_show "$label" "$geometry" "$expected" "$position"
}

# The dialog offers RandR's modes that pass the size filter (640x360 to 1280x1024; all are 32 bpp
# at depth 24), each once with its rounded refresh rate, then the desktop's own mode.
timeout 30 "$probe" lines >"$work/lines" 2>"$work/lines.err" || fail "probe: $(cat "$work/lines.err")"
timeout 10 xrandr | awk '/^ +[0-9]+x[0-9]+/ {
    split($1, size, "x")
    if (size[1] < 640 || size[1] > 1280 || size[2] < 360 || size[2] > 1024) next
    for (i = 2; i <= NF; i++) { rate = $i; gsub(/[*+]/, "", rate); if (rate != "") printf "%d x %d %d Hz\n", size[1], size[2], rate + 0.5 }
  }' | sort -u >"$work/randr_modes"
grep -v '^-1|' "$work/lines" | sed -E 's/^[0-9]+\|[^:]*: ([0-9]+ x [0-9]+), 32 bpp ([0-9]+ Hz)$/\1 \2/' | sort >"$work/offered"
if [ -s "$work/offered" ] && cmp -s "$work/randr_modes" "$work/offered"; then
  echo "ok: the dialog offers RandR's $(wc -l <"$work/offered") modes"
else
  fail "offered modes differ from RandR's: $(diff "$work/randr_modes" "$work/offered" | tr '\n' '|')"
fi
last=$(tail -n 1 "$work/lines")
[[ $last == "-1|Desktop, 1920 x 1080 (no mode change)" ]] && echo "ok: desktop line '$last'" ||
  fail "the last line is not the desktop's: '$last'"
second=$(sed -n 2p "$work/lines" | sed -E 's/^[0-9]+\|[^:]*: ([0-9]+) x ([0-9]+),.*/\1x\2/')

# Enter runs the first line (1280x1024) full screen: one switch in, one out.
show_run "full screen" 1280x1024+0+0 "1280x1024 $desktop" Return

# A mode other than the first, chosen with the arrow keys.
show_run "second mode" "$second+0+0" "$second $desktop" Down Return

# Windowed: no switch at all.
show_run "windowed" 1280x1024+0+0 "" Tab Tab space Return

# The desktop line (End), 16:9 (End in the aspect list), Enter: full screen with no switch.
show_run "desktop mode" 1920x1080+0+0 "" End Tab End Return

# The same choices from the command line: the desktop's own mode never switches, a listed mode
# switches once in and once out.
command_line_run "command line desktop" 1920x1080+0+0 "" --mode desktop --aspect 16:9
command_line_run "command line mode" "$second+0+0" "$second $desktop" --mode "$second"

# The window manager's close ends a full-screen show like Escape.
position=$(randr_position)
start_program "$work/close.log" -- "$binary"
answer_setup_dialog Return
id=$(wait_demo_window 60)
[ -n "$id" ] && "$wm_close" "$id" || fail "close: no show window"
wait_exit "$LAST_PID" 60
expect_status "window closed" "$EXIT_STATUS" 0
expect_changes "window closed" "$position" "1280x1024 $desktop"

# A missing extension is found before the switch, on a window that is never shown: the report,
# and the screen never changed its mode.
position=$(randr_position)
start_program "$work/fatal.log" MESA_EXTENSION_OVERRIDE=-GL_ARB_multitexture -- "$binary" --gl compat
answer_setup_dialog Return
answer_boxes_until_exit "$LAST_PID"
wait_exit "$LAST_PID" 60
expect_status "fatal error before the switch" "$EXIT_STATUS" 1
expect_log "fatal error before the switch" "$work/fatal.log" \
  "Your display adapter does not support the required extension GL_ARB_multitexture!"
expect_changes "fatal error before the switch" "$position" ""

# A switch the display refuses: no mode change, the show full screen at the desktop's size with
# the mode's picture scaled uniformly into it between side bands (the first line, 1280x1024 at
# 4:3), and a line on stderr that says why.
position=$(randr_position)
start_program "$work/refused.log" UMBRAFOLD_REFUSE_DISPLAY_CHANGE=1 -- "$binary" --from 24.3
answer_setup_dialog Return
id=$(wait_demo_window 60)
if [ -n "$id" ]; then
  [ "$(window_geometry "$id")" = 1920x1080+0+0 ] && echo "ok: refused switch: window 1920x1080+0+0" ||
    fail "refused switch: window $(window_geometry "$id")"
  deadline=$((SECONDS + 30))
  # Loading and the first frames come before the picture.
  rect=$(picture_rect 1920 1080 1280 1024 4:3)
  until timeout 10 xwd -silent -root | convert xwd:- "$work/refused.png" 2>/dev/null &&
    picture_at "$work/refused.png" $rect; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.3
  done
  expect_picture_at "refused switch" "$work/refused.png" $rect
  press_key_to_close "$id" Escape "$LAST_PID"
else
  fail "refused switch: no show window"
fi
wait_exit "$LAST_PID" 60
expect_status "refused switch" "$EXIT_STATUS" 0
expect_log "refused switch" "$work/refused.log" "the display did not switch to 1280 x 1024"
expect_changes "refused switch" "$position" ""

# The end of a short track ends the show by itself and gives the desktop mode back.
mkdir "$work/short" "$work/short/data"
for entry in "$repo"/data/*; do
  [ "$(basename "$entry")" = melodi3.ogg ] || ln -s "$entry" "$work/short/data/"
done
timeout 60 "$make_track" "$work/short/data/melodi3.ogg" 2.0 || fail "cannot make the short track"
position=$(randr_position)
cd "$work/short" || exit 1
start_program "$work/short.log" -- "$binary"
cd "$repo" || exit 1
answer_setup_dialog Return
wait_exit "$LAST_PID" 90
expect_status "end of the track" "$EXIT_STATUS" 0
expect_changes "end of the track" "$position" "1280x1024 $desktop"

# A restore the display refuses: the desktop runs a mode of its own (1920x1080 at 50 Hz), which is
# taken off the output while the show runs. The warning names the result and the run still ends
# normally; the screen is then given its mode back by hand.
timeout 10 xrandr --newmode desk50 144.00 1920 2040 2248 2576 1080 1081 1084 1118 -HSync +Vsync &&
  timeout 10 xrandr --addmode "$RANDR_OUTPUT" desk50 && timeout 10 xrandr --output "$RANDR_OUTPUT" --mode desk50 ||
  fail "cannot set up a mode of the desktop's own"
position=$(randr_position)
start_program "$work/restore.log" -- "$binary"
answer_setup_dialog Return
id=$(wait_demo_window 60)
if [ -n "$id" ]; then
  timeout 10 xrandr --delmode "$RANDR_OUTPUT" desk50 || fail "cannot take the desktop mode away"
  # The program answers Escape by leaving, and here by a warning box on its way out.
  press_key_until "$id" Escape "window_gone $id || ! kill -0 $LAST_PID 2>/dev/null || wait_box 'VORX: Umbrafold' 0 >/dev/null" ||
    fail "refused restore: Escape was not taken"
else
  fail "refused restore: no show window"
fi
answer_boxes_until_exit "$LAST_PID"
wait_exit "$LAST_PID" 60
expect_status "refused restore" "$EXIT_STATUS" 0
expect_log "refused restore" "$work/restore.log" "Error restoring display mode: DISP_CHANGE_FAILED"
expect_changes "refused restore" "$position" "1280x1024"
timeout 10 xrandr --output "$RANDR_OUTPUT" --mode $desktop

finish
