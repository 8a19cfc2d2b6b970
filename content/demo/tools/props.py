"""The furniture of the demo building: beds, coats, tables and desks, the shower, sink and towel, the phone,
shelves and the sofa, the surgery's table and tray, and the small things on the floor.

Each drawing (here and in walls.py, scenery.py, doors.py, fixtures.py, items.py and tabletops.py) is a function
of a cairo context in world units (origin at the picture's bottom left, y up) and the picture's width and
height. Tappable things get more contrast and the warm rim; decor stays darker."""
import math
import random

from artlib import ellipse, floor_shadow, glow, lin, line, poly, rad, rect, rim, rrect, rrect_path, shade, src


def bed_double(c, w, h):
    """A bedroom's bed: decor, so dark and flat."""
    floor_shadow(c, w / 2, 0.04, w * 0.55)
    rect(c, 0.05, 0.05, 0.12, h * 0.95, "#2e231d")
    rect(c, w - 0.17, 0.05, 0.12, h * 0.5, "#2e231d")
    rrect(c, 0.1, 0.2, w - 0.2, 0.3, 0.05, "#3a2c24")
    rrect(c, 0.12, 0.45, w - 0.24, 0.22, 0.08, "#46586a")
    rrect(c, 0.2, 0.6, 0.5, 0.16, 0.06, "#6a7a86")
    lin(c, 0, 0.5, 0, 0.72, [(0, "#2a3742"), (1, "#364652")])
    rrect_path(c, 0.75, 0.42, w - 0.9, 0.26, 0.08)
    c.fill()


def iv_stand(c, w, h):
    line(c, [(w / 2, 0.05), (w / 2, h - 0.1)], "#6a7580", 0.03)
    line(c, [(w * 0.2, 0.03), (w * 0.8, 0.03)], "#6a7580", 0.04)
    line(c, [(w * 0.3, h - 0.1), (w * 0.7, h - 0.1)], "#6a7580", 0.03)
    rrect(c, w * 0.55, h - 0.55, 0.16, 0.3, 0.04, "#9fb4d0", 0.55)
    line(c, [(w * 0.63, h - 0.55), (w * 0.6, h * 0.3)], "#9fb4d0", 0.01, a=0.6)


def coats(c, w, h):
    floor_shadow(c, w / 2, 0.04, w * 0.5)
    for x in (0.1, w - 0.1):
        line(c, [(x, 0.05), (x, h - 0.1)], "#3a2c24", 0.05)
    line(c, [(0.1, h - 0.1), (w - 0.1, h - 0.1)], "#6d543d", 0.06)
    for i, col in enumerate(["#3b3346", "#2c3a3a", "#4a3a50"]):
        x = 0.25 + i * 0.42
        line(c, [(x, h - 0.1), (x, h - 0.3)], "#9a9a9a", 0.02)
        poly(c, [(x - 0.2, h - 0.3), (x + 0.2, h - 0.3), (x + 0.3, 0.8 + i * 0.1), (x - 0.28, 0.8 + i * 0.1)])
        lin(c, x - 0.3, 0, x + 0.3, 0, [(0, shade(col, 0.7)), (0.5, shade(col, 1.15)), (1, shade(col, 0.7))])
        c.fill()
    rim(c, 0.05, 0.8, w - 0.1, h - 0.9, a=0.6)


def table(drawer_open=False, flowers=False, col="#6d543d"):
    def f(c, w, h):
        floor_shadow(c, w / 2, 0.05, w * 0.55)
        top = h * 0.62
        for x in (0.15, w - 0.27):
            rect(c, x, 0.02, 0.12, top, shade(col, 0.7))
        lin(c, 0, top, 0, h * 0.78, [(0, shade(col, 0.8)), (1, shade(col, 1.2))])
        rect(c, 0.0, top, w, h * 0.16)
        c.fill()
        rect(c, 0.05, top - 0.28, w - 0.1, 0.28, shade(col, 0.85))
        if drawer_open:
            rect(c, w * 0.3, top - 0.36, w * 0.4, 0.3, "#1a120c")
        else:
            rect(c, w * 0.3, top - 0.25, w * 0.4, 0.2, shade(col, 1.05))
            ellipse(c, w / 2, top - 0.15, 0.04, 0.03, "#c9a24a")
        # a little lamp and a card on top
        ellipse(c, w * 0.2, h * 0.8, 0.12, 0.03, "#2a2218")
        poly(c, [(w * 0.12, h * 0.93), (w * 0.28, h * 0.93), (w * 0.24, h), (w * 0.16, h)], "#b58c52")
        if not drawer_open:
            rim(c, 0, top - 0.28, w, h * 0.16 + 0.28)
        else:
            rim(c, 0, top - 0.28, w, h * 0.16 + 0.28, a=0.4)
    return f


