#!/usr/bin/env bash
# What the player keeps survives a session ended without a quit: the real
# player on a private X server and a private session bus, changed through
# its media controls, then ended by SIGKILL (a table of what changed and
# when), and by the end of its X server (a lost display is a quit).
#   dbus-run-session -- saves_as_you_go.sh QUENBY MEDIA
set -euo pipefail
quenby=$1 media=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
home=$work/home
err=$work/err
fail() { echo "FAIL: $*" >&2; grep -v "ALSA\|pw.conf\|XDG_RUNTIME" "$err" 2>/dev/null | tail -5 >&2; exit 1; }

name=org.mpris.MediaPlayer2.quenby
call() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 -m "org.mpris.MediaPlayer2.Player.$1" "${@:2}" >/dev/null; }
set_prop() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
                 -m org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player "$1" "<$2>" >/dev/null; }
owned() { gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
              -m org.freedesktop.DBus.NameHasOwner "$name"; }
on_bus() { grep -q "$1" <<<"$(owned 2>&1)"; }
volume_is() { grep -qE "<$1" <<<"$(get_prop Volume 2>&1)"; }
# Polls (20 s at most: a loaded machine) until the command succeeds.
until_true() {
    local what=$1
    shift
    for _ in $(seq 400); do
        "$@" && return 0
        sleep 0.05
    done
    fail "$what"
}
# The value of settings entry n (0-based) in QB01.CFG: the n-th line with "=".
setting() { awk -v n="$1" 'index($0, "=") { if (k++ == n) { sub(/^[^=]*=/, ""); sub(/\r$/, ""); print; exit } }' \
                "$home/QB01.CFG" 2>/dev/null; }
has_setting() { [ "$(setting "$1")" = "$2" ]; }
has_bytes() { [ "$(cat "$home/$1" 2>/dev/null)" = "$(printf "$2")" ]; }
now_ms() { date +%s%3N; }

# A private X server: the lost display case ends it.
start_x() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xserver=$!
    pids+=("$xserver")
    exec 3>&-
    until_true "the X server started" test -s "$work/display"
    display=:$(head -1 "$work/display")
}
start_player() {
    DISPLAY=$display QUENBY_HOME=$home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
        "$quenby" "$@" 2>"$err" &
    player=$!
    pids+=("$player")
    until_true "the player on the bus" on_bus true
}
kill_player() {
    kill -9 "$player"
    wait "$player" 2>/dev/null || true
    until_true "the name gone from the bus" on_bus false
}
# How long the last change took to reach the disk, for the log (never a
# condition of the test: speed is measured by the benchmarks).
took() { echo "  $1: on disk $(($(now_ms) - $2)) ms after the change"; }

mkdir -p "$home"
start_x

# --- SIGKILL after each kind of change ---------------------------------------
# Each row: the change, made through the media controls; the state on disk
# it must reach; then SIGKILL, and the disk still holds it, whole.
start_player "$media/clip.mpg" "$media/tone.mp3"
t=$(now_ms)
until_true "a list from the command line is saved" \
    has_bytes QB01.hen "$media/clip.mpg\r\n$media/tone.mp3\r\n"
took "the command line's list" "$t"
kill_player
has_bytes QB01.hen "$media/clip.mpg\r\n$media/tone.mp3\r\n" || fail "the list after SIGKILL"

get_prop() { gdbus call --session -d "$name" -o /org/mpris/MediaPlayer2 \
                 -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1"; }
differs() { [ -s "$home/$1" ] && [ "$(cat "$home/$1")" != "$2" ]; }
printf '4294967295\r\n' >"$home/QB01.vol"
full=$(cat "$home/QB01.vol")
rows=(
    "volume|set_prop Volume 'double 0.25'|differs QB01.vol '$full'|QB01.vol"
    "repeat off|set_prop LoopStatus '\"None\"'|has_setting 15 0|QB01.CFG"
    "random on|set_prop Shuffle 'true'|has_setting 14 1|QB01.CFG"
    "another file opened|call OpenUri \"file://$media/white.mpg\"|has_bytes QB01.hen '$media/white.mpg\r\n'|QB01.hen"
)
for row in "${rows[@]}"; do
    IFS='|' read -r what change check file <<<"$row"
    start_player
    t=$(now_ms)
    eval "$change"
    until_true "$what: saved as it changed" eval "$check"
    took "$what" "$t"
    seen=$(cat "$home/$file")
    kill_player
    [ "$(cat "$home/$file")" = "$seen" ] || fail "$what: $file changed by SIGKILL"
    eval "$check" || fail "$what: lost to SIGKILL"
done
quarter=$(cat "$home/QB01.vol")
# The values of the rows all hold at once: each save wrote all it keeps.
[ "$quarter" != "$full" ] && has_setting 15 0 && has_setting 14 1 \
    || fail "a later save undid an earlier one"

# Nothing changed: nothing is written (the files keep their times).
start_player
before=$(stat -c '%n %Y %s' "$home"/QB01.*)
sleep 3
[ "$(stat -c '%n %Y %s' "$home"/QB01.*)" = "$before" ] || fail "files written with nothing changed"
# A change killed at once: the file is the old one or the new one, whole.
set_prop Volume 'double 1.0'
kill_player
{ [ "$(cat "$home/QB01.vol")" = "$quarter" ] || [ "$(cat "$home/QB01.vol")" = "$full" ]; } \
    || fail "a torn volume file: $(od -c "$home/QB01.vol")"

# --- the display lost ----------------------------------------------------------
# While a film plays (or nothing does) and a change waits to be saved, the
# X server ends: the player saves everything, says so and ends with status
# 1, not by a signal nor a crash in the exit handlers.
for round in playing idle; do
    printf '%s\n' "$full" >"$home/QB01.vol"
    if [ $round = playing ]; then start_player "$media/clip.mpg"; else start_player; fi
    set_prop Volume 'double 0.5'
    until_true "$round: the volume taken" volume_is "0\.[45]"
    kill "$xserver"
    status=0
    wait "$player" 2>/dev/null || status=$?
    [ "$status" = 1 ] || fail "$round: the player ended with $status on the lost display"
    grep -q "the connection to the display was lost" "$err" || fail "$round: no word of the lost display"
    grep -q "saved; the player ends" "$err" || fail "$round: not saved"
    differs QB01.vol "$full" && differs QB01.vol "$quarter" || fail "$round: the volume not saved"
    if [ $round = playing ]; then
        has_bytes QB01.hen "$media/clip.mpg\r\n" || fail "$round: the list not saved"
    fi
    if grep -qiE "segmentation|aborted|Timers cannot" "$err"; then
        fail "$round: $(grep -iE 'segmentation|aborted|Timers cannot' "$err")"
    fi
    wait "$xserver" 2>/dev/null || true
    until_true "the name gone from the bus" on_bus false
    start_x
done
echo "saves as you go: all cases passed"
