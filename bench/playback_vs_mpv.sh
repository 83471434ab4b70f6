#!/usr/bin/env bash
# Playback cost of the player beside mpv, measured in one run with alternating
# rounds (player, mpv; mpv, player; ...), printed as medians with min-max.
#
# Usage: bench/playback_vs_mpv.sh [path/to/quenby]      (default: build/quenby)
#   ROUNDS=5        rounds of each playback comparison (and of the drag)
#   IDLE_ROUNDS=3   rounds of the idle measurement
#   STALL_ROUNDS=   rounds of the drag measurement (default: ROUNDS)
#   OUT=path        also write the final table there
#   CASES="sd hd fs music hd60 hevc i1080 list" which cases to run (all by default;
#                   each is described below)
#
# Needs ffmpeg, mpv, Xvfb, xdotool, procps (pgrep) and python3 with Xlib
# (Debian: ffmpeg mpv xvfb xdotool procps python3-xlib).
#
# Every run gets a fresh private Xvfb (1280x1024x24 unless said otherwise,
# its own display number) so the X server's CPU belongs to that run alone,
# and the player a fresh, empty QUENBY_HOME so it starts as on a first start
# and plays at once.
# The player runs with its own defaults; QUENBY_RENDER is passed through only
# when the caller set it.
#
# Figures, for a 20 s 640x480 MPEG-1 (mp2) clip (sd) and a 20 s 1280x720
# H.264 (AAC) clip (hd), both 30 fps testsrc2 made by ffmpeg:
#   cpu s          utime+stime of the player's process tree (live descendants
#                  and reaped children too) plus its Xvfb, from 2 s to 18 s
#                  after the launch, from /proc/PID/stat; scaled to exactly 16 s.
#                  Aim: at most 1.05 x mpv's.
#   dropped        the engine's frame-drop-count near the end (the player
#                  writes it to QUENBY_FRAME_STATS as it quits on SIGTERM;
#                  mpv is asked over its JSON IPC socket at 18 s). Aim: no
#                  more than mpv's.
#   peak RSS       VmHWM summed over the player's process tree at 18 s. Aim:
#                  at most mpv's plus 15 MiB.
#   first frame    launch to the first screen poll (about every 10 ms) that
#                  shows the clip's colour bars in the picture area, the same
#                  rows for both (below the player's bar, inside mpv's window
#                  at +0+92). Aim: at most 1.1 x mpv's.
# The full-screen case (fs) plays the 1280x720 clip on a 1280x720 Xvfb in
# full screen, stretched to the whole screen (size mode 5, no scan lines):
# the player starts with a settings file that keeps size mode 5 and is
# switched by a click on FULL 1 s after the launch; mpv runs with --fs. The
# same aims, but no first-frame aim: the player enters full screen by a click.
# The music case (music) plays a MUSIC_SECONDS MP3 (a sine, libmp3lame 192k)
# with the player's bar showing (its LCD and title line moving) and mpv with
# --no-video (no window); cpu s and peak RSS only, the CPU aim 1.25 x mpv's.
# The heavy cases play, on a BIG_SCREEN Xvfb that holds either picture at
# 100 % below the bar, a 1920x1080 60 fps H.264 (AAC) clip (hd60) and a
# 2560x1440 30 fps 10-bit HEVC (AAC) clip (hevc), both testsrc2 of
# CLIP_SECONDS; all four figures with the aims above. A run whose picture
# window is not of the clip's size is said on standard error.
# The interlaced case (i1080) plays, the same way, a 1920x1080 25 fps
# interlaced (top field first) MPEG-2 transport stream with MP2 sound,
# testsrc2 at 50 pictures a second woven into fields, CLIP_SECONDS long: the
# player deinterlaces it (its default), mpv is run with --deinterlace=yes.
# And for the player alone:
#   idle cpu %     30 s, tree plus Xvfb, as % of one core, in three states:
#                  no file (after 2 s of start-up); paused (the 720p clip
#                  opened, STILL clicked at PAUSE_AT, the pause confirmed by
#                  the LCD and the picture standing still, measured from
#                  IDLE_SETTLE s after that); and stopped with a list (a
#                  settings file that does not play at start, a "QB01.hen" of
#                  the MP3 and the two 20 s clips, PLAY and then STOP clicked,
#                  measured likewise from once the title line moves, which
#                  it starts some seconds after STOP). Aim: at most 0.5 % in
#                  each.
#   drag stall     the player's longest-tick-gap-ms (written to
#                  QUENBY_TICK_STATS as it quits) after dragging the position
#                  knob back and forth with xdotool for about 5 s. Aim: at
#                  most 20 ms.
# The list case (list) starts the player on a last play list "QB01.hen" of
# LIST_ENTRIES lines, each an absolute path of LIST_PATH_BYTES bytes that names
# no file, and, in the same round, on none; both with a settings file that
# does not play at start, so that the player reaches idle with the list in
# (it would otherwise go through the list entry by entry, none playable):
#   bar ms         launch to the bar's window mapped (xdotool, every ~10 ms).
#   RSS MiB        VmRSS of the player's tree once it has settled (its CPU
#                  still for 1 s, at least 2 s after the launch).
#   bytes/entry    (RSS with the list - RSS without - the paths' bytes)
#                  / LIST_ENTRIES, from the medians.
#   quit ms        SIGTERM to the process gone, polled every ~10 ms; counted
#                  only when the saved "QB01.hen" is the list it started on,
#                  byte for byte.
# Everything started here is ended, and the temp folder removed, on any exit.
set -euo pipefail

