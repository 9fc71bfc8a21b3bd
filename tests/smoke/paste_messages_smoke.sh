#!/usr/bin/env bash
# Under a real window manager (openbox on a virtual X display): a paste
# (Ctrl+Shift+V) of thirty decimals too big to factor, nine fractions and a
# continued fraction too large to enter and one plain line asks the user
# once, when it ends; the 31 entries are made (Copy Input, Ctrl+Shift+C,
# gives them), and once the message is dismissed with Return the main
# window has the keyboard again: the next Ctrl+Shift+V pastes again. A paste
# of thousands of refused lines lists them in a box that lies within the
# screen, frame included; once the list was clicked into, lines dragged
# over in it are copied by Ctrl+C, and Return or keypad Enter still answers
# the box. Screenshots are kept. Waits are bounded polls.
# Usage: paste_messages_smoke.sh <program> <clipboard-probe> <artifact-dir>
set -u
program=$1
probe=$2
artifacts=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
# On the way out, the window manager and the clipboard probe go too.
trap 'kill "$wm" ${server:+"$server"} 2>/dev/null' EXIT
smoke_failure_shot="$artifacts/failure.png"
smoke_start "$artifacts/program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

# paste_answered TEXT SHOT [ANSWER]: puts TEXT on the clipboard and presses
# Ctrl+Shift+V where the keyboard is; the paste's message box (titled as
# the program) comes up once, in front, within the screen; it is kept in
# the screenshot SHOT and answered by the command ANSWER, given the box
# (by default Return where the keyboard is: on OK), after which the box is
# gone and the main window has the keyboard again.
paste_answered() {
  local box left top right bottom answer=${3:-return_key}
  smoke_clipboard "$probe" "$1"
  xdotool key --clearmodifiers ctrl+shift+v
  box=$(find_sheet "$main" '^Ratiocraft$') || fail "the paste showed no message"
  comes_to_front "$box" || fail "the paste's message is not in front"
  read -r left top right bottom <<<"$(smoke_outer "$box")"
  echo "message box: $left $top $right $bottom (left top right bottom)"
  [ -n "$bottom" ] && [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1024 ] && [ "$bottom" -le 768 ] ||
    fail "the paste's message reaches beyond the 1024 x 768 screen: $left $top $right $bottom"
  smoke_idle 600 || fail "the program was still busy a minute after its message showed"
  import -window root "$2" 2>/dev/null
  "$answer" "$box"
  sheet_gone "$main" '^Ratiocraft$' || fail "$answer left the paste's message up"
  comes_to_front "$main" || fail "after the paste's message the main window does not have the keyboard"
}

return_key() { xdotool key Return; }

# in_list KEY BOX: a drag of the pointer over some lines of the list in the
# middle of the message box BOX, which takes the keyboard into the list;
# Ctrl+C copies those lines, a few and not the whole list, onto a clipboard
# that held other text just before; then KEY.
in_list() {
  local width height x y copied="" lines=0
  smoke_clipboard "$probe" "nothing copied yet"
  width=$(xwininfo -id "$2" | sed -n 's/^ *Width: *//p')
  height=$(xwininfo -id "$2" | sed -n 's/^ *Height: *//p')
  x=$((width / 2))
  y=$((height / 2))
  xdotool mousemove --window "$2" --sync "$x" "$y" mousedown 1
  xdotool mousemove --window "$2" --sync "$x" $((y + 40)) mouseup 1
  xdotool key --clearmodifiers ctrl+c
  for _ in $(seq 1 100); do
    copied=$("$probe" 2>/dev/null | tr '\r' '\n')
    lines=$(echo "$copied" | grep -Ec '^[0-9]+/7$')
    [ "$lines" -gt 0 ] && break
    sleep 0.1
  done
  [ "$lines" -gt 0 ] && [ "$lines" -lt 20 ] || fail "Ctrl+C in the clicked list copied $lines of its lines: ${copied:0:80}"
  echo "copied from the list: $lines lines"
  xdotool key "$1"
}
list_return() { in_list Return "$1"; }
list_enter() { in_list KP_Enter "$1"; }

# copied_lines N: Copy Input (Ctrl+Shift+C) puts N lines on the clipboard,
# read back through the probe (bounded). A message still up would hold the
# command back.
copied_lines() {
  local lines=""
  xdotool key --clearmodifiers ctrl+shift+c
  for _ in $(seq 1 100); do
    lines=$("$probe" 2>/dev/null | tr '\r' '\n' | grep -c .)
    [ "$lines" = "$1" ] && return 0
    sleep 0.1
  done
  fail "Copy Input gave $lines lines, not $1"
}

# The lines of the shared fixture (see tests/fixtures/PasteFixture.h).
text=$(<"$(dirname "$0")/../fixtures/paste_refused_and_unfactored.txt")$'\n'

xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window is not active at start"
paste_answered "$text" "$artifacts/paste-message.png"
copied_lines 31
echo "one message, 31 entries"
# No window activated meanwhile: the keys still reach the main window.
paste_answered "$text" "$artifacts/paste-message-again.png"
copied_lines 62
echo "pasted again: one message, 62 entries"

# Three thousand lines too large: their list scrolls inside a box that stays
# on the screen.
long=""
for k in $(seq 1 3000); do long+="$((12345678900 + k))/7"$'\n'; done
paste_answered "$long" "$artifacts/paste-message-long-list.png"
copied_lines 62
echo "3000 lines refused in one message on the screen"
# The keyboard in the list: Return and keypad Enter still answer the box.
paste_answered "$long" "$artifacts/paste-message-list-return.png" list_return
copied_lines 62
paste_answered "$long" "$artifacts/paste-message-list-enter.png" list_enter
copied_lines 62
echo "the list clicked into: its lines copied, Return and keypad Enter answer the message"

smoke_end ctrl+q
