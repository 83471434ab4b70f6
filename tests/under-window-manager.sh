#!/usr/bin/env bash
# Runs a suite with a window manager on the X display, as on a desktop: the
# manager is started, the suite waits until it has taken the screen (its
# EWMH check window on the root), runs, and the manager is stopped again.
# Skipped (77) where the manager is not installed.
#   under-window-manager.sh openbox|fluxbox SUITE [ARGUMENT...]
set -uo pipefail

wm=${1:?usage: under-window-manager.sh WM SUITE [ARGUMENT...]}
shift
command -v "$wm" >/dev/null || { echo "$wm is not installed: skipped"; exit 77; }
command -v xprop >/dev/null || { echo "xprop is not installed: skipped"; exit 77; }

managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if managed; then
    echo "a window manager already runs on $DISPLAY: skipped"
    exit 77
fi

# A home of its own: the manager's first-run files go there, and the
# defaults it writes are Debian's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
start() {
    case $wm in
        openbox) HOME=$home openbox --sm-disable >>"$home/wm.log" 2>&1 & ;;
        *) HOME=$home "$wm" >>"$home/wm.log" 2>&1 & ;;
    esac
    wm_pid=$!
    for _ in $(seq 100); do
        managed && return 0
        kill -0 "$wm_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    managed
}
# A server whose last client has just left resets, and refuses connections
# meanwhile: a manager that ends at once is started again.
for _ in 1 2 3; do
    start && break
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    sleep 0.5
done
if ! managed; then
    echo "$wm did not take the display:" >&2
    cat "$home/wm.log" >&2
    exit 1
fi

"$@"
rc=$?
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
# The check window stays behind a manager that is killed: the root's
# property is removed so the next manager (or suite) starts clean.
xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
exit $rc
