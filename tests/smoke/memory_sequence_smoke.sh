#!/usr/bin/env bash
# Under openbox, with the program's memory limited, a user's long sequence
# of actions, every one of which either goes in or is refused with a
# message that memory is short ("Not enough memory to ..."): never the
# kernel's kill, never the general error. Copy Input, after a paste that
# stopped for want of memory too, always gives every entry made; Clear
# Entrees makes room for new entries again. Prints the memory the program
# holds after each step. Waits are bounded polls.
# The sequence and limit, by the fourth argument:
# - control-group: in a control group of its own limited to 1.5 GB (where
#   one can be made, else skipped): 1,000,000 mixed lines pasted (all go
#   in), then 400,000 more (the paste stops), 3/7 typed, the picture
#   (Ctrl+P), the long-division window (Ctrl+/), the list (Ctrl+L), Copy
#   Input.
# - address-space: the address space limited to 1 GB (prlimit --as): a
#   paste of 1,000,000 lines (stops), Copy Input, 3/7, Copy Input, a paste
#   of 400,000 (stops), Copy Input, Ctrl+P, Ctrl+/, Ctrl+L, the calculator's
#   1/2 + 1/3, Ctrl+F and Escape, Copy Input, then Clear Entrees and 1/3
#   typed, which goes in.
# - select-address-space and select-control-group: 100,000 mixed lines
#   pasted under an address-space limit (540 MiB unless the fifth argument
#   gives another, in bytes), or in a control group (440 MB, or the fifth
#   argument's); then, twice, a click into the output, Select All and Copy,
#   each giving the whole output or refused with the message; Copy Input
#   after each.
# - select-in-what-the-paste-left: 150,000 mixed lines, negative numbers
#   among them, pasted with no limit and 3/7 typed (the output written out,
#   RATIOCRAFT_SMOKE_DUMP); then the address space limited to what the
#   program has mapped plus 160 MiB (prlimit on the running program), a
#   click into the output, Select All and Copy: the clipboard holds the
#   whole output byte for byte, and so does the middle-click selection, as
#   another program reads it; Copy Input after.
# - cleared-in-a-smaller-group: 1,000,000 lines pasted with no limit, the
#   program moved into a group of 300 MB, Clear Entrees, then 400,000 lines
#   pasted: the paste stops with the message, and Copy Input gives the
#   entries it made.
# - readers-address-space: 100,000 mixed lines pasted under an address-space
#   limit (640 MiB, or the fifth argument's), a click into the output,
#   Select All and Copy, then other programs reading the clipboard, 2 at
#   once and then 4 at once, each given the whole output (and one asking
#   for Latin-1 text refused at once); Copy Input, and 2 readers at once of
#   its text.
# - readers-control-group: the same in a control group of 720 MB (or the
#   fifth argument's) with 200,000 short fractions and 10 readers at once.
# Usage: memory_sequence_smoke.sh <program> <clipboard-probe> <artifact-dir> <sequence> [<limit>]
# (the plain build: AddressSanitizer reserves far more address space than
# such a limit allows, and its shadow takes memory the program as users run
# it does not).
set -u
program=$1
probe=$2
artifacts=$3
sequence=$4
limit=${5:-}
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import compare prlimit
case "$sequence" in readers-* | select-in-what-the-paste-left) smoke_need xclip ;; esac

group_limit=1500000000
[ "$sequence" = select-control-group ] && group_limit=${limit:-440000000}
[ "$sequence" = cleared-in-a-smaller-group ] && group_limit=300000000
[ "$sequence" = readers-control-group ] && group_limit=${limit:-720000000}
if [[ "$sequence" != *address-space ]] && [ -z "${SMOKE_INNER:-}" ]; then
  smoke_memory_group "$group_limit" || { echo "skipped: no control group with a memory limit can be made here"; exit 77; }
  rmdir "$group"
