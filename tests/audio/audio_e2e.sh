# The real program plays a short non-looping track and quits by itself at its end with status 0.
# It runs in a private directory whose data/ holds the short track beside links to the real content.
# Usage: audio_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/../e2e/lib.sh"
binary=$1
make_track=$UMBRAFOLD_BUILD_DIR/tests/audio/make_test_track
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT

mkdir "$work/data"
for entry in "$repo"/data/*; do
  name=$(basename "$entry")
  [ "$name" = melodi3.ogg ] || ln -s "$entry" "$work/data/$name"
done
timeout 60 "$make_track" "$work/data/melodi3.ogg" 2.0 || fail "cannot make the test track"
cd "$work" || exit 1

started=$SECONDS
start_program "$work/play.log" -- "$binary"
answer_setup_dialog
id=$(wait_window '^VORX: Umbrafold$' 60)
[ -n "$id" ] || fail "no window"
wait_exit "$LAST_PID" 90
expect_status "the end of the music ends the show" "$EXIT_STATUS" 0
# The 2 s start pause and the 2 s track, with room for a sound clock that runs a little fast.
elapsed=$((SECONDS - started))
[ "$elapsed" -ge 3 ] || fail "quit after ${elapsed} s, before the track could have ended"
[ ! -s "$work/play.log" ] || fail "stderr was not empty: $(cat "$work/play.log")"
[ ! -e "$work/ticks.inc" ] || fail "a beat-marker file was written"

finish
