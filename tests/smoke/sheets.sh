# Sourced by the smoke tests. A sheet carries the title its main window has
# when it opens ("Fraction Input", ...), so it is told apart from the main
# window by being another window.

# The visible window other than $1 titled $2, waited for (bounded).
find_sheet() {
  local id
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -vx "$1" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits (bounded) until no visible window other than $1 is titled $2.
sheet_gone() {
  for _ in $(seq 1 300); do
    [ -z "$(xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -vx "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}
