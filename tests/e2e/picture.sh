# Judges a screenshot of a full-screen show: the picture must cover the screen's whole width and,
# in height, exactly the share the chosen aspect leaves it (the rest is the letterbox's black
# bands), as a monitor shows a mode scaled to its panel. Needs ImageMagick.

# letterbox_share ASPECT: the share of the screen height the 16:9 picture uses (4:3 -> 0.75).
letterbox_share() {
  case $1 in
    4:3) echo 0.75 ;;
    16:10) echo 0.9 ;;
    16:9) echo 1 ;;
  esac
}

# picture_box PNG: "WIDTH HEIGHT X Y" of the smallest box that holds every pixel that is not
# black (more than 2 % from it), and the screenshot's "SCREEN_WIDTH SCREEN_HEIGHT".
picture_box() {
  convert "$1" -alpha off -bordercolor black -border 1 -fuzz 2% \
    -format '%@ %w %h' info: 2>/dev/null | sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)/\1 \2 \3 \4/'
}

# fills PNG ASPECT: whether the picture spans the whole width and the aspect's band of rows, within
# 2 % of the screen (the outermost rows of a dark scene may be black themselves).
fills() {
  awk -v share="$(letterbox_share "$2")" -v box="$(picture_box "$1")" 'BEGIN {
      split(box, b, " "); w = b[1]; h = b[2]; x = b[3] - 1; y = b[4] - 1; sw = b[5] - 2; sh = b[6] - 2
      top = sh * (1 - share) / 2
      ok = w >= 0.98 * sw && x <= 0.02 * sw && h >= (share - 0.02) * sh && h <= (share + 0.005) * sh + 2 &&
           y >= top - 2 && y <= top + 0.02 * sh
      exit !ok }'
}

# expect_fills LABEL PNG ASPECT: fills, or a failure that names the box found.
expect_fills() {
  local label=$1 png=$2
  if fills "$png" "$3"; then
    echo "ok: $label: the picture fills the screen for $3"
  else
    fail "$label: the picture does not fill the screen for $3: non-black box (w h x y, screen w h +2) $(picture_box "$png")"
    cp "$png" "${E2E_FAILED_PICTURES:-/tmp}/$(echo "$label" | tr ' /' '__').png" 2>/dev/null
  fi
}
