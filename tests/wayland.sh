#!/usr/bin/env bash
# The player on a Wayland session, under a headless weston: with XWayland it
# runs on the X server (its bar is found there through the X protocol) even
# though the session asks Qt for Wayland, plays a clip and keeps its bar
# above the picture (read back in pixels); without an X server it runs as a
# native Wayland client, says so in one line, and plays.
# Skipped (77) without weston, XWayland or Qt's Wayland plugin.
#   wayland.sh QUENBY MEDIA_DIR
set -uo pipefail

quenby=${1:?usage: wayland.sh QUENBY MEDIA_DIR}
media=${2:?usage: wayland.sh QUENBY MEDIA_DIR}
for tool in weston Xwayland xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland* >/dev/null 2>&1 || { echo "no Qt Wayland plugin: skipped"; exit 77; }

work=$(mktemp -d)
weston_pid=
player_pid=
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts weston on a socket of its own (more arguments go to weston).
start_weston() {
    local socket=$1
    shift
    weston --backend=headless-backend.so --use-pixman --socket="$socket" "$@" \
        >"$work/$socket.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
        sleep 0.1
    done
    cat "$work/$socket.log" >&2
    fail "weston did not start"
}
stop() {
    kill "$player_pid" 2>/dev/null
    wait "$player_pid" 2>/dev/null
    player_pid=
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    weston_pid=
}
# Starts the player on the clip with a trace; the session is a Wayland one.
start_player() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    env "$@" XDG_SESSION_TYPE=wayland QUENBY_HOME="$work/$name" \
        QUENBY_MCI_LOG="$work/$name/trace" "$quenby" "$media/clip640.mpg" \
        >"$work/$name/out" 2>&1 &
    player_pid=$!
}
# Waits until the trace shows the clip played on past a second.
plays() {
    local trace=$1
    for _ in $(seq 150); do
        awk -F'\t' '$1 == "status movie position" && $2 > 1000 { found = 1 } END { exit !found }' \
            "$trace" 2>/dev/null && return 0
        kill -0 "$player_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The bar's own pixels (a strip of its left-hand buttons, which stand
# still), read from the X server, must show on the screen the compositor
# composes, somewhere near where X places the bar (the compositor's frame
# shifts it a little): nothing of the picture may lie over them.
bar_on_screen() {
    local id X Y WIDTH HEIGHT SCREEN WINDOW shot
    id=$(DISPLAY=$display xdotool search --name 'Quenby PRO' | head -1)
    [ -n "$id" ] || return 1
    eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$id")"
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && WAYLAND_DISPLAY=xw weston-screenshooter) >/dev/null 2>&1
    shot=$(ls "$work"/wayland-screenshot*.png 2>/dev/null | head -1)
    [ -n "$shot" ] || { echo "no screenshot from weston" >&2; return 1; }
    ffmpeg -nostdin -loglevel error -y -f x11grab -window_id "$id" -i "$display" -frames:v 1 \
        -vf crop=40:60:10:20 -f rawvideo -pix_fmt rgb24 "$work/strip.rgb" || return 1
    local margin=64 left top
    left=$(( X + 10 - margin < 0 ? 0 : X + 10 - margin ))
    top=$(( Y + 20 - margin < 0 ? 0 : Y + 20 - margin ))
    ffmpeg -nostdin -loglevel error -y -i "$shot" \
        -vf "crop=$(( 40 + 2 * margin )):$(( 60 + 2 * margin )):$left:$top" \
        -f rawvideo -pix_fmt rgb24 "$work/around.rgb" || return 1
    bytes() { od -An -v -tu1 "$1" | tr -s ' ' '\n' | grep -v '^$'; }
    # Found where every byte of the strip matches.
    awk -v tw=120 -v th=60 -v sw=$(( 3 * (40 + 2 * margin) )) -v sh=$(( 60 + 2 * margin )) '
        NR == FNR { t[FNR - 1] = $1; next }
        { s[FNR - 1] = $1 }
        END {
            for (oy = 0; oy + th <= sh; ++oy)
                for (ox = 0; ox + tw <= sw; ox += 3) {
                    ok = 1
                    for (y = 0; y < th && ok; ++y)
                        for (x = 0; x < tw; ++x)
                            if (s[(oy + y) * sw + ox + x] != t[y * tw + x]) { ok = 0; break }
                    if (ok) exit 0
                }
            exit 1
        }' <(bytes "$work/strip.rgb") <(bytes "$work/around.rgb")
}

# With XWayland: weston names its X display in its log. A picture larger
# than the bar is likely to fall over it where the compositor places both.
start_weston xw --xwayland --debug --width=1280 --height=1024
display=
for _ in $(seq 50); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/xw.log")
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || fail "weston named no X display"
start_player xwayland WAYLAND_DISPLAY=xw DISPLAY="$display" QT_QPA_PLATFORM=wayland
plays "$work/xwayland/trace" || { cat "$work/xwayland/out" >&2; fail "the clip did not play on XWayland"; }
DISPLAY=$display xdotool search --name '^Quenby$' >/dev/null ||
    fail "no window of the player on XWayland's display $display"
grep -q "Wayland client" "$work/xwayland/out" && fail "said it runs as a Wayland client on XWayland"
if command -v weston-screenshooter >/dev/null && command -v ffmpeg >/dev/null; then
    bar_on_screen || fail "the bar is not all on the screen on XWayland (under its picture?)"
fi
stop

# Without an X server.
start_weston native
start_player native -u DISPLAY WAYLAND_DISPLAY=native
plays "$work/native/trace" || { cat "$work/native/out" >&2; fail "the clip did not play natively"; }
[ "$(grep -c "running as a Wayland client" "$work/native/out")" = 1 ] ||
    { cat "$work/native/out" >&2; fail "no one line about the Wayland client"; }
stop
echo "ok: XWayland on $display and native Wayland"
