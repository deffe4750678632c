# Without a sound device (SDL's audio driver set to one that does not exist) the real program
# plays the show silently on the wall clock: one warning line on stderr and no box; Escape quits
# with status 0, and a short non-looping track still ends the show at its end (the show's own end
# at pattern 38 without a device is in show_end_e2e.sh). With no driver named, a failed ALSA
# prints none of its own lines.
# Usage: silent_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/../hardening/lib.sh"
SCREEN=$(screen_size)

dir=$(content_dir)
if start_in "$dir" "$NO_DEVICE"; then
  id=$(show_window "silent show")
  wait_box "VORX: Umbrafold" 1 >/dev/null && fail "silent show: a box was shown"
  kill -0 "$LAST_PID" 2>/dev/null || fail "silent show: the program ended by itself"
  [ -n "$id" ] && press_key_to_close "$id" Escape "$LAST_PID"
fi
wait_exit "$LAST_PID" 60
expect_silent_run "silent show, Escape" "$dir"

# No driver named, on a machine without a sound card: SDL tries ALSA, which fails and is replaced
# by the silent clock; ALSA's own error lines must not come before the one warning.
dir=$(content_dir)
if start_in "$dir" -u SDL_AUDIODRIVER; then
  id=$(show_window "default driver")
  [ -n "$id" ] && press_key_to_close "$id" Escape "$LAST_PID"
fi
wait_exit "$LAST_PID" 60
if [ "$EXIT_STATUS" = 0 ] && [ ! -s "$dir/stderr.log" ]; then
  echo "skipped: the default driver found a sound device on this machine"
else
  expect_silent_run "default driver without a sound card" "$dir"
fi

dir=$(short_track_dir 3.0) || fail "cannot make the short track"
started=$SECONDS
start_in "$dir" "$NO_DEVICE" && wait_exit "$LAST_PID" 120
expect_silent_run "silent short track ends the show" "$dir"
[ $((SECONDS - started)) -ge 5 ] || fail "silent short track: quit after $((SECONDS - started)) s, before it ended"

finish