PLAYER=${1:-build/quenby}
ROUNDS=${ROUNDS:-5}
IDLE_ROUNDS=${IDLE_ROUNDS:-3}
STALL_ROUNDS=${STALL_ROUNDS:-$ROUNDS}
OUT=${OUT:-}
CASES=${CASES:-sd hd fs music hd60 hevc i1080 list}
LIST_ENTRIES=1000000
LIST_PATH_BYTES=60
LIST_SETTLE_TIMEOUT=60 # seconds after the launch; the RSS is taken then anyway
QUIT_TIMEOUT=20        # seconds after SIGTERM; the player is killed after that
FULL_AT=1          # seconds after the launch: FULL is clicked (fs case)
FULL_X=190 FULL_Y=79 # the FULL button on the bar at the origin
# The bar's STILL, PLAY and STOP buttons, and a spot off the bar where the
# pointer is parked after a click so that no button stays lit under it.
STILL_X=289 STILL_Y=30 PLAY_X=255 PLAY_Y=58 STOP_X=255 STOP_Y=30
PARK_X=1200 PARK_Y=1000
PAUSE_AT=3    # seconds after the launch: STILL (paused) or PLAY (list)
IDLE_SETTLE=3 # seconds after the state is confirmed: the idle measurement
# The LCD's counter and the picture's top left corner (the paused check), and
# the bar's title line (the list check).
STILL_AREA="0 48 210 84" TITLE_AREA="58 24 148 24"
TITLE_TIMEOUT=40 # seconds after STOP: the title line starts moving some time after
BIG_SCREEN=2560x1600 # 92 rows of bar above a 2560x1440 picture, and some
MUSIC_SECONDS=60     # outlasts the measurement

CLIP_SECONDS=20
FROM=2 # seconds after the launch: start-up is left out ...
TO=18  # ... and the end of the clip
IDLE_SECONDS=30
FIRST_FRAME_TIMEOUT=15 # seconds; the poll gives up (n/a) after that
DRAG_AFTER=3           # seconds after the launch
DRAG_STEPS=500         # 2 px every 10 ms: about 5 s
# The bar's position knob: x = 62 + 206 * position / length is its left edge,
# it is 23 px wide, and row 9 runs through it.
KNOB_LEFT=62 KNOB_TRAVEL=206 KNOB_HALF=11 KNOB_Y=9

# mpv and awk want a dot as the decimal point.
export LC_NUMERIC=C

die() { echo "playback_vs_mpv: $*" >&2; exit 2; }
note() { echo "playback_vs_mpv: $*" >&2; }

[[ $ROUNDS =~ ^[1-9][0-9]*$ ]] || die "ROUNDS must be a positive number"
[[ $IDLE_ROUNDS =~ ^[0-9]+$ ]] || die "IDLE_ROUNDS must be a number"
[[ $STALL_ROUNDS =~ ^[0-9]+$ ]] || die "STALL_ROUNDS must be a number"
for tool in ffmpeg mpv Xvfb xdotool pgrep awk sort; do
    command -v "$tool" >/dev/null || die "$tool is missing"
done
[[ -x $PLAYER ]] || die "no player at $PLAYER"
PLAYER=$(cd "$(dirname "$PLAYER")" && pwd)/$(basename "$PLAYER")
PROBE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x_probe.py
[[ -f $PROBE ]] || die "x_probe.py is missing beside this script"
PY=''
for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c 'import Xlib' 2>/dev/null; then
        PY=$(command -v "$candidate")
        break
    fi
done
[[ -n $PY ]] || die "python3 with Xlib is missing (Debian: python3-xlib)"

HZ=$(getconf CLK_TCK)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/playback_vs_mpv.XXXXXX")

# shellcheck source=bench/lib/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/processes.sh"
# shellcheck source=bench/lib/settings_file.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/settings_file.sh"

