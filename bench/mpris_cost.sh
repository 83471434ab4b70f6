#!/usr/bin/env bash
# What the media controls on the session bus (MPRIS) cost: start-up time and
# idle CPU of the player with them on against off (QUENBY_MPRIS=0). The aim
# is no measurable difference.
#
# Usage: bench/mpris_cost.sh [build/quenby]     ROUNDS=7, IDLE_SECONDS=10
#
# Runs on a private session bus (dbus-run-session). Each round runs both,
# in alternating order, each on a private Xvfb with a fresh, empty
# QUENBY_HOME and no file: the time from launch until the bar is mapped
# (xdotool polls every 10 ms), then the CPU of the player and its X server
# over IDLE_SECONDS from 2 s after the start, as % of one core. Printed: the
# medians with min-max of both. Needs Xvfb, xdotool, dbus-run-session, gdbus.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
quenby=$(realpath "${1:-$root/build/quenby}")
if [ -z "${MPRIS_COST_BUS:-}" ]; then
  MPRIS_COST_BUS=1 exec dbus-run-session -- "$0" "$quenby" 2> >(grep -v 'fd limit' >&2)
fi
rounds=${ROUNDS:-7}
idle=${IDLE_SECONDS:-10}
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
xvfb= player=
cleanup() {
  [ -n "$player" ] && kill "$player" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

now_ms() { date +%s%3N; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# run on|off: appends the start time and the idle CPU to the lists.
run() {
  local mode=$1 n=$((400 + RANDOM % 100)) t0 start k0 k1 c0 c1
  while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  until DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1; do sleep 0.05; done
  mkdir -p "$work/$mode$n"
  t0=$(now_ms)
  DISPLAY=:$n QUENBY_HOME=$work/$mode$n QUENBY_MPRIS=$([ "$mode" = on ] && echo 1 || echo 0) \
    "$quenby" >/dev/null 2>&1 &
  player=$!
  until DISPLAY=:$n xdotool search --onlyvisible --name "Quenby PRO" >/dev/null 2>&1; do
    (($(now_ms) - t0 < 10000)) || { echo "no bar within 10 s" >&2; exit 1; }
    sleep 0.01
  done
  start=$(($(now_ms) - t0))
  if [ "$mode" = on ]; then
    gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
      -m org.freedesktop.DBus.NameHasOwner org.mpris.MediaPlayer2.quenby | grep -q true ||
      { echo "MPRIS was not on" >&2; exit 1; }
  fi
  sleep $((2 - start / 1000 > 0 ? 2 - start / 1000 : 0))
  k0=$(($(ticks "$player") + $(ticks "$xvfb"))); c0=$(now_ms)
  sleep "$idle"
  k1=$(($(ticks "$player") + $(ticks "$xvfb"))); c1=$(now_ms)
  kill "$player"; wait "$player" 2>/dev/null || true; player=
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; xvfb=
  eval "starts_$mode+=($start)"
  eval "cpus_$mode+=($(awk -v a="$k0" -v b="$k1" -v t="$((c1 - c0))" -v hz="$hz" \
    'BEGIN { printf "%.3f", (b - a) / hz / (t / 1000) * 100 }'))"
}

starts_on=() starts_off=() cpus_on=() cpus_off=()
for ((i = 0; i < rounds; i++)); do
  if ((i % 2 == 0)); then run on; run off; else run off; run on; fi
  echo "round $((i + 1)): start ${starts_on[-1]} / ${starts_off[-1]} ms," \
       "idle ${cpus_on[-1]} / ${cpus_off[-1]} % (on / off)"
done

summary() { printf '%s\n' "${@:2}" | sort -g | awk -v unit="$1" '{ v[NR] = $1 } END {
  printf "median %s%s (min %s, max %s)", v[int((NR + 1) / 2)], unit, v[1], v[NR] }'; }
echo "start-up, MPRIS on:   $(summary ' ms' "${starts_on[@]}")"
echo "start-up, MPRIS off:  $(summary ' ms' "${starts_off[@]}")"
echo "idle CPU, MPRIS on:   $(summary ' %' "${cpus_on[@]}")"
echo "idle CPU, MPRIS off:  $(summary ' %' "${cpus_off[@]}")"
echo "($rounds rounds, idle over ${idle} s, player plus its Xvfb, % of one core)"