def flowers(c, w, h):
    poly(c, [(w * 0.35, 0), (w * 0.65, 0), (w * 0.7, h * 0.4), (w * 0.3, h * 0.4)], "#4a6a8a")
    for k, col in enumerate(["#d05a7a", "#e2583e", "#e8a0c0"]):
        x, y = w * (0.25 + 0.25 * k), h * (0.7 + 0.1 * (k % 2))
        line(c, [(w / 2, h * 0.4), (x, y)], "#3f6a3a", 0.02)
        ellipse(c, x, y, 0.07, 0.07, col)


def shower(c, w, h):
    floor_shadow(c, w / 2, 0.04, w * 0.55)
    rect(c, 0, 0, w, 0.18, "#8a9aa8")
    lin(c, 0, 0, w, 0, [(0, "#9fb4d0", 0.15), (0.5, "#c9d6e8", 0.32), (1, "#9fb4d0", 0.12)])
    rect(c, 0.05, 0.18, w - 0.1, h - 0.5)
    c.fill()
    line(c, [(0.05, 0.18), (0.05, h - 0.32)], "#c9d6e8", 0.03, a=0.6)
    line(c, [(w - 0.05, 0.18), (w - 0.05, h - 0.32)], "#c9d6e8", 0.03, a=0.6)
    line(c, [(w * 0.8, 1.2), (w * 0.8, h - 0.15), (w / 2, h - 0.15), (w / 2, h - 0.3)], "#b8c4cc", 0.04)
    ellipse(c, w / 2, h - 0.32, 0.2, 0.05, "#c9d6e8")
    ellipse(c, w * 0.8, 1.2, 0.06, 0.06, "#e2583e")
    rim(c, 0.05, 0.18, w - 0.1, h - 0.5)


def water(frame):
    """Falling water: streaks shifted per frame so four frames loop."""
    def f(c, w, h):
        rnd = random.Random(5)
        for _ in range(26):
            x = rnd.uniform(0.1, w - 0.1)
            y = (rnd.uniform(0, h) - frame * h / 4) % h
            for yy in (y, y + h):
                line(c, [(x, yy), (x + (x - w / 2) * 0.05, yy - 0.18)], "#c9e4ff", 0.02, a=rnd.uniform(0.4, 0.8))
        rad(c, w / 2, 0, w / 2, [(0, "#e8f2ff", 0.25), (1, "#e8f2ff", 0)])
        rect(c, 0, 0, w, h)
        c.fill()
    return f


def railing(c, w, h):
    line(c, [(0, h - 0.06), (w, h - 0.06)], "#7d8894", 0.07)
    for i in range(9):
        x = 0.1 + i * (w - 0.2) / 8
        line(c, [(x, 0), (x, h - 0.06)], "#4a535c", 0.04)
    line(c, [(0, h - 0.03), (w, h - 0.03)], "#c9d6e8", 0.015, a=0.7)
    rim(c, 0, 0, w, h, a=0.5)


def sink(c, w, h):
    floor_shadow(c, w / 2, 0.04, w * 0.4)
    rect(c, w * 0.42, 0, w * 0.16, h * 0.6, "#9aa6b0")
    rrect(c, 0.05, h * 0.55, w - 0.1, h * 0.3, 0.1)
    lin(c, 0, h * 0.55, 0, h * 0.85, [(0, "#8a96a0"), (1, "#e0e8ee")])
    c.fill()
    line(c, [(w * 0.5, h * 0.85), (w * 0.5, h * 0.97), (w * 0.62, h * 0.97)], "#b8c4cc", 0.04)
    rim(c, 0.05, h * 0.55, w - 0.1, h * 0.3)


