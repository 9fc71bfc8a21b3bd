#!/usr/bin/env bash
# The program under a real window manager (openbox on a virtual X display):
# its windows carry the program's icon; the fraction sheet is announced as a
# dialog titled "Fraction Input", transient for the main window, that asks
# for no minimise button while the main window does, and minimised anyway it
# takes the main window along and comes back with it; a click on the main
# window leaves the keyboard with the sheet, above it; Escape ends the sheet;
# Alt+F4 on the main window ends the program with status 0, as Quit does. A
# screenshot with the sheet up is kept. Waits are bounded polls.
# Usage: window_manager_test.sh <program> <artifact-dir>
set -u
program=$1
artifacts=$2
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool xprop openbox

smoke_display 1024x768 "$0" "$@"
smoke_openbox "$artifacts/openbox.log"
trap 'kill "$wm" 2>/dev/null' EXIT

smoke_start "$artifacts/program.log"

main=$(find_window '^Ratiocraft$')
[ -n "$main" ] || fail "no window titled Ratiocraft appeared"

# xprop draws an icon it finds ("Icon (16 x 16):") and says "not found." otherwise.
has_icon() { xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ([0-9]* x [0-9]*)'; }
# Whether the window asks for a minimise button: the Motif hints' minimise
# function (0x8) and decoration (0x20), which most window managers follow.
# (openbox draws the button on every dialog whatever the hints say.)
asks_minimise() {
  local hints flags functions decorations
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p')
  IFS=', ' read -r flags functions decorations _ <<<"$hints"
  [ -n "$decorations" ] || return 0  # no hints: the window manager's choice, a minimise
  (( (functions & 0x8) || (decorations & 0x20) ))
}
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

has_icon "$main" || fail "the main window has no icon"
asks_minimise "$main" || fail "the main window asks for no minimise (so the check below would prove nothing)"

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+f
sheet=$(find_sheet "$main" '^Fraction Input$') || fail "Ctrl+F opened no sheet titled Fraction Input"
xprop -id "$sheet" _NET_WM_NAME | tee "$artifacts/sheet-properties.txt" | grep -q '"Fraction Input"' ||
  fail "the sheet's title is not Fraction Input"
types=$(xprop -id "$sheet" _NET_WM_WINDOW_TYPE)
echo "$types" | tee -a "$artifacts/sheet-properties.txt"
echo "$types" | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG' || fail "the sheet is not announced as a dialog"
echo "$types" | grep -q UTILITY && fail "the sheet is announced as a utility window"
xprop -id "$sheet" _MOTIF_WM_HINTS WM_TRANSIENT_FOR | tee -a "$artifacts/sheet-properties.txt"
asks_minimise "$sheet" && fail "the sheet asks for a minimise button"
xprop -id "$sheet" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE || fail "the sheet cannot be closed"
has_icon "$sheet" || fail "the sheet has no icon"
import -window root "$artifacts/window-manager-sheet.png" 2>/dev/null

# A click on the main window while the sheet is up gives the keyboard to
# the sheet, which stays above it: what is typed next goes into the sheet.
xdotool mousemove --window "$main" 150 250 click 1
# Looked at once the program has taken the click (the sheet was active before it).
smoke_idle 600 || fail "the program was still busy a minute after the click"
for _ in $(seq 1 100); do [ "$(active)" = "$sheet" ] && break; sleep 0.1; done
[ "$(active)" = "$sheet" ] || fail "after a click on the main window the keyboard is with $(active), not the sheet"
stacked_above "$sheet" "$main" || fail "after a click on the main window the sheet is not above it"

# Where a window manager minimises the sheet anyway, the main window goes
# with it and both come back together: nothing is left out of reach.
xdotool windowminimize "$sheet"
for _ in $(seq 1 100); do [ "$(wm_state "$main")" = Iconic ] && break; sleep 0.1; done
[ "$(wm_state "$main")" = Iconic ] || fail "the sheet went away without its main window"
xdotool windowactivate "$main" 2>/dev/null || true
for _ in $(seq 1 100); do [ "$(wm_state "$sheet")" = Normal ] && break; sleep 0.1; done
[ "$(wm_state "$sheet")" = Normal ] || fail "the sheet did not come back with its main window"

xdotool windowactivate --sync "$sheet" 2>/dev/null || true
xdotool key --clearmodifiers Escape
sheet_gone "$main" '^Fraction Input$' || fail "Escape did not end the sheet"

# Alt+F4 is the window manager's close request.
xdotool windowactivate --sync "$main" 2>/dev/null || true
smoke_end alt+F4
