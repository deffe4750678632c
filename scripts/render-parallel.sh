#!/usr/bin/env bash
# Renders a range of the show in chunks with GNU Parallel (local job slots, or other machines with
# its --sshlogin), then joins the lossless pieces into one video equal to a render on one machine.
# Leans on umbrafold-render (--chunk, --piece, --join, --print-frames, --progress-lines) and parallel.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/render-parallel.sh [script options] RENDER-OPTIONS... --out VIDEO [-- PARALLEL-OPTIONS...]

Splits the range of RENDER-OPTIONS (--size, --fps, --from/--to or --frames, --aspect, --aa, ...)
into chunks, renders each as a lossless piece with GNU Parallel and joins them into VIDEO (.mp4 or
.mkv): the same frames and music as one umbrafold-render run with the same options.

  --jobs N          job slots on this machine (default: one per core; llvmpipe's threads leave
                    parts of each frame serial, which a second process fills)
  --chunks N        chunks to cut the range into (default: four per job slot)
  --renderer PATH   the renderer to run (default: umbrafold-render from PATH); other machines
                    need the renderer and its content installed
  --pieces DIR      keep the pieces and Parallel's job log in DIR; the same command again
                    renders exactly the chunks without a whole piece there (failed, stopped or
                    missing) and joins (default: a temporary folder, removed after the join)
  --join-mixed      join pieces drawn by different GL drivers all the same (the join refuses
                    them otherwise: their pictures differ a little)
  --help            this text

Everything after -- goes to parallel, for example to use two machines as well as this one:
  scripts/render-parallel.sh --size 3840x2160 --out show.mp4 -- --sshlogin 2/:,4/render1,4/render2
Other machines write each piece under the same absolute path. On a disk of their own it comes
back with Parallel's --return and their copy is removed after the join; where that path is a
folder they share with this machine (NFS), the piece is already here and stays.
A failed chunk does not stop the others; the script exits 1 naming the failed chunks.
USAGE
}

die() {
  echo "render-parallel: $*" >&2
  exit 2
}

renderer=umbrafold-render
jobs=""
chunks=""
pieces=""
out=""
render_args=()
join_args=()
parallel_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --help | -h) usage; exit 0 ;;
    --jobs | --chunks | --renderer | --pieces | --out)
      [ $# -ge 2 ] || die "$1 needs a value"
      case $1 in
        --jobs) jobs=$2 ;;
        --chunks) chunks=$2 ;;
        --renderer) renderer=$2 ;;
        --pieces) pieces=$2 ;;
        --out) out=$2 ;;
      esac
      shift 2 ;;
    --out=*) out=${1#--out=}; shift ;;
    --join-mixed) join_args+=("$1"); shift ;;
    --chunk | --chunk=* | --piece | --join | --join=* | --progress-lines | --print-frames | --quiet)
      die "$1 is the script's to give; leave it out" ;;
    --) shift; parallel_args=("$@"); break ;;
    *) render_args+=("$1"); shift ;;
  esac
done
[ -n "$out" ] || die "--out VIDEO is required"
case $out in *.mp4 | *.mkv) ;; *) die "--out must be a video (.mp4 or .mkv), not '$out'" ;; esac
command -v parallel > /dev/null || die "GNU Parallel is needed (sudo apt-get install parallel)"
command -v "$renderer" > /dev/null || die "cannot find the renderer '$renderer'"
if [ -z "$jobs" ]; then jobs=$(nproc); fi
[[ $jobs =~ ^[1-9][0-9]*$ ]] || die "--jobs needs a whole number above 0, not '$jobs'"
if [ -z "$chunks" ]; then chunks=$((4 * jobs)); fi
[[ $chunks =~ ^[1-9][0-9]*$ ]] || die "--chunks needs a whole number above 0, not '$chunks'"

# The range's frames on the show's grid, asked of the renderer with the user's own options.
range=$("$renderer" "${render_args[@]}" --print-frames) || exit 2
[[ $range =~ ^frames\ ([0-9]+)-([0-9]+)$ ]] || die "unexpected answer from $renderer: $range"
first=${BASH_REMATCH[1]}
total=$((BASH_REMATCH[2] - first))
[ "$total" -gt 0 ] || die "the range holds no frame"
[ "$chunks" -le "$total" ] || chunks=$total

