# The real program's command line under X: --help, --version and bad options answer on the
# terminal; a context kind the display cannot make is named; a mode the dialog does not list
# names the ones it does; --no-dialog --windowed --mode 1280x1024 --from 21 starts without the
# dialog straight into the box field and quits on Escape with 0, from the repository and as an
# installed tree started from an empty folder; the installed renderer passes over a data/ folder
# without the show in it; a program whose content is nowhere says where it looked and why each
# place was passed over.
# Usage: command_line_e2e.sh UMBRAFOLD_BINARY  (UMBRAFOLD_BUILD_DIR: the build to install)
source "$(dirname "$0")/../e2e/lib.sh"
binary=$1
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo" || exit 1
show_options=(--no-dialog --windowed --mode 1280x1024 --from 21)

# expect_answer LABEL STATUS STREAM TEXT -- COMMAND...: the command ends with STATUS and its
# stdout or stderr (STREAM) holds TEXT.
expect_answer() {
  local label=$1 status=$2 stream=$3 text=$4
  shift 5
  timeout 20 "$@" >"$work/out" 2>"$work/err"
  expect_status "$label" $? "$status"
  grep -qF -- "$text" "$work/$stream" || fail "$label: $stream lacks '$text': $(cat "$work/$stream")"
}

expect_answer "--help" 0 out "--mode desktop" -- "$binary" --help
expect_answer "--version" 0 out "umbrafold " -- "$binary" --version
expect_answer "unknown option" 2 err "umbrafold: unknown option --fast" -- "$binary" --fast
expect_answer "usage after a bad value" 2 err "usage: umbrafold" -- "$binary" --aspect 5:4
expect_answer "unknown context kind" 2 err "umbrafold: bad value for --gl: 'vulkan'" -- "$binary" --gl vulkan
# Mesa told to offer ES 2.0 at most stands for a display without ES 3.0; offscreen, no box waits.
expect_answer "context kind the display cannot make" 1 err "cannot make an OpenGL ES 3.0 context: " \
  -- env MESA_GLES_VERSION_OVERRIDE=2.0 SDL_VIDEODRIVER=offscreen "$binary" --no-dialog --windowed --no-sound --gl es
expect_answer "unknown mode" 2 err "there is no display mode 1920x1080 here; the modes are 1280x1024, desktop" \
  -- "$binary" --no-dialog --mode 1920x1080

# picture_shares IMAGE: of the 16:9 picture (the default 4:3 aspect on a 1280x1024 window leaves
# it the 720 rows from row 152), the share of pixels brighter than 15 % grey, and the shares of
# those on vertical and on horizontal runs of at least 25 lit pixels.
picture_shares() {
  local lit="-crop 1280x720+0+152 +repage -colorspace gray -threshold 15%"
  # shellcheck disable=SC2086
  echo "$(convert "$1" $lit -format '%[fx:mean]' info:)" \
       "$(convert "$1" $lit -morphology Open rectangle:1x25 -format '%[fx:mean]' info:)" \
       "$(convert "$1" $lit -morphology Open rectangle:25x1 -format '%[fx:mean]' info:)"
}

# The box field is the one scene of long upright lines: a good share of its lit pixels lie on
# vertical runs, few on horizontal ones. The show's first patterns never look like that: the eye's
# cells have hardly any such runs, the title cards' letters have both. Later scenes might, so the
# field must show within SECONDS of the first lit picture (the loading bar), when a show started at
# pattern 0 would still be in its opening. A screenshot can take seconds on a loaded machine.
wait_box_field() {
  local deadline=$((SECONDS + 120)) lit_seen=0 shares=""
  while [ $SECONDS -lt $deadline ]; do
    if timeout 30 import -window "$1" "$work/shot.png" 2>/dev/null; then
      shares=$(picture_shares "$work/shot.png")
      if [ $lit_seen = 0 ] && awk -v lit="${shares%% *}" 'BEGIN { exit !(lit > 0) }'; then
        lit_seen=1
        deadline=$((SECONDS + $2))
      fi
      if awk -v s="$shares" 'BEGIN { split(s, v, " ");
           exit !(v[1] > 0.05 && v[2] / v[1] >= 0.1 && v[3] / v[1] < 0.3) }'; then
        return 0
      fi
    fi
    sleep 0.5
  done
  echo "lit, vertical and horizontal shares of the last picture: ${shares:-none}" >&2
  return 1
}

