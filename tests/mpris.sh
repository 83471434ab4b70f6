#!/usr/bin/env bash
# The desktop's media controls: the real player driven with gdbus over a
# private session bus, checked in its device trace and its properties.
#   dbus-run-session -- mpris.sh QUENBY MEDIA      (DISPLAY names an X display)
set -euo pipefail
quenby=$1 media=$2
work=$(mktemp -d)
players=()
cleanup() {
    for p in "${players[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; grep -v "ALSA\|pw.conf" "$work/err" 2>/dev/null | tail -5 >&2; exit 1; }

name=org.mpris.MediaPlayer2.quenby
trace=$work/trace.log
call() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 -m "org.mpris.MediaPlayer2.Player.$1" "${@:2}"; }
prop() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
             -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1"; }
set_volume() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
                   -m org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Volume "<$1>" >/dev/null; }
owned() { gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
              -m org.freedesktop.DBus.NameHasOwner "$1"; }
# Polls (5 s at most) until the output of the command matches the pattern.
until_matches() {
    local what=$1 pattern=$2 out=
    shift 2
    for _ in $(seq 100); do
        out=$("$@" 2>&1) || true
        grep -qE -- "$pattern" <<<"$out" && return 0
        sleep 0.05
    done
    fail "$what: wanted /$pattern/, last: $out"
}
trace_lines() { wc -l <"$trace"; }
trace_since() { tail -n +"$(($1 + 1))" "$trace"; }
micros() { grep -oE -- '-?[0-9]+' <<<"$1" | tail -1; }

mkdir -p "$work/home" "$work/home2"
start_player() {
    QUENBY_HOME=$work/home QUENBY_MCI_LOG=$trace XDG_CACHE_HOME=$work/cache "$quenby" \
        "$media/clip.mpg" "$media/white.mpg" "$media/tagged.mp3" 2>"$work/err" &
    players+=($!)
}
start_player
# A virtual X server on a loaded machine now and then refuses a connection;
# a player that could not reach the display at all is started once more
# (anything else it says fails the test as ever).
for _ in $(seq 100); do
    kill -0 "${players[0]}" 2>/dev/null || break
    grep -q true <<<"$(owned "$name" 2>&1)" && break
    sleep 0.05
done
if ! kill -0 "${players[0]}" 2>/dev/null && grep -q 'Qt platform plugin' "$work/err"; then
    echo "mpris.sh: the player could not reach the display; starting it again" >&2
    : >"$trace"
    players=()
    start_player
fi
until_matches "the name on the bus" true owned "$name"
gdbus monitor --session -d "$name" >"$work/signals" &
players+=($!)
until_matches "playing at start" "'Playing'" prop PlaybackStatus
until_matches "metadata of the first entry" "'xesam:title': <'clip.mpg'>" prop Metadata

# PlayPause is the middle button: pause, then play, in the trace too.
n=$(trace_lines)
call PlayPause >/dev/null
until_matches "PlayPause pauses" "'Paused'" prop PlaybackStatus
until_matches "pause in the trace" '^pause movie' trace_since "$n"
n=$(trace_lines)
call PlayPause >/dev/null
until_matches "PlayPause plays" "'Playing'" prop PlaybackStatus
until_matches "play in the trace" '^play movie' trace_since "$n"
call Pause >/dev/null
until_matches "Pause" "'Paused'" prop PlaybackStatus
# A Pause while paused does not resume, as STILL would.
n=$(trace_lines)
call Pause >/dev/null
sleep 0.5
trace_since "$n" | grep -qE '^(play|pause) movie' && fail "Pause while paused touched the device"
[[ $(prop PlaybackStatus) == *Paused* ]] || fail "Pause while paused changed the status"

# Volume through the bar's level steps: clamped to 0..1.
for pair in "0.5 0.5" "1.7 1.0" "-0.3 0.0" "0.26 0.25862068965517243"; do
    set -- $pair
    set_volume "$1"
    until_matches "Volume $1" "<$2>" prop Volume
done
until_matches "Volume in PropertiesChanged" "'Volume': <0.5>" cat "$work/signals"

# Rate is the speed of play: 0.5 to 2.0; outside, the nearest end; 0 pauses.
set_rate() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
                 -m org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Rate "<$1>" >/dev/null; }
