#!/usr/bin/env bash
# The built program on a virtual X display, as a new user first looks at it:
#  1. Alt+E opens the Edit menu; a screenshot of it is kept in
#     <artifact-dir>/edit-menu.png (its separators are plain lines).
#  2. Alt+F, Return chooses "about..."; the about box comes up, and
#     screenshots of the screen and of the box alone are kept in
#     <artifact-dir>/about-box.png and about-box-window.png (every credit
#     line, the disclaimer and the build label in view).
#  3. Ctrl+Q ends the program with status 0.
# Every wait polls for what it waits for, within bounds.
# Usage: menus_about_smoke.sh <program> <artifact-dir>
set -u
program=$1
artifacts=$2
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xwininfo import

smoke_display 1024x768 "$0" "$@"
rm -f "$artifacts"/edit-menu.png "$artifacts"/about-box*.png
smoke_failure_shot="$artifacts/menus-about-failure.png"
smoke_start "$artifacts/menus-about-program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"
wait_for_count 1 || fail "the main window is not the only window at start"

# 1. The Edit menu.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+e
wait_for_count 2 || fail "Alt+E opened no menu"
smoke_idle 600 || fail "the program was still busy a minute after Alt+E"
import -window root "$artifacts/edit-menu.png"
xdotool key Escape
wait_for_count 1 || fail "Escape left the Edit menu open"

# 2. The about box.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
wait_for_count 2 || fail "Alt+F opened no menu"
xdotool key Return
about=$(find_sheet "$main" '^Ratiocraft$')
[ -n "$about" ] || fail "about... showed no about box"
smoke_idle 600 || fail "the program was still busy a minute after about..."
import -window root "$artifacts/about-box.png"
import -window "$about" "$artifacts/about-box-window.png"
echo "screenshots kept in $artifacts: edit-menu.png, about-box.png, about-box-window.png"

# 3. Quit.
xdotool windowfocus --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
