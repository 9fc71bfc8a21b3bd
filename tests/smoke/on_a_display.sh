#!/usr/bin/env bash
# Runs a test program (with its arguments) on a virtual X display of its
# own, with the toolkit on X11: for tests of what only X11 has, such as
# other programs asking for the program's selections.
# Usage: on_a_display.sh <program> [<argument>...]
set -u
. "$(dirname "$0")/common.sh"
smoke_need Xvfb
smoke_display 800x600 "$0" "$@"
export QT_QPA_PLATFORM=xcb
"$@"
