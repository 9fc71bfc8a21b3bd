#!/usr/bin/env bash
# The long-division window on the screen, under a window manager (openbox):
#  small (800 x 600): 0.1234567890<1234567891> from the decimal sheet, then
#    Ctrl+/: the window, frame included, lies within the screen; the first
#    quotient digits are in view and a click on the second one explains its
#    step (its box shows over it and the band changes: screenshot
#    long-division-small-screen-step-2.png); the wheel scrolls the paper
#    down to its last row (long-division-small-screen-bottom.png).
#  large (1600 x 1200): 1/2 from the fraction sheet, then Ctrl+/: the
#    window's title bar is on the screen (long-division-large-screen.png).
#  narrow (800 x 600): [0; 2147483647, 2147483647, 2147483647, 2147483647]
#    pasted, then Ctrl+/, the window sized 350 x 500 and its paper scrolled
#    to the far right by keys (End, then Up to the top): a click on the
#    last quotient digit seen whole explains its step in a band grown to
#    more lines, which here brings the vertical scroll bar, and the digit's
#    box is still in view after it, whole (or, in the paper's last column, as
#    far as the paper goes) (long-division-narrow-screen-clicked.png).
# Usage: long_division_screen_smoke.sh <program> <artifact-dir> small|large
#        long_division_screen_smoke.sh <program> <artifact-dir> narrow <clipboard-probe>
set -u
program=$1
artifacts=$2
mode=$3
probe=${4:-}
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import convert compare

case "$mode" in
  small | narrow) screen_w=800 screen_h=600 ;;
  large) screen_w=1600 screen_h=1200 ;;
  *) echo "unknown mode $mode"; exit 1 ;;
esac
smoke_display "${screen_w}x${screen_h}" "$0" "$@"
smoke_openbox "$artifacts/long-division-$mode-openbox.log"
server=""
trap 'kill "$wm" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null' EXIT

rm -f "$artifacts"/long-division-$mode-screen*.png
smoke_failure_shot="$artifacts/long-division-$mode-screen-failure.png"
smoke_start "$artifacts/long-division-$mode-program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

outer() { smoke_outer "$1"; }
# Waits (bounded) until window $1, frame included, lies within the screen.
within_screen() {
  local left top right bottom
  for _ in $(seq 1 50); do
    read -r left top right bottom <<<"$(outer "$1")"
    [ -n "$bottom" ] && [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_w" ] &&
      [ "$bottom" -le "$screen_h" ] && return 0
    sleep 0.1
  done
  return 1
}

# enter_in_sheet KEY TITLE FIELD...: the main window's sheet TITLE by KEY,
# its fields typed over what they hold.
enter_in_sheet() { smoke_enter_in_sheet windowactivate "$main" "$@"; }

# Ctrl+/ in the main window until a window titled $1 shows, answering
# meanwhile the main window's notes that the numbers are too big to factor
# (a note up when Ctrl+/ is pressed takes the key: it is pressed again once
# no note is left). After each key the program is let do what it was asked
# (smoke_idle); the window manager may show what it opened some moments
# later, when Ctrl+/ again only brings the window to the front.
open_division() {
  local note
  for _ in $(seq 1 100); do
    ld=$(xsearch --onlyvisible --name "$1" | head -n 1)
    [ -n "$ld" ] && return 0
    note=$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vx "$main" | head -n 1)
    if [ -n "$note" ]; then
      xdotool windowactivate --sync "$note" 2>/dev/null || true
      xdotool key Return
    else
      xdotool windowactivate --sync "$main" 2>/dev/null || true
      xdotool key --clearmodifiers ctrl+slash
    fi
    smoke_idle 600 || fail "the program was still busy a minute after a key"
  done
  return 1
}

# window_size ID: sets win_w and win_h to the size of window ID.
window_size() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  win_w=$WIDTH
  win_h=$HEIGHT
}

# menu_bar SHOT: screenshots of the long-division window into SHOT until
# the band is seen in one; sets bar to the menu bar's height: the first row
# of the screenshot, from the top, that is white paper (the band) across
# its first 100 pixels.
menu_bar() {
  bar=""
  smoke_idle 600 || fail "the program was still busy a minute before a screenshot"
  for _ in $(seq 1 50); do
    import -window "$ld" "$1"
    for y in $(seq 0 80); do
      white=$(convert "$1" -crop "100x1+0+$y" +repage -format '%[fx:minima.r>0.98&&minima.g>0.98&&minima.b>0.98]' info:)
      [ "$white" = 1 ] && { bar=$y; break; }
    done
    [ -n "$bar" ] && return 0
    sleep 0.1
  done
  fail "no paper seen in the long-division window"
}

# The columns of row 1 that hold ink in screenshot $1, the band 40 high, as
# clusters "from-to" of window x.
quotient_digits() {
  convert "$1" -crop "${win_w}x16+0+$((bar + 42))" +repage -colorspace Gray -threshold 45% -negate \
    -scale "${win_w}x1!" -threshold 0 txt:- |
    sed -n 's/^\([0-9]*\),0: ([^)]*) *#\(..\).*/\1 \2/p' |
    awk '$2 != "00" { if (start < 0 || $1 > last + 1) { if (start >= 0) print start "-" last; start = $1 } last = $1 }
         BEGIN { start = -1 } END { if (start >= 0) print start "-" last }'
}

