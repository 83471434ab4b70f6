#!/usr/bin/env bash
# Soak: does the player keep its memory and its open files over hours of
# playing? A folder of 100 short clips is played with repeat for a given
# time; every 10 s the player's resident size (VmRSS) and its open file
# descriptors are sampled, and the opens so far are counted from the device
# trace. Printed: the samples (also kept as CSV) and the growth of RSS per
# open by least squares, over the whole run and over the run after its first
# 5 minutes (the warm-up: caches, fonts, the engine's pools).
#
# Usage: bench/soak.sh [minutes] [player]   30 minutes, build/quenby by default
#   SOAK_CSV=file  where the samples go (default: soak-<date>.csv in the
#                  current folder)
# Needs Xvfb and ffmpeg (both installed by scripts/setup). Run it with `nice`
# on a shared machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
minutes=${1:-30}
player=${2:-$root/build/quenby}
csv=${SOAK_CSV:-$PWD/soak-$(date -u +%Y%m%dT%H%M%S).csv}
[ -x "$player" ] || { echo "no player at $player: build it first" >&2; exit 1; }

work=$(mktemp -d)
display=":$((200 + RANDOM % 300))"
pid= xvfb=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# 100 clips of 1 s: three of four with a small picture (MPEG-1 with MP2
# audio), every fourth audio only (MP3 with an ID3v1 tag), so both kinds of
# open and the tag reader are in the loop.
clips="$work/clips"
mkdir -p "$clips" "$work/home"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
for i in $(seq -w 0 99); do
  if ((10#$i % 4 == 3)); then
    ff -f lavfi -i "sine=frequency=$((300 + 10#$i * 7)):sample_rate=44100:duration=1" \
       -c:a libmp3lame -b:a 64k -write_id3v1 1 -metadata title="clip $i" "$clips/clip$i.mp3"
  else
    ff -f lavfi -i "testsrc=size=160x120:rate=25:duration=1" \
       -f lavfi -i "sine=frequency=$((300 + 10#$i * 7)):sample_rate=48000:duration=1" \
       -c:v mpeg1video -q:v 4 -c:a mp2 -b:a 64k -f mpeg "$clips/clip$i.mpg"
  fi
done

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

# A fresh program folder: repeat and play-at-start are on by default, and the
# clip folder on the command line becomes the play list.
trace="$work/trace"
DISPLAY=$display QUENBY_HOME="$work/home" QUENBY_MCI_LOG="$trace" \
  "$player" "$clips" >"$work/player.log" 2>&1 &
pid=$!

echo "seconds,opens,rss_kb,open_files" >"$csv"
start=$(date +%s)
end=$((start + minutes * 60))
printf '%8s %8s %10s %6s\n' seconds opens rss_kb fds
while :; do
  sleep 10
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the player ended during the soak; its output:" >&2
    cat "$work/player.log" >&2
    exit 1
  fi
  now=$(date +%s)
  opens=$(grep -c '^open "' "$trace" || true)
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  fds=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
  echo "$((now - start)),$opens,$rss,$fds" >>"$csv"
  printf '%8d %8d %10d %6d\n' $((now - start)) "$opens" "$rss" "$fds"
  ((now < end)) || break
done

kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && echo "the player did not end within 5 s of SIGTERM" >&2
pid=

# Least squares of RSS (and open files) over the count of opens.
awk -F, -v warm=300 '
  function fit(n, sx, sy, sxx, sxy) {
    return (n > 1 && n * sxx - sx * sx > 0) ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0 }
  NR > 1 {
    n++; sx += $2; sy += $3; sxx += $2 * $2; sxy += $2 * $3; fy += $4; fxy += $2 * $4
    if ($1 >= warm) { m++; tx += $2; ty += $3; txx += $2 * $2; txy += $2 * $3 }
    if (n == 1) { r0 = $3; f0 = $4 } ; r1 = $3; f1 = $4; o1 = $2
  }
  END {
    printf "opens %d; RSS %d -> %d KB; open files %d -> %d\n", o1, r0, r1, f0, f1
    printf "RSS slope per open, whole run:        %.2f KB\n", fit(n, sx, sy, sxx, sxy)
    printf "RSS slope per open, after 5 minutes:  %.2f KB\n", fit(m, tx, ty, txx, txy)
    printf "open files slope per open:            %.4f\n", fit(n, sx, fy, sxx, fxy)
  }' "$csv"
echo "samples: $csv"
