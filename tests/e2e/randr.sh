# Helpers for end-to-end tests on a real X server with RandR (scripts/with-xorg-dummy.sh): a log of
# every change of the screen's mode, read back as the sequence of modes. Source after lib.sh.

RANDR_LOG=""
RANDR_OUTPUT=""

# current_mode: the mode of the primary output now, e.g. 1920x1080.
current_mode() {
  timeout 10 xrandr 2>/dev/null | awk '/\*/ {print $1; exit}'
}

# put_randr_mark: sets an output property to its own value, which the server reports as an event.
put_randr_mark() {
  timeout 10 xrandr --output "$RANDR_OUTPUT" --set non-desktop 0
}

# randr_mark: puts a mark into the log (an output property set to its own value) and waits until
# it is there. The server sends a client its events in order, so every change made before the
# mark is in the log once the mark is.
randr_mark() {
  local before after deadline=$((SECONDS + 10))
  before=$(grep -c 'property non-desktop' "$RANDR_LOG")
  put_randr_mark || return 1
  while [ $SECONDS -lt $deadline ]; do
    after=$(grep -c 'property non-desktop' "$RANDR_LOG")
    [ "$after" -gt "$before" ] && return 0
    sleep 0.05
  done
  return 1
}

# start_randr_log FILE: records the root window's RandR events into FILE until the test ends.
start_randr_log() {
  RANDR_LOG=$1
  RANDR_OUTPUT=$(timeout 10 xrandr | awk '/ connected/ {print $1; exit}')
  xev -root -event randr >"$RANDR_LOG" 2>&1 &
  UMBRAFOLD_PIDS+=("$!")
  # xev asks for the events only once it is running, which a busy machine may take seconds to
  # reach: a mark made before then is lost, so marks are made until one is seen.
  local deadline=$((SECONDS + 60))
  until grep -q 'property non-desktop' "$RANDR_LOG"; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the RandR log does not record"
      return
    fi
    put_randr_mark
    sleep 0.2
  done
}

# randr_position: where the log stands now; pass it to randr_changes.
randr_position() {
  wc -l <"$RANDR_LOG"
}

# randr_changes POSITION: the modes the screen was switched to since POSITION, in order and
# separated by blanks ("" when none), once every change made so far is in the log.
randr_changes() {
  randr_mark || fail "RandR mark not seen"
  tail -n +$(($1 + 1)) "$RANDR_LOG" | sed -nE 's/^ *crtc [0-9]+, mode ([0-9]+x[0-9]+),.*/\1/p' | paste -sd' '
}

# expect_changes LABEL POSITION EXPECTED: the screen went through exactly the modes EXPECTED.
expect_changes() {
  local changes
  changes=$(randr_changes "$2")
  if [ "$changes" = "$3" ]; then
    echo "ok: $1: modes '$3'"
  else
    fail "$1: the screen went through modes '$changes', expected '$3'"
  fi
}
