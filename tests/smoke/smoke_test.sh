#!/usr/bin/env bash
# Starts the built program on a virtual X display, waits (bounded, by
# polling) for its main window "Ratiocraft", keeps a screenshot of the screen,
# enters -3/4 through the fraction sheet from the keyboard and the mouse
# (Ctrl+F, 3, Tab, 4, a click on the sign, Return) and checks the main
# window's output, quits with Ctrl+Q and checks that the program ended with
# status 0. The program writes its output to $RATIOCRAFT_SMOKE_DUMP after
# each entry made in a sheet; the test waits for that file, not for a time.
# Usage: smoke_test.sh <program> <artifact-dir>
set -u
program=$1
artifacts=$2
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xwininfo

smoke_display 1024x768 "$0" "$@"
export RATIOCRAFT_SMOKE_DUMP="$artifacts/output.txt"
rm -f "$RATIOCRAFT_SMOKE_DUMP"
smoke_start "$artifacts/program.log"

window=$(find_window '^Ratiocraft$')
[ -n "$window" ] || fail "no window titled Ratiocraft appeared"
xwininfo -id "$window" | tee "$artifacts/window.txt"

smoke_idle 600 || fail "the program was still busy a minute after its window showed"
if command -v import >/dev/null 2>&1; then
  import -window root "$artifacts/smoke-screenshot.png"
else
  xwd -root -silent -out "$artifacts/smoke-screenshot.xwd"
fi
echo "screenshot kept in $artifacts"

# One fraction entry: the sheet opens over the main window with the focus in
# its numerator.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+f
sheet=$(find_sheet "$window" '^Fraction Input$')
[ -n "$sheet" ] || fail "Ctrl+F opened no fraction sheet"
xdotool windowfocus --sync "$sheet" 2>/dev/null || true
xdotool type --window "$sheet" 3
xdotool key --window "$sheet" Tab
xdotool type --window "$sheet" 4
# The sign label lies at 5, 14 (25 x 20) in the sheet.
xdotool mousemove --window "$sheet" --sync 17 24 click 1
xdotool key --window "$sheet" Return

# The output is written once the entry is made: wait for it, within bounds.
smoke_output_written || fail "no entry reached the main window"
if command -v import >/dev/null 2>&1; then
  import -window root "$artifacts/smoke-entry-screenshot.png"
fi
first=$(head -c 16 "$RATIOCRAFT_SMOKE_DUMP")
echo "output begins: $first"
[ "$first" = "-3/4 is reduced." ] || fail "the output does not begin with -3/4 is reduced."

xdotool windowfocus --sync "$window" 2>/dev/null || true
smoke_end ctrl+q