# Pieces come back from other machines; Parallel warns about --return when there are none. Never
# with its --cleanup: on a shared folder the remote copy it removes is the only one.
remote=()
for argument in "${parallel_args[@]}"; do
  case $argument in -S* | --sshlogin* | --slf* | --sshloginfile*) remote=(--return "PIECES/piece-{}.mkv") ;; esac
done

keep=0
if [ -n "$pieces" ]; then
  mkdir -p "$pieces"
  pieces=$(cd "$pieces" && pwd)
  keep=1
else
  pieces=$(mktemp -d "${TMPDIR:-/tmp}/umbrafold-pieces.XXXXXX")
  trap 'rm -rf "$pieces"' EXIT
fi
# A machine that sees this run's mark in the pieces folder shares it with this one.
mark=$pieces/.render-parallel-run
run_id="$(hostname)-$$-$RANDOM$RANDOM"
printf '%s\n' "$run_id" > "$mark"

# A piece counts when it is whole and is this command's chunk; anything else there is made again.
todo=()
for ((chunk = 1; chunk <= chunks; chunk++)); do
  piece=$pieces/piece-$chunk.mkv
  if [ -e "$piece" ]; then
    if reason=$("$renderer" "${render_args[@]}" --chunk "$chunk/$chunks" --check-piece "$piece" 2>&1); then
      continue
    fi
    echo "render-parallel: rendering chunk $chunk again: ${reason#umbrafold-render: }" >&2
    rm -f "$piece"
  fi
  # What a render killed outright (SIGKILL, a crash) left under its partial name.
  rm -f "$pieces/.piece-$chunk-"*.partial.mkv
  todo+=("$chunk")
done
# The bars count what this run renders.
left_frames=$total
for ((chunk = 1; chunk <= chunks; chunk++)); do
  [[ " ${todo[*]} " == *" $chunk "* ]] && continue
  range=$("$renderer" "${render_args[@]}" --chunk "$chunk/$chunks" --print-frames)
  [[ $range =~ ^frames\ ([0-9]+)-([0-9]+)$ ]] && left_frames=$((left_frames - BASH_REMATCH[2] + BASH_REMATCH[1]))
done

# One command line for every machine: the folder is made where it is missing (another machine), the
# piece written under the same absolute path, and --return brings it here.
quoted=$(printf '%q ' "$renderer" "${render_args[@]}")
job="mkdir -p $(printf '%q' "$pieces") && $quoted--chunk {}/$chunks --piece --progress-lines --quiet \
--out $(printf '%q' "$pieces")/piece-{}.mkv"

# Reads the chunks' progress lines ("N<tab>frames D of T") and draws a bar per running chunk and
# one for the whole range; on a terminal in place, elsewhere a line every ten seconds.
bar() {
  local done=$1 all=$2 width=30 filled
  filled=$((all > 0 ? width * done / all : width))
  printf '[%s%s]' "$(printf '%*s' "$filled" '' | tr ' ' '#')" "$(printf '%*s' $((width - filled)) '' | tr ' ' '.')"
}

