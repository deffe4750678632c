# The show's own end: seeked to pattern 37 with Page Down, the show quits by itself at pattern 38
# with status 0, the screen at its size and no file written. Loop is on, so that the end of the
# track cannot be what quits. The keys come a second apart: a seek lands exactly on a pattern,
# whose millisecond position reads back a hair below it, so a second Page Down handled before the
# music moves on would seek to the same pattern again. Home first: how much music has played by
# the time the window is found depends on the machine, and past one pattern the first Page Down
# would land on pattern 2.
# Usage: show_end_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
SCREEN=$(screen_size)

# Focus order of the dialog: mode list, aspect list, Fullscreen, Loop.
dir=$(content_dir)
seeked=$SECONDS
if DIALOG_KEYS="Tab Tab Tab space Return" start_in "$dir"; then
  id=$(show_window "pattern 38")
  if [ -n "$id" ]; then
    press_key "$id" Home
    sleep 1
    for _ in $(seq 37); do
      press_key "$id" Next
      sleep 1
    done
    seeked=$SECONDS
  fi
fi
wait_exit "$LAST_PID" 120
expect_quit "the show's end at pattern 38" "$dir"
# Pattern 37 to 38 is 7.4 s of music; the dummy audio clock may run some per cent fast.
[ $((SECONDS - seeked)) -ge 4 ] || fail "pattern 38: quit $((SECONDS - seeked)) s after the last seek"
echo "quit $((SECONDS - seeked)) s after the last seek"

finish
