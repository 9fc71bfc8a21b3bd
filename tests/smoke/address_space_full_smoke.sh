#!/usr/bin/env bash
# Under openbox, with the program's address space limited to 600 MB
# (prlimit --as): a paste of 400,000 fractions stops with a message; a
# fraction typed, a second paste (stopped at once), another fraction typed,
# then the picture (Ctrl+P) and the long-division window (Ctrl+/) opened.
# Each step either does what it is asked or tells in a message that memory
# is short; none leaves the program without an answer: after the last one
# Copy Input (Ctrl+Shift+C) still gives the entries. Prints the memory the
# program maps at every step. Waits are bounded polls.
# Usage: address_space_full_smoke.sh <program> <clipboard-probe> <artifact-dir>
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
# Every message shown is noted there before its box shows.
export RATIOCRAFT_SMOKE_MESSAGES="$artifacts/messages.txt"
rm -f "$RATIOCRAFT_SMOKE_MESSAGES"
touch "$RATIOCRAFT_SMOKE_MESSAGES"
smoke_start_under "$artifacts/program.log" prlimit --as=600000000
xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active at start"

mapped() { echo "$1: $(grep -E '^(VmSize|VmRSS)' "/proc/$program_pid/status" | tr -s ' \t\n' ' ')"; }
alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended${1:+ ($1)}"; }

message_box() { smoke_message_box "$main"; }
answer() { smoke_answer "$1" "$main" "$2"; }
noted() { wc -l <"$RATIOCRAFT_SMOKE_MESSAGES"; }

# Sends KEYS to the main window, then waits (bounded) for a window whose
# title matches TITLE (set in opened) or a message (answered; told=yes).
open_or_told() {
  local keys=$1 title=$2 what=$3 box
  opened=""
  told=""
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers "$keys"
  for _ in $(seq 1 600); do
    alive "$what"
    box=$(message_box)
    if [ -n "$box" ]; then
      import -window root "$artifacts/$what-message.png" 2>/dev/null
      answer "$box" "$what"
      told=yes
      return 0
    fi
    opened=$(xsearch --onlyvisible --name "$title" | grep -vx "$main" | head -n 1)
    [ -n "$opened" ] && return 0
    sleep 0.1
  done
  fail "$what: neither a window nor a message came"
}

# Waits (bounded) for the paste's one message and answers it.
paste_told() {
  local box=""
  for _ in $(seq 1 1800); do
    box=$(message_box)
    [ -n "$box" ] && break
    alive "during paste $1"
    sleep 0.1
  done
  [ -n "$box" ] || fail "paste $1 ended with no message"
  mapped "at the message of paste $1"
  answer "$box" "paste $1"
}

# Types a fraction into the fraction sheet, or takes the message that says
# there is no memory to open it; the entry itself may be refused too.
type_fraction() {
  local what="typing $1/$2" box="" before
  open_or_told ctrl+f '^Fraction Input$' "$what"
  if [ -n "$opened" ]; then
    xdotool windowactivate --sync "$opened" 2>/dev/null || true
    xdotool type "$1"
    xdotool key Tab
    xdotool type "$2"
    before=$(noted)
    xdotool key Return
    sheet_gone "$main" '^Fraction Input$' || fail "$what: the fraction sheet stayed"
    # Once the program has made the entry, a refusal has been noted: its
    # box is waited for and answered.
    smoke_idle 600 || fail "$what: the program was still busy a minute after the entry"
    if [ "$(noted)" -gt "$before" ]; then
      for _ in $(seq 1 300); do
        box=$(message_box)
        [ -n "$box" ] && break
        sleep 0.1
      done
      [ -n "$box" ] || fail "$what: a message was told whose box never came up"
      answer "$box" "$what"
      echo "$what: refused with a message"
    fi
  else
    echo "$what: the sheet was not opened, with a message"
  fi
  alive "$what"
  mapped "after $what"
}

# The entries' text through Copy Input (bounded), into $copied; the first
# pasted line comes first.
copy_input() {
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  alive "Copy Input $1"
  smoke_copy_input "$probe"
  [ "$(echo "$copied" | head -n 1)" = "1/100000" ] || fail "Copy Input $1 gave no entries (the program does not answer)"
}

lines="$artifacts/paste.txt"
awk 'BEGIN { for (i = 0; i < 400000; i++) printf "%d/%d\n", i % 99991 + 1, i % 99989 + 100000 }' >"$lines"
mapped "at start"

# 1. The long paste.
smoke_clipboard "$probe" "$lines" set-file
xdotool key --clearmodifiers ctrl+shift+v
paste_told 1
copy_input "after paste 1"
echo "paste 1 stopped at line $(($(echo "$copied" | grep -c .) + 1)) of 400000"
# 2. A fraction, and a paste again.
type_fraction 5 7
copy_input "after 5/7"
smoke_clipboard "$probe" "$lines" set-file
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+shift+v
paste_told 2
before=$(echo "$copied" | grep -c .)
copy_input "after paste 2"
echo "paste 2 stopped at line $(($(echo "$copied" | grep -c .) - before + 1)) of 400000"
# 3. Another fraction.
type_fraction 3 11
# 4. The picture.
open_or_told ctrl+p ' = ' "picture"
echo "picture: $([ -n "$told" ] && echo "told" || echo "opened")"
mapped "after Ctrl+P"
# 5. The long-division window.
open_or_told ctrl+slash '^Long Division' "division"
echo "long division: $([ -n "$told" ] && echo "told" || echo "opened")"
import -window root "$artifacts/after-division.png" 2>/dev/null
mapped "after Ctrl+/"

# The program still answers: Copy Input gives the entries, the first pasted line first.
copy_input "after Ctrl+/"
echo "Copy Input answered with $(echo "$copied" | grep -c .) entries"
smoke_end ctrl+q
