#!/bin/bash
# Checks that only gl/ and platform/ speak GL: no GL call, no GL header and no gl/ header that
# brings one in, anywhere else in the engine. Leans on grep; ROOT is the source tree (default .).
set -u
root=${1:-.}
cd "$root" || exit 2

# tests/, bench/ and content/ may drive GL directly: they check and measure the layer from outside.
sources() {
  find . -path ./build -prune -o -path './build*' -prune -o -path ./.git -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print |
    sed 's|^\./||' | grep -vE '^(gl|platform|tests|bench|content)/' | sort
}

# gl/ headers that include a GL header are the layer's own; callers get only the GL-free ones.
inner_headers=$(grep -lE '^#include <(GL|SDL_opengl)' gl/*.h 2>/dev/null | tr '\n' ' ')
mapfile -t files < <(sources)
status=0
report() {
  [ ${#files[@]} -gt 0 ] || return
  if grep -nH "$@" "${files[@]}"; then status=1; fi
}
report -E '\bglu?[A-Z][A-Za-z0-9]*\s*\('
report -E '^#include <(GL/|SDL_opengl)'
for header in $inner_headers; do
  report -F "#include \"$header\""
done
if [ $status -ne 0 ]; then
  echo "GL outside gl/ and platform/: draw through the render layer's API in gl/ instead" >&2
fi
exit $status
