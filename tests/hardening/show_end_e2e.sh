# The show's own end: started just after pattern 37 and stepped back to 36 with Page Up, the show
# quits by itself at pattern 38, two patterns later, with status 0, the screen at its size and no
# file written; with a sound device and without. Loop is on, so that the end of the track cannot
# be what quits. The start lies a little past pattern 37 because a seek to a pattern reads back a
# hair below it, from which Page Up would step to 35. The key comes as soon as the music runs and
# goes again until the program echoes it (UMBRAFOLD_KEY_ECHO): however long the program takes to
# handle it, the show then plays two whole patterns (14.8 s), where without the step it would end
# within 7.4 s.
# Usage: show_end_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
SCREEN=$(screen_size)

# step_to_36 DIR [ENV=VALUE...]: starts the program in DIR at pattern 37.05 with Loop on (focus
# order of the dialog: mode list, aspect list, Fullscreen, Loop), steps back to pattern 36 and
# sets STEPPED to the time of the key.
step_to_36() {
  local id
  STEPPED=$SECONDS
  DIALOG_KEYS="Tab Tab Tab space Return" PROGRAM_ARGS="--from 37.05" start_in "$@" UMBRAFOLD_KEY_ECHO=1 || return
  id=$(show_window "pattern 38")
  [ -n "$id" ] || return
  press_key_heard "$id" Prior "$1/stderr.log"
  STEPPED=$SECONDS
}

# expect_late_end LABEL: the dummy audio clock may run some per cent fast, and the seconds are
# counted whole.
expect_late_end() {
  local after=$((SECONDS - STEPPED))
  [ $after -ge 11 ] || fail "$1: quit $after s after Page Up, before two patterns could have played"
  echo "$1: quit $after s after Page Up"
}

dir=$(content_dir)
step_to_36 "$dir"
wait_exit "$LAST_PID" 120
expect_quit "the show's end at pattern 38" "$dir"
expect_late_end "pattern 38"

# Without a sound device the show runs on the wall clock and ends at the same pattern.
dir=$(content_dir)
step_to_36 "$dir" "$NO_DEVICE"
wait_exit "$LAST_PID" 120
expect_silent_run "the silent show's end at pattern 38" "$dir"
expect_late_end "silent pattern 38"

finish
