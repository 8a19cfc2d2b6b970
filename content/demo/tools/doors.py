"""Doors and openings: door leaves in frames, shut and open, the lift doors, windows, the roof hatch and the
chained front door. Drawings as in props.py."""
import math
import random

from artlib import ellipse, floor_shadow, glow, lin, line, poly, rect, rim, rrect, shade, src


def _door_leaf(c, x, y, w, h, col, panels=True, hot=True, knob=True):
    lin(c, x, 0, x + w, 0, [(0, shade(col, 1.2)), (0.5, col), (1, shade(col, 0.7))])
    rect(c, x, y, w, h)
    c.fill()
    if panels:
        for py, ph in ((y + h * 0.55, h * 0.35), (y + h * 0.08, h * 0.38)):
            rrect(c, x + w * 0.14, py, w * 0.72, ph, 0.03)
            src(c, shade(col, 0.6))
            c.set_line_width(0.025)
            c.stroke()
    if knob:
        ellipse(c, x + w * 0.84, y + h * 0.46, 0.05, 0.05, "#c9a24a")
        ellipse(c, x + w * 0.84 - 0.012, y + h * 0.46 + 0.012, 0.015, 0.015, "#fff0c0")
    if hot:
        rim(c, x, y, w, h)


def _frame(c, w, h, col):
    rect(c, 0, 0, w, h, shade(col, 0.55))
    rect(c, 0.08, 0, w - 0.16, h - 0.08, "#0a0d13")


def door_pair(col, glass=False, metal=False):
    """Two cells: the door shut, and open (the leaf swung in, the dark beyond with a sliver of light)."""
    def closed(c, w, h):
        floor_shadow(c, w / 2, 0.03, w * 0.55, 0.06)
        _frame(c, w, h, col)
        _door_leaf(c, 0.08, 0, w - 0.16, h - 0.08, col, panels=not metal)
        if glass:
            rrect(c, w * 0.28, h * 0.62, w * 0.44, h * 0.25, 0.03, "#1f2a3a")
            lin(c, 0, h * 0.62, w, h * 0.87, [(0, "#46586a", 0.8), (1, "#9fb4d0", 0.5)])
            rrect(c, w * 0.28, h * 0.62, w * 0.44, h * 0.25, 0.03)
            c.fill()
        if metal:
            for i in range(3):
                line(c, [(0.2, h * (0.25 + i * 0.25)), (w - 0.2, h * (0.25 + i * 0.25))], shade(col, 0.7), 0.02)

    def opened(c, w, h):
        floor_shadow(c, w / 2, 0.03, w * 0.55, 0.06)
        _frame(c, w, h, col)
        lin(c, 0.08, 0, w - 0.08, 0, [(0, "#0a0d13"), (0.6, "#1f2a3a"), (1, "#3a4656")])
        rect(c, 0.08, 0, w - 0.16, h - 0.08)
        c.fill()
        # light spilling from the room beyond onto the threshold
        lin(c, 0, 0, 0, h * 0.6, [(0, "lamp", 0.35), (1, "lamp", 0)])
        poly(c, [(0.3, 0), (w - 0.1, 0), (w - 0.2, h * 0.6), (0.5, h * 0.6)])
        c.fill()
        poly(c, [(0.08, 0), (0.36, 0.12), (0.36, h - 0.2), (0.08, h - 0.08)])
        lin(c, 0.08, 0, 0.36, 0, [(0, shade(col, 0.5)), (1, shade(col, 0.9))])
        c.fill()
        rim(c, 0.08, 0, w - 0.16, h - 0.08, a=0.5)
    return [closed, opened]


def lift_pair():
    def closed(c, w, h):
        floor_shadow(c, w / 2, 0.03, w * 0.55, 0.06)
        rect(c, 0, 0, w, h, "#2a3036")
        for i, x in enumerate((0.12, w / 2)):
            lin(c, x, 0, x + w / 2 - 0.12, 0, [(0, "#5a6470"), (0.5, "#7d8894"), (1, "#4a535c")])
            rect(c, x, 0, w / 2 - 0.12, h - 0.4)
            c.fill()
        line(c, [(w / 2, 0), (w / 2, h - 0.4)], "#1a1e22", 0.02)
        rect(c, w * 0.3, h - 0.32, w * 0.4, 0.2, "#11151a")
        rim(c, 0.12, 0, w - 0.24, h - 0.4, a=0.6)

    def opened(c, w, h):
        rect(c, 0, 0, w, h, "#2a3036")
        lin(c, 0, 0, 0, h, [(0, "#5b4a30"), (1, "#c9a860")])
        rect(c, 0.12, 0, w - 0.24, h - 0.4)
        c.fill()
        glow(c, w / 2, h - 0.6, w * 0.6, "lamp", 0.5)
        rect(c, 0.12, 0, 0.16, h - 0.4, "#5a6470")
        rect(c, w - 0.28, 0, 0.16, h - 0.4, "#5a6470")
        rim(c, 0.12, 0, w - 0.24, h - 0.4, a=0.7)
    return [closed, opened]


