#!/usr/bin/env bash
# The long-division window of the built program on a virtual X display, by
# keys and clicks as a user works it:
#  1. Ctrl+/ with no value opens the window with its entry sheet; 1 over 0.5
#     typed there is worked as 10 / 5 and entered once in the main window
#     (10/5, value 2); the next entry, 1/7 from the fraction sheet, reaches
#     the window.
#  2. A click on the first quotient digit of 1/7 selects step 1: its boxes
#     show; the screenshot is kept in <artifact-dir>/long-division-1-7-step-1.png.
#  2b. 0.1234567890<1234567891> on the widest window ends before a
#     subtraction would stand on an earlier one (screenshot
#     long-division-no-overprint.png).
#  2c. At the default width, step 1 of 701216922/1004933203 is explained on
#     the band's two lines (screenshot long-division-two-line-explanation.png).
#  3. With the list shown, an entry brings up the sheet without holding up
#     the main window; 1 over 0.5 typed there is entered once more, and the
#     next entry, back in the text view, reaches the window.
#  4. Ctrl+W closes the window; Ctrl+Q ends the program with status 0.
# The program writes its output to $RATIOCRAFT_SMOKE_DUMP after each entry
# handed to the main window; the test waits for that file, not for a time.
# Usage: long_division_smoke.sh <program> <artifact-dir>
set -u
program=$1
artifacts=$2
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xwininfo import convert

smoke_display 1280x1024 "$0" "$@"
export RATIOCRAFT_SMOKE_DUMP="$artifacts/long-division-output.txt"
rm -f "$RATIOCRAFT_SMOKE_DUMP" "$artifacts"/long-division-*.png
smoke_failure_shot="$artifacts/long-division-failure.png"
smoke_start "$artifacts/long-division-program.log"

