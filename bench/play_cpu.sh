#!/usr/bin/env bash
# CPU use of the player against mpv, playing the same clip side by side.
#
# Usage: bench/play_cpu.sh [path/to/quenby]        (default: build/quenby)
#
# Needs ffmpeg, mpv, Xvfb and procps (pgrep). What it does:
#   1. makes a 20 s 640x480 25 fps MPEG-1 clip (mpeg1video + mp2) in a temp folder;
#   2. starts a private Xvfb (1280x1024x24) on a free display;
#   3. plays the clip in the player (given on the command line, an empty
#      QUENBY_HOME, so it plays at start, windowed at 100 %) and then in
#      `mpv --no-config --vo=x11 --ao=null`, each started fresh;
#   4. for each, samples utime+stime (plus cutime+cstime, plus any live
#      descendants) from /proc/PID/stat at 2 s and at 18 s after the start,
#      then ends it with SIGTERM, and reports the CPU time over that window as
#      a percentage of one core;
#   5. measures the player idle (no file, empty QUENBY_HOME) over 30 s, after
#      the same 2 s of start-up;
#   6. prints dropped frames: the player writes them when QUENBY_FRAME_STATS
#      names a file; mpv's come from its status line.
# Everything it starts is ended and the temp folder removed on any exit.
# Figures from a virtual display: both players draw without a GPU (the
# player through Mesa's software OpenGL, mpv's x11 output through XShm).
set -euo pipefail

PLAYER=${1:-build/quenby}
CLIP_SECONDS=20
WINDOW_FROM=2 # seconds after the start: start-up is left out
WINDOW_TO=18  # ... and the end of the clip
IDLE_SECONDS=30

for tool in ffmpeg mpv Xvfb pgrep awk; do
    command -v "$tool" >/dev/null || { echo "play_cpu: $tool is missing" >&2; exit 2; }
done
[[ -x $PLAYER ]] || { echo "play_cpu: no player at $PLAYER" >&2; exit 2; }
PLAYER=$(cd "$(dirname "$PLAYER")" && pwd)/$(basename "$PLAYER")

WORK=$(mktemp -d "${TMPDIR:-/tmp}/play_cpu.XXXXXX")
STARTED=() # pids this script started, ended on exit

