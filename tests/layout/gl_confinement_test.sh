#!/bin/bash
# The GL confinement check on the source tree, and on small trees that each break it once, so a
# check that stopped seeing anything would fail too. Leans on gl_confinement.sh and mktemp.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(cd "$here/../.." && pwd)}
check="$here/gl_confinement.sh"
failures=0

if ! output=$(bash "$check" "$root" 2>&1); then
  echo "FAIL: the source tree has GL outside gl/ and platform/:"
  echo "$output"
  failures=$((failures + 1))
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each case: a file and its text; the first group must be refused, the second accepted.
refused=(
  "render/a.cpp|  glBegin(GL_QUADS);"
  "demo/b.cpp|void f() { glColor4f (1, 1, 1, 1); }"
  "text/c.h|#include <GL/gl.h>"
  "tools/d.cpp|#include <SDL_opengl.h>"
  "render/e.cpp|  gluPerspective(90, 1, 1, 2);"
  "shaders/f.cpp|#include \"gl/inner.h\""
)
accepted=(
  "gl/g.cpp|#include <GL/gl.h>
void g() { glBegin(GL_QUADS); }"
  "platform/h.cpp|void h() { glFinish(); }"
  "tests/i.cpp|void i() { glFinish(); }"
  "render/j.cpp|#include \"gl/draw.h\"
void j() { draw_begin(PRIM_QUADS); set_colour(1, 1, 1, 1); }"
  "render/k.cpp|// glBegin is not called here: a global() or angle() is no GL call"
)

run_case() {
  local spec=$1 file=${1%%|*} text=${1#*|}
  rm -rf "$scratch/tree" && mkdir -p "$scratch/tree/gl"
  printf '#include <GL/gl.h>\n' > "$scratch/tree/gl/inner.h"
  printf '// Free of GL.\n' > "$scratch/tree/gl/draw.h"
  mkdir -p "$scratch/tree/$(dirname "$file")"
  printf '%s\n' "$text" > "$scratch/tree/$file"
  bash "$check" "$scratch/tree" > "$scratch/out" 2>&1
}

for spec in "${refused[@]}"; do
  if run_case "$spec"; then
    echo "FAIL: not refused: ${spec%%|*}: ${spec#*|}"
    failures=$((failures + 1))
  elif ! grep -q "^${spec%%|*}:" "$scratch/out"; then
    echo "FAIL: refused without naming ${spec%%|*}:"; cat "$scratch/out"
    failures=$((failures + 1))
  fi
done
for spec in "${accepted[@]}"; do
  if ! run_case "$spec"; then
    echo "FAIL: refused: ${spec%%|*}:"; cat "$scratch/out"
    failures=$((failures + 1))
  fi
done

[ $failures -eq 0 ] && echo "GL stays in gl/ and platform/"
exit $((failures > 0))
