#!/usr/bin/env bash
# The continued-fraction picture window on an 800 x 600 screen under a window
# manager (openbox), for a value whose staircase and unfolding are larger
# than the screen: 1836311903/1134903170, 44 terms.
#  1. CF Pic: the window, frame included, lies within the screen; its
#     picture scrolls (screenshots at the top, with the caption, and after
#     scrolling down to the last row: picture-44-terms-top.png,
#     picture-44-terms-bottom.png).
#  2. Unfold three times: after the second and third command the step's
#     explanation picture is found whole in the screen's screenshot
#     (picture-44-terms-unfold-N.png).
# Usage: picture_small_screen_smoke.sh <program> <artifact-dir> <resources-dir>
set -u
program=$1
artifacts=$2
resources=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import convert compare

smoke_display 800x600 "$0" "$@"
smoke_openbox "$artifacts/picture-small-openbox.log"
trap 'kill "$wm" 2>/dev/null' EXIT

rm -f "$artifacts"/picture-44-terms-*.png
smoke_failure_shot="$artifacts/picture-44-terms-failure.png"
smoke_start "$artifacts/picture-small-program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

smoke_fraction windowactivate "$main" 1836311903 1134903170
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+p
picture=$(find_window '^1 \+ 701408733/1134903170 = ')
[ -n "$picture" ] || fail "Ctrl+P showed no picture window for 1836311903/1134903170"

# The window's outer rectangle, frame included.
outer() { smoke_outer "$picture"; }
within_screen() {
  local left top right bottom
  read -r left top right bottom <<<"$(outer)"
  [ -n "$bottom" ] && [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 800 ] && [ "$bottom" -le 600 ]
}
fits=no
for _ in $(seq 1 50); do
  within_screen && { fits=yes; break; }
  sleep 0.1
done
echo "picture window on the screen: $(outer) (left top right bottom)"
[ "$fits" = yes ] || fail "the picture window reaches beyond the 800 x 600 screen: $(outer)"

# 1. The top with the caption, then the wheel down to the last row.
xdotool windowactivate --sync "$picture" 2>/dev/null || true
smoke_idle 600 || fail "the program was still busy a minute after the picture window showed"
import -window root "$artifacts/picture-44-terms-top.png"
read -r left top right bottom <<<"$(outer)"
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2))
xdotool click --repeat 60 5
xdotool click --repeat 60 --delay 5 7 2>/dev/null || true
smoke_shot_when_moved root "$artifacts/picture-44-terms-top.png" "$artifacts/picture-44-terms-bottom.png" ||
  fail "the wheel did not scroll the picture"
xdotool click --repeat 60 4

# 2. Three Unfold commands; the step picture of the second and the third is
# looked for in the part of the screen from the window's left edge, 400
# wide and 140 high from its top (menu bar and band), cut to the screen.
xdotool windowactivate --sync "$picture" 2>/dev/null || true
for press in 1 2 3; do
  xdotool key --clearmodifiers ctrl+semicolon
  [ "$press" -eq 1 ] && continue
  expected="$resources/CFexpandpic$((press - 1)).jpg"
  shot="$artifacts/picture-44-terms-unfold-$press.png"
  seen=no
  for _ in $(seq 1 100); do
    within_screen || fail "after Unfold $press the window reaches beyond the screen: $(outer)"
    import -window root "$shot"
    read -r left top right bottom <<<"$(outer)"
    smoke_picture_in "$shot" "400x140+$((left < 0 ? 0 : left))+$((top < 0 ? 0 : top))" "$expected" &&
      { seen=yes; break; }
    sleep 0.1
  done
  echo "Unfold $press: screenshot kept in $shot (step picture found: $found)"
  [ "$seen" = yes ] || fail "after Unfold $press the step picture is not whole on the screen"
done

xdotool windowactivate --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
