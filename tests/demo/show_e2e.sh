# The whole show in the real program: Run in the setup dialog, the show plays to its end under X
# with the dummy audio driver, and the program quits by itself at pattern 38 with status 0.
# Prints the peak resident memory it saw. Usage: show_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/../e2e/lib.sh"
binary=$1
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT
cd "$(dirname "$0")/../.." || exit 1

# Largest VmHWM (peak resident set, kB) of the process while it runs.
peak_kb=0
watch_memory() {
  local kb
  kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$1/status" 2>/dev/null)
  if [ -n "$kb" ] && [ "$kb" -gt "$peak_kb" ]; then peak_kb=$kb; fi
}

start=$SECONDS
start_program "$work/show.log" -- "$binary"
answer_setup_dialog || finish
# 38 patterns at 130 beats per minute last 280.6 s; the dummy driver's clock may be some per cent
# off, and start-up adds the loading and the 2000 ms pause.
deadline=$((SECONDS + 420))
while kill -0 "$LAST_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
  watch_memory "$LAST_PID"
  sleep 1
done
wait_exit "$LAST_PID" 5
elapsed=$((SECONDS - start))
expect_status "the show quits by itself" "$EXIT_STATUS" 0
if [ "$EXIT_STATUS" = 0 ] && [ "$elapsed" -lt 250 ]; then
  fail "the show ended after ${elapsed} s, before its 38 patterns could have played"
fi
echo "show ran ${elapsed} s; peak resident memory $((peak_kb / 1024)) MB"
[ -s "$work/show.log" ] && { echo "stderr of the program:"; cat "$work/show.log"; }
finish
