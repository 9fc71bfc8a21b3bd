# Sourced by the smoke tests. Each runs the built program on a fresh virtual X
# display and drives it with xdotool as a user would; every wait polls for
# what it waits for, within bounds, never for a time.
#
# Time limits: CTest gives each smoke test a TIMEOUT near its need
# (rc_add_smoke_test in CMakeLists.txt) and the same number of seconds in
# SMOKE_SECONDS. The program started by smoke_start or smoke_start_under
# runs for that long at most: never ended before the test's own time is up,
# it still does not outlive a test that hangs. A test sets no limit of its
# own; run by hand, outside CTest, the program gets ten minutes.
smoke_seconds=${SMOKE_SECONDS:-600}

# smoke_need TOOL...: skips the test (status 77) when a tool is missing.
smoke_need() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

# smoke_display WIDTHxHEIGHT SCRIPT ARGS...: the first time, runs the script
# again on a fresh virtual display of that size and ends with its status;
# inside it, readies the program for X. Xvfb picks a free display number
# itself and tells it through a file descriptor once it takes connections,
# so smoke tests run side by side never share or race for one (as
# `xvfb-run -a`, which picks the number before the server holds it, can).
# -noreset: by default the server resets whenever its last client leaves,
# and a client connecting meanwhile is turned away; a test's xdotool
# searches come and go while the program is still starting.
smoke_display() {
  local screen=$1
  shift
  if [ -z "${SMOKE_INNER:-}" ]; then
    export SMOKE_INNER=1
    unset QT_QPA_PLATFORM
    local number_file xvfb status
    number_file=$(mktemp)
    SMOKE_XVFB_LOG=$(mktemp)
    export SMOKE_XVFB_LOG
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$number_file" >"$SMOKE_XVFB_LOG" 2>&1 &
    xvfb=$!
    SMOKE_XVFB_PID=$xvfb
    export SMOKE_XVFB_PID
    trap 'kill "$xvfb" 2>/dev/null; rm -f "$SMOKE_XVFB_LOG"' EXIT
    local try
    for ((try = 0; try < 300; try++)); do
      [ -s "$number_file" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
      echo "Xvfb did not start"
      kill "$xvfb" 2>/dev/null
      rm -f "$number_file"
      exit 1
    fi
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    "$@"
    status=$?
    trap - EXIT
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -f "$SMOKE_XVFB_LOG"
    exit "$status"
  fi
  export QT_QPA_PLATFORM=xcb
  # The X keyboard library hands strndup buffers without a final zero, which
  # AddressSanitizer's strict string checks take for an overflow of ours.
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  fi
}

# smoke_end_display: ends the X server under the test, as a logout or a
# dropped remote desktop does; the clients lose their connection. The
# test's own end still finds it gone and cleans up as always.
smoke_end_display() {
  kill "$SMOKE_XVFB_PID" 2>/dev/null
}

# smoke_openbox LOG: starts the window manager openbox, its output kept in
# LOG, and waits (bounded) until it has taken the screen, which it shows by
# naming itself on the root window; sets wm. Ends the test if it does not.
smoke_openbox() {
  openbox --sm-disable >"$1" 2>&1 &
  wm=$!
  local try
  for ((try = 0; try < 100; try++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  kill "$wm" 2>/dev/null
  echo "openbox did not start"
  exit 1
}

# smoke_picture_in SHOT CROP EXPECTED: whether the picture EXPECTED is seen
# whole in the part CROP (a convert geometry) of the screenshot SHOT; sets
# found to what compare said of it.
smoke_picture_in() {
  local strip="${1%.png}-strip.png" distance
  convert "$1" -crop "$2" +repage "$strip"
  found=$(compare -metric RMSE -subimage-search "$strip" "$3" null: 2>&1 | head -n 1)
  rm -f "$strip"
  distance=$(echo "$found" | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p')
  [ -n "$distance" ] && awk "BEGIN { exit !($distance < 0.05) }"
}

# smoke_fraction FOCUS MAIN NUMERATOR DENOMINATOR: enters a fraction through
# the fraction sheet (Ctrl+F) of the main window MAIN. FOCUS is the xdotool
# command that gives a window the keyboard: windowfocus with no window
# manager, windowactivate under one.
smoke_fraction() {
  local focus=$1 main=$2 sheet
  xdotool "$focus" --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+f
  sheet=$(find_sheet "$main" '^Fraction Input$')
  [ -n "$sheet" ] || fail "Ctrl+F opened no fraction sheet"
  xdotool "$focus" --sync "$sheet" 2>/dev/null || true
  xdotool type "$3"
  xdotool key Tab
  xdotool type "$4"
  xdotool key Return
  sheet_gone "$main" '^Fraction Input$' || fail "the fraction sheet stayed"
}

# smoke_enter_in_sheet FOCUS MAIN KEY TITLE FIELD...: opens the sheet TITLE
# of the main window MAIN by KEY and types each field over what it holds (a
# sheet comes filled with the last value), Tab between them, then Return.
# FOCUS as for smoke_fraction.
smoke_enter_in_sheet() {
  local focus=$1 main=$2 key=$3 title=$4 sheet next=""
  shift 4
  xdotool "$focus" --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers "$key"
  sheet=$(find_sheet "$main" "^$title\$")
  [ -n "$sheet" ] || fail "$key opened no sheet titled $title"
  xdotool "$focus" --sync "$sheet" 2>/dev/null || true
  for field in "$@"; do
    [ -n "$next" ] && xdotool key Tab
    next=yes
    xdotool key --clearmodifiers ctrl+a
    xdotool type "$field"
  done
  xdotool key Return
  sheet_gone "$main" "^$title\$" || fail "the sheet titled $title stayed"
}

# smoke_outer ID: the outer rectangle of window ID as "left top right
# bottom": its client area grown by the frame the window manager puts
# around it (_NET_FRAME_EXTENTS: left, right, top, bottom).
smoke_outer() {
  local info extents x y w h l r t b
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/^ *Width: *//p')
  h=$(echo "$info" | sed -n 's/^ *Height: *//p')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# smoke_shot_when_moved WINDOW BEFORE AFTER: screenshots of WINDOW (an id,
# or root) into AFTER until one differs from the screenshot BEFORE (what
# was shown before a scroll), then, once the program has done what it was
# asked and drawn it (smoke_idle), one more; fails (status 1) when nothing
# moved or the program stays busy.
smoke_shot_when_moved() {
  local moved=no difference
  local try
  for ((try = 0; try < 50; try++)); do
    import -window "$1" "$3"
    difference=$(compare -metric AE "$2" "$3" null: 2>&1 | head -n 1)
    [ "${difference%%.*}" -gt 1000 ] 2>/dev/null && { moved=yes; break; }
    sleep 0.1
  done
  [ "$moved" = yes ] || return 1
  smoke_idle 600 || return 1
  import -window "$1" "$3"
}

# smoke_start LOG: starts $program in the background, its output kept in
# LOG, for the test's time at most (smoke_seconds); sets pid.
smoke_start() {
  smoke_log=$1
  timeout "$smoke_seconds" "$program" >"$smoke_log" 2>&1 &
  pid=$!
}

# smoke_start_under LOG COMMAND...: starts $program as the last argument of
# COMMAND (prlimit ..., a shell that joins a control group first and then
# runs it) in the background, its output kept in LOG, for the test's time
# at most (smoke_seconds); sets pid, main (its main window, waited for) and
# program_pid (the program's own process, whose memory and life the test
# reads).
smoke_start_under() {
  smoke_log=$1
  shift
  timeout "$smoke_seconds" "$@" "$program" >"$smoke_log" 2>&1 &
  pid=$!
  main=$(find_window '^Ratiocraft$')
  [ -n "$main" ] || fail "no window titled Ratiocraft appeared"
  program_pid=$(pgrep -P "$pid" | head -n 1)
  [ -n "$program_pid" ] || program_pid=$pid
}

# smoke_program: sets program_pid to the program's own process, where
# smoke_start_under has not: the child of the timeout that smoke_start runs
# it under. Fails (status 1) while there is none yet.
smoke_program() {
  [ -n "${program_pid:-}" ] || program_pid=$(pgrep -P "$pid" | head -n 1)
  [ -n "$program_pid" ]
}

# alive [WHEN]: ends the test when the program has ended. A test may name
# its own, telling more.
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended${1:+ ($1)}"; }

# smoke_idle TRIES: waits (bounded: TRIES looks a tenth of a second apart)
# until the program's main thread has been asleep, waiting for events, for
# half a second: it has then done all it was asked (keys and clicks sent
# before reach it within moments) and drawn it. Calls alive at each look.
# Fails (status 1) when it is still busy at the end; returns at once when
# the process is gone (alive tells).
smoke_idle() {
  local tries=$1 state calm=0 rest
  for _ in $(seq 1 "$tries"); do
    alive
    if smoke_program && read -r rest <"/proc/$program_pid/stat" 2>/dev/null; then
      state=${rest##*) }
      state=${state%% *}
    else
      kill -0 "$pid" 2>/dev/null || return 0
      state=""
    fi
    if [ "$state" = S ]; then calm=$((calm + 1)); else calm=0; fi
    [ "$calm" -ge 5 ] && return 0
    sleep 0.1
  done
  return 1
}

# smoke_output_written: waits (bounded) until the program has written its
# output to $RATIOCRAFT_SMOKE_DUMP, as it does once a sheet's entry is
# made; fails (status 1) when it does not, at once when the program ended.
smoke_output_written() {
  for _ in $(seq 1 300); do
    [ -s "$RATIOCRAFT_SMOKE_DUMP" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$RATIOCRAFT_SMOKE_DUMP" ]
}

# smoke_status_area MAIN SHOT: the label and wheel left of the List button
# of the main window MAIN, where it shows itself busy, cut from a
# screenshot of the window into SHOT.
smoke_status_area() {
  import -window "$1" "$2.full.png" 2>/dev/null
  convert "$2.full.png" -crop 320x26+10+34 +repage "$2"
  rm -f "$2.full.png"
}

# smoke_copy_input PROBE: the entries' text through Copy Input
# (Ctrl+Shift+C, bounded) into copied, read back by the clipboard probe PROBE.
smoke_copy_input() {
  copied=""
  smoke_clipboard "$1" "nothing copied yet"
  xdotool key --clearmodifiers ctrl+shift+c
  local try
  for ((try = 0; try < 300; try++)); do
    copied=$("$1" 2>/dev/null | tr '\r' '\n')
    [ "$copied" != "nothing copied yet" ] && [ -n "$copied" ] && return 0
    sleep 0.1
  done
  fail "Copy Input put nothing on the clipboard"
}

# smoke_clipboard PROBE TEXT [set-file]: puts TEXT (with set-file: the text
# of the file TEXT) on the clipboard, served by the clipboard probe PROBE
# (whose process is kept in server) until the next call or until another
# program takes the clipboard. Ends the test if the clipboard does not take it.
smoke_clipboard() {
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  local ready
  ready=$(mktemp)
  "$1" "${3:-set}" "$2" >"$ready" 2>/dev/null &
  server=$!
  local said=""
  local try
  for ((try = 0; try < 100; try++)); do
    read -r said <"$ready"
    [ "$said" = ready ] && break
    sleep 0.1
  done
  [ "$said" = ready ] || fail "the clipboard did not take ${2:0:80}"
  rm -f "$ready"
}

# The window the window manager says is active, in decimal as xdotool
# names windows.
active() {
  local said
  said=$(xprop -root _NET_ACTIVE_WINDOW)
  [[ $said == *'# '* ]] && said=${said##*# } || said=""
  printf '%d\n' "$said" 2>/dev/null
}

# spy_active LOG: records every window the window manager makes the active
# one, in decimal, from now on into LOG (the first line is the one active
# now), until spy_active_end; sets spy. A window that has the keyboard only
# for a moment, given back at once, shows there although no later reading
# of the active window would catch it.
spy_active() {
  spy_log=$1
  xprop -root -spy _NET_ACTIVE_WINDOW >"$spy_log.raw" 2>/dev/null &
  spy=$!
  local try
  for ((try = 0; try < 100; try++)); do [ -s "$spy_log.raw" ] && break; sleep 0.1; done
  [ -s "$spy_log.raw" ] || fail "xprop -spy did not report the active window"
}

# spy_active_end: ends the recording spy_active began and writes to its LOG
# the windows made active meanwhile, one a line (0 for none).
spy_active_end() {
  kill "$spy" 2>/dev/null
  wait "$spy" 2>/dev/null
  local line
  while read -r line; do
    [[ $line == *'# '* ]] && printf '%d\n' "${line##*# }"
  done <"$spy_log.raw" >"$spy_log"
  rm -f "$spy_log.raw"
}

# Waits (bounded) until window $1 is the active one.
comes_to_front() {
  local try
  for ((try = 0; try < 100; try++)); do [ "$(active)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}

# The program's windows as the window manager stacks them, bottom to top
# (_NET_CLIENT_LIST_STACKING), in decimal as xdotool names windows.
stacking() {
  local ids
  ids=$(xprop -root _NET_CLIENT_LIST_STACKING)
  [[ $ids == *'# '* ]] || return 0
  ids=${ids##*# }
  # shellcheck disable=SC2086 # one id a word
  printf '%d\n' ${ids//,/ }
}

# The stacking once it has come to rest: read until three reads in a row
# agree (bounded), so a restacking still on its way is not judged early.
stacking_at_rest() {
  local now last="" same=0
  local try
  for ((try = 0; try < 50; try++)); do
    now=$(stacking)
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && break
    else
      same=0
    fi
    last=$now
    sleep 0.1
  done
  echo "$now"
}

# stacked_above WINDOW OTHER...: whether, once the stacking has come to
# rest, the window manager stacks WINDOW above every OTHER.
stacked_above() {
  local id w row=0
  local -A at=()
  while read -r id; do
    row=$((row + 1))
    [ -n "$id" ] && at[$id]=$row
  done <<<"$(stacking_at_rest)"
  [ -n "${at[$1]:-}" ] || return 1
  for w in "${@:2}"; do
    [ -n "${at[$w]:-}" ] && [ "${at[$w]}" -lt "${at[$1]}" ] || return 1
  done
}

# smoke_paused COMMAND...: runs COMMAND while the program is stopped, as a
# program too busy to read its input until COMMAND is over.
smoke_paused() {
  local program_pid
  program_pid=$(pgrep -P "$pid" | head -n 1)
  [ -n "$program_pid" ] || fail "the program is not running"
  kill -STOP "$program_pid"
  "$@"
  kill -CONT "$program_pid"
}

# fail MESSAGE: tells why, shows the program's output, keeps a screenshot of
# the screen in $smoke_failure_shot if that is set, ends the program and the test.
fail() {
  echo "$1"
  cat "$smoke_log"
  # What was on the screen: the program's visible windows, menus included.
  echo "-- the program's windows:"
  local id
  for id in $(windows); do
    echo "$id \"$(xdotool getwindowname "$id" 2>/dev/null)\" $(smoke_outer "$id" 2>/dev/null)"
  done
  # Without the lines in which Xvfb, choosing its display number, finds
  # the numbers other servers hold.
  echo "-- the X server on $DISPLAY said:"
  grep -v -e '^_XSERVTrans' "${SMOKE_XVFB_LOG:-/dev/null}"
  if [ -n "${smoke_failure_shot:-}" ]; then
    import -window root "$smoke_failure_shot" 2>/dev/null
  fi
  kill "$pid" 2>/dev/null
  exit 1
}

# xsearch ARGS...: the ids `xdotool search ARGS` prints. xdotool walks the
# window tree and dies on an X error when a window goes away under it (a
# sheet just closed, a menu folding up), printing nothing: that walk is
# tried again (bounded), so a window closing elsewhere is never read as
# "no window" or "window gone".
xsearch() {
  local said line
  local try
  for ((try = 0; try < 50; try++)); do
    said=$(xdotool search "$@" 2>&1)
    [[ $said == *'X Error'* ]] || break
  done
  # The ids, one a line, without what xdotool said on its error output.
  while read -r line; do
    [[ $line =~ ^[0-9]+$ ]] && echo "$line"
  done <<<"$said"
  return 0
}

# count_words TEXT: how many words (window ids, ...) TEXT holds.
count_words() {
  # shellcheck disable=SC2086 # split into words on purpose
  set -- $1
  echo $#
}

# The program's visible windows, menus included (they are windows of the
# program's class too).
windows() { xsearch --onlyvisible --class ratiocraft; }

# Waits (bounded) until the program shows $1 windows, menus included; fails
# at once when the program has ended.
wait_for_count() {
  local try
  for ((try = 0; try < 300; try++)); do
    [ "$(count_words "$(windows)")" -eq "$1" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The first visible window whose title matches, waited for (bounded).
find_window() { find_sheet '' "$1"; }

# Waits (bounded) until no visible window's title matches.
wait_gone() { sheet_gone '' "$1"; }

# A sheet carries the title its main window has when it opens ("Fraction
# Input", ...), so it is told apart from the main window by being another
# window.

# The visible window other than $1 (none when empty) titled $2, waited for
# (bounded).
find_sheet() {
  local id
  local try
  for ((try = 0; try < 300; try++)); do
    for id in $(xsearch --onlyvisible --name "$2"); do
      [ "$id" != "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Waits (bounded) until no visible window other than $1 (none when empty) is
# titled $2.
sheet_gone() {
  local id shown
  local try
  for ((try = 0; try < 300; try++)); do
    shown=""
    for id in $(xsearch --onlyvisible --name "$2"); do
      [ "$id" != "$1" ] && shown=yes
    done
    [ -z "$shown" ] && return 0
    sleep 0.1
  done
  return 1
}

# smoke_ended TRIES: waits (bounded: TRIES looks a tenth of a second apart)
# until the program has ended; fails (status 1) when it has not.
smoke_ended() {
  local try
  for ((try = 0; try < $1; try++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# smoke_end KEYS: sends KEYS (ctrl+q, alt+F4, ...) to the window that has
# the focus and succeeds when the program then ends with status 0. Its end
# is waited for a minute at most, not for the test's whole time.
smoke_end() {
  local status start=$EPOCHREALTIME
  xdotool key --clearmodifiers "$1"
  smoke_ended 600 || fail "$1 did not end the program within a minute"
  wait "$pid"
  status=$?
  [ "$status" -ne 124 ] || fail "$1 did not end the program"
  echo "exit status $status, $(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') s after $1"
  [ "$status" -eq 0 ]
}

# smoke_memory_group LIMIT: makes a control group below this shell's own,
# limited to LIMIT bytes, in the v1 memory controller or in cgroup v2 where
# the memory controller is given to its children; sets group. Fails (status
# 1) where none can be made (not root, no memory controller).
smoke_memory_group() {
  local v1 v2
  group=""
  v1=$(sed -n 's/^[0-9]*:\([^:]*,\)\{0,1\}memory\(,[^:]*\)\{0,1\}:\(.*\)/\3/p' /proc/self/cgroup | head -n 1)
  v2=$(sed -n 's/^0::\(.*\)/\1/p' /proc/self/cgroup | head -n 1)
  if [ -n "$v1" ] && [ -d "/sys/fs/cgroup/memory$v1" ]; then
    group="/sys/fs/cgroup/memory${v1%/}/ratiocraft-smoke-$$"
    mkdir "$group" 2>/dev/null && echo "$1" >"$group/memory.limit_in_bytes" 2>/dev/null && return 0
  elif [ -n "$v2" ] && grep -qw memory "/sys/fs/cgroup${v2%/}/cgroup.subtree_control" 2>/dev/null; then
    group="/sys/fs/cgroup${v2%/}/ratiocraft-smoke-$$"
    mkdir "$group" 2>/dev/null && echo "$1" >"$group/memory.max" 2>/dev/null && return 0
  fi
  [ -n "$group" ] && rmdir "$group" 2>/dev/null
  group=""
  return 1
}

# smoke_memory_group_gone: removes the group smoke_memory_group made, once
# the processes in it have ended (bounded).
smoke_memory_group_gone() {
  [ -n "${group:-}" ] || return 0
  for _ in $(seq 1 50); do rmdir "$group" 2>/dev/null && return 0; sleep 0.1; done
}

# smoke_group_memory: what the group holds against its limit, as words.
smoke_group_memory() {
  if [ -f "$group/memory.usage_in_bytes" ]; then
    echo "group usage $(cat "$group/memory.usage_in_bytes") of $(cat "$group/memory.limit_in_bytes") bytes"
  else
    echo "group usage $(cat "$group/memory.current") of $(cat "$group/memory.max") bytes"
  fi
}

# smoke_menu_item MAIN KEYS FROM_BOTTOM: opens a menu of the main window
# MAIN by KEYS (alt+e: the Edit menu) and clicks its item whose middle lies
# FROM_BOTTOM pixels above the menu's bottom edge (in the DejaVu fonts the
# set-up installs: Clear Entrees, the third item from the bottom of the
# Edit menu with a separator below it, lies 58 pixels up). An item without
# a shortcut or mnemonic is reached so, as a user would with the pointer.
smoke_menu_item() {
  local before popup="" X Y WIDTH HEIGHT SCREEN WINDOW
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  before=$(xsearch --onlyvisible --class ratiocraft | sort)
  xdotool key --clearmodifiers "$2"
  for _ in $(seq 1 100); do
    popup=$(comm -13 <(echo "$before") <(xsearch --onlyvisible --class ratiocraft | sort) | head -n 1)
    [ -n "$popup" ] && break
    sleep 0.1
  done
  [ -n "$popup" ] || fail "$2 opened no menu"
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove --sync $((X + 40)) $((Y + HEIGHT - $3)) click 1
  for _ in $(seq 1 100); do
    [ -z "$(xsearch --onlyvisible --class ratiocraft | grep -x "$popup")" ] && return 0
    sleep 0.1
  done
  fail "the menu $2 opened stayed up"
}

# smoke_message_box MAIN: a message box that is up: a window titled
# Ratiocraft other than the main window MAIN.
smoke_message_box() { xsearch --onlyvisible --name '^Ratiocraft$' | grep -vx "$1" | head -n 1; }

# smoke_answer BOX MAIN WHAT: answers the message BOX with Return; the main
# window MAIN takes the keyboard again. WHAT says where, if it does not.
smoke_answer() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key Return
  sheet_gone "$2" '^Ratiocraft$' || fail "Return left the message up ($3)"
  xdotool windowactivate --sync "$2" 2>/dev/null || true
  comes_to_front "$2" || fail "after the message the main window does not have the keyboard ($3)"
}
