#!/usr/bin/env bash
# Under a real window manager (openbox on a virtual X display), with the
# program's memory limited: another program (xclip) holds on the clipboard
# a text larger than the room the program has left. Paste Input
# (Ctrl+Shift+V), and a paste (Ctrl+V) into the fraction sheet's numerator,
# are each refused with the memory message, which gives the text's size
# and the limit met (every message is noted in RATIOCRAFT_SMOKE_MESSAGES,
# with the first paragraph of its explanation); nothing else is told, the
# numerator keeps what it held and the program goes on: a fraction typed
# in the sheet is entered, and a paste of two lines then enters them both
# (Copy Input, Ctrl+Shift+C, gives the three). Waits are bounded polls.
# The limit, by the fourth argument:
# - address-space: the process's address space (prlimit --as), 400 MiB,
#   with a text of 330 MB (only on the plain build: AddressSanitizer
#   reserves far more address space than such a limit allows);
# - control-group: a control group of its own limited to 500 MB (where one
#   can be made: root, the memory controller), with a text of 700 MB.
# Usage: clipboard_too_large_smoke.sh <program> <clipboard-probe> <artifact-dir> <limit>
set -u
program=$1
probe=$2
artifacts=$3
kind=$4
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import prlimit xclip

case "$kind" in
  address-space) size=330000000 told="330 MB" limit_words="address-space limit" ;;
  control-group) size=700000000 told="700 MB" limit_words="memory limit of the group it runs in" ;;
  *) echo "no such limit: $kind"; exit 1 ;;
esac
if [ "$kind" = control-group ] && [ -z "${SMOKE_INNER:-}" ]; then
  smoke_memory_group 500000000 || { echo "skipped: no control group with a memory limit can be made here"; exit 77; }
  rmdir "$group"
fi

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
smoke_failure_shot="$artifacts/failure.png"
smoke_log="$artifacts/program.log"
export RATIOCRAFT_SMOKE_MESSAGES="$artifacts/messages.txt"
rm -f "$RATIOCRAFT_SMOKE_MESSAGES"
touch "$RATIOCRAFT_SMOKE_MESSAGES"
text="$artifacts/clipboard.txt"
holder=""
group=""
trap 'kill "$wm" ${server:+"$server"} ${holder:+"$holder"} 2>/dev/null; kill "${program_pid:-}" 2>/dev/null; rm -f "$text"; smoke_memory_group_gone' EXIT

# The text: lines of a fraction and words, cut at `size` bytes.
awk 'BEGIN { for (i = 0; ; i++) printf "%d/%d pasted from another program, line %d\n", i % 99991 + 1, i % 99989 + 100000, i }' |
  head -c "$size" >"$text"
[ "$(stat -c %s "$text")" -eq "$size" ] || fail "the text of $size bytes could not be written"

# xclip holds the text on the clipboard, in the foreground, until another
# program takes the clipboard; it has taken it once it answers a reader.
xclip -quiet -selection clipboard -i "$text" >/dev/null 2>&1 &
holder=$!
held=""
for _ in $(seq 1 600); do
  held=$(timeout 10 xclip -o -selection clipboard -t TARGETS 2>/dev/null)
  [ -n "$held" ] && break
  kill -0 "$holder" 2>/dev/null || fail "xclip ended before it held the text"
  sleep 0.1
done
[ -n "$held" ] || fail "xclip did not take the clipboard"

case "$kind" in
  address-space) smoke_start_under "$smoke_log" prlimit --as=419430400 ;;
  control-group)
    smoke_memory_group 500000000 || fail "the control group could not be made"
    smoke_start_under "$smoke_log" sh -c 'echo $$ >"$1/cgroup.procs" && exec "$2"' sh "$group"
    ;;
esac
alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended"; }
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active at start"

# told N WHAT: waits (bounded) until N messages were noted and the box of
# the last is up; it must tell the text's size and the limit met, and is
# answered with Return.
told() {
  local line box=""
  for _ in $(seq 1 600); do
    [ "$(wc -l <"$RATIOCRAFT_SMOKE_MESSAGES")" -ge "$1" ] && break
    alive
    sleep 0.1
  done
  [ "$(wc -l <"$RATIOCRAFT_SMOKE_MESSAGES")" -eq "$1" ] || fail "$2 told $(wc -l <"$RATIOCRAFT_SMOKE_MESSAGES") messages in all, not $1"
  line=$(tail -n 1 "$RATIOCRAFT_SMOKE_MESSAGES")
  echo "$2 told: $line"
  [[ $line == "Not enough memory to paste $told of text."$'\t'* ]] || fail "$2 told no memory message with the text's size"
  [[ $line == *"$limit_words"* ]] || fail "$2 did not name the limit met"
  for _ in $(seq 1 300); do
    box=$(xsearch --onlyvisible --name '^Ratiocraft$' | grep -vx "$main" | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "the box of the message $2 told did not show"
  import -window root "$artifacts/$3.png" 2>/dev/null
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  sheet_gone "$main" '^Ratiocraft$' || fail "Return left the message $2 told up"
}

xdotool key --clearmodifiers ctrl+shift+v
told 1 "Paste Input" paste-input-refused

# The fraction sheet: its numerator has the keyboard.
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "after the message the main window does not have the keyboard"
xdotool key --clearmodifiers ctrl+f
sheet=$(find_sheet "$main" '^Fraction Input$')
[ -n "$sheet" ] || fail "Ctrl+F opened no fraction sheet"
xdotool windowactivate --sync "$sheet" 2>/dev/null || true
comes_to_front "$sheet" || fail "the fraction sheet does not have the keyboard"
xdotool key --clearmodifiers ctrl+v
told 2 "Ctrl+V in the numerator" numerator-refused
# The numerator kept what it held (nothing): a fraction typed goes in as typed.
xdotool windowactivate --sync "$sheet" 2>/dev/null || true
comes_to_front "$sheet" || fail "after the message the fraction sheet does not have the keyboard"
xdotool type 2
xdotool key Tab
xdotool type 7
xdotool key Return
sheet_gone "$main" '^Fraction Input$' || fail "the fraction sheet stayed"
alive

# Two lines, held by the clipboard probe, go in by Paste Input.
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder=""
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window does not have the keyboard after the sheet"
smoke_clipboard "$probe" $'1/3\n2/5\n'
import -window "$main" "$artifacts/before-two-lines.png" 2>/dev/null
xdotool key --clearmodifiers ctrl+shift+v
smoke_shot_when_moved "$main" "$artifacts/before-two-lines.png" "$artifacts/two-lines.png" ||
  fail "the paste of two lines showed nothing"
smoke_copy_input "$probe"
[ "$copied" = $'2/7\n1/3\n2/5' ] || fail "Copy Input gave ${copied:0:80}, not the fraction typed and the two lines pasted"
[ "$(wc -l <"$RATIOCRAFT_SMOKE_MESSAGES")" -eq 2 ] || fail "more was told: $(tail -n 1 "$RATIOCRAFT_SMOKE_MESSAGES")"
echo "the fraction typed and the two lines pasted were entered"
smoke_end ctrl+q