until_matches "MinimumRate" "<0.5>" prop MinimumRate
until_matches "MaximumRate" "<2.0>" prop MaximumRate
for pair in "1.5 1.5" "3.0 2.0" "0.25 0.5" "1.0 1.0"; do
    set -- $pair
    set_rate "$1"
    until_matches "Rate $1" "<$2>" prop Rate
done
until_matches "Rate in PropertiesChanged" "'Rate': <2.0>" cat "$work/signals"

# Seek while paused: the position moves by the offset, as the knob would
# move it; before the start it stops at 0.
position=$(( $(micros "$(prop Position)") / 1000 ))
n=$(trace_lines)
call Seek 1000000 >/dev/null
until_matches "Seek +1 s" "^seek movie to $((position + 1000))\b" trace_since "$n"
until_matches "Position after Seek" "int64 $(((position + 1000) * 1000))" prop Position
until_matches "Seeked signal" "Seeked \(int64 $(((position + 1000) * 1000)),\)" cat "$work/signals"
n=$(trace_lines)
call Seek -- -100000000 >/dev/null
until_matches "Seek before the start" '^seek movie to 0\b' trace_since "$n"

# SetPosition: a stale track id, a position past the end or before the
# start changes nothing; the current one seeks.
track=$(prop Metadata | grep -oE "'mpris:trackid': <objectpath '[^']+'" | grep -oE "/[^']+")
length=$(prop Metadata | grep -oE "'mpris:length': <int64 [0-9]+" | grep -oE '[0-9]+$')
n=$(trace_lines)
call SetPosition /org/quenby/Quenby/track/999 500000 >/dev/null
call SetPosition "$track" $((length + 1000000)) >/dev/null
call SetPosition "$track" -- -5 >/dev/null
sleep 0.6
trace_since "$n" | grep -qE '^(seek movie to|play movie from)' && fail "a refused SetPosition moved the position"
call SetPosition "$track" 700000 >/dev/null
until_matches "SetPosition" '^seek movie to 700\b' trace_since "$n"

# A Seek beyond the end is the next track; Next goes on to the tagged MP3
# with its Japanese title.
n=$(trace_lines)
call Seek 1000000000 >/dev/null
until_matches "Seek past the end opens the next entry" "^open \"$media/white.mpg\"" trace_since "$n"
until_matches "metadata after Next" "'xesam:title': <'white.mpg'>" prop Metadata
call Play >/dev/null
n=$(trace_lines)
call Next >/dev/null
until_matches "Next opens the third entry" "^open \"$media/tagged.mp3\"" trace_since "$n"
until_matches "Japanese title from the tag" "'xesam:title': <'夜明けの歌'>" prop Metadata
until_matches "artist from the tag" "'xesam:artist': <\['クエンビー'\]>" prop Metadata
until_matches "track change in PropertiesChanged" "夜明けの歌" cat "$work/signals"

# OpenUri: remote and missing URIs, and one whose path holds a NUL, are
# refused and change nothing.
before=$(prop Metadata)
n=$(trace_lines)
# Another machine's file, as file://HOST/path or file:////HOST/path,
# is as remote as http.
for uri in "http://example.invalid/clip.mpg" "file://nas$media/clip.mpg" \
           "file:////nas$media/clip.mpg"; do
    out=$(call OpenUri "$uri" 2>&1) && fail "remote OpenUri $uri accepted"
    grep -q NotSupported <<<"$out" || fail "remote OpenUri $uri: $out"
done
for uri in "file://$work/missing.mpg" "file://$media" "file:clip.mpg" \
           "file://$media/clip.mpg%00/etc/passwd"; do
    out=$(call OpenUri "$uri" 2>&1) && fail "OpenUri $uri accepted"
    grep -q InvalidArgs <<<"$out" || fail "OpenUri $uri: $out"
done
sleep 0.5
trace_since "$n" | grep -q '^open ' && fail "a refused OpenUri opened a file"
[ "$(prop Metadata)" = "$before" ] || fail "a refused OpenUri changed the metadata"
# This machine named as localhost, as list files may; a query is no part
# of the name.
call OpenUri "file://localhost$media/name%20with%20spaces.mpg?t=1" >/dev/null
until_matches "OpenUri opens a local file" "^open \"$media/name with spaces.mpg\"" trace_since "$n"
until_matches "metadata after OpenUri" "'xesam:title': <'name with spaces.mpg'>" prop Metadata