cleanup() {
    stop_all
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Launches the player or mpv in the background on $DISP; sets PID.
#   launch <quenby|mpv> <dir> [mpv options...] [clip]
launch() {
    local who=$1 dir=$2
    shift 2
    if [[ $who == quenby ]]; then
        env -u WAYLAND_DISPLAY DISPLAY="$DISP" QT_QPA_PLATFORM=xcb \
            QUENBY_HOME="$dir/home" QUENBY_FRAME_STATS="$dir/frame-stats" \
            QUENBY_TICK_STATS="$dir/tick-stats" \
            "$PLAYER" "$@" </dev/null >"$dir/log" 2>&1 &
    else
        # --no-terminal: the player's libmpv has no terminal output either.
        env -u WAYLAND_DISPLAY DISPLAY="$DISP" \
            mpv --no-config --no-terminal --vo=x11 --ao=null \
            --input-ipc-server="$dir/mpv.sock" "$@" </dev/null >"$dir/log" 2>&1 &
    fi
    PID=$!
    LIVE[$PID]=1
}

# --- results ----------------------------------------------------------------------
declare -A VALS=() # "tag|who|figure" -> space-separated values, one a round
add() { VALS[$1]="${VALS[$1]:-} $2"; }

RUN=0
new_run_dir() {
    RUN=$((RUN + 1))
    RUN_DIR=$WORK/run$RUN
    mkdir -p "$RUN_DIR/home"
}

ended_early() { # <what> <dir>
    note "$1 ended early; its last output:"
    tail -n 5 "$2/log" >&2 || true
}

# Says on standard error when no visible window of <pid> on $DISP is
# <width>x<height>: the picture is not shown at 100 %.
check_picture_size() {
    local pid=$1 width=$2 height=$3 window sizes='' WIDTH HEIGHT
    for window in $(DISPLAY=$DISP xdotool search --onlyvisible --pid "$pid" 2>/dev/null </dev/null); do
        WIDTH='' HEIGHT=''
        eval "$(DISPLAY=$DISP xdotool getwindowgeometry --shell "$window" 2>/dev/null </dev/null |
            grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
        [[ $WIDTH == "$width" && $HEIGHT == "$height" ]] && return 0
        sizes+=" ${WIDTH}x$HEIGHT"
    done
    note "  no ${width}x$height window: the picture is not at 100 % (windows:${sizes:- none})"
}

# One playback run: CPU, drops, RSS and first frame.
#   play_run <quenby|mpv> <tag> <clip> <width> [height]
# The tag fs plays full screen on a screen of the clip's size; music plays
# without a picture (and no first-frame poll); hd60 and hevc play on
# BIG_SCREEN and check that the picture is at 100 % (<width>x<height>).
play_run() {
    local who=$1 tag=$2 clip=$3 width=$4 height=${5:-}
    local start poller='' t0 t1 p0 p1 x0 x1 hwm drops=n/a dec=n/a ff=''
    local -a options=(--geometry=+0+92)
    new_run_dir
    local dir=$RUN_DIR
    case $tag in
    fs)
        start_xvfb "$dir" 1280x720
        options=(--fs)
        write_full_screen_settings "$dir/home"
        ;;
    music)
        start_xvfb "$dir"
        options=(--no-video)
        ;;
    hd60 | hevc) start_xvfb "$dir" "$BIG_SCREEN" ;;
    i1080)
        start_xvfb "$dir" "$BIG_SCREEN"
        options+=(--deinterlace=yes)
        ;;
    *) start_xvfb "$dir" ;;
    esac
    if [[ $tag != music ]]; then
        DISPLAY=$DISP "$PY" "$PROBE" first-frame "$dir/ready" "$dir/stamp" "$width" \
            "$FIRST_FRAME_TIMEOUT" </dev/null >"$dir/first-frame" 2>"$dir/probe.log" &
        poller=$!
        LIVE[$poller]=1
        wait_for_file "$dir/ready" 100 || note "the screen poll did not start (see $dir/probe.log)"
    fi
    start=$(now)
    echo "$start" >"$dir/stamp"
    if [[ $who == quenby ]]; then
        launch quenby "$dir" "$clip"
    else
        launch mpv "$dir" "${options[@]}" "$clip"
    fi
    if [[ $tag == fs && $who == quenby ]]; then
        sleep_until "$start" "$FULL_AT"
        DISPLAY=$DISP xdotool mousemove "$FULL_X" "$FULL_Y" click 1 </dev/null >>"$dir/log" 2>&1 ||
            note "  xdotool could not click FULL"
    fi
    sleep_until "$start" "$FROM"
    if ! ours_alive "$PID"; then
        ended_early "$who on $tag" "$dir"
        stop_process "$PID"
        stop_process "$poller"
        stop_process "$XVFB"
        return
    fi
    t0=$(now)
    p0=$(tree_ticks "$PID")
    x0=$(tree_ticks "$XVFB")
    sleep_until "$start" "$TO"
    t1=$(now)
    p1=$(tree_ticks "$PID")
    x1=$(tree_ticks "$XVFB")
    hwm=$(tree_status_kib VmHWM "$PID")
    # After the measurement: the X server's answers are not counted.
    if [[ -n $height ]]; then check_picture_size "$PID" "$width" "$height"; fi
    if [[ $who == mpv && $tag != music ]]; then
        read -r drops dec < <("$PY" "$PROBE" mpv-get "$dir/mpv.sock" frame-drop-count decoder-frame-drop-count) || true
    fi
    stop_process "$PID"
    if [[ $who == quenby && $tag != music && -s $dir/frame-stats ]]; then
        read -r _ drops _ dec <"$dir/frame-stats" || true
    fi
    if [[ -n $poller ]]; then
        stop_process "$poller"
        ff=$(head -n 1 "$dir/first-frame" 2>/dev/null || true)
    fi
    stop_process "$XVFB"

    local cpu pcpu xcpu
    read -r cpu pcpu xcpu < <(awk -v p0="$p0" -v p1="$p1" -v x0="$x0" -v x1="$x1" \
        -v t0="$t0" -v t1="$t1" -v hz="$HZ" -v w="$((TO - FROM))" 'BEGIN {
            k = w / (t1 - t0) / hz
            printf "%.3f %.3f %.3f\n", (p1 - p0 + x1 - x0) * k, (p1 - p0) * k, (x1 - x0) * k }') || true
    add "$tag|$who|cpu" "$cpu"
    add "$tag|$who|pcpu" "$pcpu"
    add "$tag|$who|xcpu" "$xcpu"
    if [[ $drops =~ ^[0-9]+$ ]]; then add "$tag|$who|drops" "$drops"; fi
    if [[ $dec =~ ^[0-9]+$ ]]; then add "$tag|$who|dec" "$dec"; fi
    add "$tag|$who|rss" "$(awk -v k="$hwm" 'BEGIN { printf "%.1f", k / 1024 }')"
    if [[ $ff =~ ^[0-9]+$ ]]; then add "$tag|$who|ff" "$ff"; fi
    note "  $tag $who: cpu ${cpu} s (player $pcpu, X $xcpu), dropped $drops (decoder $dec)," \
        "peak RSS $((hwm / 1024)) MiB, first frame ${ff:-n/a} ms"
}

