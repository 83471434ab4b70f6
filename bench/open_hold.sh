#!/usr/bin/env bash
# How long an open holds the bar on the worst file: a real MPEG header in
# front of 4 GB of nothing (a sparse file), which keeps the engine probing.
# The aim is under 3 s; a good clip is timed alongside for comparison.
#
# Usage: bench/open_hold.sh [build folder]     ROUNDS=3 by default
#
# Each round sends one open to build/mci-shell and takes the time from the
# line going in to its reply coming out. Printed: each time in ms and the
# reason the device gave on standard error.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$build/test-media" ] || bash "$root/tests/make-media.sh" "$build/test-media" >/dev/null
head -c 200000 "$build/test-media/clip.mpg" >"$work/sparse.mpg"
truncate -s 4G "$work/sparse.mpg"

time_open() { # path -> ms
  local path=$1 start end
  coproc SHELLPROC { env -u DISPLAY -u WAYLAND_DISPLAY "$build/mci-shell" 2>>"$work/errors"; }
  sleep 0.5 # the engine is made before the first line is read
  start=$(date +%s%N)
  printf 'open "%s" type mpegvideo alias movie\n' "$path" >&"${SHELLPROC[1]}"
  read -r _ <&"${SHELLPROC[0]}"
  end=$(date +%s%N)
  exec {SHELLPROC[1]}>&-
  wait "$SHELLPROC_PID" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

for name in sparse clip; do
  file=$work/sparse.mpg
  [ $name = clip ] && file=$build/test-media/clip.mpg
  times=()
  for ((i = 0; i < rounds; i++)); do times+=("$(time_open "$file")"); done
  echo "$name: ${times[*]} ms"
done
grep '^mci-shell:' "$work/errors" | sort | uniq -c || true