# Today's tags: ID3v2.3 in UTF-16 with album, track and cover art; Vorbis
# comments in a FLAC. The cover art is a file in the cache folder.
for f in "id3v23.mp3|朝の歌 UTF-16|歌い手|朝のアルバム|7" "tagged.flac|流れの歌 FLAC|フラック|水|2"; do
    IFS='|' read -r file title artist album number <<<"$f"
    call OpenUri "file://$media/$file" >/dev/null
    until_matches "$file: title" "'xesam:title': <'$title'>" prop Metadata
    meta=$(prop Metadata)
    grep -q "'xesam:artist': <\['$artist'\]>" <<<"$meta" || fail "$file: artist: $meta"
    grep -q "'xesam:album': <'$album'>" <<<"$meta" || fail "$file: album: $meta"
    grep -q "'xesam:trackNumber': <$number>" <<<"$meta" || fail "$file: track number: $meta"
    art=$(grep -oE "'mpris:artUrl': <'file://[^']+'>" <<<"$meta" | grep -oE "file://[^']+") ||
        fail "$file: no cover art: $meta"
    art=${art#file://}
    [[ $art == "$work/cache/quenby/cover-"*.png ]] || fail "$file: cover art at $art"
    [ -s "$art" ] || fail "$file: the cover art $art is not there"
done

# A second player stands beside the first under a name of its own.
QUENBY_HOME=$work/home2 "$quenby" "$media/clip.mpg" 2>/dev/null &
second=$!
players+=($second)
until_matches "the second player's name" true owned "$name.instance$second"
[[ $(owned "$name") == *true* ]] || fail "the first player lost its name"
gdbus call --session -d "$name.instance$second" -o /org/mpris/MediaPlayer2 \
    -m org.mpris.MediaPlayer2.Quit >/dev/null
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.05; done
kill -0 "$second" 2>/dev/null && fail "Quit did not end the second player"

# LoopStatus and Shuffle are REPEAT and RANDOM, set as a click on them sets
# them; Track repeats the list too (a list of one file repeats that file).
set_prop() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
                 -m org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player "$1" "<$2>" >/dev/null; }
root_prop() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
                  -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2 "$1"; }
until_matches "REPEAT on from the start" "'Playlist'" prop LoopStatus
until_matches "RANDOM off from the start" "false" prop Shuffle
set_prop LoopStatus "'None'"
until_matches "LoopStatus None" "'None'" prop LoopStatus
until_matches "LoopStatus in PropertiesChanged" "'LoopStatus': <'None'>" cat "$work/signals"
set_prop LoopStatus "'Sometimes'"
sleep 0.3
[[ $(prop LoopStatus) == *None* ]] || fail "an unknown LoopStatus changed REPEAT"
set_prop LoopStatus "'Track'"
until_matches "LoopStatus Track" "'Playlist'" prop LoopStatus
set_prop Shuffle true
until_matches "Shuffle on" "true" prop Shuffle
until_matches "Shuffle in PropertiesChanged" "'Shuffle': <true>" cat "$work/signals"
set_prop Shuffle true
set_prop Shuffle false
until_matches "Shuffle off" "false" prop Shuffle
[[ $(root_prop CanRaise) == *true* ]] || fail "CanRaise: $(root_prop CanRaise)"
gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 -m org.mpris.MediaPlayer2.Raise \
    >/dev/null || fail "Raise"

# Stop closes the file, as STOP does.
n=$(trace_lines)
call Stop >/dev/null
until_matches "Stop" "'Stopped'" prop PlaybackStatus
until_matches "close in the trace" '^close movie' trace_since "$n"

# Without a session bus nothing is asked of one and nothing is said.
daemons=$(pgrep -c -x dbus-daemon || true)
mkdir -p "$work/home3"
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR QUENBY_HOME=$work/home3 \
    QT_LOGGING_RULES="quenby.engine=false" timeout 3 "$quenby" "$media/clip.mpg" \
    >"$work/out3" 2>"$work/err3" || true
grep -iE 'dbus|mpris' "$work/out3" "$work/err3" && fail "something was printed without a session bus"
[ "$(pgrep -c -x dbus-daemon || true)" = "$daemons" ] || fail "a session bus was started"

grep -iE 'dbus|mpris' "$work/err" && fail "the player printed D-Bus trouble"
echo "mpris: all passed"