# Clicks the bar at <x> <y> and parks the pointer off the bar.
click_bar() {
    DISPLAY=$DISP xdotool mousemove "$1" "$2" click 1 mousemove "$PARK_X" "$PARK_Y" \
        </dev/null >>"$RUN_DIR/log" 2>&1 || note "  xdotool could not click at $1,$2"
}

# "changed" or "same": whether the screen rectangle <x y w h> changes within
# <seconds> ("n/a" when it cannot be told).
screen_changes() {
    local -a area
    read -r -a area <<<"$1"
    DISPLAY=$DISP "$PY" "$PROBE" changes "${area[@]}" "$2" 2>>"$RUN_DIR/probe.log" || echo n/a
}

# The player's CPU over IDLE_SECONDS, as % of one core, in one state:
#   idle_run <none|paused|list>
# none: no file, from FROM on. paused: the 720p clip, STILL clicked at
# PAUSE_AT (again, up to twice more, while the picture still moves). list: a
# list of the clips that does not play at start, PLAY clicked at PAUSE_AT and
# STOP a second later, so that the title line shows the entry, and a wait
# for it to move. Both from IDLE_SETTLE after the last check.
idle_run() {
    local state=$1 start from=$FROM t0 t1 k0 k1 pct moving tries reached=yes
    new_run_dir
    local dir=$RUN_DIR
    if [[ $state == list ]]; then
        write_quiet_start_settings "$dir/home"
        printf '%s\r\n' "$CLIP_MUSIC" "$CLIP_SD" "$CLIP_HD" >"$dir/home/QB01.hen"
    fi
    start_xvfb "$dir"
    start=$(now)
    case $state in
    paused) launch quenby "$dir" "$CLIP_HD" ;;
    *) launch quenby "$dir" ;;
    esac
    if [[ $state != none ]]; then
        sleep_until "$start" "$PAUSE_AT"
    fi
    case $state in
    paused)
        for ((tries = 0; tries < 3; tries++)); do
            click_bar "$STILL_X" "$STILL_Y"
            sleep_until "$(now)" 0.5
            moving=$(screen_changes "$STILL_AREA" 1)
            [[ $moving == changed ]] || break
        done
        if [[ $moving != same ]]; then
            reached=no
            note "  the player did not pause (the LCD or the picture: $moving)"
        fi
        ;;
    list)
        click_bar "$PLAY_X" "$PLAY_Y"
        sleep_until "$(now)" 1
        click_bar "$STOP_X" "$STOP_Y"
        moving=$(screen_changes "$TITLE_AREA" "$TITLE_TIMEOUT")
        if [[ $moving != changed ]]; then
            reached=no
            note "  the title line does not move (stopped with a list: $moving)"
        fi
        ;;
    esac
    if [[ $state != none ]]; then
        from=$(awk -v s="$start" -v n="$(now)" -v k="$IDLE_SETTLE" 'BEGIN { printf "%.3f", n - s + k }')
    fi
    sleep_until "$start" "$from"
    if [[ $reached != yes ]] || ! ours_alive "$PID"; then
        ours_alive "$PID" || ended_early "the idle player ($state)" "$dir"
        note "  idle quenby ($state): not counted"
        stop_process "$PID"
        stop_process "$XVFB"
        return
    fi
    t0=$(now)
    k0=$(($(tree_ticks "$PID") + $(tree_ticks "$XVFB")))
    sleep_until "$t0" "$IDLE_SECONDS"
    t1=$(now)
    k1=$(($(tree_ticks "$PID") + $(tree_ticks "$XVFB")))
    stop_process "$PID"
    stop_process "$XVFB"
    pct=$(awk -v a="$k0" -v b="$k1" -v t0="$t0" -v t1="$t1" -v hz="$HZ" \
        'BEGIN { printf "%.3f", (b - a) / hz / (t1 - t0) * 100 }')
    add "idle|$state|idle" "$pct"
    note "  idle quenby ($state): $pct % of one core"
}

