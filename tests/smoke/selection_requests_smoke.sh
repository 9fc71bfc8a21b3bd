#!/usr/bin/env bash
# What other programs are given when they ask the running program for what
# it offers, asked by an X client of the test's own (selection_probe) as any
# program on the display would, on each selection the program owns:
#  1. 100,000 mixed lines pasted, the whole output selected and copied (some
#     20 MB, more than the display takes in one request). On the clipboard:
#     TARGETS lists TARGETS, MULTIPLE, TIMESTAMP, UTF8_STRING and
#     text/plain;charset=utf-8 alone; both text forms give the whole output,
#     a part at a time, no part larger than a quarter of a megabyte; every
#     other form (text/plain, STRING, TEXT, COMPOUND_TEXT, image/png,
#     image/bmp, PIXMAP) is refused, also within MULTIPLE, whose other forms
#     are answered as alone. Ten readers at once each get the whole text,
#     and the program's resident and address-space peaks stay as they were.
#  2. A part of the output selected with the mouse: the middle-click
#     selection answers the same table with that part.
#  3. The whole output dragged: while the drag lasts its selection answers
#     the table (no TIMESTAMP), and dropped on another program's window it
#     arrives whole; the program lives on and tells nothing.
#  4. A picture copied in the picture window: image/png alone is on offer,
#     and every other picture form (image/bmp, PIXMAP, image/jpeg, the
#     toolkit's own) and text are refused, for ten readers at once without
#     the peaks growing.
# Each readers' round, the drop included, leaves the peaks within a quarter
# of the output's size (2 MiB at least) of what they were once the offer was
# made: a form made for a reader would take its whole size again.
# Usage: selection_requests_smoke.sh <program> <clipboard_probe> <selection_probe> <artifact-dir>
set -u
program=$1
probe=$2
asker=$3
artifacts=$4
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool openbox xprop

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
smoke_failure_shot="$artifacts/failure.png"
export RATIOCRAFT_SMOKE_MESSAGES="$artifacts/messages.txt"
rm -f "$RATIOCRAFT_SMOKE_MESSAGES" "$artifacts"/answer-* "$artifacts"/dropped.txt
touch "$RATIOCRAFT_SMOKE_MESSAGES"
smoke_start_under "$artifacts/program.log" env
dropper=""
trap 'kill "$wm" ${server:+"$server"} ${dropper:+"$dropper"} 2>/dev/null; kill "$program_pid" 2>/dev/null' EXIT
xdotool windowactivate --sync "$main" 2>/dev/null || true

alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended (${1:-while busy})"; }
idle() { smoke_idle 1200 || fail "the program was still busy after two minutes"; }
peaks() { grep -E '^(VmPeak|VmHWM)' "/proc/$program_pid/status" | awk '{ printf "%s ", $2 }'; }
# The peaks now against those of before (kB): at most a quarter of the
# copied output's size more, and never less than 2 MiB allowed. A form made
# for a reader would take the output's size again, and a drag's pointer
# moves and repaints take some hundreds of kB (a few MiB under the
# sanitizers, whose allocator holds freed blocks back a while).
same_peaks() {
  local before=$1 what=$2 now allowed
  allowed=$(($(wc -c <"$artifacts/output.txt") / 4096))
  [ "$allowed" -ge 2048 ] || allowed=2048
  now=$(peaks)
  set -- $before $now
  [ $(($3 - $1)) -le "$allowed" ] || fail "$what: the address-space peak grew from $1 to $3 kB"
  [ $(($4 - $2)) -le "$allowed" ] || fail "$what: the resident peak grew from $2 to $4 kB"
  echo "  peaks (address space, resident): $1 -> $3 kB, $2 -> $4 kB"
}
no_message() {
  [ -s "$RATIOCRAFT_SMOKE_MESSAGES" ] && fail "$1 brought a message: $(head -n 1 "$RATIOCRAFT_SMOKE_MESSAGES")"
  return 0
}

