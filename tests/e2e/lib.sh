# Helpers for end-to-end tests that drive the real program under X as a person would.
# Every wait has a deadline; every started process is killed when the test ends. A test that fails
# prints the stderr of every program it started, so that no failure has to be guessed at.
set -u

UMBRAFOLD_PIDS=()
UMBRAFOLD_LOGS=()
E2E_FAILURES=0

cleanup_processes() {
  for pid in "${UMBRAFOLD_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
}
trap cleanup_processes EXIT

fail() {
  echo "FAIL: $*" >&2
  E2E_FAILURES=$((E2E_FAILURES + 1))
}

# watch_log LOG: a program's stderr that finish prints when the test has failed.
watch_log() {
  UMBRAFOLD_LOGS+=("$1")
}

# start_program LOG [ENV=VALUE...] -- BINARY [ARGS]: runs it in the background, stderr into LOG.
# SIGINT and SIGQUIT are handed over at their defaults, as from a terminal: a script's background
# job would otherwise start with them ignored, and a program keeps an ignored signal ignored.
start_program() {
  local log=$1; shift
  local env_args=()
  while [ "$1" != "--" ]; do env_args+=("$1"); shift; done
  shift
  env --default-signal=INT,QUIT "${env_args[@]}" "$@" 2>"$log" >/dev/null &
  LAST_PID=$!
  UMBRAFOLD_PIDS+=("$LAST_PID")
  watch_log "$log"
}

