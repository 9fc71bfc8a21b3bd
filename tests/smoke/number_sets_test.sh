#!/usr/bin/env bash
# The number-sets window on a virtual X display, driven by the real pointer:
# opened from the documents menu, the pointer rests on the integers' BOUNDS
# cell and moves on to their DENSITY cell. Afterwards only the second cell is
# yellow, and Copy (Ctrl+C) gives that cell's caption and the explanation the
# pane shows. A screenshot with the cell lit is kept; W closes the window and
# Ctrl+Q ends the program with status 0. Waits are bounded polls.
# Usage: number_sets_test.sh <program> <clipboard-probe> <resources-dir> <artifact-dir>
set -u
program=$1
probe=$2
resources=$3
artifacts=$4
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xwininfo import convert
smoke_failure_shot="$artifacts/failure.png"

smoke_display 1024x768 "$0" "$@"
smoke_start "$artifacts/program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

# documents > Infinite sets: open File, step right to the fourth menu, down
# past Program Help, Current "Read Me", programmer comments and Rational Numbers etc.
# As a user does, the keys are typed once the menu is seen, into the window
# that has the keyboard.
xdotool windowfocus --sync "$main" 2>/dev/null || true
wait_for_count 1 || fail "the main window is not the only window at start"
xdotool mousemove --window "$main" --sync 12 10 click 1
wait_for_count 2 || fail "a click on File opened no menu"
xdotool key Right Right Right Down Down Down Down Return
sets=$(find_window '^Number Sets and Infinity Properties$')
[ -n "$sets" ] || fail "Infinite sets opened no number-sets window"
height=$(xwininfo -id "$sets" | awk '/^  Height:/ {print $2}')
bar=$((height - 414))  # the menu bar above the 520 x 414 content
echo "window $sets, menu bar $bar pixels"

# Window pixels of a point of the content area.
colour_at() {  # image x y
  convert "$1" -format "%[fx:int(255*p{$2,$(($3 + bar))}.r+0.5)],%[fx:int(255*p{$2,$(($3 + bar))}.g+0.5)],%[fx:int(255*p{$2,$(($3 + bar))}.b+0.5)]" info:
}

# TextField1(0) lies at 116, 97 (41 x 24), TextField2(0) at 168, 97 (32 x 24).
xdotool mousemove --window "$sets" --sync 136 $((109 + bar))
xdotool mousemove --window "$sets" --sync 184 $((109 + bar))
shot="$artifacts/number-sets-hover.png"
second=""
for _ in $(seq 1 100); do
  import -window "$sets" "$shot"
  second=$(colour_at "$shot" 171 109)
  [ "$second" = "255,255,0" ] && break
  sleep 0.1
done
# Both cells as the program leaves them once it has taken both moves.
smoke_idle 600 || fail "the program was still busy a minute after the pointer moved"
import -window "$sets" "$shot"
second=$(colour_at "$shot" 171 109)
first=$(colour_at "$shot" 119 109)
echo "first cell $first, second cell $second; screenshot kept in $shot"
[ "$second" = "255,255,0" ] || fail "the cell under the pointer is not yellow"
[ "$first" = "255,255,255" ] || fail "the cell the pointer left is not white again"

xdotool windowfocus --sync "$sets" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+c
expected="$artifacts/expected-copy.txt"
{ printf 'INTEGER DENSITY:   no\n'; cat "$resources/TF2,0.txt"; } >"$expected"
copied="$artifacts/copied.txt"
for _ in $(seq 1 50); do
  "$probe" >"$copied" 2>/dev/null && cmp -s "$copied" "$expected" && break
  sleep 0.1
done
cmp "$copied" "$expected" || fail "Copy did not give the density cell's explanation"

xdotool key --clearmodifiers w
wait_gone '^Number Sets and Infinity Properties$' || fail "W did not close the window"

xdotool windowfocus --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