# xdotool arguments for one drag: press on the knob at <x>, sweep between the
# knob's two ends in 2 px steps every 10 ms, end in the middle and release.
drag_args() {
    awk -v x="$1" -v y="$KNOB_Y" -v l="$((KNOB_LEFT + KNOB_HALF))" \
        -v r="$((KNOB_LEFT + KNOB_TRAVEL + KNOB_HALF))" \
        -v m="$((KNOB_LEFT + KNOB_TRAVEL / 2 + KNOB_HALF))" -v steps="$DRAG_STEPS" 'BEGIN {
        printf "mousemove\n%d\n%d\nsleep\n0.05\nmousedown\n1\n", x, y
        dir = 1
        for (i = 0; i < steps; i++) {
            x += 2 * dir
            if (x >= r) { x = r; dir = -1 } else if (x <= l) { x = l; dir = 1 }
            printf "mousemove\n%d\n%d\nsleep\n0.01\n", x, y
        }
        while (x != m) {
            if (x < m) x = (m - x >= 2 ? x + 2 : m); else x = (x - m >= 2 ? x - 2 : m)
            printf "mousemove\n%d\n%d\nsleep\n0.01\n", x, y
        }
        printf "sleep\n0.05\nmouseup\n1\n"
    }'
}

# The player's longest GUI-thread stall while the knob is dragged.
stall_run() {
    local clip=$1 start x gap=n/a xd
    new_run_dir
    local dir=$RUN_DIR
    start_xvfb "$dir"
    start=$(now)
    launch quenby "$dir" "$clip"
    sleep_until "$start" "$DRAG_AFTER"
    if ! ours_alive "$PID"; then
        ended_early "the player (drag)" "$dir"
        stop_process "$PID"
        stop_process "$XVFB"
        return
    fi
    x=$(DISPLAY=$DISP "$PY" "$PROBE" knob 2>>"$dir/probe.log" || true)
    if ! [[ $x =~ ^[0-9]+$ ]]; then
        # Not found on screen: where it should be by now, playing from the launch.
        x=$(awk -v s="$start" -v n="$(now)" -v l="$KNOB_LEFT" -v t="$KNOB_TRAVEL" \
            -v h="$KNOB_HALF" -v len="$CLIP_SECONDS" 'BEGIN { printf "%d", l + h + t * (n - s) / len }')
        note "  knob not found on screen; pressing at x=$x"
    fi
    local -a args
    mapfile -t args < <(drag_args "$x")
    DISPLAY=$DISP xdotool "${args[@]}" </dev/null >"$dir/xdotool.log" 2>&1 &
    xd=$!
    LIVE[$xd]=1
    wait "$xd" || note "  xdotool failed (see $dir/xdotool.log)"
    unset "LIVE[$xd]"
    sleep_until "$(now)" 1
    local alive=yes
    ours_alive "$PID" || alive=no
    stop_process "$PID"
    stop_process "$XVFB"
    if [[ -s $dir/tick-stats ]]; then
        read -r _ gap <"$dir/tick-stats" || true
    fi
    if [[ $gap =~ ^[0-9.]+$ ]]; then add "drag|quenby|stall" "$gap"; fi
    if [[ $alive != yes ]]; then note "  the player ended during the drag"; fi
    note "  drag quenby: knob at x=$x, longest tick gap $gap ms"
}

# Milliseconds from <start> until a visible window of <pid> is mapped on
# $DISP, or "n/a" after <seconds>.
bar_shown_ms() {
    local start=$1 pid=$2 seconds=$3 t
    while ours_alive "$pid"; do
        if DISPLAY=$DISP xdotool search --onlyvisible --pid "$pid" </dev/null >/dev/null 2>&1; then
            t=$(now)
            awk -v s="$start" -v t="$t" 'BEGIN { printf "%d", (t - s) * 1000 }'
            return
        fi
        if awk -v s="$start" -v n="$(now)" -v k="$seconds" 'BEGIN { exit !(n - s > k) }'; then
            break
        fi
        sleep 0.01
    done
    echo n/a
}

# Waits until the tree of <pid> has used at most 2 clock ticks in 1 s, no
# sooner than 2 s after <start> and no later than LIST_SETTLE_TIMEOUT.
wait_settled() {
    local start=$1 pid=$2 k0 k1
    sleep_until "$start" 2
    k0=$(tree_ticks "$pid")
    while ours_alive "$pid"; do
        sleep_until "$(now)" 1
        k1=$(tree_ticks "$pid")
        ((k1 - k0 <= 2)) && return 0
        k0=$k1
        if awk -v s="$start" -v n="$(now)" -v k="$LIST_SETTLE_TIMEOUT" 'BEGIN { exit !(n - s > k) }'; then
            note "  the player did not settle in ${LIST_SETTLE_TIMEOUT} s"
            return 1
        fi
    done
    return 1
}

