#!/usr/bin/env python3
"""Splits the X screen of $DISPLAY into two RandR monitors side by side, as
two monitors joined into one desktop show themselves:
    two-monitors.py LEFT_WIDTH
The left one (primary) holds the screen's output, which replaces the
screen's own monitor; the right one takes the rest of the width."""
import sys

from Xlib import display
from Xlib.ext import randr
from Xlib.protocol import rq


# python-xlib's own SetMonitor cannot pack its monitor: the fields flat.
class SetMonitor(rq.Request):
    _request = rq.Struct(
        rq.Card8('opcode'), rq.Opcode(43), rq.RequestLength(), rq.Window('window'),
        rq.Card32('name'), rq.Bool('primary'), rq.Bool('automatic'), rq.LengthOf('outputs', 2),
        rq.Int16('x'), rq.Int16('y'), rq.Card16('width'), rq.Card16('height'),
        rq.Card32('mm_width'), rq.Card32('mm_height'), rq.List('outputs', rq.Card32Obj))


def main():
    left = int(sys.argv[1])
    d = display.Display()
    root = d.screen().root
    geometry = root.get_geometry()
    output = root.xrandr_get_screen_resources().outputs[0]
    opcode = d.display.get_extension_major(randr.extname)
    for name, x, width, outputs in (('LEFT', 0, left, [output]),
                                    ('RIGHT', left, geometry.width - left, [])):
        SetMonitor(display=d.display, opcode=opcode, window=root,
                   name=d.intern_atom(name), primary=name == 'LEFT', automatic=False,
                   x=x, y=0, width=width, height=geometry.height,
                   mm_width=width // 4, mm_height=geometry.height // 4, outputs=outputs)
    d.sync()
    for m in root.xrandr_get_monitors().monitors:
        print(d.get_atom_name(m.name), m.x, m.y, m.width_in_pixels, m.height_in_pixels)


main()
