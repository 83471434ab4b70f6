#!/usr/bin/env bash
# What the full-screen control panel costs while a clip plays: CPU of the
# player's process tree plus its X server in full screen with the panel shown,
# against the same with it hidden, in alternating rounds (shown, hidden,
# shown, ...), printed as medians with min-max and their difference.
#
# Usage: bench/panel_cpu.sh [path/to/quenby]      (default: build/quenby)
#   ROUNDS=5   rounds of each
#   OUT=path   also write the final lines there
#
# Needs ffmpeg, Xvfb, xdotool, procps (pgrep) and awk.
#
# Each run gets a private 1280x720 Xvfb and a fresh QUENBY_HOME whose
# settings keep full-screen size mode 5 (the whole screen), no scan lines, and
# clicks that show the panel. The player plays a 20 s 640x480 MPEG-1 clip; FULL
# is clicked 1 s after the launch. Then the picture is clicked: once ("shown":
# the panel stays up, the tick polls it) or twice ("hidden": up and down
# again, so both runs lay the picture out the same number of times). CPU is
# utime+stime of the tree and of Xvfb from 4 s to 19 s after the launch,
# scaled to exactly 15 s. The machine may be shared: alternating the rounds
# spreads any outside load over both.
set -euo pipefail

PLAYER=${1:-build/quenby}
ROUNDS=${ROUNDS:-5}
OUT=${OUT:-}
CLIP_SECONDS=20
FULL_AT=1          # s after the launch: FULL is clicked
SHOW_AT=2          # ... the picture is clicked
HIDE_AT=3          # ... and, when hidden, clicked again (well apart: no double click)
FROM=4 TO=19       # the measured span
FULL_X=190 FULL_Y=79 # the FULL button on the bar at the origin
PICTURE_X=640 PICTURE_Y=300

export LC_NUMERIC=C
die() { echo "panel_cpu: $*" >&2; exit 2; }
note() { echo "panel_cpu: $*" >&2; }

[[ $ROUNDS =~ ^[1-9][0-9]*$ ]] || die "ROUNDS must be a positive number"
for tool in ffmpeg Xvfb xdotool pgrep awk sort; do
    command -v "$tool" >/dev/null || die "$tool is missing"
done
[[ -x $PLAYER ]] || die "no player at $PLAYER"
PLAYER=$(cd "$(dirname "$PLAYER")" && pwd)/$(basename "$PLAYER")
HZ=$(getconf CLK_TCK)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/panel_cpu.XXXXXX")

# shellcheck source=bench/lib/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/processes.sh"
# shellcheck source=bench/lib/settings_file.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/settings_file.sh"