# One start and quit, with the long list (with) or without one (none).
#   list_run <with|none>
list_run() {
    local kind=$1 start bar rss t0 t1 quit=n/a
    new_run_dir
    local dir=$RUN_DIR
    write_quiet_start_settings "$dir/home"
    if [[ $kind == with ]]; then cp "$LIST_FILE" "$dir/home/QB01.hen"; fi
    start_xvfb "$dir"
    start=$(now)
    launch quenby "$dir"
    bar=$(bar_shown_ms "$start" "$PID" "$LIST_SETTLE_TIMEOUT")
    wait_settled "$start" "$PID" || true
    if ! ours_alive "$PID"; then
        ended_early "the player (list $kind)" "$dir"
        stop_process "$PID"
        stop_process "$XVFB"
        return
    fi
    rss=$(tree_status_kib VmRSS "$PID")
    t0=$(now)
    kill -TERM "$PID"
    while ours_alive "$PID"; do
        if awk -v s="$t0" -v n="$(now)" -v k="$QUIT_TIMEOUT" 'BEGIN { exit !(n - s > k) }'; then
            break
        fi
        sleep 0.01
    done
    t1=$(now)
    local gone=yes
    ours_alive "$PID" && gone=no
    stop_process "$PID"
    stop_process "$XVFB"
    if [[ $gone == yes ]]; then
        quit=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%d", (b - a) * 1000 }')
    fi
    if [[ $kind == with ]] && ! cmp -s "$LIST_FILE" "$dir/home/QB01.hen"; then
        note "  the list saved at quit is not the list read at start (see $dir/home)"
        quit=n/a
    fi
    add "list|$kind|rss" "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
    if [[ $quit != n/a ]]; then add "list|$kind|quit" "$quit"; fi
    if [[ $bar != n/a ]]; then add "list|$kind|bar" "$bar"; fi
    note "  list $kind: bar ${bar} ms, RSS $((rss / 1024)) MiB, quit ${quit} ms"
}

# --- the clips ----------------------------------------------------------------------
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
has_case() { [[ " $CASES " == *" $1 "* ]]; }
CLIP_SD=$WORK/clip640.mpg
CLIP_HD=$WORK/clip720.mp4
CLIP_MUSIC=$WORK/music.mp3
CLIP_HD60=$WORK/clip1080p60.mp4
CLIP_HEVC=$WORK/clip1440.mp4
CLIP_I1080=$WORK/clip1080i.ts
note "making the clips in $WORK"
ff -f lavfi -i "testsrc2=size=640x480:rate=30" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000" -t "$CLIP_SECONDS" \
    -c:v mpeg1video -b:v 2M -c:a mp2 -b:a 192k -ar 48000 -f mpeg "$CLIP_SD"
ff -f lavfi -i "testsrc2=size=1280x720:rate=30" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000" -t "$CLIP_SECONDS" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k \
    -movflags +faststart "$CLIP_HD"
# The idle state with a list names it too.
ff -f lavfi -i "sine=frequency=440:sample_rate=44100" -t "$MUSIC_SECONDS" \
    -c:a libmp3lame -b:a 192k "$CLIP_MUSIC"
if has_case hd60; then
    ff -f lavfi -i "testsrc2=size=1920x1080:rate=60" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000" -t "$CLIP_SECONDS" \
        -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k \
        -movflags +faststart "$CLIP_HD60"
fi
if has_case hevc; then
    made=$SECONDS
    ff -f lavfi -i "testsrc2=size=2560x1440:rate=30" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000" -t "$CLIP_SECONDS" \
        -c:v libx265 -preset ultrafast -pix_fmt yuv420p10le -x265-params log-level=error \
        -tag:v hvc1 -c:a aac -b:a 128k -movflags +faststart "$CLIP_HEVC"
    note "the 2560x1440 HEVC clip took $((SECONDS - made)) s to make"
fi
if has_case i1080; then
    ff -f lavfi -i "testsrc2=size=1920x1080:rate=50" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000" -t "$CLIP_SECONDS" \
        -vf interlace=scan=tff -c:v mpeg2video -b:v 15M -flags +ildct+ilme -top 1 \
        -c:a mp2 -b:a 192k -ar 48000 -f mpegts "$CLIP_I1080"
fi
LIST_FILE=$WORK/list.hen
if has_case list; then
    # Distinct paths, each padded to LIST_PATH_BYTES, as the player writes
    # them: CR LF after each.
    awk -v n="$LIST_ENTRIES" -v w="$LIST_PATH_BYTES" 'BEGIN {
        for (i = 0; i < n; i++) {
            p = sprintf("/srv/media/list/%04d/%07d-", i % 1000, i)
            while (length(p) < w - 4) p = p "x"
            printf "%s.mp3\r\n", p
        }
    }' >"$LIST_FILE"