# run_show LABEL DIR PROGRAM: the show started in DIR with show_options, seen and quit.
run_show() {
  local label=$1 dir=$2 program=$3 id
  cd "$dir" || return
  start_program "$work/$label.log" -- "$program" "${show_options[@]}"
  cd "$repo" || return
  id=$(wait_demo_window 60)
  if [ -z "$id" ]; then
    fail "$label: no demo window; stderr: $(cat "$work/$label.log")"
    wait_exit "$LAST_PID" 5
    return
  fi
  [ -z "$(xdotool search --onlyvisible --name '^VORX$' 2>/dev/null)" ] || fail "$label: the setup dialog showed"
  # The show begins after the content and the start pause, 21 patterns in: the box field fills
  # the screen from pattern 21 on.
  wait_box_field "$id" 40 || fail "$label: the box field did not show"
  press_key_to_close "$id" Escape "$LAST_PID"
  wait_exit "$LAST_PID" 60
  expect_status "$label quits on Escape" "$EXIT_STATUS" 0
  [ "$EXIT_STATUS" = 0 ] || echo "stderr: $(cat "$work/$label.log")"
}

run_show "from the repository" "$repo" "$binary"

# The installed tree, started from a folder with nothing in it.
prefix=$work/prefix
empty=$work/empty
mkdir "$empty"
if timeout 120 cmake --install "$UMBRAFOLD_BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1; then
  run_show "installed" "$empty" "$prefix/bin/umbrafold"
  (cd "$empty" && SDL_VIDEODRIVER=offscreen timeout 120 "$prefix/bin/umbrafold-render" --quiet \
     --out /dev/null --size 64x36 --from 20 --to 20.1 2>"$work/render.log")
  expect_status "installed renderer finds its data" $? 0
  # A folder named data/ that holds something else, or nothing, is passed over for the installed
  # content, as when a menu starts the program in a home folder.
  for other in unrelated empty; do
    mkdir -p "$work/with-$other/data"
    [ $other = unrelated ] && echo "someone else's notes" >"$work/with-$other/data/notes.txt"
    (cd "$work/with-$other" && SDL_VIDEODRIVER=offscreen timeout 120 "$prefix/bin/umbrafold-render" --quiet \
       --out /dev/null --size 64x36 --from 20 --to 20.1 2>"$work/render-$other.log")
    expect_status "an $other data/ in the current folder is passed over" $? 0
    [ -s "$work/render-$other.log" ] && echo "stderr: $(cat "$work/render-$other.log")"
  done
  [ -z "$(ls -A "$empty")" ] || fail "files left in the empty folder: $(ls -A "$empty")"
else
  fail "cmake --install: $(cat "$work/install.log")"
fi

# A lone copy of the program with no content anywhere: one message lists every place looked in.
lone=$work/lone
mkdir "$lone"
cp "$binary" "$lone/umbrafold"
(cd "$empty" && DISPLAY= timeout 30 "$lone/umbrafold" --no-dialog 2>"$work/lone.log")
status=$?
if grep -q "^  /usr" "$work/lone.log" && [ -d "$(tail -n 1 "$work/lone.log" | sed 's/^  //; s/ (.*)$//')" ]; then
  echo "skipped: an installed copy of the content is on this machine"
else
  expect_status "no content anywhere" "$status" 1
  expect_log "no content anywhere" "$work/lone.log" "Could not find the show's data folder. Looked in:"
  expect_log "no content anywhere" "$work/lone.log" "  $empty/data (no such folder)"
  expect_log "no content anywhere" "$work/lone.log" "  $lone/data (no such folder)"
fi

finish