def towel(c, w, h):
    line(c, [(0, h - 0.05), (w, h - 0.05)], "#8a96a0", 0.04)
    lin(c, 0, 0, w, 0, [(0, "#5d6a4a"), (0.5, "#7c8a5e"), (1, "#55603f")])
    rect(c, 0.08, 0.1, w - 0.16, h - 0.15)
    c.fill()


def hook(c, w, h):
    line(c, [(0, h - 0.05), (w, h - 0.05)], "#5a646c", 0.04)


def lab(lit):
    def f(c, w, h):
        floor_shadow(c, w / 2, 0.04, w * 0.5)
        rect(c, 0, 0, w, h, "#242c30")
        rect(c, 0.1, 0.9, w - 0.2, h - 1.0, "#3a6e6a" if lit else "#121a1e")
        for i in range(3):
            y = 1.1 + i * 0.6
            line(c, [(0.12, y), (w - 0.12, y)], "#46586a", 0.03)
            for k in range(5):
                ellipse(c, 0.35 + k * 0.42, y + 0.17, 0.08, 0.15, "#9fe0d8" if lit else "#2a3742", 0.7)
        if lit:
            glow(c, w / 2, h * 0.6, w * 0.7, "#7fd8d0", 0.35)
        rect(c, 0.1, 0.1, w - 0.2, 0.7, "#1b2226")
    return f


def desk(emptied=False):
    def f(c, w, h):
        floor_shadow(c, w / 2, 0.05, w * 0.55)
        top = h * 0.68
        rect(c, 0.05, 0.02, w * 0.36, top, "#4a3a2e")
        for k in range(3):
            rect(c, 0.12, 0.1 + k * 0.3, w * 0.36 - 0.14, 0.24, "#5c4838")
        rect(c, w - 0.2, 0.02, 0.12, top, "#3e3026")
        lin(c, 0, top, 0, top + 0.14, [(0, "#4a382c"), (1, "#7a5e44")])
        rect(c, 0, top, w, 0.14)
        c.fill()
        # the wired box on top (gone when emptied)
        if not emptied:
            rect(c, w * 0.55, top + 0.14, 0.5, 0.3, "#4a5a4a")
            line(c, [(w * 0.55, top + 0.3), (w * 0.55 + 0.5, top + 0.3)], "#c9d6e8", 0.015)
            rim(c, 0, top, w, 0.58)
        else:
            rect(c, w * 0.55, top + 0.14, 0.5, 0.1, "#2e2820")
    return f


def phone(state):
    """The salon's telephone: 0 quiet, 1 ringing (waves of sound around it), 2 its handset lifted."""
    def f(c, w, h):
        pw, ph, x0 = w * 0.6, h * 0.45, w * 0.2
        rect(c, x0 - 0.02, 0, pw + 0.04, 0.06, "#2a2218")
        rrect(c, x0, 0.05, pw, ph * 0.6, 0.05, "#7a2a20" if state == 1 else "#1b1d22")
        ellipse(c, w / 2, 0.05 + ph * 0.3, 0.07, 0.07, "#c9a24a")
        if state != 2:
            line(c, [(x0 - 0.02, ph * 0.8), (x0 + pw + 0.02, ph * 0.8)], "#111318", 0.08)
            ellipse(c, x0, ph * 0.78, 0.07, 0.06, "#111318")
            ellipse(c, x0 + pw, ph * 0.78, 0.07, 0.06, "#111318")
        else:
            line(c, [(x0 + pw * 0.3, ph * 0.65), (x0 + pw * 0.7, ph * 0.65)], "#0a0b0e", 0.03)
        if state == 1:
            glow(c, w / 2, ph * 0.5, w * 0.45, "red2", 0.35)
            for k in (1, 2):
                for a0, a1 in ((math.pi * 0.6, math.pi * 0.9), (math.pi * 0.1, math.pi * 0.4)):
                    c.new_sub_path()
                    c.arc(w / 2, ph * 0.45, 0.22 + 0.12 * k, a0, a1)
                    src(c, "#ffcf7a", 1.0 - 0.3 * k)
                    c.set_line_width(0.03)
                    c.stroke()
        if state != 2:
            rim(c, x0, 0.05, pw, ph * 0.85, a=0.7 if state == 1 else 0.4)
    return f