# ask SELECTION TARGET: the answer's line (form, type, format, bytes, parts,
# largest part), its bytes in $artifacts/answer-SELECTION-TARGET.
answer_file() { echo "$artifacts/answer-$1-${2//[^A-Za-z0-9_.-]/_}"; }
ask() {
  local line
  line=$("$asker" "$1" "$2" "$(answer_file "$1" "$2")") || fail "asking $1 for $2: ${line:-no answer}"
  echo "$line"
}
# expect SELECTION TARGET TYPE [SAME-AS]: TYPE "refused", or the type given
# with bytes (the same as those of the file SAME-AS where given).
expect() {
  local selection=$1 target=$2 type=$3 same=${4:-} line
  line=$(ask "$selection" "$target")
  set -- $line
  [ "$2" = "$type" ] || fail "$selection asked for $target answered \"$line\", not $type"
  if [ "$type" != refused ]; then
    [ "$4" -gt 0 ] || fail "$selection gave $target empty"
    [ "$6" -le 262144 ] || fail "$selection wrote $6 bytes of $target in one request"
    [ -z "$same" ] || cmp -s "$same" "$(answer_file "$selection" "$target")" ||
      fail "$selection gave $target other bytes than $(basename "$same")"
  fi
  echo "  $selection $target: $type${4:+ ($4 bytes, $5 parts)}"
}
# targets SELECTION FORM...: TARGETS lists exactly the forms, in any order.
targets() {
  local selection=$1
  shift
  expect "$selection" TARGETS ATOM
  local listed wanted
  listed=$(sort "$(answer_file "$selection" TARGETS)" | tr '\n' ' ')
  wanted=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$listed" = "$wanted" ] || fail "$selection lists $listed, not $wanted"
}
# multiple SELECTION TARGET=TYPE...: one MULTIPLE request, each form answered
# as alone.
multiple() {
  local selection=$1 pair forms=() lines i=0 line
  shift
  for pair in "$@"; do forms+=("${pair%%=*}"); done
  lines=$("$asker" "$selection" MULTIPLE "$(answer_file "$selection" MULTIPLE)" "${forms[@]}") ||
    fail "asking $selection for MULTIPLE: $lines"
  for pair in "$@"; do
    line=$(sed -n "$((i + 1))p" <<<"$lines")
    set -- $line
    [ "$2" = "${pair#*=}" ] || fail "$selection's MULTIPLE answered ${pair%%=*} with \"$line\", not ${pair#*=}"
    i=$((i + 1))
  done
  echo "  $selection MULTIPLE ${forms[*]}: $(awk '{ printf "%s ", $2 }' <<<"$lines")"
}
# readers SELECTION TARGET COUNT SAME-AS: COUNT readers at once, each given
# the same bytes (or, with SAME-AS "refused", nothing).
readers() {
  local selection=$1 target=$2 count=$3 same=$4 i pids=()
  for ((i = 0; i < count; i++)); do
    "$asker" "$selection" "$target" "$artifacts/reader-$i" >"$artifacts/reader-$i.line" &
    pids+=($!)
  done
  for ((i = 0; i < count; i++)); do wait "${pids[$i]}" || fail "reader $i of $count got no answer"; done
  for ((i = 0; i < count; i++)); do
    if [ "$same" = refused ]; then
      grep -q " refused " "$artifacts/reader-$i.line" || fail "reader $i of $target got $(cat "$artifacts/reader-$i.line")"
    else
      cmp -s "$same" "$artifacts/reader-$i" || fail "reader $i of $count got other bytes of $target"
    fi
  done
  rm -f "$artifacts"/reader-*
  echo "  $count readers at once of $selection $target: each $([ "$same" = refused ] && echo refused || echo served whole)"
}

# 1. The whole output on the clipboard.
lines=100000
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) { k = i % 3
    if (k == 0) printf "%d/%d\n", i % 99991 + 1, i % 99989 + 100000
    else if (k == 1) printf "0.%d<%d>\n", i % 997, i % 89 + 1
    else printf "[%d; %d, %d, %d]\n", i % 7, i % 13 + 1, i % 5 + 1, i % 11 + 2 } }' >"$artifacts/paste.txt"
