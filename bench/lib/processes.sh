# Process and display helpers shared by the side-by-side benchmarks.
# Sourced, not run. The sourcing script defines die() and sets WORK, and calls
# stop_all from its EXIT trap.

# Pids started here and not yet ended. A pid is only signalled while it is
# still this shell's unreaped or live child, so a reused pid is never hit.
declare -A LIVE=()
SLEEPER=''

ours_alive() {
    local stat rest
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    rest=${stat##*) }
    local -a f
    read -r -a f <<<"$rest"
    [[ ${f[1]} == "$$" && ${f[0]} != Z ]]
}

# Ends one process: SIGTERM, up to 5 s to go, then SIGKILL.
stop_process() {
    local pid=$1
    [[ -n $pid && -n ${LIVE[$pid]:-} ]] || return 0
    unset "LIVE[$pid]"
    if ours_alive "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            ours_alive "$pid" || break
            sleep 0.1
        done
        if ours_alive "$pid"; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    wait "$pid" 2>/dev/null || true
}


now() {
    local t=$EPOCHREALTIME
    echo "${t/,/.}"
}

# Sleeps until `offset` seconds after `start`; in the background, so a
# signal to the script is handled at once.
sleep_until() {
    local left
    left=$(awk -v s="$1" -v o="$2" -v n="$(now)" 'BEGIN { d = s + o - n; printf "%.3f", (d > 0 ? d : 0) }')
    sleep "$left" &
    SLEEPER=$!
    wait "$SLEEPER" || true
    SLEEPER=''
}

wait_for_file() { # <path> <tenths of a second>: until it is not empty
    local i
    for ((i = 0; i < $2; i++)); do
        if [[ -s $1 ]]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

descendants() {
    local child
    echo "$1"
    for child in $(pgrep -P "$1" || true); do
        descendants "$child"
    done
}

# CPU clock ticks of a process tree: each process's utime+stime plus the
# cutime+cstime of its reaped children.
tree_ticks() {
    local pid stat rest total=0
    local -a f
    for pid in $(descendants "$1"); do
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
        rest=${stat##*) } # the name in parentheses may hold spaces
        read -r -a f <<<"$rest"
        # rest starts at field 3 (state): utime 14, stime 15, cutime 16, cstime 17
        total=$((total + f[11] + f[12] + f[13] + f[14]))
    done
    echo "$total"
}

# A memory field of /proc/PID/status (VmHWM, VmRSS), in KiB, summed over
# <pid> and its descendants.
#   tree_status_kib <field> <pid>
tree_status_kib() {
    local pid kib total=0
    for pid in $(descendants "$2"); do
        kib=$(awk -v f="$1:" '$1 == f { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        total=$((total + ${kib:-0}))
    done
    echo "$total"
}

# Starts a private Xvfb in <dir> (of [size], 1280x1024 by default); sets XVFB
# (its pid) and DISP.
start_xvfb() {
    local dir=$1 size=${2:-1280x1024}
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" \
        </dev/null >"$dir/xvfb.log" 2>&1 &
    XVFB=$!
    LIVE[$XVFB]=1
    wait_for_file "$dir/display" 100 || die "Xvfb did not start (see $dir/xvfb.log)"
    DISP=:$(head -n 1 "$dir/display")
    # On a busy machine the server can name its display before it takes
    # clients; a player started then finds no display and ends.
    local i
    for ((i = 0; i < 100; i++)); do
        DISPLAY=$DISP xdotool getdisplaygeometry </dev/null >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    die "Xvfb on $DISP does not answer (see $dir/xvfb.log)"
}

# Ends every process started here that is still running.
stop_all() {
    local pid
    if [[ -n $SLEEPER ]]; then
        kill "$SLEEPER" 2>/dev/null || true
    fi
    for pid in "${!LIVE[@]}"; do
        stop_process "$pid"
    done
}