def window_pair(tall=False, hot=True):
    """A window over the night: shut glass with rain, and broken (jagged hole, the way through); hot for one
    that can be tapped (the warm rim), otherwise decor."""
    def pane(c, w, h, y0, broken):
        rect(c, 0, y0, w, h - y0, "#2a3742")
        lin(c, 0, h, 0, y0, [(0, "#0b1019"), (1, "#2b3547")])
        rect(c, 0.1, y0 + 0.1, w - 0.2, h - y0 - 0.2)
        c.fill()
        for i in range(5):
            rect(c, 0.2 + i * 0.3, y0 + 0.1, 0.18, 0.2 + (i * 37 % 5) * 0.08, "#0e131d")
        if not broken:
            rnd = random.Random(3)
            for _ in range(14):
                x, y = rnd.uniform(0.15, w - 0.15), rnd.uniform(y0 + 0.2, h - 0.2)
                line(c, [(x, y), (x - 0.02, y - rnd.uniform(0.08, 0.25))], "#c9d6e8", 0.015, a=0.45)
            lin(c, 0.1, h, w, y0, [(0, "#ffffff", 0.18), (0.5, "#ffffff", 0.02), (1, "#ffffff", 0.1)])
            rect(c, 0.1, y0 + 0.1, w - 0.2, h - y0 - 0.2)
            c.fill()
            line(c, [(w / 2, y0 + 0.1), (w / 2, h - 0.1)], "#2a3742", 0.05)
            if hot:
                rim(c, 0, y0, w, h - y0)
        else:
            cx, cy = w / 2, (y0 + h) / 2
            pts = []
            for k in range(14):
                a = k / 14 * 2 * math.pi
                r = (0.5 if k % 2 else 0.75) * min(w, h - y0) / 2 * 1.1
                pts.append((cx + r * math.cos(a) * 1.3, cy + r * math.sin(a)))
            lin(c, 0.1, h, w, y0, [(0, "#9fb4d0", 0.35), (1, "#9fb4d0", 0.15)])
            rect(c, 0.1, y0 + 0.1, w - 0.2, h - y0 - 0.2)
            poly(c, pts)
            c.set_fill_rule(1)  # even-odd: glass around a hole
            c.fill()
            c.set_fill_rule(0)
            rim(c, 0, y0, w, h - y0, a=0.5)

    y0 = 1.6 if tall else 0.0

    def closed(c, w, h):
        pane(c, w, h, y0, False)
        if tall:
            _sill(c, w, y0)

    def broken(c, w, h):
        pane(c, w, h, y0, True)
        if tall:
            _sill(c, w, y0)
            # shards below the sill
            for k in range(6):
                poly(c, [(0.2 + k * 0.25, 0.02), (0.3 + k * 0.25, 0.12), (0.35 + k * 0.25, 0.02)], "#9fb4d0", 0.6)
    return [closed, broken]


def _sill(c, w, y0):
    rect(c, -0.0, y0 - 0.08, w, 0.1, "#6d6a66")


def roof_hatch(c, w, h):
    """The little metal awning over the stairs' door."""
    poly(c, [(0, h * 0.35), (w, h * 0.35), (w - 0.1, h), (0.1, h)], "#2a3036")
    line(c, [(0.1, h - 0.01), (w - 0.1, h - 0.01)], "#6a7580", 0.025)
    lin(c, 0, h * 0.35, 0, 0, [(0, "#000000", 0.45), (1, "#000000", 0)])
    rect(c, 0.05, 0, w - 0.1, h * 0.35)
    c.fill()


def front_door(chained):
    base = door_pair("#4a2a26")[0]

    def f(c, w, h):
        base(c, w, h)
        if chained:
            for k in range(7):
                ellipse(c, w * 0.15 + k * (w * 0.7 / 6), h * 0.47 + (0.05 if k % 2 else 0), 0.07, 0.045)
                src(c, "#a8b0b8")
                c.set_line_width(0.025)
                c.stroke()
            rrect(c, w * 0.44, h * 0.36, 0.18, 0.16, 0.03, "#7d8894")
    return f
