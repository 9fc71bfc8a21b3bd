#!/usr/bin/env bash
# Under a real window manager (openbox on a virtual X display), with the
# program's address space limited to 1 GB (prlimit --as, as `ulimit -v`
# does): four entries, then a paste (Ctrl+Shift+V) of 1,000,000 fractions,
# more than that limit holds. The paste stops while memory is left and
# asks once; the program still runs, Copy Input (Ctrl+Shift+C) still
# starts with the four entries, the main window no longer shows itself
# busy, and a fraction typed next is entered. Prints the memory the
# program holds at the message and the line the paste stopped at (the
# number of entries made, read back through Copy Input). Screenshots are
# kept. Waits are bounded polls.
# Usage: memory_limit_smoke.sh <program> <clipboard-probe> <artifact-dir>
# (the plain build: AddressSanitizer reserves far more address space than
# such a limit allows).
set -u
program=$1
probe=$2
artifacts=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import prlimit

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
trap 'kill "$wm" ${server:+"$server"} 2>/dev/null' EXIT
smoke_failure_shot="$artifacts/failure.png"
limit=1000000000
smoke_log="$artifacts/program.log"
timeout 300 prlimit --as="$limit" "$program" >"$smoke_log" 2>&1 &
pid=$!

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active at start"
program_pid=$(pgrep -P "$pid" | head -n 1)
[ -n "$program_pid" ] || program_pid=$pid

# The label and wheel left of the List button, where the window shows
# itself busy: cut from a screenshot of the main window.
status_area() {
  import -window "$main" "$1.full.png" 2>/dev/null
  convert "$1.full.png" -crop 320x26+10+34 +repage "$1"
  rm -f "$1.full.png"
}

# The entries' text through Copy Input (bounded), into $copied.
copy_input() {
  copied=""
  smoke_clipboard "$probe" "nothing copied yet"
  xdotool key --clearmodifiers ctrl+shift+c
  for _ in $(seq 1 300); do
    copied=$("$probe" 2>/dev/null | tr '\r' '\n')
    [ "$copied" != "nothing copied yet" ] && [ -n "$copied" ] && return 0
    sleep 0.1
  done
  fail "Copy Input put nothing on the clipboard"
}

before=$'1/7\n2/9\n0.1<6>\n[0; 2, 3]\n'
smoke_clipboard "$probe" "$before"
import -window "$main" "$artifacts/empty.png" 2>/dev/null
xdotool key --clearmodifiers ctrl+shift+v
# The clipboard keeps the pasted text until the program has read it: not
# replaced before the entries show.
smoke_shot_when_moved "$main" "$artifacts/empty.png" "$artifacts/four-entries.png" ||
  fail "the paste of four lines showed nothing"
copy_input
[ "$copied" = "${before%$'\n'}" ] || fail "the four entries were not made: ${copied:0:80}"
status_area "$artifacts/status-idle.png"

lines="$artifacts/paste.txt"
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%d/%d\n", i % 99991 + 1, i % 99989 + 100000 }' >"$lines"
smoke_clipboard "$probe" "$lines" set-file
xdotool key --clearmodifiers ctrl+shift+v
box=""
for _ in $(seq 1 1200); do
  box=$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vx "$main" | head -n 1)
  [ -n "$box" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the paste"
  sleep 0.1
done
[ -n "$box" ] || fail "the paste ended with no message"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "memory at the message (limit $limit bytes):"
grep -E '^(VmPeak|VmSize|VmRSS)' "/proc/$program_pid/status"
import -window root "$artifacts/message.png" 2>/dev/null
[ "$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vxc "$main")" -eq 1 ] || fail "more than one message is up"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
sheet_gone "$main" '^Ratiocraft$' || fail "Return left the message up"
comes_to_front "$main" || fail "after the message the main window does not have the keyboard"

copy_input
entries=$(echo "$copied" | grep -c .)
[ "$(echo "$copied" | head -n 4)" = "${before%$'\n'}" ] || fail "the entries from before the paste are gone"
[ "$entries" -gt 4 ] && [ "$entries" -lt 1000004 ] || fail "the paste made $entries entries in all"
echo "the paste stopped at line $((entries - 4 + 1)) of 1000000; $entries entries kept"

status_area "$artifacts/status-after.png"
compare -metric AE "$artifacts/status-idle.png" "$artifacts/status-after.png" null: >/dev/null 2>&1 ||
  fail "the main window still shows itself busy after the message (see $artifacts/status-after.png)"

smoke_fraction windowactivate "$main" 3 11
copy_input
[ "$(echo "$copied" | grep -c .)" -eq $((entries + 1)) ] && [ "$(echo "$copied" | tail -n 1)" = "3/11" ] ||
  fail "the fraction typed after the paste was not entered"
import -window root "$artifacts/after-entry.png" 2>/dev/null
echo "a new entry after the paste: 3/11"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
smoke_end ctrl+q