def side_table(c, w, h):
    floor_shadow(c, w / 2, 0.04, w * 0.5)
    rect(c, w * 0.15, 0.02, 0.07, h - 0.1, "#3a2c24")
    rect(c, w * 0.78, 0.02, 0.07, h - 0.1, "#3a2c24")
    lin(c, 0, h - 0.12, 0, h, [(0, "#3a2c24"), (1, "#6d543d")])
    rect(c, 0, h - 0.12, w, 0.12)
    c.fill()


def ring_waves(c, w, h):
    """The ringing, shown as sound waves around a bell (no word)."""
    cx, cy = w / 2, h / 2
    poly(c, [(cx - 0.09, cy - 0.08), (cx + 0.09, cy - 0.08), (cx + 0.06, cy + 0.08), (cx - 0.06, cy + 0.08)], "#ffcf7a")
    ellipse(c, cx, cy - 0.1, 0.03, 0.03, "#ffcf7a")
    for k in (1, 2):
        for s in (-1, 1):
            c.new_sub_path()
            c.arc(cx, cy, 0.12 + 0.09 * k, math.pi * 0.75 if s < 0 else -math.pi * 0.25, math.pi * 1.25 if s < 0 else math.pi * 0.25)
            src(c, "#ffcf7a", 0.9 - 0.3 * k)
            c.set_line_width(0.03)
            c.stroke()


def op_table(c, w, h):
    floor_shadow(c, w / 2, 0.05, w * 0.5)
    rect(c, w * 0.45, 0.02, w * 0.1, h * 0.55, "#5a646c")
    rect(c, w * 0.3, 0.02, w * 0.4, 0.06, "#4a535c")
    lin(c, 0, h * 0.55, 0, h * 0.75, [(0, "#6a7580"), (1, "#b8c4cc")])
    rect(c, 0.05, h * 0.55, w - 0.1, h * 0.2)
    c.fill()
    rim(c, 0.05, h * 0.55, w - 0.1, h * 0.2)


def sheet_cloth(c, w, h):
    c.move_to(0, 0)
    c.curve_to(w * 0.3, h * 1.4, w * 0.7, h * 0.6, w, h * 0.2)
    c.line_to(w, 0)
    c.close_path()
    lin(c, 0, h, 0, 0, [(0, "#e8eef8"), (1, "#9fb0c8")])
    c.fill()


def tray(full):
    def f(c, w, h):
        rrect(c, 0, 0, w, h * 0.4, 0.04, "#7d8894")
        if full:
            for k in range(4):
                line(c, [(0.15 + k * 0.25, h * 0.45), (0.3 + k * 0.25, h * 0.8)], "#d8e0e8", 0.03)
    return f


def hospital_bed(c, w, h):
    floor_shadow(c, w / 2, 0.04, w * 0.55)
    for x in (0.15, w - 0.15):
        line(c, [(x, 0.05), (x, h * 0.5)], "#7d8894", 0.05)
    line(c, [(0.05, h * 0.5), (0.05, h)], "#9aa6b0", 0.05)
    rect(c, 0.05, h * 0.45, w - 0.1, h * 0.18, "#7d8894")
    rrect(c, 0.1, h * 0.6, w - 0.2, h * 0.2, 0.06, "#c9d6e8")
    rrect(c, 0.12, h * 0.72, 0.5, h * 0.16, 0.06, "#e8eef8")
    for x in (w * 0.45, w * 0.7):  # straps
        rect(c, x, h * 0.45, 0.08, h * 0.37, "#6d543d")
    # a child's yellow raincoat left on the sheet
    poly(c, [(w * 0.55, h * 0.78), (w * 0.9, h * 0.78), (w * 0.86, h * 0.92), (w * 0.6, h * 0.93)], "#e6c23f")
    line(c, [(w * 0.62, h * 0.9), (w * 0.84, h * 0.89)], "#b8962c", 0.03)
    rim(c, 0.05, h * 0.45, w - 0.1, h * 0.4)


