#!/usr/bin/env bash
# Installs a Debian package of the programs with --no-install-recommends into a fresh minimal
# Debian 12 tree (debootstrap --variant=minbase from Debian's mirror) and runs it there: the
# renderer without a display and under X, and the demo without its dialog in a window under X
# (a private Xvfb of this machine, whose socket the tree shares), ended with SIGTERM. Shows that
# the package's dependencies bring everything the programs load at run time. Needs root, network
# access to the mirror and about 1 GB in TMPDIR; takes about 6 minutes, most of it downloads.
# Usage: scripts/check-minimal-install.sh PACKAGE.deb [MIRROR]
set -uo pipefail

deb=$(realpath "${1:?usage: check-minimal-install.sh PACKAGE.deb [MIRROR]}")
mirror=${2:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "check-minimal-install: needs root (debootstrap, chroot)" >&2; exit 77; }
command -v debootstrap >/dev/null || { echo "check-minimal-install: needs debootstrap" >&2; exit 77; }

work=$(mktemp -d)
root=$work/root
xvfb_pid=""
failures=0
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  for mounted in "$root/tmp/.X11-unix" "$root/dev" "$root/proc"; do
    mountpoint -q "$mounted" && umount "$mounted"
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# step LABEL COMMAND...: runs a set-up step with its output in a log, shown when it fails.
step() {
  local label=$1 started=$SECONDS
  shift
  if "$@" >"$work/step.log" 2>&1; then
    echo "ok: $label ($((SECONDS - started)) s)"
  else
    echo "FAIL: $label; its output:"
    tail -n 30 "$work/step.log"
    exit 1
  fi
}

step "minimal Debian 12 tree" debootstrap --variant=minbase bookworm "$root" "$mirror"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
cp "$deb" "$root/tmp/package.deb"
step "the package installed without recommends" chroot "$root" sh -c \
  'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/package.deb'

# A private X server of this machine; the tree reaches it through the shared socket folder.
display_file=$work/display
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
display=":$(cat "$display_file")"

# in_tree COMMAND: runs a shell command in the tree's /tmp with the sound driver that needs no card.
in_tree() {
  chroot "$root" env -i PATH=/usr/bin:/bin HOME=/tmp SDL_AUDIODRIVER=dummy sh -c "cd /tmp && $1"
}

render="umbrafold-render --quiet --out /dev/null --size 64x36 --from 20 --to 20.1"
in_tree "timeout 120 $render" >"$work/render.log" 2>&1 && echo "ok: the renderer without a display" ||
  fail "the renderer without a display: $(cat "$work/render.log")"
in_tree "DISPLAY=$display timeout 120 $render" >"$work/render-x.log" 2>&1 && echo "ok: the renderer under X" ||
  fail "the renderer under X: $(cat "$work/render-x.log")"

# The demo runs until its window is up and a few seconds of the show have passed, then SIGTERM.
# (chroot, env and the shell each exec the next, so the pid is the program's.)
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/tmp SDL_AUDIODRIVER=dummy DISPLAY="$display" \
  sh -c 'cd /tmp && exec umbrafold --no-dialog --windowed' 2>"$work/demo.log" &
demo_pid=$!
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^VORX: Umbrafold$' 2>/dev/null | head -n 1)
[ -n "$window" ] && sleep 5
kill -TERM "$demo_pid" 2>/dev/null
for _ in $(seq 100); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$demo_pid" 2>/dev/null
wait "$demo_pid"
status=$?
if [ -n "$window" ] && [ $status -eq 0 ] && [ ! -s "$work/demo.log" ]; then
  echo "ok: umbrafold --no-dialog --windowed under X"
else
  fail "umbrafold --no-dialog --windowed under X: window '${window}', status $status, stderr: $(cat "$work/demo.log")"
fi

[ $failures -eq 0 ] && echo "all passed" || echo "$failures failure(s)"
[ $failures -eq 0 ]
