#!/usr/bin/env python3
"""Small X and mpv probes for bench/playback_vs_mpv.sh.

  x_probe.py first-frame READY STAMP WIDTH TIMEOUT
      Connects to $DISPLAY, writes the file READY, waits for the file STAMP
      (the launch time, seconds since the epoch, written by the caller right
      before it starts the player), then polls the screen until the picture
      is up and prints the milliseconds from the launch, or "n/a".
  x_probe.py knob
      Prints the screen x of the middle of the player's position knob, or "n/a".
  x_probe.py changes X Y W H SECONDS
      Grabs the screen rectangle now and about every 100 ms for SECONDS and
      prints "changed" when any grab differs from the first, else "same"
      ("n/a" without a display): whether a picture, an LCD or a title line
      is moving.
  x_probe.py mpv-get SOCKET PROPERTY...
      Asks mpv over its JSON IPC socket for each property and prints the
      values on one line, "n/a" for any it did not give.

Needs python3-xlib for all but mpv-get.
"""
import json
import os
import socket
import sys
import time

# Rows below the player's bar (92 px tall) that lie inside the picture for
# both players: the player's picture window at (0,0) or (0,92), mpv's at (0,92).
PICTURE_ROWS = (120, 200, 300, 400)
# The empty screen and an empty video window are black or grey; the test
# clip's first frame is mostly saturated colour bars.
SATURATED = 96
PICTURE_SHARE = 0.25


def screen_root():
    from Xlib import display
    d = display.Display()
    return d, d.screen().root


def grab_row(root, x, y, width):
    from Xlib import X
    data = root.get_image(x, y, width, 1, X.ZPixmap, 0xFFFFFFFF).data
    # 24-bit depth is stored 32 bits a pixel, B G R X on a little-endian server.
    return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]


def saturated_share(root, width):
    total = hits = 0
    for y in PICTURE_ROWS:
        for r, g, b in grab_row(root, 0, y, width)[::8]:
            total += 1
            if max(r, g, b) - min(r, g, b) >= SATURATED:
                hits += 1
    return hits / total


def first_frame(ready, stamp, width, timeout):
    try:
        _, root = screen_root()
        width = min(int(width), root.get_geometry().width)
        with open(ready, "w") as f:
            f.write("1\n")
        start = None
        give_up = time.time() + 30
        while start is None and time.time() < give_up:
            try:
                with open(stamp) as f:
                    text = f.read()
                # The newline ends the stamp: a shorter read is a write in progress.
                if text.endswith("\n"):
                    start = float(text)
                else:
                    time.sleep(0.001)
            except (OSError, ValueError):
                time.sleep(0.001)
        if start is None:
            print("n/a")
            return
        while time.time() - start < float(timeout):
            share = saturated_share(root, width)
            seen = time.time()
            if share >= PICTURE_SHARE:
                print("%.0f" % ((seen - start) * 1000))
                return
            time.sleep(0.008)
    except Exception as e:  # the display went away: no figure
        print("first-frame: %s" % e, file=sys.stderr)
    print("n/a")


def knob():
    # The knob is a light grey block on a dark track, row 9 of the bar.
    try:
        _, root = screen_root()
        row = grab_row(root, 40, 9, 300)
    except Exception as e:
        print("knob: %s" % e, file=sys.stderr)
        print("n/a")
        return
    best = (0, 0)
    run_start = None
    for i, (r, g, b) in enumerate(row + [(0, 0, 0)]):
        if (r + g + b) / 3 >= 140:
            if run_start is None:
                run_start = i
        elif run_start is not None:
            if i - run_start > best[1] - best[0]:
                best = (run_start, i)
            run_start = None
    if best[1] - best[0] < 10:
        print("n/a")
    else:
        print(40 + (best[0] + best[1]) // 2)


def changes(x, y, w, h, seconds):
    from Xlib import X

    def grab():
        return root.get_image(int(x), int(y), int(w), int(h), X.ZPixmap, 0xFFFFFFFF).data

    try:
        _, root = screen_root()
        first = grab()
        end = time.time() + float(seconds)
        while time.time() < end:
            time.sleep(0.1)
            if grab() != first:
                print("changed")
                return
    except Exception as e:
        print("changes: %s" % e, file=sys.stderr)
        print("n/a")
        return
    print("same")


def mpv_get(path, props):
    got = {}
    try:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.settimeout(3)
        s.connect(path)
        for i, p in enumerate(props, 1):
            s.sendall(json.dumps({"command": ["get_property", p], "request_id": i}).encode() + b"\n")
        buf = b""
        while len(got) < len(props):
            chunk = s.recv(65536)
            if not chunk:
                break
            buf += chunk
            while b"\n" in buf:
                line, buf = buf.split(b"\n", 1)
                try:
                    msg = json.loads(line)
                except ValueError:
                    continue
                rid = msg.get("request_id")
                if isinstance(rid, int) and 1 <= rid <= len(props):  # events carry none
                    got[rid] = msg.get("data") if msg.get("error") == "success" else None
        s.close()
    except OSError as e:
        print("mpv-get: %s" % e, file=sys.stderr)
    print(" ".join("n/a" if got.get(i) is None else str(got[i]) for i in range(1, len(props) + 1)))


def main(argv):
    if len(argv) >= 6 and argv[1] == "first-frame":
        first_frame(*argv[2:6])
    elif len(argv) == 2 and argv[1] == "knob":
        knob()
    elif len(argv) == 7 and argv[1] == "changes":
        changes(*argv[2:7])
    elif len(argv) >= 4 and argv[1] == "mpv-get":
        mpv_get(argv[2], argv[3:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
