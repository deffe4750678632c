# The bad-input table on the real program: each content file missing in turn, then broken files of
# every kind, each run in a private directory whose data/ links the real content but for that one
# file. Every case ends with status 1 and its message first on stderr, and leaves no core dump, no
# sanitizer report and no other file. SDL's offscreen driver renders, so no box can block (the
# setup dialog still shows on X and is answered with Enter); one case runs on X with the real box.
# Usage: bad_input_e2e.sh UMBRAFOLD_BINARY
source "$(dirname "$0")/lib.sh"
CAPTION="VORX: Umbrafold"

# broken_dir FILE SOURCE: prints a content directory whose data/FILE is a copy of SOURCE.
broken_dir() {
  local dir
  dir=$(content_dir)
  rm "$dir/data/$1"
  cp "$2" "$dir/data/$1"
  echo "$dir"
}

# run_in DIR [ENV=VALUE...]: the program in DIR through its setup dialog to its end (EXIT_STATUS).
run_in() {
  if start_in "$@"; then wait_exit "$LAST_PID" 120; else wait_exit "$LAST_PID" 5; fi
}

# expect_failure LABEL DIR TEXT [prefix]: status 1 and stderr starting with the box's line
# "CAPTION: TEXT" (with "prefix", the line only starts with TEXT: a driver log follows).
expect_failure() {
  local label=$1 dir=$2 want="$CAPTION: $3" first
  expect_status "$label" "$EXIT_STATUS" 1
  first=$(head -n 1 "$dir/stderr.log")
  if [ "${4:-}" = prefix ]; then
    [ "${first#"$want"}" != "$first" ] || fail "$label: stderr starts '$first', not '$want'"
  else
    [ "$first" = "$want" ] || fail "$label: stderr starts '$first', expected '$want'"
  fi
  echo "    $first"
  expect_clean_end "$label" "$dir"
}

# offscreen_case LABEL DIR TEXT [prefix]
offscreen_case() {
  run_in "$2" SDL_VIDEODRIVER=offscreen
  expect_failure "$@"
}

# Each content file missing in turn.
for file in ostrin1.jpg vorx1.jpg endscreen2.jpg umbra1.jpg iris3.jpg \
            glsl/outline.vs glsl/outline.fs glsl/blur.vs glsl/blurati.fs; do
  dir=$(content_dir)
  rm "$dir/data/$file"
  case $file in
    glsl/*) text="Couldn't find file data/$file (No such file or directory)" ;;
    *) text="error opening file: data/$file (No such file or directory)" ;;
  esac
  offscreen_case "missing $file" "$dir" "$text"
done

# Without its music a folder is not the show's: the lookup goes on, and when no place fits the
# program says so before its dialog (here without a display, so no box waits).
dir=$(content_dir)
rm "$dir/data/melodi3.ogg"
cd "$dir" || exit 1
start_program "$dir/stderr.log" DISPLAY= WAYLAND_DISPLAY= -- "$BINARY"
cd "$REPO" || exit 1
wait_exit "$LAST_PID" 30
expect_failure "missing melodi3.ogg" "$dir" "Could not find the show's data folder. Looked in:"

# Broken files of each kind, made from the real ones.
broken=$WORK/broken
mkdir "$broken"
: >"$broken/empty"
head -c $(($(stat -c %s "$REPO/data/iris3.jpg") / 2)) "$REPO/data/iris3.jpg" >"$broken/truncated.jpg"
printf 'this is not a picture, only words' >"$broken/garbage.jpg"
convert "$REPO/data/umbra1.jpg" -colorspace Gray -type Grayscale "$broken/grey.jpg" || fail "cannot make a grey image"
head -c $(($(stat -c %s "$REPO/data/melodi3.ogg") / 2)) "$REPO/data/melodi3.ogg" >"$broken/truncated.ogg"
printf 'void main() { gl_FragColor = vec4(1.0) }\n' >"$broken/syntax_error.fs"

offscreen_case "truncated JPEG" "$(broken_dir iris3.jpg "$broken/truncated.jpg")" \
  "data/iris3.jpg: Premature end of JPEG file"
offscreen_case "garbage JPEG" "$(broken_dir vorx1.jpg "$broken/garbage.jpg")" \
  "data/vorx1.jpg: Not a JPEG file: starts with 0x74 0x68"
offscreen_case "grey-scale JPEG" "$(broken_dir umbra1.jpg "$broken/grey.jpg")" \
  "data/umbra1.jpg: grey-scale or CMYK JPEG (1 components); only colour images (3 components) can be read"
offscreen_case "empty JPEG" "$(broken_dir endscreen2.jpg "$broken/empty")" \
  "data/endscreen2.jpg: Empty input file"
offscreen_case "track that is not Ogg Vorbis" "$(broken_dir melodi3.ogg "$REPO/data/vorx1.jpg")" \
  "data/melodi3.ogg: Unknown file format (not an Ogg Vorbis file)"
offscreen_case "truncated track" "$(broken_dir melodi3.ogg "$broken/truncated.ogg")" \
  "data/melodi3.ogg: Unknown file format (the track is damaged or cut short)"
offscreen_case "empty track" "$(broken_dir melodi3.ogg "$broken/empty")" \
  "data/melodi3.ogg: Unknown file format (the file is empty)"
offscreen_case "GLSL syntax error" "$(broken_dir glsl/blurati.fs "$broken/syntax_error.fs")" \
  "Error compiling shader blur [FS]: " prefix
offscreen_case "empty GLSL file" "$(broken_dir glsl/outline.vs "$broken/empty")" \
  "Error compiling shader outline [VS]: " prefix

dir=$(content_dir)
PROGRAM_ARGS="${PROGRAM_ARGS:-} --gl compat" run_in "$dir" SDL_VIDEODRIVER=offscreen MESA_EXTENSION_OVERRIDE=-GL_ARB_multitexture
expect_failure "hidden GL_ARB_multitexture" "$dir" \
  "Your display adapter does not support the required extension GL_ARB_multitexture!"

# On X the same failure shows its box, which waits for the user.
dir=$(content_dir)
rm "$dir/data/iris3.jpg"
if start_in "$dir"; then
  box=$(wait_box "$CAPTION" 120)
  if [ -n "$box" ]; then
    kill -0 "$LAST_PID" 2>/dev/null || fail "the program ended while its box was shown"
    press_key_to_close "$box" Return "$LAST_PID"
  else
    fail "no error box on X"
  fi
fi
wait_exit "$LAST_PID" 60
expect_failure "missing iris3.jpg with the box on X" "$dir" "error opening file: data/iris3.jpg (No such file or directory)"

finish