# Ends one process: SIGTERM, up to 5 s to go, then SIGKILL.
stop_process() {
    local pid=$1
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local pid
    for pid in "${STARTED[@]}"; do
        stop_process "$pid"
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

now() { date +%s.%N; }

# Sleeps until `offset` seconds after `start`.
sleep_until() {
    local left
    left=$(awk -v s="$1" -v o="$2" -v n="$(now)" 'BEGIN { d = s + o - n; print (d > 0 ? d : 0) }')
    # In the background, so a signal to the script is handled at once.
    sleep "$left" &
    wait $!
}

# CPU clock ticks used by a process, its reaped children and its live descendants.
tree_ticks() {
    local pid=$1 stat rest total child
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || { echo 0; return; }
    rest=${stat##*) } # the name in parentheses may hold spaces
    local -a f
    read -r -a f <<<"$rest"
    # rest starts at field 3 (state): utime 14, stime 15, cutime 16, cstime 17
    total=$((f[11] + f[12] + f[13] + f[14]))
    for child in $(pgrep -P "$pid" || true); do
        total=$((total + $(tree_ticks "$child")))
    done
    echo "$total"
}

HZ=$(getconf CLK_TCK)

# Runs a command in the background and measures it over the window; sets
# the variable named by <result> to the percentage of one core. Not run in a
# subshell, so the exit trap knows the process. The process is ended.
#   measure <result> <from> <to> <log> <command...>
measure() {
    local result=$1 from=$2 to=$3 log=$4
    shift 4
    local start pid ticks0 ticks1 t0 t1
    start=$(now)
    "$@" </dev/null >"$log" 2>&1 &
    pid=$!
    STARTED+=("$pid")
    sleep_until "$start" "$from"
    kill -0 "$pid" 2>/dev/null || { echo "play_cpu: $1 ended early, see below" >&2; tail -5 "$log" >&2; exit 1; }
    t0=$(now)
    ticks0=$(tree_ticks "$pid")
    sleep_until "$start" "$to"
    t1=$(now)
    ticks1=$(tree_ticks "$pid")
    stop_process "$pid"
    printf -v "$result" '%s' "$(awk -v a="$ticks0" -v b="$ticks1" -v t0="$t0" -v t1="$t1" \
        -v hz="$HZ" 'BEGIN { printf "%.1f", (b - a) / hz / (t1 - t0) * 100 }')"
}

# --- the clip ---------------------------------------------------------------
CLIP=$WORK/clip.mpg
ffmpeg -hide_banner -loglevel error -nostdin \
    -f lavfi -i "testsrc2=size=640x480:rate=25" \
    -f lavfi -i "sine=frequency=440:sample_rate=44100" \
    -t "$CLIP_SECONDS" -c:v mpeg1video -b:v 2M -c:a mp2 -b:a 192k -f mpeg "$CLIP"

# --- the display: Xvfb picks a free display number and reports it -----------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
STARTED+=("$!")
for _ in $(seq 100); do
    [[ -s $WORK/display ]] && break
    sleep 0.1
done
[[ -s $WORK/display ]] || { echo "play_cpu: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$WORK/display")
export DISPLAY

# --- playing ------------------------------------------------------------------
mkdir -p "$WORK/home-play" "$WORK/home-idle"
STATS=$WORK/frame-stats.txt
player_cpu='' mpv_cpu='' idle_cpu=''
measure player_cpu "$WINDOW_FROM" "$WINDOW_TO" "$WORK/player.log" \
    env QUENBY_HOME="$WORK/home-play" QUENBY_FRAME_STATS="$STATS" "$PLAYER" "$CLIP"

# shellcheck disable=SC2016 # mpv expands the properties
MPV_STATUS='STATUS ${frame-drop-count} ${decoder-frame-drop-count}'
measure mpv_cpu "$WINDOW_FROM" "$WINDOW_TO" "$WORK/mpv.log" \
    mpv --no-config --vo=x11 --ao=null "--term-status-msg=$MPV_STATUS" "$CLIP"

measure idle_cpu "$WINDOW_FROM" "$((WINDOW_FROM + IDLE_SECONDS))" "$WORK/idle.log" \
    env QUENBY_HOME="$WORK/home-idle" "$PLAYER"

# --- dropped frames --------------------------------------------------------------
player_drops="not reported"
if [[ -s $STATS ]]; then
    read -r _ vo _ dec <"$STATS"
    player_drops="output $vo, decoder $dec"
fi
mpv_drops="not reported"
status=$(tr '\r' '\n' <"$WORK/mpv.log" | sed 's/\x1b\[[0-9;]*[A-Za-z]//g' | grep '^STATUS ' | tail -n 1 || true)
if [[ -n $status ]]; then
    read -r _ vo dec <<<"$status"
    mpv_drops="output $vo, decoder $dec"
fi

ratio=$(awk -v p="$player_cpu" -v m="$mpv_cpu" \
    'BEGIN { if (m > 0) printf "%.2f", p / m; else print "n/a" }')

echo "CPU over ${WINDOW_FROM}-${WINDOW_TO} s of a ${CLIP_SECONDS} s 640x480 MPEG-1 clip" \
     "(100 % = one core; $(nproc) cores):"
printf '  %-10s %7s %%   dropped frames: %s\n' "player" "$player_cpu" "$player_drops"
printf '  %-10s %7s %%   dropped frames: %s\n' "mpv x11" "$mpv_cpu" "$mpv_drops"
echo "  ratio player/mpv: $ratio"
echo "Idle player, no file, over ${IDLE_SECONDS} s: ${idle_cpu} %"
