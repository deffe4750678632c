# Judges a screenshot of a full-screen show: the picture must stand where the mode and the chosen
# aspect put it (the rest is black bands), as a monitor that keeps the aspect shows a mode, and the
# output must be opaque. Needs ImageMagick.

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

# picture_rect SCREEN_W SCREEN_H MODE_W MODE_H ASPECT [SQUARE]: "X Y W H" (from the top-left) of
# the show's picture on the screen. The mode is scaled uniformly to fit the screen, centred, as a
# compositor shows a listed mode; inside it the picture is letterboxed for ASPECT, or with SQUARE 1
# (the desktop's own mode, a window) and 16:9 on a mode wider than 16:9, stands at full height
# between side bands.
picture_rect() {
  awk -v sw="$1" -v sh="$2" -v mw="$3" -v mh="$4" -v share="$(letterbox_share "$5")" -v square="${6:-0}" 'BEGIN {
      fx = 0; fy = 0; fw = sw; fh = sh
      if (mw * sh > sw * mh) { fh = int(sw * mh / mw + 0.5); fy = int((sh - fh) / 2) }
      else if (mw * sh < sw * mh) { fw = int(sh * mw / mh + 0.5); fx = int((sw - fw) / 2) }
      if (square && share == 1 && mh * 16 / 9 + 1 < mw) {
        pw = int(fh * 16 / 9 + 0.5); printf "%d %d %d %d\n", fx + int((fw - pw) / 2), fy, pw, fh
      } else {
        ph = int(fh * share); printf "%d %d %d %d\n", fx, fy + int((fh - ph) / 2), fw, ph
      }
    }'
}

# picture_at PNG X Y W H: whether the picture lies within that rectangle of the screenshot (the
# rest black, a pixel of filtering aside) and reaches within 2 % of the screen of each of its edges.
picture_at() {
  awk -v want="$2 $3 $4 $5" -v box="$(picture_box "$1")" 'BEGIN {
      split(box, b, " "); w = b[1]; h = b[2]; x = b[3] - 1; y = b[4] - 1; sw = b[5] - 2; sh = b[6] - 2
      split(want, e, " "); tx = 0.02 * sw; ty = 0.02 * sh
      ok = w > 0 && x >= e[1] - 2 && x <= e[1] + tx && y >= e[2] - 2 && y <= e[2] + ty &&
           x + w <= e[1] + e[3] + 2 && x + w >= e[1] + e[3] - tx &&
           y + h <= e[2] + e[4] + 2 && y + h >= e[2] + e[4] - ty
      exit !ok }'
}

# expect_picture_at LABEL PNG X Y W H: picture_at, or a failure that names the box found.
expect_picture_at() {
  local label=$1 png=$2
  shift 2
  if picture_at "$png" "$@"; then
    echo "ok: $label: the picture stands at $* (x y w h)"
  else
    fail "$label: the picture is not at $* (x y w h): non-black box (w h x y, screen w h +2) $(picture_box "$png")"
    cp "$png" "${E2E_FAILED_PICTURES:-/tmp}/$(echo "$label" | tr ' /' '__').png" 2>/dev/null
  fi
}

# opaque PNG: whether every pixel of the screenshot has alpha 255.
opaque() {
  [ "$(convert "$1" -alpha extract -format '%[fx:minima*255]' info: 2>/dev/null)" = 255 ]
}
