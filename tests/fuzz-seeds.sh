#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets (fuzz/fuzz_*.cpp), one folder per
# target: a few small, well-formed examples of each format for the fuzzer to
# mutate. Idempotent.
#   fuzz-seeds.sh OUTDIR
set -euo pipefail
out=${1:?usage: fuzz-seeds.sh OUTDIR}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seed() { mkdir -p "$out/$1"; printf "$3" >"$out/$1/$2"; }

seed fuzz_text_decode ascii 'Title 01'
seed fuzz_text_decode utf8 '\xe5\xb0\x8f\xe3\x81\x95\xe3\x81\xaa\xe6\x81\x8b'
seed fuzz_text_decode sjis '\x8f\xac\x82\xb3\x82\xc8\x97\xf6 \xb1\xb2\xb3'

# Tag blocks: "TAG", 30 bytes of title, 30 of artist, the rest zero; and a
# frame header (MPEG-1 layer III, 128 kbit/s, 44.1 kHz) after a few bytes.
tag() { printf 'TAG%-30s%-30s' "$1" "$2"; head -c 65 /dev/zero; }
mkdir -p "$out/fuzz_media_tags"
tag "Song" "Artist" >"$out/fuzz_media_tags/tag"
{ printf 'ID3\x00\xff\xfb\x90\x64'; head -c 40 /dev/zero; tag "$(printf '\x8b\xc8')" ""; } \
  >"$out/fuzz_media_tags/header-and-tag"

seed fuzz_index_points points 'made by hand\r\n[IndexTime]\r\n[1500]first\r\n[62000]second\r\n'
seed fuzz_index_points stray '[indextime]\nxx[12]a\n[7\r[8]]b\r\n'
# Four bytes of media length (60 s), then the caption file.
seed fuzz_index_titles stamps '\x60\xea\x00\x00[00:01:500]one\r\n[00:03][01:00:00]two\r\n0:05=three\r\n'
seed fuzz_index_titles sjis '\x60\xea\x00\x00[00:02]\x8f\xac\x82\xb3\x82\xc8\r\n[0]opening\r\n'

seed fuzz_list_file list '/media/a.mpg\r\n/media/b c.mp3\r\n'
seed fuzz_list_file mixed '#EXTM3U\nrelative.mpg\n//server/x.mpg\r/media/\xe6\x81\x8b.avi\n\n'
# A line longer than any path between two that are taken, and a relative one
# that climbs out of the list's folder.
{ printf '/media/a.mpg\r\n/'; head -c 5000 /dev/zero | tr '\0' x; printf '\r\n../b.mpg\r\n'; } \
  >"$out/fuzz_list_file/long-line"
# As other players write them: file URIs (one of another host, one that
# decodes to a line break), .pls entries out of order, an XSPF list.
seed fuzz_list_file vlc '#EXTM3U\n#EXTINF:5,clip\nfile:///media/my%%20clip.mpg\nfile://localhost/media/%%E6%%81%%8B.mp3\nfile://server/x.mpg\nfile:///a%%0Ab.mpg\n'
seed fuzz_pls_file pls '[playlist]\nFile2=file:///media/b.mp3\nTitle2=B\nFile1=a.mp3\nFile10=http://host/s\nNumberOfEntries=3\nVersion=2\n'
seed fuzz_pls_file latin1 '[playlist]\r\nFile1=/media/caf\xe9.mp3\r\n'
seed fuzz_xspf_file vlc '<?xml version="1.0" encoding="UTF-8"?>\n<playlist xmlns="http://xspf.org/ns/0/" version="1">\n<trackList>\n<track><location>file:///media/my%%20clip.mpg</location><title>clip</title></track>\n<track><location>http://host/s</location><location>sub/b%%20c.mp3</location></track>\n<track/>\n</trackList>\n</playlist>\n'

# Settings: flag byte, template length (two bytes), template, settings file.
mkdir -p "$out/fuzz_settings"
{ printf '\x00\x00\x00'; printf '[WindowPoint]\r\nx=10\r\ny=20\r\n'; } >"$out/fuzz_settings/no-template"
template=$(cat "$root/resources/QB01.sys")
{ printf '\x01'; printf "\\x$(printf %02x $((${#template} % 256)))\\x$(printf %02x $((${#template} / 256)))";
  printf '%s' "$template"; printf 'x=65000\ny=5\nvideoX=1\n[Display]\nbackgroundFile=/a=b.bmp\n'; } \
  >"$out/fuzz_settings/with-template"

# Bitmaps: three bytes of zero filler to append, then the 54-byte head of a
# 640 x 400 24-bit file (bottom-up and top-down), the pixels left as filler.
bmp_head() { # height as four little-endian bytes
  printf 'BM\x36\xb8\x0b\x00\x00\x00\x00\x00\x36\x00\x00\x00'
  printf '\x28\x00\x00\x00\x80\x02\x00\x00%b\x01\x00\x18\x00\x00\x00\x00\x00' "$1"
  printf '\x00\xb8\x0b\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
}
mkdir -p "$out/fuzz_skin_bmp"
{ printf '\x00\xb8\x0b'; bmp_head '\x90\x01\x00\x00'; } >"$out/fuzz_skin_bmp/bottom-up"
{ printf '\x00\xb8\x0b'; bmp_head '\x70\xfe\xff\xff'; } >"$out/fuzz_skin_bmp/top-down"

seed fuzz_mci_command open 'open "/media/a b.mpg" type mpegvideo alias movie'
seed fuzz_mci_command play 'play movie from 1200'
seed fuzz_mci_command put 'put movie destination at 0 0 320 240'
seed fuzz_mci_command window 'window movie handle 94371842'
seed fuzz_mci_command status 'status movie time format'
