# Helpers of the hardening end-to-end tests: private content directories and the checks that a run
# ended cleanly. Sourcing it (from a test run as "test.sh UMBRAFOLD_BINARY") also sources
# tests/e2e/lib.sh and sets BINARY, REPO and a WORK directory removed on exit with the programs.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
BINARY=$1
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$WORK"' EXIT

# content_dir: prints a fresh directory under WORK whose data/ links every content file of REPO.
content_dir() {
  local dir file
  dir=$(mktemp -d "$WORK/case.XXXXXX")
  mkdir -p "$dir/data/glsl"
  for file in "$REPO"/data/*.* "$REPO"/data/glsl/*; do
    ln -s "$file" "$dir/data/${file#"$REPO"/data/}"
  done
  echo "$dir"
}

# short_track_dir SECONDS: prints a content_dir whose track is a made one of SECONDS, so that a
# run reaches the end of its music quickly; fails when the track cannot be made.
short_track_dir() {
  local dir
  dir=$(content_dir)
  rm "$dir/data/melodi3.ogg"
  timeout 60 "$UMBRAFOLD_BUILD_DIR/tests/audio/make_test_track" "$dir/data/melodi3.ogg" "$1" >&2 || return 1
  echo "$dir"
}

# start_in DIR [ENV=VALUE...]: starts the program BINARY in DIR (stderr in DIR/stderr.log), with
# the options in the variable PROGRAM_ARGS, and answers its setup dialog with the given keys (the
# variable DIALOG_KEYS, Enter by default).
start_in() {
  local dir=$1
  shift
  cd "$dir" || return
  # shellcheck disable=SC2086
  start_program "$dir/stderr.log" "$@" -- "$BINARY" ${PROGRAM_ARGS:-}
  cd "$REPO" || return
  # shellcheck disable=SC2086
  answer_setup_dialog ${DIALOG_KEYS:-Return}
}

# expect_clean_end LABEL DIR: no sanitizer report, and nothing in DIR but data/ and the log (a
# core dump, a beat-marker or path table, frame pictures would show up there).
expect_clean_end() {
  if grep -qE 'Sanitizer|runtime error:' "$2/stderr.log"; then
    fail "$1: sanitizer report: $(cat "$2/stderr.log")"
  fi
  local extra
  extra=$(cd "$2" && ls -A | grep -vx -e data -e stderr.log)
  [ -z "$extra" ] || fail "$1: files left behind: $extra"
}

# screen_size: the root window's width and height.
screen_size() {
  xwininfo -root | awk '/Width:|Height:/ {printf "%s ", $2}'
}

# program_lines LOG: the program's stderr without the keys it echoed for the test.
program_lines() {
  grep -v '^key 0x' "$1"
}

# expect_quit LABEL DIR: status 0, the screen back at the size SCREEN it had before the run, an
# empty stderr (but for echoed keys) and no file written.
expect_quit() {
  expect_status "$1" "$EXIT_STATUS" 0
  [ "$(screen_size)" = "$SCREEN" ] || fail "$1: the screen is $(screen_size), was $SCREEN"
  [ -z "$(program_lines "$2/stderr.log")" ] || fail "$1: stderr was not empty: $(cat "$2/stderr.log")"
  expect_clean_end "$1" "$2"
}

# The audio driver of a machine without a sound device: one that does not exist.
NO_DEVICE=SDL_AUDIODRIVER=no-such-driver

# expect_silent_run LABEL DIR: as expect_quit, but stderr is the one warning that the show plays
# without sound.
expect_silent_run() {
  local log=$2/stderr.log
  expect_status "$1" "$EXIT_STATUS" 0
  [ "$(screen_size)" = "$SCREEN" ] || fail "$1: the screen is $(screen_size), was $SCREEN"
  [ "$(program_lines "$log" | wc -l)" -eq 1 ] || fail "$1: stderr is not one line"
  grep -qE '^VORX: Umbrafold: Error initializing output device\. \(.+\); the show plays without sound$' "$log" ||
    fail "$1: no warning about the missing sound device"
  expect_clean_end "$1" "$2"
}

# show_window LABEL: prints the demo window's id of the program started last (by start_in) once
# the show runs (content made, start pause over, music on); prints nothing when it does not.
show_window() {
  local id
  id=$(wait_demo_window 90)
  [ -n "$id" ] || { fail "$1: no demo window"; return; }
  wait_music "$LAST_PID" "${UMBRAFOLD_LOGS[-1]}" 90 || { fail "$1: the music did not start"; return; }
  echo "$id"
}
