# The Debian package built by cpack from the test's build: it holds the two programs, the content,
# the desktop entry, the icons and the manual pages and nothing of the tests or generators; its
# dependencies come from the linked libraries, ffmpeg and libdecor's plugin are recommended;
# lintian finds no error.
# Usage: package_e2e.sh UMBRAFOLD_BINARY  (UMBRAFOLD_BUILD_DIR: the build to package)
source "$(dirname "$0")/../e2e/lib.sh"
work=$(mktemp -d)
trap 'cleanup_processes; rm -rf "$work"' EXIT

if ! timeout 300 cpack -G DEB --config "$UMBRAFOLD_BUILD_DIR/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  fail "cpack: $(cat "$work/cpack.log")"
  finish
fi
deb=$(ls "$work"/umbrafold_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { fail "no umbrafold_*.deb made: $(cat "$work/cpack.log")"; finish; }
echo "ok: $(basename "$deb") built"

timeout 60 dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
for path in ./usr/bin/umbrafold ./usr/bin/umbrafold-render \
            ./usr/share/umbrafold/melodi3.ogg ./usr/share/umbrafold/iris3.jpg ./usr/share/umbrafold/glsl/blurati.fs \
            ./usr/share/applications/umbrafold.desktop ./usr/share/icons/hicolor/48x48/apps/umbrafold.png \
            ./usr/share/icons/hicolor/256x256/apps/umbrafold.png \
            ./usr/share/man/man6/umbrafold.6.gz ./usr/share/man/man6/umbrafold-render.6.gz \
            ./usr/share/doc/umbrafold/copyright; do
  grep -qxF "$path" "$work/contents" && echo "ok: holds $path" || fail "the package lacks $path"
done
extra=$(grep -E '_test$|_bench$|/make_|/band_table$|_probe$' "$work/contents")
[ -z "$extra" ] || fail "the package holds test or generator programs: $extra"

depends=$(timeout 30 dpkg-deb --field "$deb" Depends)
# Linked libraries, and the GL and EGL that SDL loads at run time (dpkg-shlibdeps cannot see those).
for library in libsdl2-2.0-0 libgtk-3-0 libvorbisfile3 libjpeg62-turbo libpng16-16 libgl1 libegl1; do
  case $depends in *"$library"*) echo "ok: depends on $library" ;; *) fail "Depends lacks $library: $depends" ;; esac
done
recommends=$(timeout 30 dpkg-deb --field "$deb" Recommends)
[ "$recommends" = "ffmpeg, libdecor-0-plugin-1-cairo" ] && echo "ok: recommends $recommends" ||
  fail "Recommends is '$recommends', not ffmpeg and libdecor's plugin"

# lintian leaves its scratch files in TMPDIR; they go with the test's own folder.
TMPDIR=$work timeout 300 lintian "$deb" >"$work/lintian.log" 2>&1
if grep -q '^E:' "$work/lintian.log"; then
  fail "lintian errors: $(grep '^E:' "$work/lintian.log")"
else
  echo "ok: lintian reports no error"
fi
grep '^W:' "$work/lintian.log"
finish
