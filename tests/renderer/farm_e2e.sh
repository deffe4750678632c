# Two machines on this one: scripts/render-parallel.sh renders chunks here and over ssh on a
# second "machine" (sshd on 127.0.0.1 in a private mount namespace, with a /tmp of its own), with
# the pieces on a path private to each machine (/tmp) and on a folder both see; both joins must be
# the frames and the decoded music of a render in one process, and no piece may be lost.
# Needs root (the mount namespace) and openssh-server and rsync; skipped with a line otherwise.
# Usage: farm_e2e.sh UMBRAFOLD_BINARY (the renderer is found beside it in the build)
source "$(dirname "$0")/../e2e/lib.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)
renderer=$UMBRAFOLD_BUILD_DIR/renderer/umbrafold-render
if [ "$(id -u)" != 0 ]; then
  echo "skipped: the second machine's private /tmp needs root (a mount namespace)"
  exit 0
fi
for program in /usr/sbin/sshd ssh ssh-keygen rsync parallel unshare; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed"; exit 0; }
done

# Outside /tmp, so that the second machine sees it: the keys, sshd's files and the shared pieces.
work=$(mktemp -d /var/tmp/umbrafold-farm.XXXXXX)
private=$(mktemp -d /tmp/umbrafold-farm.XXXXXX)
SSHD_PID=
stop_sshd() {
  [ -n "$SSHD_PID" ] && kill "$SSHD_PID" 2>/dev/null && wait "$SSHD_PID" 2>/dev/null
  SSHD_PID=
}
trap 'stop_sshd; cleanup_processes; rm -rf "$work" "$private"' EXIT

ssh-keygen -q -t ed25519 -N '' -f "$work/host_key" || exit 1
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key" || exit 1
cp "$work/client_key.pub" "$work/authorized_keys"
mkdir -p /run/sshd

# start_sshd PORT: sshd in its own mount namespace with a fresh /tmp; 0 once it takes a login.
# The repository and the build stay where they are there too, as on a machine the program is
# installed on alike, even when they lie under /tmp (a fresh clone's CI may): this /tmp is kept
# aside before the fresh one covers it, and they are bound back from there.
start_sshd() {
  cat >"$work/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $1
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.pid
UsePAM no
StrictModes no
PermitRootLogin prohibit-password
PasswordAuthentication no
EOF
  mkdir -p "$work/host-tmp"
  unshare -m --propagation private bash -c '
    kept=$1 config=$2
    shift 2
    mount --bind /tmp "$kept" && mount -t tmpfs tmpfs /tmp || exit 1
    for dir in "$@"; do
      case $dir in
        /tmp/*) mkdir -p "$dir" && mount --bind "$kept/${dir#/tmp/}" "$dir" || exit 1 ;;
      esac
    done
    exec /usr/sbin/sshd -D -e -f "$config"' sshd "$work/host-tmp" "$work/sshd_config" "$repo" "$UMBRAFOLD_BUILD_DIR" \
    2>"$work/sshd.log" &
  SSHD_PID=$!
  watch_log "$work/sshd.log"
  local deadline=$((SECONDS + 20))
  while [ $SECONDS -lt $deadline ] && kill -0 "$SSHD_PID" 2>/dev/null; do
    $SSH root@127.0.0.1 true 2>/dev/null && return 0
    sleep 0.2
  done
  stop_sshd
  return 1
}

started=0
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 30000))
  SSH="ssh -p $port -i $work/client_key -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes -o LogLevel=ERROR"
  if start_sshd "$port"; then
    started=1
    break
  fi
done
[ $started = 1 ] || { fail "sshd did not start"; finish; }

# The second machine really has a disk of its own: our /tmp is not its /tmp.
[ -z "$($SSH root@127.0.0.1 "ls -A $private 2>/dev/null")" ] && touch "$private/here-only" &&
  ! $SSH root@127.0.0.1 "test -e $private/here-only" || fail "the second machine shares this machine's /tmp"
rm -f "$private/here-only"

range=(--size 160x90 --fps 30 --from 20 --to 20.3)
"$renderer" "${range[@]}" --quiet --out "$work/whole.mp4" 2>"$work/whole.log" || fail "the one-process render failed"
watch_log "$work/whole.log"

# checksums VIDEO: each frame's checksum and the decoded music's.
checksums() {
  ffmpeg -v error -i "$1" -map 0:v -f framemd5 - | grep -v '^#'
  ffmpeg -v error -i "$1" -map 0:a -f s16le - | md5sum
}

# farm LABEL PIECES: renders the range in four chunks, one job slot here and one on the second
# machine, with the pieces in PIECES, and compares the join with the one-process render.
farm() {
  local label=$1 pieces=$2 log=$work/$1.log failures=$E2E_FAILURES
  watch_log "$log"
  (cd "$repo" && bash scripts/render-parallel.sh --renderer "$renderer" --chunks 4 --pieces "$pieces" "${range[@]}" \
    --out "$work/$label.mp4" -- --ssh "$SSH" -S 1/root@127.0.0.1 -S 1/: --workdir "$repo") 2>"$log"
  expect_status "$label: the farm's run" $? 0
  # Both machines took chunks, else the test says nothing of the second one.
  grep -q 'root@127.0.0.1' "$pieces/jobs.log" || fail "$label: no chunk ran on the second machine"
  grep -qP '^\d+\t:\t' "$pieces/jobs.log" || fail "$label: no chunk ran on this machine"
  [ "$(checksums "$work/$label.mp4")" = "$(checksums "$work/whole.mp4")" ] ||
    fail "$label: the joined video differs from the one-process render"
  local chunk
  for chunk in 1 2 3 4; do [ -s "$pieces/piece-$chunk.mkv" ] || fail "$label: piece $chunk is gone after the join"; done
  [ "$E2E_FAILURES" = "$failures" ] && echo "ok: $label: the join equals the one-process render"
}

farm private "$private/pieces"
# The second machine's own copies went after the join.
[ -z "$($SSH root@127.0.0.1 "ls -A $private/pieces 2>/dev/null")" ] ||
  fail "private: pieces left on the second machine: $($SSH root@127.0.0.1 "ls -A $private/pieces")"

farm shared "$work/pieces"
finish
