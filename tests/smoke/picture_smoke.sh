#!/usr/bin/env bash
# The continued-fraction picture window of the built program on a virtual X
# display, by keys as a user works it:
#  1. 355/113 typed into the fraction sheet (Ctrl+F), then Ctrl+P: the
#     picture window comes up titled "3 + 16/113 = [3; 7, 16]".
#  2. Two Unfold commands (Ctrl+;): the window shows the first step with its
#     explanation picture whole (found in the window's screenshot, kept in
#     <artifact-dir>/picture-355-113-unfold-2.png).
#  3. Keys typed into the window change nothing; Ctrl+W closes it, also when
#     the program gets to the key only after Ctrl is let go; Ctrl+Q ends the
#     program with status 0.
# Usage: picture_smoke.sh <program> <artifact-dir> <resources-dir>
set -u
program=$1
artifacts=$2
resources=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool import convert compare

smoke_display 1280x1024 "$0" "$@"
export RATIOCRAFT_SMOKE_DUMP="$artifacts/picture-output.txt"
rm -f "$RATIOCRAFT_SMOKE_DUMP" "$artifacts"/picture-*.png
smoke_failure_shot="$artifacts/picture-failure.png"
smoke_start "$artifacts/picture-program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

# 1. 355/113, then Show CF Pic.
smoke_fraction windowfocus "$main" 355 113
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+p
picture=$(find_window '^3 \+ 16/113 = \[3; 7, 16\]$')
[ -n "$picture" ] || fail "Ctrl+P showed no picture window titled 3 + 16/113 = [3; 7, 16]"

# 2. Two Unfold commands: the start picture, then step 1 of stage 1 with its
# explanation picture. It is looked for in the strip of the window from x
# 200, 160 wide (cut narrower if the window is): found only when whole.
xdotool windowfocus --sync "$picture" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+semicolon
xdotool key --clearmodifiers ctrl+semicolon
shot="$artifacts/picture-355-113-unfold-2.png"
seen=no
for _ in $(seq 1 100); do
  import -window "$picture" "$shot"
  smoke_picture_in "$shot" 160x10000+200+0 "$resources/CFexpandpic1.jpg" && { seen=yes; break; }
  sleep 0.1
done
echo "screenshot kept in $shot (step picture found: $found)"
[ "$seen" = yes ] || fail "the first step's explanation picture is not seen whole"

# 3. Stray keys change nothing; Ctrl+W closes the window, Ctrl+Q the program.
xdotool type --window "$picture" "w 12;x"
xdotool key --window "$picture" Return Escape BackSpace
smoke_idle 600 || fail "the program was still busy a minute after the stray keys"
[ -n "$(xsearch --onlyvisible --name '^3 \+ 16/113')" ] || fail "stray keys closed the picture window"
xdotool windowfocus --sync "$picture" 2>/dev/null || true
# As on a busy machine: the program handles Ctrl+W only after Ctrl is let go.
smoke_paused xdotool key --clearmodifiers ctrl+w
wait_gone '^3 \+ 16/113' || fail "Ctrl+W did not close the picture window"
xdotool windowfocus --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
