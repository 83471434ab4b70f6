#!/usr/bin/env bash
# Time from `scripts/run` to the control bar on the screen, with the build up
# to date: the start a user waits for every day. The aim is under 1 s.
#
# Usage: bench/run_start.sh        ROUNDS=7 by default
#
# Each round starts `scripts/run` (no file, a fresh empty QUENBY_HOME) on a
# private Xvfb and polls with xdotool (every 10 ms) until a window named
# " ◎ Quenby PRO" is mapped. Printed: median and min-max in ms, and what
# `scripts/setup player` alone takes (the up-to-date check).
# Needs Xvfb and xdotool (both installed by scripts/setup).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${ROUNDS:-7}
work=$(mktemp -d)
display=":$((70 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  [ -n "${player:-}" ] && kill "$player" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

"$root/scripts/setup" player # built once, before any round
now_ms() { date +%s%3N; }
starts=() checks=()
for ((i = 0; i < rounds; i++)); do
  home="$work/home$i"
  mkdir -p "$home"
  t0=$(now_ms)
  DISPLAY=$display QUENBY_HOME=$home "$root/scripts/run" >/dev/null 2>&1 &
  player=$!
  until DISPLAY=$display xdotool search --onlyvisible --name "Quenby PRO" >/dev/null 2>&1; do
    if (($(now_ms) - t0 > 10000)); then
      echo "round $i: no bar within 10 s" >&2
      exit 1
    fi
    sleep 0.01
  done
  starts+=($(($(now_ms) - t0)))
  kill "$player"; wait "$player" 2>/dev/null || true
  player=
  t0=$(now_ms); "$root/scripts/setup" player; checks+=($(($(now_ms) - t0)))
done

summary() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
  printf "median %d ms  (min %d, max %d, %d rounds)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }
echo "scripts/run to the bar shown:  $(summary "${starts[@]}")"
echo "up-to-date check alone:        $(summary "${checks[@]}")"
