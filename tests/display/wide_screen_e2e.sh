# The picture's shape on today's screens, each a private X server of its size: the aspect the
# setup dialog stands on for the desktop's own line (16:9, 16:10, 5:4, 21:9 desktops), an aspect
# the user picked kept, and screenshots of the show played on the desktop line, from the dialog
# with Enter and with --mode desktop: no bands on 1920x1080, bands above and below on 1920x1200,
# side bands on 2560x1080.
# Usage: wide_screen_e2e.sh UMBRAFOLD_BINARY   (starts its own servers through scripts/with-xvfb.sh)
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/picture.sh"
binary=$1
probe=$UMBRAFOLD_BUILD_DIR/tests/dialog/setup_dialog_probe
repo=$(cd "$(dirname "$0")/../.." && pwd)
export E2E_FAILED_PICTURES=$UMBRAFOLD_BUILD_DIR/tests/display
# The box field: its picture reaches every edge of the 16:9 frame.
from=22

# probe_dialog LABEL EXPECTED_ASPECT [ENV=VALUE...] -- KEY...: the dialog alone, answered with the
# keys; the probe's exit confirms that the keys reached it and Run was pressed. Checks that the
# desktop line was run with the aspect ratio EXPECTED_ASPECT (as the probe prints it).
probe_dialog() {
  local label=$1 expected=$2 out=$work/$RANDOM.out
  shift 2
  local env_args=()
  while [ "$1" != "--" ]; do env_args+=("$1"); shift; done
  shift
  env "${env_args[@]}" "$probe" >"$out" 2>"$out.err" &
  LAST_PID=$!
  UMBRAFOLD_PIDS+=("$LAST_PID")
  watch_log "$out.err"
  answer_setup_dialog "$@"
  wait_exit "$LAST_PID" 30
  if grep -qx "result 1" "$out" && grep -qx "aspect_ratio $expected" "$out"; then
    echo "ok: $label: $(grep -E '^(display_mode_index|aspect_ratio)' "$out" | tr '\n' ' ')"
  else
    fail "$label: status $EXIT_STATUS, expected aspect_ratio $expected: $(tr '\n' '|' <"$out")"
  fi
}

# screenshot OUT: the whole screen.
screenshot() {
  timeout 10 xwd -silent -root 2>/dev/null | convert xwd:- "$1" 2>/dev/null
}

# quit_show ID: Escape to the show until it goes; then its exit status.
quit_show() {
  press_key_to_close "$1" Escape "$LAST_PID"
  wait_exit "$LAST_PID" 15
}

# show_picture LABEL X Y W H [dialog|OPTION...]: the show on the desktop line, started through the
# dialog (Enter) or with the options; its picture must come to stand at X Y W H.
show_picture() {
  local label=$1 log=$work/$RANDOM.log shot=$work/$RANDOM.png id deadline
  local rect=("$2" "$3" "$4" "$5")
  shift 5
  if [ "$1" = dialog ]; then
    start_program "$log" -- "$binary" --from $from --no-sound
    answer_setup_dialog Return
  else
    start_program "$log" -- "$binary" --no-dialog --from $from --no-sound "$@"
  fi
  id=$(wait_demo_window 60)
  if [ -z "$id" ]; then
    fail "$label: no show window"
    return
  fi
  # Loading and the first frames come before the picture.
  deadline=$((SECONDS + 60))
  until screenshot "$shot" && picture_at "$shot" "${rect[@]}"; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.3
  done
  expect_picture_at "$label" "$shot" "${rect[@]}"
  quit_show "$id"
  expect_status "$label: Escape" "$EXIT_STATUS" 0
}

# on_screen SIZE: every check for one screen size, under a server of that size.
on_screen() {
  local size=$1 width=${1%x*} height=${1#*x}
  local lines
  lines=$(timeout 30 "$probe" lines 2>&1)
  echo "$size: $(echo "$lines" | tail -n 1)"
  case $size in
    1920x1080)
      probe_dialog "$size: Enter" 1.77777779 -- Return
      probe_dialog "$size: 4:3 picked" 1.33333337 -- Tab Home Return
      # The developer switch lists the desktop's mode as a mode line too, before the desktop line.
      probe_dialog "$size: desktop line" 1.77777779 FUCK_ZELT=1 -- End Return
      probe_dialog "$size: back to the mode line" 1.33333337 FUCK_ZELT=1 -- End Home Return
      probe_dialog "$size: 16:10 picked, then the desktop line" 1.60000002 FUCK_ZELT=1 -- Tab Down ISO_Left_Tab End Return
      ;;
    1920x1200) probe_dialog "$size: Enter" 1.60000002 -- Return ;;
    1280x1024)
      probe_dialog "$size: desktop line" 1.33333337 -- End Return
      probe_dialog "$size: 16:9 picked, then the desktop line" 1.77777779 -- Tab End ISO_Left_Tab End Return
      return
      ;;
    2560x1080)
      [[ $lines == *"-1|Desktop, 2560 x 1080 (no mode change, side bands)" ]] && echo "ok: the desktop line says side bands" ||
        fail "$size: desktop line: $lines"
      probe_dialog "$size: Enter" 1.77777779 -- Return
      ;;
  esac
  local aspect=16:9
  [ "$size" = 1920x1200 ] && aspect=16:10
  local rect
  rect=$(picture_rect "$width" "$height" "$width" "$height" $aspect 1)
  show_picture "$size: Enter in the dialog" $rect dialog
  show_picture "$size: --mode desktop" $rect --mode desktop
}

if [ "${2:-}" = --screen ]; then
  work=$(mktemp -d)
  trap 'cleanup_processes; rm -rf "$work"' EXIT
  cd "$repo" || exit 1
  on_screen "$3"
  finish
fi

status=0
for size in 1920x1080 1920x1200 2560x1080 1280x1024; do
  XVFB_SCREEN=$size bash "$repo/scripts/with-xvfb.sh" bash "$0" "$binary" --screen "$size" || status=1
done
exit $status
