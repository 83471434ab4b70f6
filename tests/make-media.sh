#!/usr/bin/env bash
# Makes the small media files the device suites play. Quick, deterministic and
# idempotent: a file that already exists is left as it is.
#   make-media.sh OUTDIR
set -euo pipefail

out=${1:?usage: make-media.sh OUTDIR}
mkdir -p "$out"
cd "$out"

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# Each frame carries its own number in binary in the bottom strip: eight
# 40x40 blocks, block i white when bit i of the frame number is set. A test can
# read which frame is on screen from the picture alone.
bits_filter() {
    local w=$1 h=$2 b=$(( $1 / 8 )) f="drawbox=x=0:y=$(( $2 - $1 / 8 )):w=$1:h=$(( $1 / 8 )):color=black:t=fill"
    for i in 0 1 2 3 4 5 6 7; do
        f+=",drawbox=x=$(( i * b )):y=$(( h - b )):w=$b:h=$b:color=white:t=fill:enable='mod(floor(n/$(( 1 << i ))),2)'"
    done
    echo "$f"
}

# Video with MP2 audio in an MPEG-1 system stream, 25 fps, 3 s (75 frames).
make_clip() {
    local name=$1 w=$2 h=$3
    [ -s "$name" ] && return
    ff -f lavfi -i "testsrc=size=${w}x${h}:rate=25:duration=3,$(bits_filter "$w" "$h")" \
       -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=3" \
       -c:v mpeg1video -q:v 2 -g 12 -bf 2 -c:a mp2 -b:a 128k -ar 48000 \
       -fflags +bitexact -flags +bitexact -f mpeg "$name.tmp"
    mv "$name.tmp" "$name"
}

make_clip clip.mpg 320 240
make_clip clip640.mpg 640 480
# Plain white, 320x240, 1 s: what masks over a picture are read against.
[ -s white.mpg ] || { ff -f lavfi -i "color=white:size=320x240:rate=25:duration=1" \
    -c:v mpeg1video -q:v 2 -fflags +bitexact -flags +bitexact -f mpeg white.mpg.tmp && mv white.mpg.tmp white.mpg; }
[ -s "name with spaces.mpg" ] || cp clip.mpg "name with spaces.mpg"

# Audio only, 2 s.
[ -s tone.mp3 ] || { ff -f lavfi -i "sine=frequency=880:sample_rate=44100:duration=2" \
    -c:a libmp3lame -b:a 128k -fflags +bitexact -f mp3 tone.mp3.tmp && mv tone.mp3.tmp tone.mp3; }
[ -s tone.wav ] || { ff -f lavfi -i "sine=frequency=660:sample_rate=44100:duration=2" \
    -c:a pcm_s16le -fflags +bitexact -f wav tone.wav.tmp && mv tone.wav.tmp tone.wav; }

# Files that must not open.
[ -e empty.mpg ] || : > empty.mpg
# Cut off inside the stream headers, before any frame.
[ -s truncated.mpg ] || head -c 40 clip.mpg > truncated.mpg
[ -s notmedia.mpg ] || printf 'This is a text file, not a movie.\n' > notmedia.mpg

# An MP3 whose ID3v1 tag holds a Japanese title and artist in UTF-8.
if [ ! -s tagged.mp3 ]; then
    field() { local n; n=$(printf '%s' "$1" | wc -c); printf '%s' "$1"; head -c $(( $2 - n )) /dev/zero; }
    { cat tone.mp3; printf 'TAG'; field '夜明けの歌' 30; field 'クエンビー' 30; field '' 30
      field '2026' 4; field '' 30; printf '\377'; } > tagged.mp3.tmp
    mv tagged.mp3.tmp tagged.mp3
fi