fi

LOAD=$(cut -d' ' -f1 /proc/loadavg)
PLAY_CASES=$(wc -w <<<"${CASES//list/}")
LIST_CASES=$(($(wc -w <<<"$CASES") - PLAY_CASES))
# A playback run is TO s and about 2 s of set-up and quit; a list round two
# starts of about 8 s; the idle states take FROM, and PAUSE_AT plus about 6 s
# of clicks and checks (and the list about 15 s more for its title line),
# before IDLE_SECONDS.
IDLE_GUESS=$((3 * (IDLE_SECONDS + 1) + FROM + 2 * (PAUSE_AT + IDLE_SETTLE + 6) + 15))
SECONDS_GUESS=$((ROUNDS * 2 * PLAY_CASES * (TO + 2) + ROUNDS * LIST_CASES * 2 * 8 + IDLE_ROUNDS * IDLE_GUESS + STALL_ROUNDS * (DRAG_AFTER + 8)))
note "player $PLAYER; ${ROUNDS} rounds; about $((SECONDS_GUESS / 60 + 1)) minutes"
if awk -v l="$LOAD" 'BEGIN { exit !(l > 0.5) }'; then
    note "load average $LOAD before the start: other work on the machine skews the figures"
fi

for ((round = 1; round <= ROUNDS || round <= IDLE_ROUNDS || round <= STALL_ROUNDS; round++)); do
    note "round $round"
    if ((round <= ROUNDS)); then
        # Who goes first alternates from round to round, so that neither
        # always starts on a machine just left by the other.
        order=(quenby mpv)
        ((round % 2 == 0)) && order=(mpv quenby)
        for tag in $CASES; do
            for who in "${order[@]}"; do
                case $tag in
                sd) play_run "$who" sd "$CLIP_SD" 640 ;;
                hd) play_run "$who" hd "$CLIP_HD" 1280 ;;
                fs) play_run "$who" fs "$CLIP_HD" 1280 ;;
                music) play_run "$who" music "$CLIP_MUSIC" 0 ;;
                hd60) play_run "$who" hd60 "$CLIP_HD60" 1920 1080 ;;
                hevc) play_run "$who" hevc "$CLIP_HEVC" 2560 1440 ;;
                i1080) play_run "$who" i1080 "$CLIP_I1080" 1920 1080 ;;
                # No peer: the player with the list and without, in turn.
                list) if [[ $who == quenby ]]; then
                    if ((round % 2)); then list_run with; list_run none; else list_run none; list_run with; fi
                fi ;;
                *) die "unknown case $tag" ;;
                esac
            done
        done
    fi
    if ((round <= IDLE_ROUNDS)); then
        for state in none paused list; do idle_run "$state"; done
    fi
    if ((round <= STALL_ROUNDS)); then stall_run "$CLIP_HD"; fi
done

# --- the table ----------------------------------------------------------------------
# "median min max n" of a list, or "n/a"
summary() {
    local list=${1:-}
    if [[ -z ${list// /} ]]; then
        echo n/a
        return
    fi
    tr ' ' '\n' <<<"$list" | grep . | sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR], NR }'
}

cell() { # <summary> <decimals>
    if [[ $1 == n/a ]]; then
        echo n/a
        return
    fi
    local m lo hi
    read -r m lo hi _ <<<"$1"
    printf "%.${2}f (%.${2}f-%.${2}f)" "$m" "$lo" "$hi"
}

median_of() { echo "${1%% *}"; } # "n/a" stays "n/a"

LINES_OUT=()
row() { # <clip> <figure> <quenby cell> <mpv cell> <ratio> <aim>
    LINES_OUT+=("$(printf '%-14s %-20s %-26s %-26s %-6s %s' "$@")")
}

# Adds one compared figure. <aim>: ratio:<max> | le | plus:<MiB> | none
compare_row() {
    local clip=$1 figure=$2 key=$3 decimals=$4 aim=$5
    local q m qm mm ratio verdict=''
    q=$(summary "${VALS[$key|quenby|${figure%%:*}]:-}")
    m=$(summary "${VALS[$key|mpv|${figure%%:*}]:-}")
    qm=$(median_of "$q")
    mm=$(median_of "$m")
    ratio=$(awk -v a="$qm" -v b="$mm" 'BEGIN { if (a != "n/a" && b != "n/a" && b > 0) printf "%.2f", a / b; else print "-" }')
    if [[ $qm != n/a && $mm != n/a ]]; then
        case $aim in
        ratio:*) verdict=$(awk -v a="$qm" -v b="$mm" -v k="${aim#ratio:}" \
            'BEGIN { printf "aim <= %s x mpv: %s", k, (a <= k * b ? "ok" : "MISSED") }') ;;
        le) verdict=$(awk -v a="$qm" -v b="$mm" 'BEGIN { printf "aim <= mpv: %s", (a <= b ? "ok" : "MISSED") }') ;;
        plus:*) verdict=$(awk -v a="$qm" -v b="$mm" -v k="${aim#plus:}" \
            'BEGIN { printf "aim <= mpv + %s MiB: %s", k, (a <= b + k ? "ok" : "MISSED") }') ;;
        esac
    fi
    row "$clip" "${figure#*:}" "$(cell "$q" "$decimals")" "$(cell "$m" "$decimals")" "$ratio" "$verdict"
}