cleanup() {
    stop_all
    [[ -n ${KEEP:-} ]] || rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

declare -A VALS=()
add() { VALS[$1]="${VALS[$1]:-} $2"; }

RUN=0
one_run() { # <shown|hidden>
    local how=$1 start t0 t1 p0 p1 x0 x1 dir
    RUN=$((RUN + 1))
    dir=$WORK/run$RUN
    mkdir -p "$dir/home"
    write_full_screen_settings "$dir/home"
    start_xvfb "$dir" 1280x720
    start=$(now)
    env -u WAYLAND_DISPLAY DISPLAY="$DISP" QT_QPA_PLATFORM=xcb QUENBY_HOME="$dir/home" \
        QUENBY_MCI_LOG="$dir/mci.log" "$PLAYER" "$CLIP" </dev/null >"$dir/log" 2>&1 &
    PID=$!
    LIVE[$PID]=1
    sleep_until "$start" "$FULL_AT"
    DISPLAY=$DISP xdotool mousemove "$FULL_X" "$FULL_Y" click 1 </dev/null || note "  no click on FULL"
    sleep_until "$start" "$SHOW_AT"
    DISPLAY=$DISP xdotool mousemove "$PICTURE_X" "$PICTURE_Y" click 1 </dev/null || true
    if [[ $how == hidden ]]; then
        sleep_until "$start" "$HIDE_AT"
        DISPLAY=$DISP xdotool mousemove "$PICTURE_X" "$PICTURE_Y" click 1 </dev/null || true
    fi
    sleep_until "$start" "$FROM"
    if ! ours_alive "$PID"; then
        note "  the player ended early:"; tail -n 5 "$dir/log" >&2 || true
        stop_process "$PID"; stop_process "$XVFB"
        return 1
    fi
    t0=$(now); p0=$(tree_ticks "$PID"); x0=$(tree_ticks "$XVFB")
    sleep_until "$start" "$TO"
    t1=$(now); p1=$(tree_ticks "$PID"); x1=$(tree_ticks "$XVFB")
    stop_process "$PID"
    stop_process "$XVFB"
    # The panel's own polls show whether it was up in the measured span.
    local polls
    polls=$(grep -c '^status movie length' "$dir/mci.log" || true)
    # The panel polls the length on every main tick while it shows: a run in
    # which it did not show, or did not hide, as meant does not count.
    if [[ ($how == shown && $polls -lt 100) || ($how == hidden && $polls -ge 100) ]]; then
        note "  $how: the panel was not $how as meant ($polls length polls); run again"
        return 1
    fi
    local cpu pcpu xcpu
    read -r cpu pcpu xcpu < <(awk -v p0="$p0" -v p1="$p1" -v x0="$x0" -v x1="$x1" -v t0="$t0" \
        -v t1="$t1" -v hz="$HZ" -v w="$((TO - FROM))" 'BEGIN { k = w / (t1 - t0) / hz
        printf "%.3f %.3f %.3f\n", (p1 - p0 + x1 - x0) * k, (p1 - p0) * k, (x1 - x0) * k }')
    add "$how" "$cpu"
    add "$how-player" "$pcpu"
    add "$how-x" "$xcpu"
    note "  $how: cpu $cpu s over $((TO - FROM)) s (player $pcpu, X $xcpu);" \
        "length polls in the trace $polls"
}

median_range() {
    tr ' ' '\n' <<<"$1" | awk 'NF' | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "n/a"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.3f (%.3f-%.3f, %d runs)", m, v[1], v[NR], NR }'
}

CLIP=$WORK/clip640.mpg
ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=640x480:rate=30" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000" -t "$CLIP_SECONDS" \
    -c:v mpeg1video -b:v 2M -c:a mp2 -b:a 192k -ar 48000 -f mpeg "$CLIP"
note "player $PLAYER; $ROUNDS rounds of each, about $((ROUNDS * 2 * (TO + 2) / 60 + 1)) minutes;" \
    "load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for ((r = 1; r <= ROUNDS; r++)); do
    note "round $r"
    # A run whose player could not start (a busy shared machine) is run again.
    for how in shown hidden; do
        one_run "$how" || one_run "$how" || true
    done
done

shown=$(median_range "${VALS[shown]:-}")
hidden=$(median_range "${VALS[hidden]:-}")
shown_parts="player $(median_range "${VALS[shown-player]:-}" | cut -d' ' -f1), X $(median_range "${VALS[shown-x]:-}" | cut -d' ' -f1)"
hidden_parts="player $(median_range "${VALS[hidden-player]:-}" | cut -d' ' -f1), X $(median_range "${VALS[hidden-x]:-}" | cut -d' ' -f1)"
diff=$(awk -v a="${shown%% *}" -v b="${hidden%% *}" 'BEGIN {
    if (a == "n/a" || b == "n/a") print "n/a"; else printf "%+.3f s (%+.1f %%)", a - b, (a - b) / b * 100 }')
{
    echo "CPU s, player tree + Xvfb, $((TO - FROM)) s of full-screen playback (median, min-max):"
    echo "  panel shown   $shown; medians $shown_parts"
    echo "  panel hidden  $hidden; medians $hidden_parts"
    echo "  shown - hidden  $diff"
} | tee ${OUT:+"$OUT"}
