#!/usr/bin/env bash
# Under a real window manager (openbox on a virtual X display): with the
# long-division window open, and then the picture window too, each fraction
# pasted with Paste Input (Ctrl+Shift+V) is entered, the open side windows
# show it, and the main window stays the active one, stacked above them, so
# the next Ctrl+Shift+V pastes again where the user sees it; the window
# manager's active window, followed all along (xprop -spy), never leaves it
# even for a moment. A side window that was minimised, and then both, come
# back into view and take the keyboard when the user picks them. Their own
# commands (Long Division, Show CF Pic) still bring them to the front, also
# from their icons. The picture, drawn
# in the main window's font (CF Pic Font > Main, chosen in the picture
# window, which stays in front), follows a size chosen in the main window's
# menu while the main window keeps the keyboard and stays above it. A large
# picture that reaches over the main window stays below it when Ctrl+6
# redraws it, and so does the long-division window moved and widened over
# the main window when 22/7 is entered from the fraction sheet.
# Screenshots are kept. Waits are bounded polls.
# Usage: side_windows_follow_test.sh <program> <clipboard-probe> <artifact-dir> [WIDTHxHEIGHT]
set -u
program=$1
probe=$2
artifacts=$3
screen=${4:-1024x768}
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop xwininfo openbox import compare

smoke_display "$screen" "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
server=""
trap 'kill "$wm" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null' EXIT

smoke_failure_shot="$artifacts/failure.png"
smoke_start "$artifacts/program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

wm_state() {
  local said
  said=$(xprop -id "$1" WM_STATE 2>/dev/null)
  [[ $said == *'window state: '* ]] && said=${said##*window state: } && echo "${said%%$'\n'*}"
  return 0
}
title() { xdotool getwindowname "$1" 2>/dev/null; }
# The title of window $1, or none for no window (0).
named() { if [ "$1" = 0 ]; then echo none; else title "$1"; fi; }

# Puts TEXT on the clipboard, served by the probe until the next one.
clipboard() { smoke_clipboard "$probe" "$1"; }

# Waits (bounded) until window $1's title ends with $2.
title_ends() {
  local try
  for ((try = 0; try < 300; try++)); do
    case "$(title "$1")" in *"$2") return 0 ;; esac
    sleep 0.1
  done
  return 1
}

main_active() { comes_to_front "$main"; }

# The open side windows (each set once its window is open).
division=""
picture=""
pastes=0

# Fails unless, once the program has done all it was asked (smoke_idle),
# the main window is the active one and the window manager stacks it above
# the open side windows; WHAT says after what.
main_active_above() {
  smoke_idle 600 || fail "$1: the program was still busy a minute after"
  main_active || fail "$1: the main window lost the keyboard (active: $(title "$(active)"))"
  # shellcheck disable=SC2086 # the side windows not open yet are left out
  stacked_above "$main" $division $picture ||
    fail "$1: a side window is stacked above the main window (bottom to top: $(for w in $(stacking); do printf '[%s] ' "$(title "$w")"; done))"
}

# Pastes TEXT with Ctrl+Shift+V into whatever window has the keyboard; every
# window in WINDOWS... then shows the entry (its title ends with TITLE) and
# the main window is still the active one, and has been all along: the
# window manager never made another window active, not even for a moment.
paste_and_check() {
  local text=$1 ending=$2
  shift 2
  clipboard "$text"
  pastes=$((pastes + 1))
  spy_active "$artifacts/active-$pastes.log"
  xdotool key --clearmodifiers ctrl+shift+v
  local w
  for w in "$@"; do
    title_ends "$w" "$ending" || fail "pasting $text: window $(title "$w") does not show it"
    [ "$(wm_state "$w")" = Normal ] || fail "pasting $text: window $(title "$w") is not in view"
  done
  main_active_above "pasting $text"
  spy_active_end
  if grep -qvx "$main" "$spy_log"; then
    fail "pasting $text: the keyboard left the main window on the way (active, one after another: $(while read -r w; do printf '[%s] ' "$(named "$w")"; done <"$spy_log"))"
  fi
  echo "pasted $text: $(for w in "$@"; do printf '[%s] ' "$(title "$w")"; done)main window active all along, on top"
}

xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window is not active at start"

# The long-division window, opened by its menu command with 1/2: in front.
clipboard "1/2"
xdotool key --clearmodifiers ctrl+shift+v
xdotool key --clearmodifiers ctrl+slash
division=$(find_sheet "$main" '^Long Division:') || fail "Long Division opened no window"
comes_to_front "$division" || fail "the long-division window did not come to the front when opened"

xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window could not be activated again"
paste_and_check "2/7" "2/7" "$division"
paste_and_check "3/11" "3/11" "$division"
import -window root "$artifacts/division-follows.png" 2>/dev/null