# Waits (bounded) until the output dump holds n lines that begin with text.
wait_entries() {
  for _ in $(seq 1 300); do
    [ "$(count_entries "$1")" -ge "$2" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
count_entries() {
  [ -f "$RATIOCRAFT_SMOKE_DUMP" ] || { echo 0; return; }
  tr '\r' '\n' <"$RATIOCRAFT_SMOKE_DUMP" | grep -c "^$1"
}

# Types divisor and dividend into the long-division sheet and presses Return.
divide_in_sheet() {
  local sheet
  sheet=$(find_window '^Long Division Input$')
  [ -n "$sheet" ] || fail "no long-division sheet came up"
  xdotool windowfocus --sync "$sheet" 2>/dev/null || true
  xdotool type "$1"
  xdotool key Tab
  xdotool type "$2"
  xdotool key Return
}

# enter_in_sheet KEY TITLE FIELD...: the main window's sheet TITLE by KEY,
# its fields typed over what they hold.
enter_in_sheet() { smoke_enter_in_sheet windowfocus "$main" "$@"; }
# A fraction through the fraction sheet (Ctrl+F).
enter_fraction() { enter_in_sheet ctrl+f 'Fraction Input' "$1" "$2"; }

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

# 1. No value yet: the window comes with its sheet.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+slash
ld=$(find_window '^Long Division$')
[ -n "$ld" ] || fail "Ctrl+/ opened no long-division window"
divide_in_sheet 0.5 1
wait_entries "10/5 " 1 || fail "1 over 0.5 did not reach the main window as 10/5"
[ -n "$(find_window '^Long Division:  1/0.5$')" ] || fail "the window does not show 1 over 0.5"
enter_fraction 1 7
[ -n "$(find_window '^Long Division:  1/7$')" ] || fail "the next entry did not reach the window"
[ "$(count_entries "10/5 ")" -eq 1 ] || fail "10/5 was entered more than once"

# 2. Step 1 of 1/7: the quotient digit in column 4 of row 1 (x 52-65, y 40-60
# below the menu bar). The content is 750 high, so the bar is the rest.
eval "$(xdotool getwindowgeometry --shell "$ld")"
bar=$((HEIGHT - 750))
[ "$bar" -ge 0 ] && [ "$bar" -lt 60 ] || fail "unexpected window height $HEIGHT"
xdotool mousemove --window "$ld" --sync 58 $((bar + 50)) click 1
shot="$artifacts/long-division-1-7-step-1.png"
chosen=""
for _ in $(seq 1 100); do
  import -window "$ld" "$shot"
  # The chosen digit's box, translucent cyan over the paper, above the digit.
  chosen=$(convert "$shot" -format '%[fx:int(255*p{55,'$((bar + 42))'}.r)],%[fx:int(255*p{55,'$((bar + 42))'}.g)]' info:)
  r=${chosen%,*}
  g=${chosen#*,}
  [ "$r" -lt 180 ] && [ "$g" -gt 200 ] && break
  sleep 0.1
done
echo "screenshot kept in $shot (box pixel $chosen)"
[ "$r" -lt 180 ] && [ "$g" -gt 200 ] || fail "step 1 shows no box over its quotient digit"

# Whether the window's screenshot $1 has dark ink in the rectangle
# x, y, width, height ($2-$5) of its content.
ink_in() {
  local dark
  dark=$(convert "$1" -crop "$4x$5+$2+$((bar + $3))" +repage -colorspace Gray \
    -threshold 45% -negate -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$dark" -gt 0 ]
}

# A decimal through the decimal sheet (Ctrl+D): integer part, digits before
# the period, the period.
enter_decimal() { enter_in_sheet ctrl+d 'Decimal Input' "$1" "$2" "$3"; }

# Waits (bounded) for a window titled $1, answering meanwhile the main
# window's notes that its numbers are too big to factor, each once: the
# next is looked for once the one answered is gone.
find_window_past_notes() {
  local note
  for _ in $(seq 1 300); do
    [ -n "$(xsearch --onlyvisible --name "$1")" ] && return 0
    note=$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vx "$main" | head -n 1)
    if [ -n "$note" ]; then
      xdotool windowfocus --sync "$note" 2>/dev/null || true
      xdotool key Return
      for _ in $(seq 1 300); do
        xsearch --onlyvisible --name '^Ratiocraft$' | grep -qx "$note" || break
        sleep 0.1
      done
      xsearch --onlyvisible --name '^Ratiocraft$' | grep -qx "$note" && fail "Return left a note up"
    else
      sleep 0.1
    fi
  done
  return 1
}

# 2b. 0.1234567890<1234567891> on the widest window: the subtractions go
# back up beside the first ones, and the division ends before one would
# stand on another.
eval "$(xdotool getwindowgeometry --shell "$ld")"
ld_x=$X
ld_y=$Y
xdotool windowmove --sync "$ld" 180 0 2>/dev/null || true
xdotool windowsize --sync "$ld" 1100 $((800 + bar)) 2>/dev/null || true
enter_decimal 0 1234567890 1234567891
find_window_past_notes '^Long Division:  12345678900000000001/99999999990000000000$' ||
  fail "0.1234567890<1234567891> did not reach the window"
shot="$artifacts/long-division-no-overprint.png"
for _ in $(seq 1 100); do
  import -window "$ld" "$shot"
  ink_in "$shot" 300 0 500 40 && break
  sleep 0.1
done
echo "screenshot kept in $shot"
ink_in "$shot" 300 0 500 40 || fail "no end text in the band of 0.1234567890<1234567891>"

# 2c. Back at the default width, [0; 1, 2, ..., 12]: the first step's
# explanation is read on the band's two lines.
xdotool windowsize --sync "$ld" 500 $((750 + bar)) 2>/dev/null || true
xdotool windowmove --sync "$ld" "$ld_x" "$ld_y" 2>/dev/null || true
enter_fraction 701216922 1004933203
[ -n "$(find_window '^Long Division:  701216922/1004933203$')" ] || fail "701216922/1004933203 did not reach the window"
xdotool mousemove --window "$ld" --sync $((13 * 21 + 6)) $((bar + 50)) click 1
shot="$artifacts/long-division-two-line-explanation.png"
for _ in $(seq 1 100); do
  import -window "$ld" "$shot"
  ink_in "$shot" 0 29 500 10 && break
  sleep 0.1
done
echo "screenshot kept in $shot"
ink_in "$shot" 0 29 500 10 || fail "the first step's explanation has no second line"
ink_in "$shot" 496 0 4 40 && fail "the explanation reaches the window's right edge"

# 3. The list view: the entry finds no row selected and brings up the sheet.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+l
enter_fraction 3 4
wait_entries "3/4 " 1 || fail "3/4 did not reach the main window"
divide_in_sheet 0.5 1
wait_entries "10/5 " 2 || fail "the sheet's division did not reach the main window"
[ -n "$(find_window '^Long Division:  1/0.5$')" ] || fail "the window does not show 1 over 0.5 again"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+l
enter_fraction 2 9
[ -n "$(find_window '^Long Division:  2/9$')" ] || fail "the entry after the list view did not reach the window"
[ "$(count_entries "10/5 ")" -eq 2 ] || fail "10/5 was entered $(count_entries "10/5 ") times, not 2"

# 4. Ctrl+W closes the window; Ctrl+Q ends the program.
xdotool windowfocus --sync "$ld" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+w
wait_gone '^Long Division' || fail "Ctrl+W did not close the long-division window"
xdotool windowfocus --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
