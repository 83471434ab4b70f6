#!/usr/bin/env bash
# mci-shell answers each line of its input with one line, in order, with no
# display: open, a length, a failing command, and the reply cut to 255.
set -euo pipefail
shell=$1
media=$2
cd "$media"
mapfile -t replies < <(printf '%s\n' \
  'open "name with spaces.mpg" type mpegvideo alias movie' \
  'set movie time format frames' \
  'status movie length' \
  'status movie mode' \
  'play movie from 999999999999' \
  'status movie time format' \
  'close movie' \
  'status movie mode' | env -u DISPLAY -u WAYLAND_DISPLAY "$shell" 2>/dev/null)

expect() { # index, expected, what
  if [ "${replies[$1]-<missing>}" != "$2" ]; then
    echo "line $1 ($3): got '${replies[$1]-<missing>}', expected '$2'"; exit 1
  fi
}
[ ${#replies[@]} -eq 8 ] || { echo "expected 8 replies, got ${#replies[@]}"; exit 1; }
expect 0 "" open
[[ ${replies[2]} =~ ^[0-9]+$ && ${replies[2]} -gt 50 ]] || { echo "frame count '${replies[2]}'"; exit 1; }
expect 3 stopped mode
expect 4 "" "malformed number"
expect 5 frames "time format"
expect 7 "" "mode when closed"
echo "mci-shell: 8 replies as expected"

# A failed open replies with an empty line like a good one; why it failed goes
# to standard error, and a good open says nothing there.
errors=$(printf '%s\n' \
  'open "name with spaces.mpg" type mpegvideo alias movie' \
  'open "no such clip.mpg" type mpegvideo alias movie' \
  'status movie length' | env -u DISPLAY -u WAYLAND_DISPLAY "$shell" 2>&1 >/dev/null | grep '^mci-shell:' || true)
expected_errors="mci-shell: cannot open $media/no such clip.mpg: no such file
mci-shell: no media is open"
[ "$errors" = "$expected_errors" ] || { printf 'standard error:\n%s\nexpected:\n%s\n' "$errors" "$expected_errors"; exit 1; }
echo "mci-shell: failures told on standard error"