# minimise WINDOW...: each window minimised, the main window active.
minimise() {
  local w try
  for w in "$@"; do
    xdotool windowminimize "$w"
    for ((try = 0; try < 100; try++)); do [ "$(wm_state "$w")" = Iconic ] && break; sleep 0.1; done
    [ "$(wm_state "$w")" = Iconic ] || fail "window $(title "$w") could not be minimised"
  done
  main_active || xdotool windowactivate --sync "$main" 2>/dev/null || true
}

# Minimised, it comes back into view with the next entry, the keyboard
# staying in the main window all the while.
minimise "$division"
paste_and_check "4/9" "4/9" "$division"
# Back in view, it takes the keyboard again when the user picks it.
xdotool windowactivate --sync "$division" 2>/dev/null || true
comes_to_front "$division" || fail "the long-division window, back from its icon, does not take the keyboard"
xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window could not be activated again"

# The picture window, opened by Show CF Pic: in front.
xdotool key --clearmodifiers ctrl+p
picture=$(find_sheet "$main" '^0 \+ 4/9 = ') || fail "Show CF Pic opened no window"
comes_to_front "$picture" || fail "the picture window did not come to the front when opened"

xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window could not be activated again"
paste_and_check "2/7" "2/7" "$division"
title_ends "$picture" "[0; 3, 2]" || fail "the picture does not show 2/7: $(title "$picture")"
paste_and_check "3/11" "3/11" "$division"
title_ends "$picture" "[0; 3, 1, 2]" || fail "the picture does not show 3/11: $(title "$picture")"
import -window root "$artifacts/both-follow.png" 2>/dev/null

# Both minimised, both come back with the next entry.
minimise "$division" "$picture"
paste_and_check "5/8" "5/8" "$division"
title_ends "$picture" "[0; 1, 1, 1, 2]" || fail "the picture does not show 5/8: $(title "$picture")"
[ "$(wm_state "$picture")" = Normal ] || fail "pasting 5/8: the picture window is not in view"
xdotool windowactivate --sync "$picture" 2>/dev/null || true
comes_to_front "$picture" || fail "the picture window, back from its icon, does not take the keyboard"
xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window could not be activated again"

# The division button's menu command still brings its window to the front,
# also from its icon.
minimise "$division"
xdotool key --clearmodifiers ctrl+slash
for ((try = 0; try < 100; try++)); do [ "$(active)" = "$division" ] && break; sleep 0.1; done
[ "$(active)" = "$division" ] || fail "Long Division did not bring its window to the front"

# So does Show CF Pic, the picture window being moved and sized as it
# comes back from its icon.
xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window could not be activated again"
minimise "$picture"
xdotool key --clearmodifiers ctrl+p
comes_to_front "$picture" || fail "Show CF Pic did not bring its window to the front from its icon"

# CF Pic Font > Main, chosen in the picture window: the picture is redrawn
# and the window stays in front.
xdotool windowactivate --sync "$picture" 2>/dev/null || true
comes_to_front "$picture" || fail "the picture window could not be activated"
smoke_idle 600 || fail "the program was still busy a minute after the picture window came back"
import -window "$picture" "$artifacts/picture-default-font.png"
xdotool key --clearmodifiers ctrl+t
smoke_shot_when_moved "$picture" "$artifacts/picture-default-font.png" "$artifacts/picture-main-font.png" ||
  fail "Ctrl+T did not redraw the picture in the main window's font"
[ "$(active)" = "$picture" ] || fail "Ctrl+T in the picture window put another window in front: $(title "$(active)")"

# A size chosen in the main window redraws the picture in it, behind the
# main window, which keeps the keyboard. options > font size > 16, by keys:
# Alt+E opens the Edit menu, Right the options menu; Up wraps to its last
# row (main font is ___?) and once more reaches font size, whose submenu
# Right opens; Up wraps to its last size (18), and once more reaches 16.
xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window could not be activated again"
wait_for_count 3 || fail "more windows than the main and the two side windows are shown"
before="$artifacts/picture-before-size.png"
smoke_idle 600 || fail "the program was still busy a minute after Ctrl+T"
import -window "$picture" "$before"
xdotool key --clearmodifiers alt+e
wait_for_count 4 || fail "Alt+E opened no menu"
xdotool key Right
xdotool key Up Up Right
wait_for_count 5 || fail "the font size submenu did not open"
import -window root "$artifacts/size-menu.png"
xdotool key Up Up Return
wait_for_count 3 || fail "the menus stayed open"
smoke_shot_when_moved "$picture" "$before" "$artifacts/picture-after-size.png" ||
  fail "the picture was not redrawn in the chosen size"
