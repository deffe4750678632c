# The real program under X: the setup dialog answered with Enter, it quits with status 0 on Escape
# and on the window's close; a fatal error exits 1 with its text on stderr, with a real box under
# X and without one offscreen; without a display the dialog cannot be shown.
# Usage: shell_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/../e2e/lib.sh"
binary=$1
wm_close=$UMBRAFOLD_BUILD_DIR/tests/app/wm_close
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT
cd "$(dirname "$0")/../.." || exit 1

start_program "$work/escape.log" -- "$binary"
answer_setup_dialog
id=$(wait_demo_window)
[ -n "$id" ] || fail "escape: no window"
sleep 0.5
press_key_to_close "$id" Escape "$LAST_PID"
wait_exit "$LAST_PID" 60
expect_status "Escape quits" "$EXIT_STATUS" 0

start_program "$work/close.log" -- "$binary"
answer_setup_dialog
id=$(wait_demo_window)
[ -n "$id" ] || fail "close: no window"
sleep 0.5
"$wm_close" "$id"
wait_exit "$LAST_PID" 60
expect_status "window close quits" "$EXIT_STATUS" 0

hidden="Your display adapter does not support the required extension GL_ARB_multitexture!"
# The extension checks are the compatibility context's (core and ES have the features by definition).
start_program "$work/box.log" MESA_EXTENSION_OVERRIDE=-GL_ARB_multitexture -- "$binary" --gl compat
answer_setup_dialog
box=$(wait_box "VORX: Umbrafold" 30)
if [ -n "$box" ]; then press_key_to_close "$box" Return "$LAST_PID"; else fail "fatal box not shown"; fi
wait_exit "$LAST_PID" 60
expect_status "fatal error with box exits 1" "$EXIT_STATUS" 1
expect_log "fatal error with box" "$work/box.log" "$hidden"

# Under SDL's offscreen driver the dialog still shows (GTK on X), but no box can: stderr alone.
start_program "$work/offscreen.log" SDL_VIDEODRIVER=offscreen MESA_EXTENSION_OVERRIDE=-GL_ARB_multitexture -- "$binary" \
  --gl compat
answer_setup_dialog
wait_exit "$LAST_PID" 60
expect_status "fatal error offscreen exits 1" "$EXIT_STATUS" 1
expect_log "fatal error offscreen" "$work/offscreen.log" "$hidden"

start_program "$work/nodisplay.log" DISPLAY= WAYLAND_DISPLAY= -- "$binary"
wait_exit "$LAST_PID" 60
expect_status "no display exits 1" "$EXIT_STATUS" 1
expect_log "no display" "$work/nodisplay.log" "Could not show the setup dialog: cannot open a display"

finish