def cabinet(opened):
    def f(c, w, h):
        floor_shadow(c, w / 2, 0.04, w * 0.55)
        rect(c, 0, 0, w, h, "#5d6d78")
        if not opened:
            for x in (0.08, w / 2 + 0.02):
                lin(c, x, 0, x + w / 2 - 0.1, 0, [(0, "#8a9aa8"), (1, "#6a7a86")])
                rect(c, x, 0.1, w / 2 - 0.1, h - 0.2)
                c.fill()
                rect(c, x + 0.12, h * 0.55, w / 2 - 0.34, h * 0.35, "#2a3742", 0.8)
            ellipse(c, w / 2 + 0.12, h * 0.45, 0.05, 0.05, "#c9a24a")
            rim(c, 0, 0, w, h)
        else:
            rect(c, 0.08, 0.1, w - 0.16, h - 0.2, "#1d252c")
            for k in range(4):
                rect(c, 0.08, 0.5 + k * 0.7, w - 0.16, 0.05, "#8a9aa8")
            for k in range(3):
                rrect(c, 0.2 + k * 0.4, 2.3, 0.2, 0.35, 0.04, "#c9d6e8")
            rect(c, -0.0, 0.1, 0.1, h - 0.2, "#8a9aa8")
    return f


def shelf(c, w, h):
    floor_shadow(c, w / 2, 0.04, w * 0.55)
    rect(c, 0, 0, 0.08, h, "#3e3026")
    rect(c, w - 0.08, 0, 0.08, h, "#3e3026")
    rnd = random.Random(2)
    for k in range(4):
        y = 0.15 + k * 0.85
        rect(c, 0, y, w, 0.06, "#54402f")
        x = 0.15
        while x < w - 0.4:
            cw, ch = rnd.uniform(0.2, 0.4), rnd.uniform(0.25, 0.5)
            rect(c, x, y + 0.06, cw, ch, rnd.choice(["#4a4038", "#3a4656", "#5a4a3a", "#46586a"]))
            x += cw + rnd.uniform(0.05, 0.2)


def antenna(c, w, h):
    line(c, [(w / 2, 0), (w / 2, h)], "#4a535c", 0.06)
    for k in range(4):
        y = h * (0.5 + 0.12 * k)
        line(c, [(w * 0.1, y), (w * 0.9, y)], "#4a535c", 0.03)
    ellipse(c, w / 2, h - 0.05, 0.05, 0.05, "#e2583e")
    glow(c, w / 2, h - 0.05, 0.18, "red2", 0.6)
    line(c, [(w / 2, 0.8), (w * 0.9, 0.4)], "#202427", 0.02)  # the cut cable
    rim(c, w * 0.4, 0, w * 0.2, h, a=0.6)


def sofa(c, w, h):
    floor_shadow(c, w / 2, 0.04, w * 0.55)
    rrect(c, 0.05, 0.1, w - 0.1, h * 0.9, 0.12, "#3d2c33")
    rrect(c, 0.1, 0.3, w - 0.2, h * 0.35, 0.08, "#4a3640")
    rrect(c, 0, 0.1, 0.25, h * 0.6, 0.08, "#33252b")
    rrect(c, w - 0.25, 0.1, 0.25, h * 0.6, 0.08, "#33252b")


def painting(c, w, h):
    rect(c, 0, 0, w, h, "#4a3a28")
    lin(c, 0, h, 0, 0, [(0, "#1f2a3a"), (1, "#3a4656")])
    rect(c, 0.08, 0.08, w - 0.16, h - 0.16)
    c.fill()
    poly(c, [(0.08, 0.08), (w * 0.4, h * 0.55), (w * 0.6, h * 0.35), (w - 0.08, h * 0.6), (w - 0.08, 0.08)], "#26303c")
    ellipse(c, w * 0.7, h * 0.72, 0.08, 0.08, "#c9d6e8", 0.7)


def puddle(c, w, h):
    ellipse(c, w / 2, h / 2, w / 2, h / 2)
    rad(c, w / 2, h / 2, w / 2, [(0, "#9fb4d0", 0.45), (1, "#46586a", 0.1)])
    c.fill()


def shards(c, w, h):
    rnd = random.Random(8)
    for _ in range(10):
        x = rnd.uniform(0.05, w - 0.1)
        poly(c, [(x, 0), (x + 0.08, h * 0.9), (x + 0.14, 0)], "#9fb4d0", 0.6)


def cot(c, w, h):
    rect(c, 0.1, 0, 0.08, h * 0.6, "#3a4656")
    rect(c, w - 0.18, 0, 0.08, h * 0.6, "#3a4656")
    rrect(c, 0, h * 0.45, w, h * 0.35, 0.06, "#2a3442")
    rrect(c, 0.1, h * 0.7, 0.6, h * 0.25, 0.08, "#c9d6e8")
