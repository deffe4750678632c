#!/usr/bin/env bash
# Prints how many includes each folder of the engine makes of each other folder, outside the tests:
# rows include columns, folders bottom to top as the README lists them. Everything right of the
# diagonal would be an include that runs back up.
# Usage: scripts/include-matrix.sh [REPOSITORY]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers="platform core audio gl image texture render shaders geometry tools text demo app renderer"
printf "%-9s" "from\\to"
for column in $layers; do printf "%9s" "$column"; done
echo
for row in $layers; do
  printf "%-9s" "$row"
  for column in $layers; do
    if [ "$row" = "$column" ]; then
      printf "%9s" "·"
    else
      printf "%9s" "$(git grep -h "#include \"$column/" -- "$row/" | wc -l)"
    fi
  done
  echo
done