solo_row() { # <clip> <figure> <key> <decimals> <max, or - for no aim> <unit>
    local q qm verdict=''
    q=$(summary "${VALS[$3]:-}")
    qm=$(median_of "$q")
    if [[ $qm != n/a && $5 != - ]]; then
        verdict=$(awk -v a="$qm" -v k="$5" -v u="$6" \
            'BEGIN { printf "aim <= %s%s: %s", k, u, (a <= k ? "ok" : "MISSED") }')
    fi
    row "$1" "$2" "$(cell "$q" "$4")" "-" "-" "$verdict"
}

row clip figure "quenby (median, min-max)" "mpv (median, min-max)" ratio ""
for tag in $CASES; do
    cpuaim=ratio:1.05
    case $tag in
    list) continue ;;
    sd) label="640x480 mpeg1" ;;
    hd) label="1280x720 h264" ;;
    fs) label="720p h264 full" ;;
    music) label="mp3 192k" cpuaim=ratio:1.25 ;;
    hd60) label="1080p60 h264" ;;
    hevc) label="1440p hevc10" ;;
    i1080) label="1080i mpeg2 deint" ;;
    esac
    compare_row "$label" "cpu:cpu s (tree+X)" "$tag" 2 "$cpuaim"
    compare_row "$label" "pcpu:  cpu s player" "$tag" 2 none
    compare_row "$label" "xcpu:  cpu s X" "$tag" 2 none
    if [[ $tag != music ]]; then
        compare_row "$label" "drops:dropped frames" "$tag" 0 le
        compare_row "$label" "dec:  decoder drops" "$tag" 0 none
    fi
    compare_row "$label" "rss:peak RSS MiB" "$tag" 1 plus:15
    # The player enters full screen by a click after its first frame: no aim.
    # Music has no picture to find.
    case $tag in
    fs) compare_row "$label" "ff:first frame ms" "$tag" 0 none ;;
    music) ;;
    *) compare_row "$label" "ff:first frame ms" "$tag" 0 ratio:1.1 ;;
    esac
done
solo_row "no file" "idle cpu % core" "idle|none|idle" 2 0.5 " %"
solo_row "paused 720p" "idle cpu % core" "idle|paused|idle" 2 0.5 " %"
solo_row "stopped, list" "idle cpu % core" "idle|list|idle" 2 0.5 " %"
solo_row "1280x720 h264" "drag stall ms" "drag|quenby|stall" 1 20 " ms"
if has_case list; then
    label="$((LIST_ENTRIES / 1000))k list"
    solo_row "no list" "bar ms" "list|none|bar" 0 - ""
    solo_row "$label" "bar ms" "list|with|bar" 0 - ""
    solo_row "no list" "RSS MiB" "list|none|rss" 1 - ""
    solo_row "$label" "RSS MiB" "list|with|rss" 1 - ""
    with=$(median_of "$(summary "${VALS[list|with|rss]:-}")")
    none=$(median_of "$(summary "${VALS[list|none|rss]:-}")")
    per=n/a verdict=''
    if [[ $with != n/a && $none != n/a ]]; then
        per=$(awk -v a="$with" -v b="$none" -v n="$LIST_ENTRIES" -v w="$LIST_PATH_BYTES" \
            'BEGIN { printf "%.0f", ((a - b) * 1048576 - n * w) / n }')
        verdict="aim <= 120 B: $( ((per <= 120)) && echo ok || echo MISSED)"
    fi
    row "$label" "bytes/entry" "$per" "-" "-" "$verdict"
    solo_row "no list" "quit ms" "list|none|quit" 0 - ""
    solo_row "$label" "quit ms" "list|with|quit" 0 500 " ms"
fi

{
    echo
    echo "Playback beside mpv $(mpv --version | awk 'NR == 1 { print $2 }'), $(nproc) cores," \
        "private Xvfb a run; ${ROUNDS} rounds (idle ${IDLE_ROUNDS}, drag ${STALL_ROUNDS})," \
        "QUENBY_RENDER=${QUENBY_RENDER:-unset}"
    music=''
    if has_case music; then music=" (the mp3: ${MUSIC_SECONDS} s)"; fi
    echo "cpu s over ${FROM}-${TO} s of each ${CLIP_SECONDS} s clip$music;" \
        "idle over ${IDLE_SECONDS} s; dropped frames = frame-drop-count;" \
        "ratio = medians quenby/mpv"
    printf '%s\n' "${LINES_OUT[@]}"
} >"$WORK/table"
cat "$WORK/table"
if [[ -n $OUT ]]; then
    cp "$WORK/table" "$OUT"
fi
