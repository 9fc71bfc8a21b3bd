#!/usr/bin/env bash
# Under a real window manager (openbox on a virtual X display): the picture
# window drawn in the main window's font (CF Pic Font > Main, chosen in the
# picture window, which stays in front), then, with the main window in
# front again, a size chosen by keys in the main window's options > font
# size menu. The picture is redrawn in that size, and the main window stays
# the active one and keeps the keyboard: its Ctrl+F opens its fraction
# sheet. Screenshots are kept in <artifact-dir>. Waits are bounded polls.
# Usage: picture_follows_main_font_smoke.sh <program> <artifact-dir>
set -u
program=$1
artifacts=$2
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop openbox import compare

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
trap 'kill "$wm" 2>/dev/null' EXIT
rm -f "$artifacts"/*.png

smoke_failure_shot="$artifacts/failure.png"
smoke_start "$artifacts/program.log" 120

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"
title() { xdotool getwindowname "$1" 2>/dev/null; }

smoke_fraction windowactivate "$main" 355 113
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+p
picture=$(find_sheet "$main" '^3 \+ 16/113 = ') || fail "Show CF Pic opened no window"
comes_to_front "$picture" || fail "the picture window did not come to the front when opened"

# CF Pic Font > Main, chosen in the picture window: the picture is redrawn
# and the window stays in front.
import -window "$picture" "$artifacts/picture-default-font.png"
xdotool key --clearmodifiers ctrl+t
smoke_shot_when_moved "$picture" "$artifacts/picture-default-font.png" "$artifacts/picture-main-font.png" ||
  fail "Ctrl+T did not redraw the picture in the main window's font"
[ "$(active)" = "$picture" ] || fail "Ctrl+T in the picture window put another window in front: $(title "$(active)")"

xdotool windowactivate --sync "$main" 2>/dev/null || true
comes_to_front "$main" || fail "the main window could not be activated"
wait_for_count 2 || fail "more windows than the main and the picture window are shown"
before="$artifacts/picture-before.png"
import -window "$picture" "$before"

# options > font size > 18, by keys: Alt+E opens the Edit menu, Right the
# options menu; Up wraps to its last row (main font is ___?) and once more
# reaches font size, whose submenu Right opens; Up wraps to its last size.
xdotool key --clearmodifiers alt+e
wait_for_count 3 || fail "Alt+E opened no menu"
xdotool key Right
xdotool key Up Up Right
wait_for_count 4 || fail "the font size submenu did not open"
import -window root "$artifacts/size-menu.png"
xdotool key Up Return
wait_for_count 2 || fail "the menus stayed open"

smoke_shot_when_moved "$picture" "$before" "$artifacts/picture-after.png" ||
  fail "the picture was not redrawn in the chosen size"
import -window root "$artifacts/after-size.png"
[ "$(active)" = "$main" ] || fail "choosing a size put $(title "$(active)") in front of the main window"

# The keyboard is still the main window's: Ctrl+F opens its fraction sheet
# (in the picture window it does nothing).
xdotool key --clearmodifiers ctrl+f
sheet=$(find_sheet "$main" '^Fraction Input$') || fail "Ctrl+F after the size reached no main window"
xdotool key Escape
sheet_gone "$main" '^Fraction Input$' || fail "Escape left the fraction sheet"
echo "the picture followed the size; the main window kept the keyboard"

xdotool windowactivate --sync "$main" 2>/dev/null || true
smoke_end ctrl+q