# wait_window NAME_REGEX [SECONDS]: prints the id of the first visible window with that name.
# A search that meets a window destroyed while it looks at it (start-up replaces its first window)
# fails on the X error at once; it is tried again until the deadline.
wait_window() {
  local deadline=$((SECONDS + ${2:-30})) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# wait_demo_window [SECONDS]: prints the id of the demo window once start-up has replaced its
# first window (same caption) by it: a window that is still there a second later.
wait_demo_window() {
  local deadline=$((SECONDS + ${1:-30})) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(wait_window '^VORX: Umbrafold$' $((deadline - SECONDS + 1)))
    sleep 1
    if [ -n "$id" ] && xwininfo -id "$id" >/dev/null 2>&1; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# wait_music PID LOG [SECONDS]: waits until the program has started its music, the end of the
# start pause: SDL's playback thread runs, or LOG (its stderr) says the show plays without sound.
wait_music() {
  local deadline=$((SECONDS + ${3:-60}))
  while [ $SECONDS -lt $deadline ] && kill -0 "$1" 2>/dev/null; do
    grep -qs '^SDLAudioP' /proc/"$1"/task/*/comm && return 0
    grep -qs 'the show plays without sound$' "$2" && return 0
    sleep 0.1
  done
  return 1
}

# wait_setup_dialog [SECONDS]: prints the id of the setup dialog ("VORX") of the program started
# last (of any program when none was started through start_program).
wait_setup_dialog() {
  if [ -n "${LAST_PID:-}" ]; then
    timeout "${1:-30}" xdotool search --sync --onlyvisible --all --pid "$LAST_PID" --name '^VORX$' 2>/dev/null | head -n 1
  else
    wait_window '^VORX$' "${1:-30}"
  fi
}

# click_setup_button DIALOG_ID Run|Exit: clicks a button of the setup dialog. Both sit in its
# bottom-right corner, 51 px wide with a 3-px margin, Exit 6 px left of Run.
click_setup_button() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  local x=$((WIDTH - 28))
  [ "$2" = Exit ] && x=$((WIDTH - 85))
  xdotool mousemove --window "$1" "$x" $((HEIGHT - 20)) click 1
}

# answer_setup_dialog [KEY|click:Run|click:Exit...]: answers the setup dialog the program shows
# first, as a person would: waits for it, focuses it (GTK ignores keys sent to an unfocused
# window), then presses the keys and clicks the buttons in order; without arguments it presses
# Return (Run with the defaults). Sets SETUP_DIALOG_ID; returns 1 when no dialog appears.
answer_setup_dialog() {
  SETUP_DIALOG_ID=$(wait_setup_dialog 30)
  if [ -z "$SETUP_DIALOG_ID" ]; then
    fail "setup dialog not shown"
    return 1
  fi
  [ $# -gt 0 ] || set -- Return
  xdotool windowfocus --sync "$SETUP_DIALOG_ID" 2>/dev/null
  local action
  for action in "$@"; do
    case $action in
      click:*) click_setup_button "$SETUP_DIALOG_ID" "${action#click:}" ;;
      *) xdotool key --clearmodifiers "$action" ;;
    esac
  done
  # The dialog closes when it took the closing Enter; one lost on a loaded machine goes again.
  [ "${*: -1}" = Return ] || return 0
  local deadline=$((SECONDS + 20)) next
  while ! window_gone "$SETUP_DIALOG_ID" && [ $SECONDS -lt $deadline ]; do
    next=$((SECONDS + 3))
    while ! window_gone "$SETUP_DIALOG_ID" && [ $SECONDS -lt $next ]; do sleep 0.1; done
    window_gone "$SETUP_DIALOG_ID" || press_key "$SETUP_DIALOG_ID" Return
  done
  return 0
}

# wait_box CAPTION [SECONDS]: prints the id of a message box: a shown dialog-type window with that
# caption (the demo window shares the caption, but is a normal window).
wait_box() {
  local deadline=$((SECONDS + ${2:-30})) id
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\": (" | awk '{print $1}'); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
      echo "$id"
      return 0
    done
    sleep 0.2
  done
  return 1
}

# press_key WINDOW_ID KEY: focuses the window first, since toolkits ignore keys sent elsewhere.
# A key sent once may be lost on a loaded machine: tests confirm with the helpers below.
press_key() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --clearmodifiers "$2"
}

# press_key_until WINDOW_ID KEY CONDITION [SECONDS]: presses KEY until the program shows that it
# took it, that is until CONDITION (a shell command) holds; a key not taken within 3 s goes again.
# Returns 1 when CONDITION never held before the deadline (30 s by default).
press_key_until() {
  local window=$1 key=$2 condition=$3 deadline=$((SECONDS + ${4:-30})) next
  while [ $SECONDS -lt $deadline ]; do
    # A key for a window that is gone would reach whichever window has the focus.
    xwininfo -id "$window" >/dev/null 2>&1 && press_key "$window" "$key"
    next=$((SECONDS + 3))
    while [ $SECONDS -lt $next ]; do
      eval "$condition" && return 0
      sleep 0.1
    done
  done
  eval "$condition"
}

# window_gone WINDOW_ID: the window is destroyed or no longer shown.
window_gone() {
  ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# press_key_to_close WINDOW_ID KEY [PID]: presses KEY (Escape to quit, Enter on a box) until the
# window goes or the program PID ends; sending it again to a program on its way out changes nothing.
press_key_to_close() {
  press_key_until "$1" "$2" "window_gone $1 || ! kill -0 ${3:-$$} 2>/dev/null" || fail "$2 to window $1 was not taken"
}

# key_lines LOG: how many keys the program echoed on its stderr LOG (UMBRAFOLD_KEY_ECHO set).
key_lines() {
  grep -c '^key 0x' "$1"
}

# press_key_heard WINDOW_ID KEY LOG: presses KEY until the program started with UMBRAFOLD_KEY_ECHO
# set echoes one more key on its stderr LOG: for keys whose effect a test cannot see at once.
press_key_heard() {
  local before
  before=$(key_lines "$3")
  press_key_until "$1" "$2" "[ \$(key_lines '$3') -gt $before ]" || fail "$2 to window $1 was not taken"
}

# wait_exit PID [SECONDS]: sets EXIT_STATUS to the exit status, or "timeout" (and kills it).
# Not for $(...): only this shell can wait for its children.
wait_exit() {
  local deadline=$((SECONDS + ${2:-30}))
  while kill -0 "$1" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      kill -9 "$1" 2>/dev/null
      wait "$1" 2>/dev/null
      EXIT_STATUS=timeout
      return
    fi
    sleep 0.1
  done
  wait "$1"
  EXIT_STATUS=$?
}

# expect_status LABEL ACTUAL EXPECTED
expect_status() {
  if [ "$2" != "$3" ]; then fail "$1: exit status $2, expected $3"; else echo "ok: $1"; fi
}

# expect_log LABEL LOG TEXT: the log holds that exact text.
expect_log() {
  if ! grep -qF -- "$3" "$2"; then fail "$1: stderr lacks '$3'; it was: $(cat "$2")"; fi
}

# print_logs: the stderr of every program the test started, in the order they were started.
print_logs() {
  local log
  for log in "${UMBRAFOLD_LOGS[@]}"; do
    echo "--- stderr of the program, $log:"
    if [ -s "$log" ]; then cat "$log"; else echo "(empty)"; fi
  done
}

finish() {
  if [ "$E2E_FAILURES" -ne 0 ]; then
    print_logs
    echo "$E2E_FAILURES failure(s)"
    exit 1
  fi
  echo "all passed"
  exit 0
}
