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

# Tags of today's files. Each title names its own kind, so a test can tell
# which tag was read; the texts are Japanese in every encoding.
[ -s cover.png ] || { ff -f lavfi -i "color=red:size=32x32" -frames:v 1 cover.png.tmp.png &&
    mv cover.png.tmp.png cover.png; }
# Only an ID3v2.3 tag (ffmpeg writes its Japanese text as UTF-16), with an
# album, a track number and a front cover; constant 128 kbit/s at 44.1 kHz.
[ -s id3v23.mp3 ] || { ff -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" -i cover.png \
    -map 0 -map 1 -c:a libmp3lame -b:a 128k -c:v png -disposition:v attached_pic \
    -id3v2_version 3 -write_id3v1 0 -metadata title='朝の歌 UTF-16' -metadata artist='歌い手' \
    -metadata album='朝のアルバム' -metadata track=7 -fflags +bitexact -f mp3 id3v23.mp3.tmp &&
    mv id3v23.mp3.tmp id3v23.mp3; }
# Only an ID3v2.4 tag (UTF-8); a VBR file at 22.05 kHz whose Xing header
# gives the average.
[ -s id3v24.mp3 ] || { ff -f lavfi -i "anoisesrc=sample_rate=22050:duration=3:seed=7" \
    -c:a libmp3lame -q:a 0 -id3v2_version 4 -write_id3v1 0 -metadata title='夜の歌 UTF-8' \
    -metadata artist='クエンビー' -fflags +bitexact -f mp3 id3v24.mp3.tmp &&
    mv id3v24.mp3.tmp id3v24.mp3; }
# Without any tag: the ground for the tags written byte by byte below.
[ -s plain.mp3 ] || { ff -f lavfi -i "sine=frequency=550:sample_rate=48000:duration=2" \
    -c:a libmp3lame -b:a 192k -id3v2_version 0 -write_id3v1 0 -fflags +bitexact -f mp3 plain.mp3.tmp &&
    mv plain.mp3.tmp plain.mp3; }