if [ "$mode" = large ]; then
  enter_in_sheet ctrl+f 'Fraction Input' 1 2
  open_division '^Long Division:  1/2$' || fail "Ctrl+/ opened no long-division window for 1/2"
  within_screen "$ld" || fail "the long-division window reaches beyond the screen: $(outer "$ld")"
  read -r left top right bottom <<<"$(outer "$ld")"
  shot="$artifacts/long-division-large-screen.png"
  import -window root "$shot"
  echo "long-division window at $left $top $right $bottom (left top right bottom); screenshot kept in $shot"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  smoke_end ctrl+q
  exit $?
fi

# ---- narrow ---------------------------------------------------------------

# The chosen digit's box in screenshot $1: the columns and rows where it
# shows its cyan over the paper (red at 40 percent of the paper's, green
# and blue near full), as "left right top bottom" (none when it is not seen).
cyan_box() {
  convert "$1" -fx 'r<0.5&&g>0.9&&b>0.9' -format '%@' info: 2>/dev/null |
    sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\3 \1 \4 \2/p' |
    awk '$2 > 0 { print $1, $1 + $2 - 1, $3, $3 + $4 - 1 }'
}
# Whether the pixel at $2, $3 of screenshot $1 is dark (the box's outline).
dark_at() {
  [ "$(convert "$1" -format "%[fx:p{$2,$3}.r<0.45&&p{$2,$3}.g<0.45&&p{$2,$3}.b<0.45]" info:)" = 1 ]
}

