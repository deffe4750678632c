# The show's own end: seeked to pattern 37 with Page Down, the show quits by itself at pattern 38
# with status 0, the screen at its size and no file written; with a sound device and without.
# Loop is on, so that the end of the track cannot be what quits. The keys come a second apart: a
# seek lands exactly on a pattern, whose millisecond position reads back a hair below it, so a
# second Page Down handled before the music moves on would seek to the same pattern again. Home
# first: how much music has played by the time the window is found depends on the machine, and
# past one pattern the first Page Down would land on pattern 2.
# Usage: show_end_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
SCREEN=$(screen_size)

# seek_to_37 DIR [ENV=VALUE...]: starts the program in DIR with Loop on (focus order of the
# dialog: mode list, aspect list, Fullscreen, Loop), seeks to pattern 37 and sets SEEKED to the
# time of the last key.
seek_to_37() {
  local id
  SEEKED=$SECONDS
  DIALOG_KEYS="Tab Tab Tab space Return" start_in "$@" || return
  id=$(show_window "pattern 38")
  [ -n "$id" ] || return
  press_key "$id" Home
  sleep 1
  for _ in $(seq 37); do
    press_key "$id" Next
    sleep 1
  done
  SEEKED=$SECONDS
}

# expect_late_end LABEL: pattern 37 to 38 is 7.4 s of music; the dummy audio clock may run some
# per cent fast.
expect_late_end() {
  [ $((SECONDS - SEEKED)) -ge 4 ] || fail "$1: quit $((SECONDS - SEEKED)) s after the last seek"
  echo "$1: quit $((SECONDS - SEEKED)) s after the last seek"
}

dir=$(content_dir)
seek_to_37 "$dir"
wait_exit "$LAST_PID" 120
expect_quit "the show's end at pattern 38" "$dir"
expect_late_end "pattern 38"

# Without a sound device the show runs on the wall clock and ends at the same pattern.
dir=$(content_dir)
seek_to_37 "$dir" "$NO_DEVICE"
wait_exit "$LAST_PID" 120
expect_silent_run "the silent show's end at pattern 38" "$dir"
expect_late_end "silent pattern 38"

finish
