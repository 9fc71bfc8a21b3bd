#!/usr/bin/env bash
# The X server going away under the running program, as at a logout or a
# dropped remote desktop, in one of four states: (alone) 1/7 entered and the
# main window only; (side) 1/7 entered, then the picture window (Ctrl+P)
# and the long-division window (Ctrl+/) opened; (message) a pasted line too
# large to enter has brought up its message, which waits for its OK;
# (paste) a paste of ten-digit fractions is under way, the main window
# showing itself busy: as many lines (400,000 by default) as take many times
# longer than the program has to end in, also on a fast machine. Then the virtual display is ended. The program must end on
# its own within seconds, for its lost display, with status 1 as the
# toolkit ends it and not a signal's (no crash, no core, no sanitizer's
# abort): a paste does not first go on to its end.
# Usage: lost_display_smoke.sh <program> <clipboard-probe> <artifact-dir> alone|side|message|paste [lines]
set -u
program=$1
probe=$2
artifacts=$3
mode=$4
count=${5:-400000}
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool import convert compare

smoke_display 1024x768 "$0" "$@"
# On the way out, the clipboard probe goes too.
trap 'kill ${server:+"$server"} 2>/dev/null' EXIT
export RATIOCRAFT_SMOKE_DUMP="$artifacts/lost-display-$mode-output.txt"
rm -f "$RATIOCRAFT_SMOKE_DUMP"
smoke_start "$artifacts/lost-display-$mode-program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

enter_one_seventh() {
  smoke_fraction windowfocus "$main" 1 7
  smoke_output_written || fail "1/7 did not reach the main window"
}

case "$mode" in
  alone)
    enter_one_seventh
    ;;
  side)
    enter_one_seventh
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+p
    [ -n "$(find_window '^0 \+ 1/7 = ')" ] || fail "Ctrl+P showed no picture window for 1/7"
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+slash
    [ -n "$(find_window '^Long Division:  1/7$')" ] || fail "Ctrl+/ showed no long-division window for 1/7"
    ;;
  message)
    smoke_clipboard "$probe" "12345678901/2"
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+shift+v
    [ -n "$(find_sheet "$main" '^Ratiocraft$')" ] || fail "the paste of a line too large showed no message"
    ;;
  paste)
    # Ten-digit fractions, so that each entry takes a while (its prime
    # factors) for the text it takes on the clipboard.
    lines="$artifacts/lost-display-paste.txt"
    awk -v count="$count" 'BEGIN { for (i = 0; i < count; i++) printf "%d/%d\n", 1000000007 + (i * 7919) % 1000000000, 2147483647 - (i * 104729) % 1000000000 }' >"$lines"
    smoke_idle 600 || fail "the program was still busy a minute after it started"
    smoke_status_area "$main" "$artifacts/lost-display-idle.png"
    smoke_clipboard "$probe" "$lines" set-file
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+shift+v
    busy=no
    for _ in $(seq 1 300); do
      smoke_status_area "$main" "$artifacts/lost-display-busy.png"
      compare -metric AE "$artifacts/lost-display-idle.png" "$artifacts/lost-display-busy.png" null: >/dev/null 2>&1 ||
        { busy=yes; break; }
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    [ "$busy" = yes ] || fail "the paste of $count lines did not show the main window busy"
    ;;
  *) fail "no such state: $mode" ;;
esac

smoke_end_display
# Seconds, not the rest of a paste: a bounded look, a tenth of a second apart.
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program was still running 5 seconds after its display was ended"
wait "$pid"
status=$?
echo "exit status $status after the display was ended"
grep -q 'X11 connection broke' "$smoke_log" || fail "the program did not end for its lost display"
[ "$status" -eq 1 ] || fail "the program ended with status $status when its display went, not 1"