show_progress() {
  local -A done_of total_of
  local tty=0 drawn=0 started=${EPOCHREALTIME/./} last_line=0 line tag text now elapsed sum finished fps left
  [ -t 2 ] && tty=1
  while IFS= read -r line; do
    tag=${line%%$'\t'*}
    text=${line#*$'\t'}
    if [[ $line == *$'\t'* && $text =~ ^frames\ ([0-9]+)\ of\ ([0-9]+)$ ]]; then
      done_of[$tag]=${BASH_REMATCH[1]}
      total_of[$tag]=${BASH_REMATCH[2]}
    else
      [ $tty = 1 ] && [ $drawn -gt 0 ] && printf '\e[%dA\e[J' "$drawn" >&2
      drawn=0
      printf '%s\n' "$line" >&2
    fi
    sum=0
    finished=0
    for tag in "${!done_of[@]}"; do
      sum=$((sum + done_of[$tag]))
      [ "${done_of[$tag]}" = "${total_of[$tag]}" ] && finished=$((finished + 1))
    done
    now=${EPOCHREALTIME/./}
    elapsed=$(((now - started) / 1000))
    fps=$((elapsed > 0 ? sum * 10000 / elapsed : 0))
    left=$((fps > 0 ? (left_frames - sum) * 10 / fps : 0))
    local overall
    overall=$(printf 'all      %s frame %d of %d, %d.%d fps, %d:%02d left, %d of %d chunks done' \
      "$(bar "$sum" "$left_frames")" "$sum" "$left_frames" $((fps / 10)) $((fps % 10)) $((left / 60)) \
      $((left % 60)) "$finished" "${#todo[@]}")
    if [ $tty = 1 ]; then
      [ $drawn -gt 0 ] && printf '\e[%dA\e[J' "$drawn" >&2
      drawn=0
      for tag in $(printf '%s\n' "${!done_of[@]}" | sort -n); do
        [ "${done_of[$tag]}" = "${total_of[$tag]}" ] && continue
        printf 'chunk %-3s%s frame %d of %d\n' "$tag" "$(bar "${done_of[$tag]}" "${total_of[$tag]}")" \
          "${done_of[$tag]}" "${total_of[$tag]}" >&2
        drawn=$((drawn + 1))
      done
      printf '%s\n' "$overall" >&2
      drawn=$((drawn + 1))
    elif [ $((now - last_line)) -ge 10000000 ] || [ "$sum" = "$left_frames" ]; then
      last_line=$now
      printf '%s\n' "$overall" >&2
    fi
  done
}

echo "render-parallel: frames $first-$((first + total)) in $chunks chunks, pieces in $pieces" >&2
if [ ${#todo[@]} -lt "$chunks" ]; then
  echo "render-parallel: $((chunks - ${#todo[@]})) of $chunks chunks are done already; rendering ${#todo[@]}" >&2
fi
if [ ${#todo[@]} -gt 0 ]; then
  set +e
  # Every chunk runs whatever another one does: a failed one costs only itself, and a second run
  # renders just what is missing.
  printf '%s\n' "${todo[@]}" | parallel --jobs "$jobs" --line-buffer --tagstring '{}' \
    --joblog "$pieces/jobs.log" "${remote[@]/PIECES/$pieces}" "${parallel_args[@]}" "$job" \
    2>&1 > /dev/null | show_progress
  statuses=("${PIPESTATUS[@]}")
  set -e
  failed=()
  for chunk in "${todo[@]}"; do [ -e "$pieces/piece-$chunk.mkv" ] || failed+=("$chunk"); done
  if [ ${#failed[@]} -gt 0 ] || [ "${statuses[1]}" != 0 ]; then
    echo "render-parallel: chunks ${failed[*]:-?} of $chunks failed (parallel's exit status ${statuses[1]}); the" \
      "reasons are above" >&2
    [ $keep = 1 ] && echo "render-parallel: run the same command again to render only those and join" >&2
    exit 1
  fi
fi
piece_files=()
for ((chunk = 1; chunk <= chunks; chunk++)); do piece_files+=("$pieces/piece-$chunk.mkv"); done
"$renderer" --join "${piece_files[@]}" "${join_args[@]}" --out "$out"
# The join has read every piece: copies left on the other machines' own disks go. A machine that
# sees this run's mark shares the folder, and its pieces are these.
if [ ${#remote[@]} -gt 0 ]; then
  folder=$(printf '%q' "$pieces")
  parallel --nonall "${parallel_args[@]}" \
    "[ \"\$(cat $folder/.render-parallel-run 2>/dev/null)\" = $(printf '%q' "$run_id") ] || \
{ for k in \$(seq 1 $chunks); do rm -f $folder/piece-\$k.mkv $folder/.piece-\$k-*.partial.mkv; done; \
rmdir $folder 2>/dev/null; true; }" ||
    echo "render-parallel: warning: could not remove the pieces left on the other machines" >&2
fi
rm -f "$mark"
