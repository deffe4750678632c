# Each program's manual page lists the same long options as its --help: the names in the tags of
# the page's OPTIONS section against the names that open the lines of the usage text.
# Usage: man_pages_test.sh BINARY MAN_PAGE [BINARY MAN_PAGE...]
source "$(dirname "$0")/../e2e/lib.sh"

# help_options BINARY: the long options --help lists, one a line, sorted.
help_options() {
  timeout 20 "$1" --help | sed -nE 's/^  (--[a-z-]+).*/\1/p' | sort -u
}

# page_options PAGE: the long options in the tags (the line after .TP) of the OPTIONS section.
page_options() {
  awk '/^\.SH/ { in_options = ($2 == "OPTIONS") } in_options && tag { print } { tag = in_options && /^\.TP/ }' "$1" |
    grep -oE '\\-\\-[a-z\\-]+' | sed 's/\\-/-/g' | sort -u
}

while [ $# -ge 2 ]; do
  binary=$1 page=$2
  shift 2
  name=$(basename "$binary")
  help=$(help_options "$binary")
  listed=$(page_options "$page")
  if [ -z "$help" ]; then
    fail "$name: --help lists no option"
  elif [ "$help" = "$listed" ]; then
    echo "ok: $name: the manual page lists the options of --help: $(echo $help)"
  else
    fail "$name: --help and $(basename "$page") differ (< only in --help, > only in the page):
$(diff <(echo "$help") <(echo "$listed") | grep '^[<>]')"
  fi
done
finish
