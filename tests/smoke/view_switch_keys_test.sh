#!/usr/bin/env bash
# Under openbox: the view the main window's switch shows has the keyboard.
# With 2/7 entered, Ctrl+L shows the list and Ctrl+L again the output (each
# seen to change in a screenshot of the window); then Ctrl+A and Ctrl+C in
# the main window put the output's whole text on the clipboard, as they
# would after a click into it. Screenshots are kept. Waits are bounded polls.
# Usage: view_switch_keys_test.sh <program> <clipboard-probe> <artifact-dir>
set -u
program=$1
probe=$2
artifacts=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop openbox import compare

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
smoke_failure_shot="$artifacts/failure.png"
trap 'kill "$wm" ${server:+"$server"} 2>/dev/null' EXIT
export RATIOCRAFT_SMOKE_DUMP="$artifacts/output.txt"
rm -f "$RATIOCRAFT_SMOKE_DUMP"
smoke_start "$artifacts/program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"
smoke_fraction windowactivate "$main" 2 7
smoke_output_written || fail "2/7 did not reach the main window"
# The output's text as the program holds it, its lines ended as a copy ends them.
expected=$(tr '\r' '\n' <"$RATIOCRAFT_SMOKE_DUMP")

xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active after the entry"
smoke_idle 600 || fail "the program was still busy a minute after the entry"
import -window "$main" "$artifacts/view-text.png"
xdotool key --clearmodifiers ctrl+l
smoke_shot_when_moved "$main" "$artifacts/view-text.png" "$artifacts/view-list.png" ||
  fail "Ctrl+L did not show the list"
xdotool key --clearmodifiers ctrl+l
smoke_shot_when_moved "$main" "$artifacts/view-list.png" "$artifacts/view-text-again.png" ||
  fail "Ctrl+L again did not show the output"

smoke_clipboard "$probe" "nothing copied yet"
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers ctrl+c
copied=""
for _ in $(seq 1 100); do
  copied=$("$probe" 2>/dev/null | tr '\r' '\n')
  [ "$copied" = "$expected" ] && break
  sleep 0.1
done
import -window "$main" "$artifacts/view-text-copied.png"
[ "$copied" = "$expected" ] ||
  fail "after Ctrl+L twice, Ctrl+A and Ctrl+C copied \"${copied:0:200}\", not the output \"${expected:0:200}\""
echo "the output copied: ${copied%%$'\n'*} ..."

smoke_end ctrl+q
