#!/usr/bin/env bash
# Starts the built program on a virtual X display, waits (bounded, by
# polling) for its main window "Ratiocraft", keeps a screenshot of the screen,
# quits with Ctrl+Q and checks that the program ended with status 0.
# Usage: smoke_test.sh <program> <artifact-dir>
set -u
program=$1
artifacts=$2
mkdir -p "$artifacts"

for tool in xvfb-run xdotool xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

if [ -z "${SMOKE_INNER:-}" ]; then
  # Run the rest on a fresh virtual display.
  export SMOKE_INNER=1
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
# The X keyboard library hands strndup buffers without a final zero, which
# AddressSanitizer's strict string checks take for an overflow of ours.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# The program gets a minute at most; xdotool waits for the window itself.
timeout 60 "$program" >"$artifacts/program.log" 2>&1 &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ratiocraft$' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
  echo "no window titled Ratiocraft appeared"
  cat "$artifacts/program.log"
  kill "$pid" 2>/dev/null
  exit 1
fi
xwininfo -id "$window" | tee "$artifacts/window.txt"

if command -v import >/dev/null 2>&1; then
  import -window root "$artifacts/smoke-screenshot.png"
else
  xwd -root -silent -out "$artifacts/smoke-screenshot.xwd"
fi
echo "screenshot kept in $artifacts"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+q

wait "$pid"
status=$?
if [ "$status" -eq 124 ]; then
  echo "Ctrl+Q did not end the program"
  exit 1
fi
echo "exit status $status"
[ "$status" -eq 0 ]