import -window root "$artifacts/after-size.png"
[ "$(active)" = "$main" ] || fail "choosing a size put $(title "$(active)") in front of the main window"
main_active_above "choosing a size"
# The keyboard is still the main window's: Ctrl+F opens its fraction sheet
# (in the picture window it does nothing).
xdotool key --clearmodifiers ctrl+f
sheet=$(find_sheet "$main" '^Fraction Input$') || fail "Ctrl+F after the size reached no main window"
# Escape for the sheet once it has the keyboard.
xdotool windowactivate --sync "$sheet" 2>/dev/null || true
comes_to_front "$sheet" || fail "the fraction sheet did not take the keyboard"
xdotool key Escape
sheet_gone "$main" '^Fraction Input$' || fail "Escape left the fraction sheet"
echo "the picture followed the size chosen in the main window; the main window kept the keyboard, on top"

# A large picture over the main window: [0; 2147483647, 2147483647], its
# note answered. Ctrl+6 (18 points) redraws the main window's text and the
# picture, which stays below the main window.
xdotool windowactivate --sync "$main" 2>/dev/null || true
main_active || fail "the main window could not be activated again"
clipboard "[0; 2147483647, 2147483647]"
xdotool key --clearmodifiers ctrl+shift+v
note=$(find_sheet "$main" '^Ratiocraft$') || fail "the paste of [0; 2147483647, 2147483647] showed no note"
comes_to_front "$note" || fail "the note is not in front"
xdotool key Return
sheet_gone "$main" '^Ratiocraft$' || fail "Return left the note up"
title_ends "$picture" "[0; 2147483647, 2147483647]" || fail "the picture does not show the pasted value: $(title "$picture")"
main_active_above "the large picture's paste"
import -window "$main" "$artifacts/main-before-ctrl-6.png"
xdotool key --clearmodifiers ctrl+6
smoke_shot_when_moved "$main" "$artifacts/main-before-ctrl-6.png" "$artifacts/main-after-ctrl-6.png" ||
  fail "Ctrl+6 did not redraw the main window's text"
import -window root "$artifacts/after-ctrl-6.png"
main_active_above "Ctrl+6"
echo "Ctrl+6 with a large picture: the main window active, on top ($(smoke_outer "$picture") below $(smoke_outer "$main"))"

# The long-division window moved and widened over the whole main window:
# 22/7 from the fraction sheet shows in it, below the main window.
read -r left top right bottom <<<"$(smoke_outer "$main")"
xdotool windowmove --sync "$division" 0 0
xdotool windowsize --sync "$division" $((right + 40)) $((bottom + 40))
read -r dleft dtop dright dbottom <<<"$(smoke_outer "$division")"
[ "$dleft" -le "$left" ] && [ "$dtop" -le "$top" ] && [ "$dright" -ge "$right" ] && [ "$dbottom" -ge "$bottom" ] ||
  fail "the long-division window ($dleft $dtop $dright $dbottom) does not cover the main window ($left $top $right $bottom)"
smoke_fraction windowactivate "$main" 22 7
title_ends "$division" "1/7" || fail "the long-division window does not show 22/7: $(title "$division")"
title_ends "$picture" "[3; 7]" || fail "the picture does not show 22/7: $(title "$picture")"
import -window root "$artifacts/division-over-main.png"
main_active_above "22/7 with the long-division window over the main window"
echo "22/7 with the long-division window over the main window: the main window active, on top"

# Minimised, the side windows follow a fraction typed in the main window's
# sheet, and a size chosen there by key, without ever being made active:
# the keyboard goes from the main window to its sheet and back, and stays.
# side_windows_never_active WHAT: after spy_active, fails if the window
# manager made a side window active meanwhile, even for a moment.
side_windows_never_active() {
  spy_active_end
  if grep -qx -e "$division" -e "$picture" "$spy_log"; then
    fail "$1: a side window took the keyboard on the way (active, one after another: $(while read -r w; do printf '[%s] ' "$(named "$w")"; done <"$spy_log"))"
  fi
}
minimise "$division" "$picture"
spy_active "$artifacts/active-typed.log"
smoke_fraction windowactivate "$main" 2 11
title_ends "$division" "2/11" || fail "the long-division window does not show 2/11: $(title "$division")"
title_ends "$picture" "[0; 5, 2]" || fail "the picture does not show 2/11: $(title "$picture")"
main_active_above "2/11 typed with both side windows minimised"
side_windows_never_active "2/11 typed with both side windows minimised"
echo "2/11 typed with both side windows minimised: no side window ever active, the main window active, on top"

minimise "$picture"
smoke_idle 600 || fail "the program was still busy a minute after the picture window was minimised"
import -window "$main" "$artifacts/main-before-ctrl-4.png"
spy_active "$artifacts/active-size.log"
xdotool key --clearmodifiers ctrl+4
smoke_shot_when_moved "$main" "$artifacts/main-before-ctrl-4.png" "$artifacts/main-after-ctrl-4.png" ||
  fail "Ctrl+4 did not redraw the main window's text"
main_active_above "Ctrl+4 with the picture minimised"
side_windows_never_active "Ctrl+4 with the picture minimised"
echo "Ctrl+4 with the picture minimised: no side window ever active, the main window active, on top"

smoke_end ctrl+q