fi

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
smoke_failure_shot="$artifacts/failure.png"
export RATIOCRAFT_SMOKE_MESSAGES="$artifacts/messages.txt"
rm -f "$RATIOCRAFT_SMOKE_MESSAGES"
touch "$RATIOCRAFT_SMOKE_MESSAGES"
group=""
case "$sequence" in
  control-group | select-control-group | readers-control-group)
    smoke_memory_group "$group_limit" || fail "the control group could not be made"
    smoke_start_under "$artifacts/program.log" sh -c 'echo $$ >"$1/cgroup.procs" && exec "$2"' sh "$group"
    ;;
  address-space) smoke_start_under "$artifacts/program.log" prlimit --as=1000000000 ;;
  select-address-space) smoke_start_under "$artifacts/program.log" prlimit --as="${limit:-566231040}" ;;
  readers-address-space) smoke_start_under "$artifacts/program.log" prlimit --as="${limit:-671088640}" ;;
  cleared-in-a-smaller-group) smoke_start_under "$artifacts/program.log" env ;;
  select-in-what-the-paste-left)
    export RATIOCRAFT_SMOKE_DUMP="$artifacts/output.txt"
    rm -f "$RATIOCRAFT_SMOKE_DUMP"
    smoke_start_under "$artifacts/program.log" env
    ;;
  *) fail "no such sequence: $sequence" ;;
esac
trap 'kill "$wm" ${server:+"$server"} 2>/dev/null; kill "$program_pid" 2>/dev/null; smoke_memory_group_gone' EXIT
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active at start"

# The lines pasted: fractions, repeating decimals and continued fractions.
mixed() {
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) { k = i % 3
    if (k == 0) printf "%d/%d\n", i % 99991 + 1, i % 99989 + 100000
    else if (k == 1) printf "0.%d<%d>\n", i % 997, i % 89 + 1
    else printf "[%d; %d, %d, %d]\n", i % 7, i % 13 + 1, i % 5 + 1, i % 11 + 2 } }' >"$2"
}
# The same with negative fractions and repeating decimals among them.
signed() {
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) { k = i % 4
    if (k == 0) printf "%d/%d\n", i % 99991 + 1, i % 99989 + 100000
    else if (k == 1) printf "0.%d<%d>\n", i % 997, i % 89 + 1
    else if (k == 2) printf "[%d; %d, %d, %d]\n", i % 7, i % 13 + 1, i % 5 + 1, i % 11 + 2
    else if (i % 16 != 15) printf "-%d/%d\n", i % 9973 + 1, i % 9967 + 20000
    else printf "-%d.%d<%d>\n", i % 10, i % 89, i % 997 + 1 } }' >"$2"
}
# Short fractions, such as 36/17.
short() {
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%d/%d\n", i % 97 + 2, i % 89 + 2 }' >"$2"
}
case "$sequence" in
  select-in-what-the-paste-left) signed 150000 "$artifacts/paste-150000.txt" ;;
  select-* | readers-address-space) mixed 100000 "$artifacts/paste-100000.txt" ;;
  readers-control-group) short 200000 "$artifacts/paste-200000.txt" ;;
  *)
    mixed 1000000 "$artifacts/paste-1000000.txt"
    mixed 400000 "$artifacts/paste-400000.txt"
    ;;
esac