smoke_clipboard "$probe" "$artifacts/paste.txt" set-file
xdotool key --clearmodifiers ctrl+shift+v
echo "1. $lines lines pasted, the whole output selected and copied"
copied=0
for _ in $(seq 1 60); do
  idle
  xdotool mousemove --window "$main" 120 150 click 1
  xdotool key --clearmodifiers ctrl+a
  idle
  xdotool key --clearmodifiers ctrl+c
  idle
  no_message "Select All and Copy"
  if "$asker" CLIPBOARD UTF8_STRING "$artifacts/output.txt" >/dev/null; then
    copied=$(grep -c '^Continued Fraction = ' "$artifacts/output.txt")
    [ "$copied" = "$lines" ] && break
  fi
  sleep 1
done
[ "$copied" = "$lines" ] || fail "the copied output holds $copied entries, not $lines"
echo "  the output copied: $(wc -c <"$artifacts/output.txt") bytes"
before=$(peaks)
targets CLIPBOARD TARGETS MULTIPLE TIMESTAMP UTF8_STRING 'text/plain;charset=utf-8'
expect CLIPBOARD UTF8_STRING UTF8_STRING "$artifacts/output.txt"
expect CLIPBOARD 'text/plain;charset=utf-8' 'text/plain;charset=utf-8' "$artifacts/output.txt"
expect CLIPBOARD TIMESTAMP INTEGER
for form in text/plain STRING TEXT COMPOUND_TEXT image/png image/bmp PIXMAP; do expect CLIPBOARD "$form" refused; done
multiple CLIPBOARD UTF8_STRING=UTF8_STRING STRING=refused TARGETS=ATOM TIMESTAMP=INTEGER image/bmp=refused
cmp -s "$artifacts/output.txt" "$(answer_file CLIPBOARD MULTIPLE).0" || fail "MULTIPLE's UTF8_STRING is not the output"
readers CLIPBOARD UTF8_STRING 10 "$artifacts/output.txt"
readers CLIPBOARD STRING 10 refused
alive "after the readers of the clipboard"
same_peaks "$before" "the readers of the clipboard"

# 2. A part of the output selected with the mouse.
echo "2. a part of the output selected with the mouse"
xdotool mousemove --window "$main" 150 150 click 1
xdotool mousemove --window "$main" 60 120 mousedown 1
xdotool mousemove --window "$main" 200 180
xdotool mousemove --window "$main" 300 220 mouseup 1
idle
targets PRIMARY TARGETS MULTIPLE TIMESTAMP UTF8_STRING 'text/plain;charset=utf-8'
expect PRIMARY UTF8_STRING UTF8_STRING
part="$(answer_file PRIMARY UTF8_STRING)"
grep -qF -- "$(head -c 20 "$part")" "$artifacts/output.txt" || fail "the selected part is not of the output"
expect PRIMARY 'text/plain;charset=utf-8' 'text/plain;charset=utf-8' "$part"
for form in text/plain STRING TEXT COMPOUND_TEXT image/png; do expect PRIMARY "$form" refused; done
multiple PRIMARY UTF8_STRING=UTF8_STRING TEXT=refused TARGETS=ATOM

# 3. The whole output dragged onto another program's window.
echo "3. the whole output dragged onto another program's window"
"$probe" drop "$artifacts/dropped.txt" >"$artifacts/drop.log" 2>&1 &
dropper=$!
for _ in $(seq 1 100); do grep -q ready "$artifacts/drop.log" && break; sleep 0.1; done
grep -q ready "$artifacts/drop.log" || fail "the drop target did not come up"
target=$(find_window '^drop target$')
[ -n "$target" ] || fail "no drop target window"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool mousemove --window "$main" 120 150 click 1
xdotool key --clearmodifiers ctrl+a
idle
xdotool mousemove --window "$main" 100 130 mousedown 1
for step in 110 130 160 200; do xdotool mousemove --window "$main" "$step" 200; done
dragging=""
for _ in $(seq 1 50); do
  line=$("$asker" XdndSelection TARGETS "$(answer_file XdndSelection TARGETS)")
  case "$line" in *" ATOM "*) dragging=yes; break ;; esac
  xdotool mousemove --window "$main" 210 205
  sleep 0.2