be32() { printf "\\x$(printf %02x $(( $1 >> 24 & 255 )))\\x$(printf %02x $(( $1 >> 16 & 255 )))\\x$(printf %02x $(( $1 >> 8 & 255 )))\\x$(printf %02x $(( $1 & 255 )))"; }
le32() { printf "\\x$(printf %02x $(( $1 & 255 )))\\x$(printf %02x $(( $1 >> 8 & 255 )))\\x$(printf %02x $(( $1 >> 16 & 255 )))\\x$(printf %02x $(( $1 >> 24 & 255 )))"; }
# An ID3v2.3 tag whose text frames are marked Latin-1 but hold Shift JIS,
# as Japanese Windows tag writers left them.
if [ ! -s sjis.mp3 ]; then
    sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
    # Frame sizes count bytes: each text goes through a file first.
    : > sjis.frames.tmp
    for f in "TIT2:春の歌 SJIS" "TPE1:シフト歌手"; do
        id=${f%%:*} text=${f#*:}
        sjis "$text" > sjis.text.tmp
        n=$(( $(wc -c < sjis.text.tmp) + 1 ))
        { printf '%s' "$id"; be32 $n; printf '\0\0\0'; cat sjis.text.tmp; } >> sjis.frames.tmp
    done
    size=$(wc -c < sjis.frames.tmp)
    { printf 'ID3\3\0\0'
      printf "\\x$(printf %02x $(( size >> 21 & 127 )))\\x$(printf %02x $(( size >> 14 & 127 )))\\x$(printf %02x $(( size >> 7 & 127 )))\\x$(printf %02x $(( size & 127 )))"
      cat sjis.frames.tmp plain.mp3; } > sjis.mp3.tmp
    rm -f sjis.frames.tmp sjis.text.tmp
    mv sjis.mp3.tmp sjis.mp3
fi
# An APEv2 tag (UTF-8) at the end, as some rippers write.
if [ ! -s ape.mp3 ]; then
    : > ape.items.tmp
    for f in "Title:林檎の歌 APE" "Artist:エイプ"; do
        key=${f%%:*} value=${f#*:}
        n=$(printf '%s' "$value" | wc -c)
        { le32 "$n"; le32 0; printf '%s\0%s' "$key" "$value"; } >> ape.items.tmp
    done
    size=$(( $(wc -c < ape.items.tmp) + 32 ))
    footer() { printf 'APETAGEX'; le32 2000; le32 "$size"; le32 2; le32 "$1"; head -c 8 /dev/zero; }
    { cat plain.mp3; footer $(( 0xA0000000 )); cat ape.items.tmp; footer $(( 0x80000000 )); } > ape.mp3.tmp
    rm -f ape.items.tmp
    mv ape.mp3.tmp ape.mp3
fi
# FLAC with Vorbis comments and a picture block; 16 bit at 44.1 kHz.
[ -s tagged.flac ] || { ff -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" -i cover.png \
    -map 0 -map 1 -c:a flac -c:v png -disposition:v attached_pic -metadata title='流れの歌 FLAC' \
    -metadata artist='フラック' -metadata album='水' -metadata track=2 -fflags +bitexact \
    -f flac tagged.flac.tmp && mv tagged.flac.tmp tagged.flac; }
# A FLAC whose rates do not fit the LCD's digits: noise at 192 kHz, 24 bit.
[ -s hires.flac ] || { ff -f lavfi -i "anoisesrc=sample_rate=192000:duration=0.5:seed=3" -ac 2 \
    -c:a flac -sample_fmt s32 -fflags +bitexact -f flac hires.flac.tmp && mv hires.flac.tmp hires.flac; }
# M4A with MP4 tags, AAC at 48 kHz.
[ -s tagged.m4a ] || { ff -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=2" \
    -c:a aac -b:a 96k -metadata title='四角い歌 MP4' -metadata artist='エムフォー' \
    -metadata album='箱' -metadata track=3 -fflags +bitexact -f ipod tagged.m4a.tmp &&
    mv tagged.m4a.tmp tagged.m4a; }

# Subtitles. Side text for a black picture: white words on black are easy to
# find on screen.
[ -s words.srt ] || { cat > words.srt.tmp <<'SRT'
1
00:00:00,000 --> 00:00:30,000
字幕 WORDS
SRT
mv words.srt.tmp words.srt; }
[ -s styled.ass ] || { cat > styled.ass.tmp <<'ASS'
[Script Info]
ScriptType: v4.00+
PlayResX: 320
PlayResY: 240

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,IPAGothic,28,&H0000FFFF,&H0000FFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:00.00,0:00:30.00,Default,,0,0,0,,黄色 STYLED
ASS
mv styled.ass.tmp styled.ass; }
# A black clip, 320x240, 3 s, with sound.
[ -s black.mpg ] || { ff -f lavfi -i "color=black:size=320x240:rate=25:duration=3" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=3" \
    -c:v mpeg1video -q:v 2 -c:a mp2 -b:a 128k -fflags +bitexact -flags +bitexact -f mpeg black.mpg.tmp &&
    mv black.mpg.tmp black.mpg; }
# A film with an English styled ASS track (flagged default), a Japanese SRT
# track and two audio tracks (Japanese, English).
[ -s tracks.mkv ] || { ff -f lavfi -i "color=black:size=320x240:rate=25:duration=3" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=3" \
    -f lavfi -i "sine=frequency=660:sample_rate=48000:duration=3" \
    -i styled.ass -i words.srt -map 0:v -map 1:a -map 2:a -map 3 -map 4 \
    -c:v mpeg1video -q:v 2 -c:a mp2 -c:s:0 ass -c:s:1 srt \
    -metadata:s:a:0 language=jpn -metadata:s:a:0 title='日本語の音' \
    -metadata:s:a:1 language=eng -metadata:s:a:1 title='English sound' \
    -metadata:s:s:0 language=eng -metadata:s:s:0 title='Styled' -disposition:s:0 default \
    -metadata:s:s:1 language=jpn -metadata:s:s:1 title='日本語' -disposition:s:1 0 \
    -fflags +bitexact -f matroska tracks.mkv.tmp && mv tracks.mkv.tmp tracks.mkv; }
# A clip with side files: its words in Shift JIS as NAME.ja.srt, and the
# player's own index points (.idx) and titles (.txt), which are no subtitles.
[ -s side.mpg ] || cp black.mpg side.mpg
[ -s side.ja.srt ] || iconv -f UTF-8 -t CP932 words.srt > side.ja.srt
[ -s side.idx ] || printf '1000\r\n2000\r\n' > side.idx
[ -s side.txt ] || printf '0 タイトル\r\n' > side.txt
# The same film with English words beside it: a Japanese user still gets
# the film's Japanese track first.
[ -s dub.mkv ] || cp tracks.mkv dub.mkv
[ -s dub.en.srt ] || { printf '1\n00:00:00,000 --> 00:00:30,000\nENGLISH WORDS\n' > dub.en.srt.tmp &&
    mv dub.en.srt.tmp dub.en.srt; }

# Pictures shown at another shape than their stored pixels, five frames each:
# a broadcast recording stored 1440x1080 with 4:3 pixels (shown 1920x1080),
# a DVD-style 720x480 meant 4:3 (shown 720x540), and a 320x180 clip carrying
# a rotation of 90 and of 270 degrees in its display matrix (shown 180x320).
[ -s anamorphic.ts ] || { ff -f lavfi -i "testsrc=size=1440x1080:rate=25:duration=0.2" \
    -vf setsar=4/3 -c:v mpeg2video -q:v 8 -fflags +bitexact -flags +bitexact -f mpegts \
    anamorphic.ts.tmp && mv anamorphic.ts.tmp anamorphic.ts; }
[ -s dvd43.mpg ] || { ff -f lavfi -i "testsrc=size=720x480:rate=25:duration=0.2" \
    -vf setsar=8/9 -c:v mpeg2video -q:v 8 -fflags +bitexact -flags +bitexact -f vob \
    dvd43.mpg.tmp && mv dvd43.mpg.tmp dvd43.mpg; }
# (ffmpeg writes the rotation only when it copies the stream.)
[ -s turned.mkv ] || { ff -f lavfi -i "testsrc=size=320x180:rate=25:duration=0.2" \
    -c:v mpeg4 -q:v 4 -fflags +bitexact -flags +bitexact -f matroska turned.mkv.tmp &&
    mv turned.mkv.tmp turned.mkv; }
for turn in 90 270; do
    [ -s "turned$turn.mp4" ] || { ff -i turned.mkv -c copy -metadata:s:v rotate=$turn \
        -fflags +bitexact -f mp4 "turned$turn.mp4.tmp" && mv "turned$turn.mp4.tmp" "turned$turn.mp4"; }
done
# Interlaced, 320x240, 2 s: the top field white and the bottom one black,
# changing places every frame. Woven, every other row is white (stripes);
# deinterlaced, each picture is one flat colour.
[ -s interlaced.mpg ] || { ff -f lavfi \
    -i "color=black:size=320x240:rate=25:duration=2,geq=lum='255*mod(Y+N,2)':cb=128:cr=128" \
    -c:v mpeg2video -q:v 2 -flags +ildct+ilme+bitexact -top 1 -fflags +bitexact -f mpeg \
    interlaced.mpg.tmp && mv interlaced.mpg.tmp interlaced.mpg; }
# A black 320x240 transport stream, 3 s: the suite writes broadcast captions
# into a copy of it (tests/support/broadcast_captions.h).
[ -s black.ts ] || { ff -f lavfi -i "color=black:size=320x240:rate=25:duration=3" \
    -c:v mpeg2video -q:v 2 -fflags +bitexact -flags +bitexact -f mpegts black.ts.tmp &&
    mv black.ts.tmp black.ts; }
# Twenty seconds with named chapters (at 0, 5 and 12 s) and a subtitle line
# "LINE n" from n to n + 1 s for every even n: a clip to leave and come back
# to, to step by chapters, to time at another speed and to delay the words.
if [ ! -s chapters.mkv ]; then
    { printf ';FFMETADATA1\n'
      printf '[CHAPTER]\nTIMEBASE=1/1000\nSTART=%s\nEND=%s\ntitle=%s\n' \
          0 5000 Opening 5000 12000 'Part A' 12000 20000 'Part B'; } > chapters.meta.tmp
    for n in 0 2 4 6 8 10 12 14 16 18; do
        printf '%d\n00:00:%02d,000 --> 00:00:%02d,000\nLINE %d\n\n' $(( n / 2 + 1 )) "$n" $(( n + 1 )) "$n"
    done > lines.srt.tmp
    ff -f lavfi -i "color=black:size=160x120:rate=25:duration=20" \
       -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=20" \
       -i chapters.meta.tmp -i lines.srt.tmp -map 0:v -map 1:a -map 3 -map_chapters 2 \
       -c:v mpeg1video -q:v 4 -c:a mp2 -b:a 64k -c:s srt \
       -fflags +bitexact -f matroska chapters.mkv.tmp
    rm -f chapters.meta.tmp lines.srt.tmp
    mv chapters.mkv.tmp chapters.mkv
fi