step=0
entries=0 # what Copy Input must give
told_before=0
alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended at step $step (the kernel's log may tell why: dmesg)"; }
held() {
  echo "  $(grep -E '^(VmSize|VmRSS)' "/proc/$program_pid/status" | tr -s ' \t\n' ' ')${group:+ $(smoke_group_memory)}"
}
message_box() { smoke_message_box "$main"; }
# Every message shown is noted in the file before its box shows, so a step
# has answered all of its boxes once as many were answered as noted.
answered=0
noted() { wc -l <"$RATIOCRAFT_SMOKE_MESSAGES"; }
answer() {
  import -window root "$artifacts/step-$step-message.png" 2>/dev/null
  smoke_answer "$1" "$main" "step $step"
  answered=$((answered + 1))
}
# Answers the boxes of the messages noted and not yet answered (a box may
# show some moments after the step looked done, on a busy machine).
answer_noted() {
  local box
  for _ in $(seq 1 600); do
    [ "$answered" -ge "$(noted)" ] && return 0
    alive
    box=$(message_box)
    if [ -n "$box" ]; then answer "$box"; else sleep 0.1; fi
  done
  fail "step $step told a message whose box never came up"
}
# The messages told since the last look, each checked: only memory is short.
told=""
look_at_messages() {
  local all line
  all=$(wc -l <"$RATIOCRAFT_SMOKE_MESSAGES")
  told=$(tail -n +"$((told_before + 1))" "$RATIOCRAFT_SMOKE_MESSAGES" | head -n "$((all - told_before))")
  told_before=$all
  while IFS= read -r line; do
    [ -z "$line" ] && continue
    echo "  told: ${line:0:120}"
    case "$line" in
      "Not enough memory to"*) ;;
      *) fail "step $step was refused with another message than a shortage of memory: $line" ;;
    esac
  done <<<"$told"
}
# Waits (bounded) until the program's main thread has been asleep, waiting
# for events, for half a second: a step begins once the one before has
# done its work (a Clear Entrees of a million entries takes moments, and
# meanwhile the window shows what the closed menu left on it).
idle() { smoke_idle 600 || fail "the program was still busy a minute after step $step"; }
begin() {
  step=$((step + 1))
  echo "step $step: $1"
  alive
  idle
  xdotool windowactivate --sync "$main" 2>/dev/null || true
}
# A step's end: once the program has done the step (idle), every message
# it told has been noted, and each box is answered.
end() {
  alive
  idle
  answer_noted
  idle
  look_at_messages
  held
}

# The status label and wheel left of the List button, where the main window
# shows itself busy, once it has drawn itself.
idle
smoke_status_area "$main" "$artifacts/status-idle.png"

paste() {
  local lines=$1 box busy="" stopped
  begin "a paste of $lines lines"
  smoke_clipboard "$probe" "$artifacts/paste-$lines.txt" set-file
  xdotool key --clearmodifiers ctrl+shift+v
  # Its end: the message of a paste that stopped, or the busy display gone
  # again after it showed.
  # Half-second polls: a screenshot and a comparison take a share of the
  # machine the paste itself needs.
  for _ in $(seq 1 1200); do
    alive
    box=$(message_box)
    [ -n "$box" ] && { answer "$box"; break; }
    smoke_status_area "$main" "$artifacts/status-now.png"
    if ! compare -metric AE "$artifacts/status-idle.png" "$artifacts/status-now.png" null: >/dev/null 2>&1; then
      busy=yes
    elif [ -n "$busy" ]; then
      break
    fi
    sleep 0.5
  done
  end
  stopped=$(echo "$told" | sed -n 's/.*the paste stopped at line \([0-9]*\) of.*/\1/p')
  if [ -n "$stopped" ]; then
    echo "  the paste stopped at line $stopped of $lines"
    entries=$((entries + stopped - 1))
  else
    [ -n "$busy" ] || fail "the paste of $lines lines neither showed itself busy nor told anything"
    entries=$((entries + lines))
  fi
}

copy_input() {
  local copied=""
  begin "Copy Input"
  smoke_clipboard "$probe" "nothing copied yet"
  xdotool key --clearmodifiers ctrl+shift+c
  for _ in $(seq 1 1200); do
    alive
    [ "$(wc -l <"$RATIOCRAFT_SMOKE_MESSAGES")" -gt "$told_before" ] &&
      fail "Copy Input of $entries entries was refused: $(tail -n 1 "$RATIOCRAFT_SMOKE_MESSAGES")"
    copied=$("$probe" 2>/dev/null | tr '\r' '\n' | grep -c .)
    [ "$copied" = "$entries" ] && break
    sleep 0.1
  done
  end
  [ "$copied" = "$entries" ] || fail "Copy Input gave $copied lines, not the $entries entries made"
  echo "  every entry copied: $entries"
}

