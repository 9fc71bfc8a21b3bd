#!/usr/bin/env bash
# Under openbox, with the program in a control group of its own whose
# memory is limited to 700 MB (as a container or a systemd unit with
# MemoryMax limits it): four entries, then a paste (Ctrl+Shift+V) of
# 1,000,000 fractions, more than the group holds. The paste stops with one
# message before the kernel would end the program; the program still runs,
# Copy Input (Ctrl+Shift+C) still starts with the four entries and a
# fraction typed next is entered. Skips where no control group can be made
# (not root, no memory controller, cgroup v2 without it delegated).
# Prints the group's memory at the message and where the paste stopped.
# Waits are bounded polls.
# Usage: control_group_limit_smoke.sh <program> <clipboard-probe> <artifact-dir>
set -u
program=$1
probe=$2
artifacts=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import

# A new group below this shell's own, in the v1 memory controller or in
# cgroup v2 where the memory controller is given to its children.
make_group() {
  local v1 v2 parent
  v1=$(sed -n 's/^[0-9]*:\([^:]*,\)\{0,1\}memory\(,[^:]*\)\{0,1\}:\(.*\)/\3/p' /proc/self/cgroup | head -n 1)
  v2=$(sed -n 's/^0::\(.*\)/\1/p' /proc/self/cgroup | head -n 1)
  if [ -n "$v1" ] && [ -d "/sys/fs/cgroup/memory$v1" ]; then
    parent="/sys/fs/cgroup/memory${v1%/}"
    group="$parent/ratiocraft-smoke-$$"
    mkdir "$group" 2>/dev/null && echo 700000000 >"$group/memory.limit_in_bytes" 2>/dev/null && return 0
  elif [ -n "$v2" ] && grep -qw memory "/sys/fs/cgroup${v2%/}/cgroup.subtree_control" 2>/dev/null; then
    parent="/sys/fs/cgroup${v2%/}"
    group="$parent/ratiocraft-smoke-$$"
    mkdir "$group" 2>/dev/null && echo 700000000 >"$group/memory.max" 2>/dev/null && return 0
  fi
  [ -n "${group:-}" ] && rmdir "$group" 2>/dev/null
  return 1
}

if [ -z "${SMOKE_INNER:-}" ]; then
  group=""
  if ! make_group; then
    echo "skipped: no control group with a memory limit can be made here"
    exit 77
  fi
  rmdir "$group"
fi

smoke_display 1024x768 "$0" "$@"
make_group || fail "the control group could not be made"
smoke_openbox "$artifacts/openbox.log"
trap 'kill "$wm" ${server:+"$server"} 2>/dev/null; kill "$program_pid" 2>/dev/null; for _ in $(seq 1 50); do rmdir "$group" 2>/dev/null && break; sleep 0.1; done' EXIT
smoke_failure_shot="$artifacts/failure.png"
smoke_log="$artifacts/program.log"
program_pid=""
# The program joins the group before it starts.
timeout 400 sh -c 'echo $$ >"$1/cgroup.procs" && exec "$2"' sh "$group" "$program" >"$smoke_log" 2>&1 &
pid=$!

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"
program_pid=$(pgrep -P "$pid" | head -n 1)
[ -n "$program_pid" ] || program_pid=$pid
grep -q "ratiocraft-smoke-$$" "/proc/$program_pid/cgroup" || fail "the program is not in its control group"
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active at start"

group_memory() {
  if [ -f "$group/memory.usage_in_bytes" ]; then
    echo "group usage $(cat "$group/memory.usage_in_bytes") of $(cat "$group/memory.limit_in_bytes") bytes"
  else
    echo "group usage $(cat "$group/memory.current") of $(cat "$group/memory.max") bytes"
  fi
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
smoke_shot_when_moved "$main" "$artifacts/empty.png" "$artifacts/four-entries.png" ||
  fail "the paste of four lines showed nothing"
copy_input
[ "$copied" = "${before%$'\n'}" ] || fail "the four entries were not made: ${copied:0:80}"

lines="$artifacts/paste.txt"
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%d/%d\n", i % 99991 + 1, i % 99989 + 100000 }' >"$lines"
smoke_clipboard "$probe" "$lines" set-file
xdotool key --clearmodifiers ctrl+shift+v
box=""
for _ in $(seq 1 3000); do
  box=$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vx "$main" | head -n 1)
  [ -n "$box" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the paste (the kernel's log may tell: dmesg)"
  sleep 0.1
done
[ -n "$box" ] || fail "the paste ended with no message"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
echo "at the message: $(group_memory); the program's $(grep -E '^VmRSS' "/proc/$program_pid/status" | tr -s ' \t' ' ')"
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

smoke_fraction windowactivate "$main" 3 11
copy_input
[ "$(echo "$copied" | grep -c .)" -eq $((entries + 1)) ] && [ "$(echo "$copied" | tail -n 1)" = "3/11" ] ||
  fail "the fraction typed after the paste was not entered"
echo "a new entry after the paste: 3/11; $(group_memory)"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
smoke_end ctrl+q
