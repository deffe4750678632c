# Signals from outside during a full-screen show at 1280x1024 on a real X server with RandR (Xorg's
# dummy driver, 1920x1080 desktop): SIGHUP, SIGINT, SIGQUIT and SIGTERM each end the show with
# status 0, nothing on stderr and the desktop's mode back; two signals 0.1 s apart while the show
# loads (a second Ctrl+C, or `timeout` signalling the program and then its group) end it the
# same way, quickly.
# Run it under scripts/with-xorg-dummy.sh. Usage: quit_signals_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../e2e/randr.sh"
desktop=1920x1080
# Far above the second the program takes; a loaded machine must not fail the test.
QUIT_SECONDS=10

[ "$(current_mode)" = $desktop ] || { echo "FAIL: the server does not start at $desktop"; exit 1; }
start_randr_log "$WORK/randr.log"

# expect_restored LABEL DIR POSITION: status 0, an empty stderr, one switch in and one out since
# POSITION, the desktop's mode now.
expect_restored() {
  expect_status "$1" "$EXIT_STATUS" 0
  [ ! -s "$2/stderr.log" ] || fail "$1: stderr was not empty: $(cat "$2/stderr.log")"
  expect_changes "$1" "$3" "1280x1024 $desktop"
  if [ "$(current_mode)" != $desktop ]; then
    fail "$1: the screen was left at $(current_mode)"
    # Given back by hand, so that the next case starts from the desktop.
    timeout 10 xrandr --output "$RANDR_OUTPUT" --mode $desktop
  fi
  expect_clean_end "$1" "$2"
}

# During the show: the demo window is up and the start pause is over.
for signal in HUP INT QUIT TERM; do
  label="SIG$signal during the show"
  dir=$(content_dir)
  position=$(randr_position)
  if start_in "$dir"; then
    if [ -n "$(show_window "$label")" ]; then
      kill -$signal "$LAST_PID"
    else
      fail "$label: the show did not start"
    fi
  fi
  wait_exit "$LAST_PID" $QUIT_SECONDS
  expect_restored "$label" "$dir" "$position"
done

# While loading: the first window has switched the mode; content is still being made.
for signal in INT TERM; do
  label="two SIG$signal while loading"
  dir=$(content_dir)
  position=$(randr_position)
  if start_in "$dir"; then
    if [ -n "$(wait_window '^VORX: Umbrafold$' 60)" ]; then
      sent=$(date +%s.%N)
      kill -$signal "$LAST_PID"
      sleep 0.1
      kill -$signal "$LAST_PID" 2>/dev/null
    else
      fail "$label: no window"
    fi
  fi
  wait_exit "$LAST_PID" $QUIT_SECONDS
  awk -v from="${sent:-0}" -v to="$(date +%s.%N)" -v label="$label" \
    'BEGIN { printf "%s: ended %.2f s after the first signal\n", label, to - from }'
  expect_restored "$label" "$dir" "$position"
done

finish
