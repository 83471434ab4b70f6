#!/usr/bin/env bash
# The worst file to open: a real MPEG header in front of 4 GB of nothing (a
# sparse file), which keeps the engine probing until the 3 s bound.
#
# Usage: bench/open_hold.sh [build folder]     ROUNDS=3 by default
#
# 1. The open itself: each round sends one open to build/mci-shell and takes
#    the time from the line going in to its reply coming out (a good clip is
#    timed alongside). Aim: at most the 3 s bound.
# 2. The bar meanwhile: each round starts build/quenby on the sparse file in
#    a virtual X server and lets it fail the open; the player's own count of
#    the longest gap between two beats of the bar's tick beyond its 30 ms
#    (QUENBY_TICK_STATS) is printed. Aim: under 50 ms, where a player whose
#    open holds the bar would show the whole open.
# Printed: each figure, their median and range, and the reasons the device
# gave on standard error.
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

summary() { # figures... -> "median (min-max)"
  printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%s (%s-%s)", v[int((NR+1)/2)], v[1], v[NR]}'
}

bar_gap() { # -> longest tick gap in ms while the sparse file fails to open
  local display=":$((200 + RANDOM % 300))" xvfb pid
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 0.5
  rm -rf "$work/home" && mkdir -p "$work/home"
  DISPLAY=$display QUENBY_HOME="$work/home" QUENBY_MPRIS=0 QUENBY_TICK_STATS="$work/ticks" \
    QT_LOGGING_RULES="quenby*=false" "$build/quenby" "$work/sparse.mpg" >/dev/null 2>&1 &
  pid=$!
  sleep 5 # the 3 s bound, and the bar going on after it
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  awk '/longest-tick-gap-ms/ {print $2}' "$work/ticks"
}

gaps=()
for ((i = 0; i < rounds; i++)); do gaps+=("$(bar_gap)"); done
echo "bar, longest tick gap beyond 30 ms: ${gaps[*]} ms; median (range) $(summary "${gaps[@]}") ms"
