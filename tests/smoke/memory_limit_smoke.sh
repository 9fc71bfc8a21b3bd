#!/usr/bin/env bash
# Under a real window manager (openbox on a virtual X display), with the
# program's memory limited: four entries, then a paste (Ctrl+Shift+V) of
# 1,000,000 fractions, more than the limit holds. The paste stops while
# memory is left and asks once; the program still runs, Copy Input
# (Ctrl+Shift+C) still starts with the four entries, the main window no
# longer shows itself busy, and a fraction typed next is entered. Prints the
# memory the program holds at the message and the line the paste stopped at
# (the number of entries made, read back through Copy Input). Screenshots
# are kept. Waits are bounded polls.
# The limit, by the fourth argument:
# - address-space: the process's address space, 1 GB (prlimit --as, as
#   `ulimit -v` does);
# - control-group: a control group of its own limited to 700 MB, as a
#   container or a systemd unit's MemoryMax limits it, where the kernel ends
#   a process that takes more. Skipped where no such group can be made (not
#   root, no memory controller, cgroup v2 without it given to children).
# - control-group-joined-later: the same with a group of 300 MB that the
#   program is moved into after it has started (as a session manager or a
#   user's `echo PID > cgroup.procs` does).
# Usage: memory_limit_smoke.sh <program> <clipboard-probe> <artifact-dir> <limit>
# (the plain build: AddressSanitizer reserves far more address space than
# such a limit allows, and its shadow and quarantine take memory the
# program as users run it does not).
set -u
program=$1
probe=$2
artifacts=$3
kind=$4
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import prlimit

if [ "${kind#control-group}" != "$kind" ] && [ -z "${SMOKE_INNER:-}" ]; then
  smoke_memory_group 700000000 || { echo "skipped: no control group with a memory limit can be made here"; exit 77; }
  rmdir "$group"
fi

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
smoke_failure_shot="$artifacts/failure.png"
smoke_log="$artifacts/program.log"
program_pid=""
group=""
case "$kind" in
  address-space)
    limit=1000000000
    smoke_start_under "$smoke_log" prlimit --as="$limit"
    ;;
  control-group)
    smoke_memory_group 700000000 || fail "the control group could not be made"
    # The program joins the group before it starts.
    smoke_start_under "$smoke_log" sh -c 'echo $$ >"$1/cgroup.procs" && exec "$2"' sh "$group"
    ;;
  control-group-joined-later)
    smoke_start_under "$smoke_log" env
    smoke_memory_group 300000000 || fail "the control group could not be made"
    echo "$program_pid" >"$group/cgroup.procs" || fail "the program could not be moved into its control group"
    ;;
  *) fail "no such limit: $kind" ;;
esac
trap 'kill "$wm" ${server:+"$server"} 2>/dev/null; kill "$program_pid" 2>/dev/null; smoke_memory_group_gone' EXIT
[ -z "$group" ] || grep -q "ratiocraft-smoke-$$" "/proc/$program_pid/cgroup" || fail "the program is not in its control group"
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active at start"

before=$'1/7\n2/9\n0.1<6>\n[0; 2, 3]\n'
smoke_clipboard "$probe" "$before"
smoke_idle 600 || fail "the program was still busy a minute after it started"
import -window "$main" "$artifacts/empty.png" 2>/dev/null
xdotool key --clearmodifiers ctrl+shift+v
# The clipboard keeps the pasted text until the program has read it: not
# replaced before the entries show.
smoke_shot_when_moved "$main" "$artifacts/empty.png" "$artifacts/four-entries.png" ||
  fail "the paste of four lines showed nothing"
smoke_copy_input "$probe"
[ "$copied" = "${before%$'\n'}" ] || fail "the four entries were not made: ${copied:0:80}"
smoke_idle 600 || fail "the program was still busy a minute after Copy Input"
smoke_status_area "$main" "$artifacts/status-idle.png"

lines="$artifacts/paste.txt"
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%d/%d\n", i % 99991 + 1, i % 99989 + 100000 }' >"$lines"
smoke_clipboard "$probe" "$lines" set-file
xdotool key --clearmodifiers ctrl+shift+v
box=""
for _ in $(seq 1 3000); do
  box=$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vx "$main" | head -n 1)
  [ -n "$box" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the paste (the kernel's log may tell why: dmesg)"
  sleep 0.1
done
[ -n "$box" ] || fail "the paste ended with no message"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
if [ -n "$group" ]; then
  echo "at the message: $(smoke_group_memory)"
else
  echo "memory at the message (limit $limit bytes):"
fi
grep -E '^(VmPeak|VmSize|VmRSS)' "/proc/$program_pid/status"
import -window root "$artifacts/message.png" 2>/dev/null
[ "$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vxc "$main")" -eq 1 ] || fail "more than one message is up"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
sheet_gone "$main" '^Ratiocraft$' || fail "Return left the message up"
comes_to_front "$main" || fail "after the message the main window does not have the keyboard"

smoke_copy_input "$probe"
entries=$(echo "$copied" | grep -c .)
[ "$(echo "$copied" | head -n 4)" = "${before%$'\n'}" ] || fail "the entries from before the paste are gone"
[ "$entries" -gt 4 ] && [ "$entries" -lt 1000004 ] || fail "the paste made $entries entries in all"
echo "the paste stopped at line $((entries - 4 + 1)) of 1000000; $entries entries kept"

smoke_idle 600 || fail "the program was still busy a minute after Copy Input"
smoke_status_area "$main" "$artifacts/status-after.png"
compare -metric AE "$artifacts/status-idle.png" "$artifacts/status-after.png" null: >/dev/null 2>&1 ||
  fail "the main window still shows itself busy after the message (see $artifacts/status-after.png)"

smoke_fraction windowactivate "$main" 3 11
smoke_copy_input "$probe"
[ "$(echo "$copied" | grep -c .)" -eq $((entries + 1)) ] && [ "$(echo "$copied" | tail -n 1)" = "3/11" ] ||
  fail "the fraction typed after the paste was not entered"
import -window root "$artifacts/after-entry.png" 2>/dev/null
echo "a new entry after the paste: 3/11${group:+; $(smoke_group_memory)}"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
smoke_end ctrl+q