# Ctrl+F: the fraction sheet opens (its id in sheet), or a message comes
# (answered; sheet empty).
fraction_sheet() {
  local box
  sheet=""
  xdotool key --clearmodifiers ctrl+f
  for _ in $(seq 1 300); do
    box=$(message_box)
    [ -n "$box" ] && { answer "$box"; return 0; }
    sheet=$(xsearch --onlyvisible --name '^Fraction Input$' | grep -vx "$main" | head -n 1)
    [ -n "$sheet" ] && { xdotool windowactivate --sync "$sheet" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  fail "Ctrl+F opened neither a sheet nor a message"
}

# A fraction typed into its sheet: entered, or the sheet or the entry refused.
type_fraction() {
  begin "$1/$2 typed"
  fraction_sheet
  if [ -n "$sheet" ]; then
    xdotool key --clearmodifiers ctrl+a
    xdotool type "$1"
    xdotool key Tab
    xdotool key --clearmodifiers ctrl+a
    xdotool type "$2"
    xdotool key Return
    sheet_gone "$main" '^Fraction Input$' || fail "the fraction sheet stayed"
  fi
  end
  [ -z "$told" ] && entries=$((entries + 1))
  return 0
}

# KEYS open a window titled TITLE, or are refused with a message.
open_window() {
  local keys=$1 title=$2 box opened=""
  begin "$keys"
  xdotool key --clearmodifiers "$keys"
  for _ in $(seq 1 600); do
    alive
    box=$(message_box)
    [ -n "$box" ] && { answer "$box"; break; }
    opened=$(xsearch --onlyvisible --name "$title" | grep -vx "$main" | head -n 1)
    [ -n "$opened" ] && break
    sleep 0.1
  done
  [ -n "$box$opened" ] || fail "$keys: neither a window nor a message came"
  end
}

# Ctrl+L: the main window shows the other view, or tells why not.
switch_view() {
  local box shown="" difference
  begin "Ctrl+L"
  # The window at rest first: a repaint still due to the activation would
  # otherwise pass for the switch.
  import -window "$main" "$artifacts/view-before.png" 2>/dev/null
  for _ in $(seq 1 50); do
    sleep 0.1
    import -window "$main" "$artifacts/view-rest.png" 2>/dev/null
    compare -metric AE "$artifacts/view-before.png" "$artifacts/view-rest.png" null: >/dev/null 2>&1 && break
    mv "$artifacts/view-rest.png" "$artifacts/view-before.png"
  done
  xdotool key --clearmodifiers ctrl+l
  for _ in $(seq 1 600); do
    alive
    box=$(message_box)
    [ -n "$box" ] && { answer "$box"; break; }
    import -window "$main" "$artifacts/view-after.png" 2>/dev/null
    # The other view: far more than the switch's caption or a focus frame.
    difference=$(compare -metric AE "$artifacts/view-before.png" "$artifacts/view-after.png" null: 2>&1 | head -n 1)
    [ "${difference%%.*}" -gt 1000 ] 2>/dev/null && { shown=yes; break; }
    sleep 0.1
  done
  end
  [ -n "$shown" ] || [ -n "$told" ] || fail "Ctrl+L neither showed the other view nor told why not"
}

# The calculator (Ctrl+=): 1/2 + 1/3 entered as 5/6.
calculate() {
  local sheet
  begin "the calculator's 1/2 + 1/3"
  local before
  before=$(xsearch --onlyvisible --class ratiocraft | sort)
  xdotool key --clearmodifiers ctrl+equal
  # Once the program has done the key, it has noted the message that
  # refused it, if any: the window that comes is then its box, not the
  # calculator.
  idle
  [ "$(noted)" -gt "$answered" ] && { end; return; }
  for _ in $(seq 1 300); do
    sheet=$(comm -13 <(echo "$before") <(xsearch --onlyvisible --class ratiocraft | sort) | head -n 1)
    [ -n "$sheet" ] && break
    sleep 0.1
  done
  [ -n "$sheet" ] || fail "Ctrl+= opened neither the calculator nor a message"
  xdotool windowactivate --sync "$sheet" 2>/dev/null || true
  for field in 1 2 1 3; do
    xdotool key --clearmodifiers ctrl+a
    xdotool type "$field"
    xdotool key Tab
  done
  xdotool key plus
  xdotool key Return
  for _ in $(seq 1 300); do
    [ -z "$(xsearch --onlyvisible --class ratiocraft | grep -x "$sheet")" ] && break
    sleep 0.1
  done
  end
  [ -z "$told" ] && entries=$((entries + 1))
  return 0
}

# Ctrl+F, and Escape closes the sheet it opened.
sheet_closed() {
  begin "Ctrl+F, then Escape"
  fraction_sheet
  if [ -n "$sheet" ]; then
    xdotool key Escape
    sheet_gone "$main" '^Fraction Input$' || fail "Escape left the fraction sheet up"
  fi
  end
}

# COUNT programs reading the clipboard at once: each is given all that it
# holds (as many lines matching PATTERN as there are entries), and the
# program lives on. A reader left with nothing (on a machine loaded far
# beyond its cores a reader may give up first, and is ended after half a
# minute) is asked again, alone, and must then get it all. One asking for
# the Latin-1 form, which is not on offer, is refused at once.
# Usage: readers COUNT PATTERN
readers() {
  local count=$1 pattern=$2 i got refused again=0
  begin "$count programs reading the clipboard at once"
  local pids=()
  for ((i = 0; i < count; i++)); do
    timeout 30 xclip -o -selection clipboard >"$artifacts/reader-$i.txt" 2>"$artifacts/reader-$i.log" &
    pids+=($!)
  done
  for ((i = 0; i < count; i++)); do wait "${pids[$i]}"; done
  alive
  for ((i = 0; i < count; i++)); do
    if [ ! -s "$artifacts/reader-$i.txt" ]; then
      again=$((again + 1))
      timeout 60 xclip -o -selection clipboard >"$artifacts/reader-$i.txt" 2>>"$artifacts/reader-$i.log"
      [ -s "$artifacts/reader-$i.txt" ] || fail "reader $i of $count got nothing, also when it asked again alone"
    fi
    got=$(tr '\r' '\n' <"$artifacts/reader-$i.txt" | grep -c -- "$pattern")
    [ "$got" = "$entries" ] || fail "reader $i of $count got $got entries, not $entries"
  done
  refused=$(timeout 30 xclip -o -selection clipboard -t STRING 2>/dev/null | wc -c)
  [ "$refused" = 0 ] || fail "a reader of Latin-1 text was given $refused bytes made for it alone"
  rm -f "$artifacts"/reader-*.txt
  end
  [ -z "$told" ] || fail "reading the clipboard brought a message"
  local asked=""
  [ "$again" -gt 0 ] && asked=" ($again of them asked again alone)"
  echo "  each of $count readers got all $entries entries$asked"
}

# A click into the output, Select All (Ctrl+A) and Copy (Ctrl+C): the
# clipboard then holds the whole output, a block for each entry, or a
# message says that memory is short (for the copy: Select All takes
# none). Given numbers, that many readers at once read the copy, one
# group after the other, before Copy Input.
select_and_copy() {
  local copied=""
  begin "a click into the output, Select All and Copy"
  smoke_clipboard "$probe" "nothing copied yet"
  xdotool mousemove --window "$main" 120 150 click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool key --clearmodifiers ctrl+c
  for _ in $(seq 1 600); do
    alive
    [ "$(noted)" -gt "$answered" ] && break
    copied=$("$probe" 2>/dev/null | tr '\r' '\n' | grep -c '^Continued Fraction = ')
    [ "$copied" = "$entries" ] && break
    sleep 0.5
  done
  end
  if [ -z "$told" ]; then
    [ "$copied" = "$entries" ] || fail "Copy of the selected output gave $copied blocks, not the $entries entries'"
    echo "  the whole output copied: $entries blocks"
    local count
    for count in "$@"; do readers "$count" '^Continued Fraction = '; done
  elif (($#)); then
    fail "the copy that other programs were to read was refused"
  fi
  # Neither the copy nor a refusal may leave the program without room to
  # save the entries.
  copy_input
}

# The address space limited to what the program has mapped now plus the
# given bytes, on the running program.
address_space_limited() {
  local more=$1 mapped
  begin "the address space limited to what is mapped and $((more >> 20)) MiB more"
  mapped=$(awk '/^VmSize:/ { print $2 * 1024 }' "/proc/$program_pid/status")
  [ -n "$mapped" ] || fail "the program's address space could not be read"
  prlimit --pid "$program_pid" --as="$((mapped + more))" || fail "the program's address space could not be limited"
  echo "  limited to $((mapped + more)) bytes, $mapped mapped"
  end
}

# A click into the output, Select All and Copy, with the output as the
# program last wrote it out (after an entry made in a sheet): the clipboard
# then holds all of it, byte for byte, with line feeds, and nothing is told.
# Then another program reads the middle-click selection, which Select All
# offered: the same bytes.
whole_output_copied() {
  local expected="$artifacts/output-expected.txt" copied="$artifacts/copied.txt"
  begin "a click into the output, Select All and Copy of the whole output"
  tr '\r' '\n' <"$RATIOCRAFT_SMOKE_DUMP" >"$expected"
  smoke_clipboard "$probe" "nothing copied yet"
  xdotool mousemove --window "$main" 120 150 click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool key --clearmodifiers ctrl+c
  rm -f "$copied"
  for _ in $(seq 1 600); do
    alive
    [ "$(noted)" -gt "$answered" ] && break
    "$probe" >"$copied" 2>/dev/null
    cmp -s "$copied" "$expected" && break
    sleep 0.5
  done
  end
  [ -z "$told" ] || fail "Select All and Copy of the whole output were refused"
  cmp -s "$copied" "$expected" ||
    fail "the copy holds $(wc -c <"$copied") bytes, not the $(wc -c <"$expected") of the whole output"
  echo "  the whole output copied: $(wc -c <"$copied") bytes, $(grep -c '^Continued Fraction = ' "$copied") blocks"
  begin "the middle-click selection read by another program"
  timeout 60 xclip -o -selection primary >"$artifacts/primary.txt" 2>"$artifacts/primary.log"
  end
  [ -z "$told" ] || fail "reading the middle-click selection brought a message"
  cmp -s "$artifacts/primary.txt" "$expected" ||
    fail "the middle-click selection gave $(wc -c <"$artifacts/primary.txt") bytes, not the whole output"
  echo "  the middle-click selection: the whole output"
}

# The program moved into the control group made for it, while it runs.
move_into_group() {
  begin "moved into a group of $group_limit bytes"
  smoke_memory_group "$group_limit" || fail "the control group could not be made"
  echo "$program_pid" >"$group/cgroup.procs" || fail "the program could not be moved into its control group"
  end
}

clear_entries() {
  begin "Clear Entrees"
  smoke_menu_item "$main" alt+e 58
  end
  entries=0
}

case "$sequence" in
  control-group)
    paste 1000000
    [ "$entries" = 1000000 ] || fail "the first paste did not take all its lines within 1.5 GB"
    paste 400000
    type_fraction 3 7
    open_window ctrl+p ' = '
    open_window ctrl+slash '^Long Division'
    switch_view
    copy_input
    ;;
  address-space)
    paste 1000000
    copy_input
    type_fraction 3 7
    copy_input
    paste 400000
    copy_input
    open_window ctrl+p ' = '
    open_window ctrl+slash '^Long Division'
    switch_view
    calculate
    sheet_closed
    copy_input
    clear_entries
    type_fraction 1 3
    [ "$told" = "" ] || fail "1/3 typed after Clear Entrees was refused"
    copy_input
    ;;
  select-address-space | select-control-group)
    paste 100000
    [ "$entries" = 100000 ] || fail "the paste did not take all its lines"
    select_and_copy
    select_and_copy
    ;;
  readers-address-space)
    paste 100000
    [ "$entries" = 100000 ] || fail "the paste did not take all its lines"
    select_and_copy 2 4
    readers 2 .
    ;;
  readers-control-group)
    paste 200000
    [ "$entries" = 200000 ] || fail "the paste did not take all its lines"
    select_and_copy 10
    readers 2 .
    ;;
  select-in-what-the-paste-left)
    paste 150000
    [ "$entries" = 150000 ] || fail "the paste did not take all its lines"
    type_fraction 3 7
    [ -z "$told" ] || fail "3/7 typed after the paste was refused"
    smoke_output_written || fail "the output was not written out after 3/7"
    address_space_limited $((160 << 20))
    whole_output_copied
    copy_input
    ;;
  cleared-in-a-smaller-group)
    paste 1000000
    move_into_group
    clear_entries
    paste 400000
    [ "$entries" -lt 400000 ] || fail "the paste of 400,000 lines did not stop in a group of 300 MB"
    copy_input
    ;;
esac
alive
smoke_end ctrl+q
