#!/usr/bin/env bash
# The X server going away under the running program, as at a logout or a
# dropped remote desktop: 1/7 entered, then (with "side") the picture window
# (Ctrl+P) and the long-division window (Ctrl+/) opened, (with "alone") the
# main window only; then the virtual display is ended. The program must end
# on its own, told by Qt that the connection broke, with the status Qt
# gives it and not a signal's (no crash, no core, no sanitizer's abort).
# Usage: lost_display_smoke.sh <program> <artifact-dir> side|alone
set -u
program=$1
artifacts=$2
mode=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool

smoke_display 1024x768 "$0" "$@"
export RATIOCRAFT_SMOKE_DUMP="$artifacts/lost-display-$mode-output.txt"
rm -f "$RATIOCRAFT_SMOKE_DUMP"
smoke_start "$artifacts/lost-display-$mode-program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"
smoke_fraction windowfocus "$main" 1 7
for _ in $(seq 1 300); do
  [ -s "$RATIOCRAFT_SMOKE_DUMP" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$RATIOCRAFT_SMOKE_DUMP" ] || fail "1/7 did not reach the main window"

if [ "$mode" = side ]; then
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+p
  [ -n "$(find_window '^0 \+ 1/7 = ')" ] || fail "Ctrl+P showed no picture window for 1/7"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+slash
  [ -n "$(find_window '^Long Division:  1/7$')" ] || fail "Ctrl+/ showed no long-division window for 1/7"
fi

smoke_end_display
wait "$pid"
status=$?
echo "exit status $status after the display was ended"
[ "$status" -ne 124 ] || fail "the program did not end when its display went"
grep -q 'X11 connection broke' "$smoke_log" || fail "the program did not end for its lost display"
[ "$status" -lt 128 ] || fail "the program ended by a signal ($((status - 128))) when its display went"