done
[ -n "$dragging" ] || fail "the drag did not start: its selection answered \"$line\""
# What the drag carries is made as it starts: from there on, its readers
# and its drop take nothing more.
before=$(peaks)
targets XdndSelection TARGETS MULTIPLE UTF8_STRING 'text/plain;charset=utf-8'
expect XdndSelection UTF8_STRING UTF8_STRING "$artifacts/output.txt"
expect XdndSelection 'text/plain;charset=utf-8' 'text/plain;charset=utf-8' "$artifacts/output.txt"
for form in text/plain STRING TEXT COMPOUND_TEXT TIMESTAMP image/png; do expect XdndSelection "$form" refused; done
multiple XdndSelection STRING=refused UTF8_STRING=UTF8_STRING
for step in 400 600 700 760; do xdotool mousemove "$step" 300; done
# The drag's source drops only once the target's answer to where the drag
# is has come back to it, and cancels the drop if the button is let go
# before: the button is let go once the target says that its answer to a
# move over it is on the display.
answers=$(grep -c '^over' "$artifacts/drop.log")
xdotool mousemove 770 310
for _ in $(seq 1 600); do
  [ "$(grep -c '^over' "$artifacts/drop.log")" -gt "$answers" ] && break
  alive "while dragging over the drop target"
  sleep 0.1
done
[ "$(grep -c '^over' "$artifacts/drop.log")" -gt "$answers" ] ||
  fail "the drop target never answered the drag over it: $(cat "$artifacts/drop.log")"
xdotool mouseup 1
for _ in $(seq 1 600); do
  grep -q '^dropped' "$artifacts/drop.log" && break
  alive "after the drop"
  sleep 0.1
done
grep -q '^dropped' "$artifacts/drop.log" || fail "nothing was dropped: $(cat "$artifacts/drop.log")"
cmp -s "$artifacts/output.txt" "$artifacts/dropped.txt" ||
  fail "the drop gave $(wc -c <"$artifacts/dropped.txt") bytes, not the $(wc -c <"$artifacts/output.txt") of the output"
echo "  dropped whole: $(wc -c <"$artifacts/dropped.txt") bytes"
dropper=""
idle
alive "after the drop"
no_message "the drag"
same_peaks "$before" "the drag and its drop"

# 4. A picture copied in the picture window.
echo "4. a picture copied"
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+p
picture=$(find_window ' = \[')
[ -n "$picture" ] || fail "Ctrl+P showed no picture window"
xdotool windowactivate --sync "$picture" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+c
for _ in $(seq 1 100); do
  line=$("$asker" CLIPBOARD TARGETS "$(answer_file CLIPBOARD TARGETS)")
  grep -qx image/png "$(answer_file CLIPBOARD TARGETS)" && break
  sleep 0.1
done
idle
before=$(peaks)
targets CLIPBOARD TARGETS MULTIPLE TIMESTAMP image/png
expect CLIPBOARD image/png image/png
[ "$(head -c 4 "$(answer_file CLIPBOARD image/png)" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "image/png is not a PNG"
for form in image/bmp PIXMAP image/jpeg image/ppm application/x-qt-image UTF8_STRING STRING; do
  expect CLIPBOARD "$form" refused
done
multiple CLIPBOARD image/bmp=refused image/png=image/png PIXMAP=refused
readers CLIPBOARD image/png 10 "$(answer_file CLIPBOARD image/png)"
readers CLIPBOARD image/bmp 10 refused
alive "after the readers of the picture"
same_peaks "$before" "the readers of the picture"
no_message "the readers"

xdotool windowactivate --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
