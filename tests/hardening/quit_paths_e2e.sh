# Three ways the show ends: Escape, the window's close and the end of a short non-looping track
# (the fourth, the show's own end, is show_end_e2e.sh). Each exits 0, leaves the screen at its
# size, and writes no file, since the recorders hold no data. Runs on X with the real window,
# full-screen.
# Usage: quit_paths_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
wm_close=$UMBRAFOLD_BUILD_DIR/tests/app/wm_close
SCREEN=$(screen_size)

dir=$(content_dir)
if start_in "$dir"; then
  id=$(show_window Escape)
  [ -n "$id" ] && press_key_to_close "$id" Escape "$LAST_PID"
fi
wait_exit "$LAST_PID" 60
expect_quit "Escape" "$dir"

dir=$(content_dir)
if start_in "$dir"; then
  id=$(show_window "window close")
  [ -n "$id" ] && "$wm_close" "$id"
fi
wait_exit "$LAST_PID" 60
expect_quit "the window's close" "$dir"

dir=$(short_track_dir 3.0) || fail "cannot make the short track"
started=$SECONDS
start_in "$dir" && wait_exit "$LAST_PID" 120
expect_quit "the end of a short track" "$dir"
[ $((SECONDS - started)) -ge 5 ] || fail "short track: quit after $((SECONDS - started)) s, before the track ended"

finish
