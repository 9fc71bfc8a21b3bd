#!/usr/bin/env bash
# The program under an address-space limit (prlimit --as, as `ulimit -v`
# sets it), on a virtual X display.
# - refused: at 100 MiB (where the toolkit, started, would hang for good)
#   and at 116 MiB (where it would crash while it sets a window's icon), it
#   says on its error output that it cannot start, with its limit and the
#   address space it needs, both in MiB, and ends with status 1, shows no
#   window.
# - starts: at the address space it says it needs plus 1 MiB, its main
#   window shows, a fraction typed into the fraction sheet is entered, and
#   Ctrl+Q ends it with status 0.
# Usage: startup_refusal_smoke.sh <program> <artifact-dir> refused|starts
set -u
program=$1
artifacts=$2
mode=$3
mkdir -p "$artifacts"

. "$(dirname "$0")/common.sh"
smoke_need Xvfb xdotool prlimit

smoke_display 1024x768 "$0" "$@"

# refused MIB: runs the program under a limit of MIB MiB, which must refuse
# to start; sets need, the MiB it says it needs.
refused() {
  local limit=$1 log="$artifacts/refused-$1.log" status said
  smoke_log=$log
  timeout "$smoke_seconds" prlimit --as=$((limit << 20)) "$program" >"$log" 2>&1 &
  pid=$!
  # It refuses before the toolkit starts: at once.
  smoke_ended 50 || fail "at $limit MiB the program did not end within 5 seconds"
  wait "$pid"
  status=$?
  said=$(cat "$log")
  echo "at $limit MiB: status $status: $said"
  [ "$status" -ne 124 ] || fail "at $limit MiB the program did not end"
  [ "$status" -eq 1 ] || fail "at $limit MiB the program ended with status $status, not 1"
  [[ $said == "Ratiocraft cannot start: its address-space limit is $limit MiB, and it needs about "* ]] ||
    fail "at $limit MiB the program did not say that it cannot start, with its limit"
  [[ $said =~ needs\ about\ ([0-9]+)\ MiB\ to\ start\..*Raise\ the\ limit ]] ||
    fail "at $limit MiB the program did not say what it needs and what to do"
  need=${BASH_REMATCH[1]}
  [ "$need" -gt "$limit" ] || fail "at $limit MiB the program says it needs only $need MiB"
  [ -z "$(windows)" ] || fail "at $limit MiB the program showed a window"
}

case "$mode" in
  refused)
    refused 100
    refused 116
    ;;
  starts)
    refused 100
    export RATIOCRAFT_SMOKE_DUMP="$artifacts/output.txt"
    rm -f "$RATIOCRAFT_SMOKE_DUMP"
    echo "starting at $((need + 1)) MiB"
    smoke_start_under "$artifacts/program.log" prlimit --as=$(((need + 1) << 20))
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+f
    sheet=$(find_sheet "$main" '^Fraction Input$')
    [ -n "$sheet" ] || fail "Ctrl+F opened no fraction sheet"
    xdotool windowfocus --sync "$sheet" 2>/dev/null || true
    xdotool type --window "$sheet" 3
    xdotool key --window "$sheet" Tab
    xdotool type --window "$sheet" 4
    xdotool key --window "$sheet" Return
    smoke_output_written || fail "no entry reached the main window"
    first=$(head -c 15 "$RATIOCRAFT_SMOKE_DUMP")
    [ "$first" = "3/4 is reduced." ] || fail "the output does not begin with 3/4 is reduced."
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    smoke_end ctrl+q
    ;;
  *)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