if [ "$mode" = narrow ]; then
  [ -n "$probe" ] || { echo "the narrow check needs the clipboard probe"; exit 1; }
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  smoke_clipboard "$probe" '[0; 2147483647, 2147483647, 2147483647, 2147483647]'
  xdotool key --clearmodifiers ctrl+shift+v
  open_division '^Long Division:  9903520300447984154648248317/21267647892944572750833918312085192709$' ||
    fail "Ctrl+/ opened no long-division window for [0; 2147483647, 2147483647, 2147483647, 2147483647]"
  xdotool windowsize "$ld" 350 500
  for _ in $(seq 1 50); do
    window_size "$ld"
    [ "$win_w" = 350 ] && [ "$win_h" = 500 ] && break
    sleep 0.1
  done
  [ "$win_w" = 350 ] && [ "$win_h" = 500 ] || fail "the long-division window is $win_w x $win_h, not 350 x 500"
  xdotool windowactivate --sync "$ld" 2>/dev/null || true
  before="$artifacts/long-division-narrow-screen-opened.png"
  menu_bar "$before"

  # To the far right by keys: End goes to the paper's bottom right, Up
  # back to its top.
  xdotool key --clearmodifiers End
  xdotool key --clearmodifiers --repeat 40 Up
  shot="$artifacts/long-division-narrow-screen-right.png"
  smoke_shot_when_moved "$ld" "$before" "$shot" || fail "End did not scroll the paper"
  digits=$(quotient_digits "$shot" | awk -F- '$2 - $1 >= 3')
  echo "scrolled to the far right by keys: quotient digits at x: $(echo $digits) (the window $win_w wide)"
  # The last digit seen whole, clear of the window's right edge.
  last=$(echo "$digits" | awk -F- -v right="$win_w" '$2 + 1 < right { d = $0 } END { print d }')
  [ -n "$last" ] || fail "no quotient digit wholly in view at the far right"
  x=$(((${last%-*} + ${last#*-}) / 2))

  xdotool mousemove --window "$ld" --sync "$x" $((bar + 50)) click 1
  clicked="$artifacts/long-division-narrow-screen-clicked.png"
  smoke_shot_when_moved "$ld" "$shot" "$clicked" || fail "a click on the quotient digit at x $x changed nothing"
  box=$(cyan_box "$clicked")
  [ -n "$box" ] || fail "after a click on the quotient digit at x $x its box is out of view (screenshot in $clicked)"
  read -r box_left box_right box_top box_bottom <<<"$box"
  # The band's height: the box's outline stands on row 1's top edge.
  band=$((box_top - 1 - bar))
  echo "digit at x $x clicked: band $band pixels high (was 40); the box's cyan at x $box_left-$box_right," \
    "y $box_top-$box_bottom; screenshot kept in $clicked"
  [ "$band" -gt 40 ] || echo "note: the band did not grow for this step's explanation"
  # The box is 13 wide, its outline on its left edge and one pixel past its
  # right one: 12 columns of cyan between two of outline. In the paper's
  # last column (76), right of its stripes, the paper's end (1000 pixels)
  # cuts it: 11 columns of cyan over white paper. A scroll bar over it
  # would leave fewer.
  mid=$(((box_top + box_bottom) / 2))
  cyan=$((box_right - box_left + 1))
  over_white=$(convert "$clicked" -format "%[fx:p{$box_right,$box_top}.r>0.38&&p{$box_right,$box_top}.g>0.99&&p{$box_right,$box_top}.b>0.99]" info:)
  dark_at "$clicked" $((box_left - 1)) "$mid" || fail "the box's left outline is not seen"
  if [ "$cyan" -eq 12 ] && dark_at "$clicked" $((box_right + 1)) "$mid"; then
    echo "the box is wholly in view, its outline on both sides"
  elif [ "$cyan" -eq 11 ] && [ "$over_white" = 1 ]; then
    echo "the box, in the paper's last column, is in view as far as the paper goes"
  else
    fail "the box shows $cyan columns of cyan (of 12, or 11 in the paper's last column)"
  fi
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  smoke_end ctrl+q
  exit $?
fi

# ---- small ----------------------------------------------------------------

enter_in_sheet ctrl+d 'Decimal Input' 0 1234567890 1234567891
open_division '^Long Division:  12345678900000000001/99999999990000000000$' ||
  fail "Ctrl+/ opened no long-division window for 0.1234567890<1234567891>"
within_screen "$ld" || fail "the long-division window reaches beyond the 800 x 600 screen: $(outer "$ld")"
echo "long-division window on the screen: $(outer "$ld") (left top right bottom)"

# The window's content: the menu bar above the paper, whose rows are 20 high
# below a band of 40; the quotient stands in row 1.
window_size "$ld"
xdotool windowactivate --sync "$ld" 2>/dev/null || true
top_shot="$artifacts/long-division-small-screen-top.png"
menu_bar "$top_shot"
# Digits are wider than the decimal point.
digits=$(quotient_digits "$top_shot" | awk -F- '$2 - $1 >= 3')
echo "quotient digits in view at x: $(echo $digits)"
[ "$(echo "$digits" | grep -c .)" -ge 2 ] || fail "fewer than two quotient digits are in view"
second=$(echo "$digits" | sed -n 2p)
x=$(((${second%-*} + ${second#*-}) / 2))

# A click on the second quotient digit: its box and a new text in the band.
band_before="$artifacts/long-division-small-screen-band-before.png"
convert "$top_shot" -crop "${win_w}x40+0+$bar" +repage "$band_before"
xdotool mousemove --window "$ld" --sync "$x" $((bar + 50)) click 1
shot="$artifacts/long-division-small-screen-step-2.png"
explained=no
for _ in $(seq 1 100); do
  import -window "$ld" "$shot"
  box=$(convert "$shot" -format "%[fx:int(255*p{$x,$((bar + 42))}.r)],%[fx:int(255*p{$x,$((bar + 42))}.g)]" info:)
  convert "$shot" -crop "${win_w}x40+0+$bar" +repage "$artifacts/long-division-small-screen-band-after.png"
  changed=$(compare -metric AE "$band_before" "$artifacts/long-division-small-screen-band-after.png" null: 2>&1 | head -n 1)
  if [ "${box%,*}" -lt 180 ] && [ "${box#*,}" -gt 200 ] && [ "${changed%%.*}" -gt 100 ] 2>/dev/null; then
    explained=yes
    break
  fi
  sleep 0.1
done
rm -f "$band_before" "$artifacts/long-division-small-screen-band-after.png"
echo "step 2 clicked at x $x: screenshot kept in $shot (box pixel $box, band pixels changed $changed)"
[ "$explained" = yes ] || fail "a click on the second quotient digit did not explain its step"

# The wheel over the paper down to the end: one blank row stands between
# the last row of the division and the bottom of the part shown.
xdotool mousemove --window "$ld" --sync $((win_w / 2)) $((win_h / 2))
xdotool click --repeat 60 5
bottom_shot="$artifacts/long-division-small-screen-bottom.png"
smoke_shot_when_moved "$ld" "$shot" "$bottom_shot" || fail "the wheel did not scroll the paper"
# The lowest ink on the paper (clear of the scroll bars' arrows): the
# division's last row, with the blank row below it that ends the scrolling
# between it and the horizontal bar, where a paper cut short by the window
# would have ink down to the bar.
shown=$((win_h - bar))
last_ink=$(convert "$bottom_shot" -crop "$((win_w - 60))x${shown}+20+$bar" +repage -colorspace Gray \
  -threshold 45% -negate -scale "1x${shown}!" -threshold 0 txt:- |
  sed -n 's/^0,\([0-9]*\): ([^)]*) *#\(..\).*/\1 \2/p' | awk '$2 != "00" { last = $1 } END { print last }')
echo "scrolled to the end: screenshot kept in $bottom_shot (lowest ink $last_ink of $shown pixels below the menu bar)"
[ -n "$last_ink" ] && [ "$last_ink" -gt $((shown - 70)) ] && [ "$last_ink" -lt $((shown - 30)) ] ||
  fail "scrolling did not bring the division's last row into view"

xdotool windowactivate --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
