#!/usr/bin/env bash
# The device trace (QUENBY_MCI_LOG) of the same steps taken on two players,
# side by side: start-up with a file, pause, a seek, play, NEXT (an open),
# full screen on and off, an open from the media controls, quit. The steps
# come through the media controls and the mouse (no keyboard focus needed). Made to show that a change to the device or
# to opening left the commands the player sends, and their order, as they
# were.
#
# Usage: bench/trace_steps.sh PLAYER [PEER]     (e.g. build/quenby and an
#        older build's quenby); ROUNDS=2 by default, alternating players.
#
# The traces are compared without the status queries (their number follows
# the tick's timing), with numbers written as N (positions, window handles)
# and with a line repeated in a row kept once. Printed: for each round
# whether the two agree, else the difference. Needs Xvfb, openbox, xdotool
# and dbus-run-session.
set -euo pipefail
# The media controls need a session bus of their own.
[ -n "${TRACE_STEPS_BUS:-}" ] || exec env TRACE_STEPS_BUS=1 dbus-run-session -- "$0" "$@"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
player=$1
peer=${2:-}
rounds=${ROUNDS:-2}
media=$root/build/test-media
work=$(mktemp -d)
xvfb= wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  [ -n "${KEEP:-}" ] && echo "kept: $work" || rm -rf "$work"
}
trap cleanup EXIT
[ -d "$media" ] || bash "$root/tests/make-media.sh" "$media" >/dev/null
# Long enough that no step reaches the end of a file.
ffmpeg -loglevel error -f lavfi -i testsrc=size=320x240:rate=25:duration=60 \
  -f lavfi -i sine=duration=60 -c:v mpeg1video -b:v 200k -c:a mp2 -f mpeg "$work/long.mpg"
cp "$work/long.mpg" "$work/second.mpg"

display=":$((200 + RANDOM % 300))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 0.5
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

name=org.mpris.MediaPlayer2.quenby
call() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
           -m "org.mpris.MediaPlayer2.Player.$1" "${@:2}" >/dev/null; }
click() { # x y [button] on the screen
  xdotool mousemove --sync "$1" "$2" click "${3:-1}"
}

steps() { # player trace
  local home=$work/home pid bar x y
  rm -rf "$home" && mkdir -p "$home"
  QUENBY_HOME=$home QUENBY_MCI_LOG=$2 QT_LOGGING_RULES="quenby*=false" \
    "$1" "$work/long.mpg" "$work/second.mpg" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    bar=$(xdotool search --pid "$pid" --onlyvisible --name '' 2>/dev/null | head -1) || true
    [ -n "$bar" ] && gdbus introspect --session -d "$name" -o /org/mpris/MediaPlayer2 \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  eval "$(xdotool getwindowgeometry --shell "$bar")" # X, Y of the bar
  sleep 2
  call Pause && sleep 0.7
  call Seek 2000000 && sleep 0.7       # a seek, paused
  call Play && sleep 1
  call Next && sleep 2                 # an open
  click $((X + 192)) $((Y + 79)) && sleep 2.5 # FULL
  click 640 400 3 && sleep 1.5         # the right button leaves full screen
  call OpenUri "file://$work/long.mpg" && sleep 2 # an open from outside
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
}

normal() { # trace -> what is compared
  cut -f1 "$1" | grep -v '^status ' | sed -E 's/[0-9]+/N/g' | uniq
}

for ((i = 1; i <= rounds; i++)); do
  steps "$player" "$work/a$i"
  normal "$work/a$i" >"$work/a$i.n"
  if [ -z "$peer" ]; then
    echo "round $i: $(wc -l <"$work/a$i.n") commands"
    cat "$work/a$i.n"
    continue
  fi
  steps "$peer" "$work/b$i"
  normal "$work/b$i" >"$work/b$i.n"
  if diff -u "$work/b$i.n" "$work/a$i.n" >"$work/d$i"; then
    echo "round $i: the same $(wc -l <"$work/a$i.n") commands in the same order"
  else
    echo "round $i: they differ (- peer, + player):"
    cat "$work/d$i"
  fi
done
