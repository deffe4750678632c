# Quits from outside the program: Ctrl+C (SIGINT) in the setup dialog, SIGTERM during loading,
# during the start pause and during the show, each ending with status 0, the screen at its size
# and nothing on stderr; and SIGTERM while a fatal error's box waits, which leaves with the
# error's status 1 and takes the box away. Runs on X with the real window, full-screen.
# Usage: outside_quit_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
SCREEN=$(screen_size)

# in_start_pause PID: whether the program's main thread waits in the 2000 ms start pause, that is
# in poll on one descriptor (the signal pipe) with a timeout of 1 to 2 s. Other waits of start-up
# are X round trips, which poll without a timeout.
in_start_pause() {
  local fields
  read -r -a fields <"/proc/$1/syscall" 2>/dev/null || return 1
  [ "${fields[0]}" = 7 ] && [ "${fields[2]:-}" = 0x1 ] &&
    [ $((fields[3])) -gt 1000 ] && [ $((fields[3])) -le 2000 ]
}

# wait_start_pause PID [SECONDS]
wait_start_pause() {
  local deadline=$((SECONDS + ${2:-60}))
  while [ $SECONDS -lt $deadline ]; do
    in_start_pause "$1" && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.02
  done
  return 1
}

# no_window LABEL CAPTION: no window with that caption is left on the screen.
no_window() {
  if xwininfo -root -tree | grep -qF "\"$2\": ("; then fail "$1: a window \"$2\" is still there"; fi
}

dir=$(content_dir)
start_program "$dir/stderr.log" -- "$BINARY"
if [ -n "$(wait_setup_dialog 30)" ]; then kill -INT "$LAST_PID"; else fail "Ctrl+C in the dialog: no dialog"; fi
wait_exit "$LAST_PID" 30
expect_quit "Ctrl+C in the setup dialog" "$dir"
no_window "Ctrl+C in the setup dialog" VORX

dir=$(content_dir)
if start_in "$dir"; then
  [ -n "$(wait_window '^VORX: Umbrafold$' 60)" ] || fail "SIGTERM during loading: no demo window"
  kill -TERM "$LAST_PID"
fi
wait_exit "$LAST_PID" 60
expect_quit "SIGTERM during loading" "$dir"

dir=$(content_dir)
if start_in "$dir"; then
  wait_start_pause "$LAST_PID" 90 || fail "SIGTERM during the start pause: the pause was not seen"
  kill -TERM "$LAST_PID"
fi
wait_exit "$LAST_PID" 60
expect_quit "SIGTERM during the start pause" "$dir"

dir=$(content_dir)
if start_in "$dir"; then
  [ -n "$(show_window "SIGTERM during the show")" ] && kill -TERM "$LAST_PID"
fi
wait_exit "$LAST_PID" 60
expect_quit "SIGTERM during the show" "$dir"
no_window "SIGTERM during the show" "VORX: Umbrafold"

dir=$(content_dir)
# The extension checks are the compatibility context's.
if PROGRAM_ARGS="${PROGRAM_ARGS:-} --gl compat" start_in "$dir" MESA_EXTENSION_OVERRIDE=-GL_ARB_multitexture; then
  box=$(wait_box "VORX: Umbrafold" 60)
  if [ -n "$box" ]; then kill -TERM "$LAST_PID"; else fail "SIGTERM at the error box: no box"; fi
fi
wait_exit "$LAST_PID" 60
expect_status "SIGTERM at the error box leaves with the error's status" "$EXIT_STATUS" 1
[ "$(screen_size)" = "$SCREEN" ] || fail "SIGTERM at the error box: the screen is $(screen_size), was $SCREEN"
no_window "SIGTERM at the error box" "VORX: Umbrafold"

finish
