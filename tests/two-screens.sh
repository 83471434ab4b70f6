#!/usr/bin/env bash
# Runs a suite on an X server of its own whose 2560 x 1024 screen shows as
# two monitors of 1280 x 1024 side by side (RandR monitors, as two monitors
# joined into one desktop show themselves; the left one primary). Skipped
# (77) where Xvfb or python3's Xlib is missing.
#   two-screens.sh SUITE [ARGUMENT...]
set -uo pipefail

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
py=''
for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c 'import Xlib' 2>/dev/null; then
        py=$candidate
        break
    fi
done
[ -n "$py" ] || { echo "python3-xlib is not installed: skipped"; exit 77; }

folder=$(mktemp -d)
xvfb=''
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 2560x1024x24 -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.05
done
[ -s "$folder/display" ] || { echo "Xvfb did not start:" >&2; cat "$folder/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$folder/display")
# (-noreset: the monitors outlive the client that made them.)
"$py" "$(dirname "${BASH_SOURCE[0]}")/two-monitors.py" 1280 || exit 1
"$@"
