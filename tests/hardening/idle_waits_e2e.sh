# Windows that wait for the user: the setup dialog and an error box each use under 1 % of a core
# while nobody touches them (CPU time read from /proc over 5 s), and still leave at once on SIGTERM
# and Ctrl+C. An error box closed with OK, Escape or the window manager's close is gone, the run
# ends with the error's status and the toolkit printed no warning. Runs on X.
# Usage: idle_waits_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
wm_close=$UMBRAFOLD_BUILD_DIR/tests/app/wm_close
hidden="Your display adapter does not support the required extension GL_ARB_multitexture!"
IDLE_SECONDS=5
CLOCK_TICKS=$(getconf CLK_TCK)

# cpu_ticks PID: user and system CPU time the process has used, in clock ticks.
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat"
}

# expect_idle LABEL PID: the process uses under 1 % of a core over IDLE_SECONDS.
expect_idle() {
  local before after limit=$((CLOCK_TICKS * IDLE_SECONDS / 100))
  sleep 1
  before=$(cpu_ticks "$2") || return
  sleep $IDLE_SECONDS
  after=$(cpu_ticks "$2") || return
  if [ $((after - before)) -lt "$limit" ]; then
    echo "ok: $1: $((after - before)) ticks in ${IDLE_SECONDS} s"
  else
    fail "$1: $((after - before)) CPU ticks in ${IDLE_SECONDS} s, the limit is $limit"
  fi
}

# expect_no_toolkit_warnings LABEL LOG
expect_no_toolkit_warnings() {
  if grep -qE '(Gtk|Gdk|GLib|GLib-GObject)-(CRITICAL|WARNING)' "$2"; then
    fail "$1: toolkit warnings on stderr: $(cat "$2")"
  fi
}

# no_window LABEL CAPTION: no window with that caption is left on the screen.
no_window() {
  if xwininfo -root -tree | grep -qF "\"$2\": ("; then fail "$1: a window \"$2\" is still there"; fi
}

# start_box DIR: the program started in DIR without its dialog, stopped by a fatal error whose box
# waits; sets BOX to the box's id ("" when none shows).
start_box() {
  cd "$1" || return
  start_program "$1/stderr.log" MESA_EXTENSION_OVERRIDE=-GL_ARB_multitexture -- "$BINARY" --no-dialog --windowed --gl compat
  cd "$REPO" || return
  BOX=$(wait_box "VORX: Umbrafold" 60)
}

# idle_then_signal LABEL WINDOW_ID SIGNAL STATUS CAPTION DIR: the program started last shows its
# waiting window WINDOW_ID; it idles under 1 %, leaves on SIGNAL with STATUS, takes the window
# (CAPTION) away and printed no toolkit warning.
idle_then_signal() {
  local label="SIG$3 at $1"
  if [ -n "$2" ]; then
    expect_idle "$1" "$LAST_PID"
    kill -"$3" "$LAST_PID"
    wait_exit "$LAST_PID" 10
    expect_status "$label" "$EXIT_STATUS" "$4"
  else
    fail "$label: the window was not shown"
  fi
  no_window "$label" "$5"
  expect_no_toolkit_warnings "$label" "$6/stderr.log"
}

for signal in TERM INT; do
  dir=$(content_dir)
  cd "$dir" || exit 1
  start_program "$dir/stderr.log" -- "$BINARY"
  cd "$REPO" || exit 1
  idle_then_signal "the setup dialog" "$(wait_setup_dialog 30)" $signal 0 VORX "$dir"

  dir=$(content_dir)
  start_box "$dir"
  idle_then_signal "the error box" "$BOX" $signal 1 "VORX: Umbrafold" "$dir"
done

# Each way a person closes the box: its OK (Enter), Escape, the window manager's close.
for way in Return Escape close; do
  dir=$(content_dir)
  start_box "$dir"
  if [ -z "$BOX" ]; then
    fail "box closed with $way: no box"
  elif [ $way = close ]; then
    "$wm_close" "$BOX"
  else
    press_key_to_close "$BOX" $way "$LAST_PID"
  fi
  wait_exit "$LAST_PID" 30
  expect_status "box closed with $way" "$EXIT_STATUS" 1
  expect_log "box closed with $way" "$dir/stderr.log" "$hidden"
  expect_no_toolkit_warnings "box closed with $way" "$dir/stderr.log"
  no_window "box closed with $way" "VORX: Umbrafold"
done

finish
