"""Walls, far layers, lights, doors, fixtures, furniture, items and close-up tables of the demo building.

Each drawing is a function of a cairo context in world units (origin at the picture's bottom left, y up)
and the picture's width and height. Tappable things get more contrast and the warm rim; decor stays darker."""
import math
import random

from artlib import (PAL, ellipse, floor_shadow, glow, lin, line, mix, poly, rad, rect, rim, rrect, rrect_path, shade, src)

# ------------------------------------------------------------------ walls (tileable panels, 2 x 7.2 units)
# Panel y: 0 is the bottom of the screen (world -3.6); the floor line of the player's feet is at 1.0 and the
# wall meets the floor at 1.25.
PANEL_W, PANEL_H, JOIN = 2.0, 7.2, 1.25


def _wall_light(c, w, h, top, mid, low):
    lin(c, 0, h, 0, JOIN, [(0, shade(top, 0.6)), (0.35, top), (0.75, mid), (1, low)])
    rect(c, 0, JOIN, w, h - JOIN)
    c.fill()


def _floor_wood(c, w, base):
    lin(c, 0, 0, 0, JOIN, [(0, shade(base, 0.55)), (0.8, base), (1, shade(base, 0.8))])
    rect(c, 0, 0, w, JOIN)
    c.fill()
    y, k = JOIN, 0
    while y > 0:
        hgt = 0.09 + 0.05 * (JOIN - y)
        line(c, [(0, y), (w, y)], shade(base, 0.6), 0.012)
        off = (k * 0.7) % 1.0
        for x in (off, off + 1.0):
            line(c, [(x, y), (x, y - hgt)], shade(base, 0.62), 0.01)
        y -= hgt
        k += 1
    # a faint sheen of the lamps on the polished boards
    lin(c, 0, JOIN, 0, 0.4, [(0, "#ffffff", 0.06), (1, "#ffffff", 0)])
    rect(c, 0, 0.4, w, JOIN - 0.4)
    c.fill()


def _floor_tile(c, w, base, size=0.5):
    lin(c, 0, 0, 0, JOIN, [(0, shade(base, 0.5)), (0.85, base), (1, shade(base, 0.85))])
    rect(c, 0, 0, w, JOIN)
    c.fill()
    y = JOIN
    step = 0.14
    while y > 0:
        line(c, [(0, y), (w, y)], shade(base, 0.65), 0.012)
        y -= step
        step *= 1.28
    for i in range(int(w / size) + 1):
        x = i * size
        line(c, [(x, JOIN), (x + (x - w / 2) * 0.25, 0)], shade(base, 0.65), 0.012)
    lin(c, 0, JOIN, 0, 0.3, [(0, "#ffffff", 0.09), (1, "#ffffff", 0)])
    rect(c, 0, 0.3, w, JOIN - 0.3)
    c.fill()


def _skirting(c, w, col):
    rect(c, 0, JOIN, w, 0.14, shade(col, 0.7))
    line(c, [(0, JOIN + 0.14), (w, JOIN + 0.14)], shade(col, 1.2), 0.015)


def _tiles(c, w, y0, y1, col, size=0.4):
    y = y0
    while y < y1:
        line(c, [(0, y), (w, y)], shade(col, 0.75), 0.014)
        y += size
    row = 0
    y = y0
    while y < y1:
        for i in range(int(w / size) + 1):
            x = i * size + (size / 2 if row % 2 else 0)
            line(c, [(x, y), (x, min(y + size, y1))], shade(col, 0.75), 0.014)
        y += size
        row += 1


def wall_wood(c, w, h):  # the closet: dark vertical planks
    _wall_light(c, w, h, "#3d2e26", "#4a382c", "#2e231d")
    for i in range(8):
        x = i * 0.25
        line(c, [(x, JOIN), (x, h)], "#22190f", 0.02)
        line(c, [(x + 0.02, JOIN), (x + 0.02, h)], "#5e4838", 0.008, a=0.6)
    _skirting(c, w, "#3a2c24")
    _floor_wood(c, w, "#4a3829")


def wall_paper(c, w, h):  # bedrooms: striped paper over wood panelling
    _wall_light(c, w, h, "#33404f", "#3d4c5d", "#2d3947")
    for i in range(10):
        x = i * 0.2
        rect(c, x, 2.5, 0.08, h - 2.5, "#46586a", 0.35)
    rect(c, 0, JOIN, w, 1.25, "#3a2c24")
    lin(c, 0, JOIN, 0, 2.5, [(0, "#2c211b"), (1, "#4a392c")])
    rect(c, 0, JOIN, w, 1.25)
    c.fill()
    for i in range(2):
        rrect(c, 0.12 + i * 1.0, JOIN + 0.25, 0.76, 0.85, 0.03)
        src(c, "#241a14")
        c.set_line_width(0.02)
        c.stroke()
    rect(c, 0, 2.45, w, 0.07, "#6d543d")
    _skirting(c, w, "#3a2c24")
    _floor_wood(c, w, "#54402f")


def wall_tile(c, w, h):  # washrooms: cold tiles with thin grout
    _wall_light(c, w, h, "#3e5060", "#4a5e6e", "#36474f")
    _tiles(c, w, JOIN, 3.4, "#4a5e6e", 0.4)
    rect(c, 0, 3.4, w, 0.05, "#2a3742")
    _skirting(c, w, "#2a3742")
    _floor_tile(c, w, "#303d48", 0.5)


def wall_clinic(c, w, h):  # infirmary and surgery: pale green-grey, a stripe at hand height
    _wall_light(c, w, h, "#4f6466", "#5d7574", "#44585a")
    _tiles(c, w, JOIN, 2.2, "#5d7574", 0.3)
    rect(c, 0, 2.2, w, 0.12, "#3b6e6a")
    _skirting(c, w, "#34484a")
    _floor_tile(c, w, "#3c4a4e", 0.66)


def wall_salon(c, w, h):  # the hall: warm plaster, dado rail, parquet
    _wall_light(c, w, h, "#3a342c", "#4a4136", "#352f27")
    rect(c, 0, JOIN, w, 1.1, "#2f2620")
    rrect(c, 0.15, JOIN + 0.22, 1.7, 0.7, 0.03)
    src(c, "#201913")
    c.set_line_width(0.025)
    c.stroke()
    rect(c, 0, 2.35, w, 0.08, "#6d543d")
    rect(c, 0, 5.6, w, 0.12, "#2a231c")
    _skirting(c, w, "#3a2c24")
    _floor_wood(c, w, "#5a4330")


def wall_concrete(c, w, h):  # power room and store: painted blocks
    _wall_light(c, w, h, "#2c3236", "#353d42", "#262b2f")
    y = JOIN
    row = 0
    while y < h:
        line(c, [(0, y), (w, y)], "#1d2225", 0.014)
        for x in ((0.0, 1.0) if row % 2 else (0.5, 1.5)):
            line(c, [(x, y), (x, y + 0.5)], "#1d2225", 0.014)
        y += 0.5
        row += 1
    rect(c, 0, JOIN, w, 1.0, "#2a3034", 0.6)
    _skirting(c, w, "#202427")
    _floor_tile(c, w, "#2b3035", 1.0)


def wall_brick(c, w, h):  # the building's outside wall on the balcony and roof
    _wall_light(c, w, h, "#2a2226", "#35292a", "#241d20")
    y, row = JOIN, 0
    while y < h:
        line(c, [(0, y), (w, y)], "#17111a", 0.015)
        for i in range(5):
            x = i * 0.5 + (0.25 if row % 2 else 0)
            line(c, [(x, y), (x, y + 0.18)], "#17111a", 0.015)
        y += 0.18
        row += 1
    _skirting(c, w, "#1f2a3a")
    _floor_tile(c, w, "#262f3a", 0.8)
    # wet sheen
    lin(c, 0, 1.2, 0, 0.2, [(0, "#9fb4d0", 0.12), (1, "#9fb4d0", 0)])
    rect(c, 0, 0.2, w, 1.0)
    c.fill()


def roof_floor(c, w, h):  # the roof and the balcony: open sky above a low parapet, the same wet tiles as by the wall
    _floor_tile(c, w, "#262f3a", 0.8)
    lin(c, 0, JOIN, 0, 2.0, [(0, "#1f2a3a"), (1, "#2a3742")])
    rect(c, 0, JOIN, w, 2.0 - JOIN)
    c.fill()
    rect(c, 0, 1.95, w, 0.06, "#46586a")
    for i in range(4):
        line(c, [(i * 0.5, JOIN), (i * 0.5, 1.95)], "#1f2a3a", 0.015)
    lin(c, 0, 1.2, 0, 0.2, [(0, "#9fb4d0", 0.12), (1, "#9fb4d0", 0)])
    rect(c, 0, 0.2, w, 1.0)
    c.fill()


WALLS = {"wood": wall_wood, "paper": wall_paper, "tile": wall_tile, "clinic": wall_clinic, "salon": wall_salon,
         "concrete": wall_concrete, "brick": wall_brick, "roof": roof_floor}


def edge(c, w, h):
    """The end of a room at its left wall: a corner pillar, then the wall beyond in shadow (mirror for the right)."""
    lin(c, 0, 0, w, 0, [(0, "night0", 0.62), (0.55, "night0", 0.62), (0.8, "night1", 0.4), (1, "night1", 0)])
    rect(c, 0, 0, w, h)
    c.fill()
    lin(c, w * 0.55, 0, w * 0.8, 0, [(0, "#10151e"), (1, "#242c36")])
    rect(c, w * 0.55, 0, w * 0.25, h)
    c.fill()
    line(c, [(w * 0.8, 0), (w * 0.8, h)], "#46586a", 0.02, a=0.5)


# ------------------------------------------------------------------ far layers and light

def city(c, w, h):
    """Night sky over the rooftops, lit windows, a haze of rain; drawn at 1x (it is far and soft)."""
    lin(c, 0, h, 0, 0, [(0, "#0b1019"), (0.6, "#1a2433"), (1, "#2b3547")])
    rect(c, 0, 0, w, h)
    c.fill()
    rnd = random.Random(7)
    x = 0
    while x < w:
        bw, bh = rnd.uniform(0.8, 2.2), rnd.uniform(0.8, h * 0.6)
        col = mix("#0e131d", "#1f2a3a", rnd.random() * 0.6)
        rect(c, x, 0, bw, bh, col)
        for wy in range(int(bh / 0.3)):
            for wx in range(int(bw / 0.25)):
                if rnd.random() < 0.12:
                    rect(c, x + 0.08 + wx * 0.25, 0.15 + wy * 0.3, 0.1, 0.13, rnd.choice(["#ffcf7a", "#ffb04a", "#c9d6e8"]),
                         rnd.uniform(0.35, 0.85))
        x += bw + rnd.uniform(0.0, 0.3)
    lin(c, 0, 0, 0, h * 0.5, [(0, "#46586a", 0.45), (1, "#46586a", 0)])
    rect(c, 0, 0, w, h * 0.5)
    c.fill()


def rain(c, w, h, frame=0):
    """Streaks of falling rain: four frames of one loop (a streak falls a quarter of its period each frame)."""
    rnd = random.Random(11)
    drops = [(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.25, 0.5), rnd.uniform(0.1, 0.3)) for _ in range(int(w * h * 3))]
    for x, y, ln, a in drops:
        y = (y - frame * h / 4) % h
        for yy in (y, y + h, y - h):
            line(c, [(x, yy), (x - ln * 0.15, yy - ln)], "#c9d6e8", 0.012, a=a)


def light_glow(c, w, h):
    glow(c, w / 2, h / 2, w / 2, "glow", 0.75)
    glow(c, w / 2, h / 2, w / 6, "lamp", 0.6)


def light_cone(c, w, h):
    """A lamp's pool: a cone of warm light widening toward the floor."""
    c.move_to(w * 0.42, h)
    c.line_to(w * 0.58, h)
    c.line_to(w, 0)
    c.line_to(0, 0)
    c.close_path()
    lin(c, 0, h, 0, 0, [(0, "lamp", 0.35), (0.7, "glow", 0.12), (1, "glow", 0.0)])
    c.fill()
    ellipse(c, w / 2, 0.25, w * 0.45, 0.25)
    rad(c, w / 2, 0.25, w * 0.45, [(0, "lamp", 0.25), (1, "lamp", 0)])
    c.fill()


def ceiling_lamp(c, w, h):
    line(c, [(w / 2, h), (w / 2, h * 0.45)], "#11161d", 0.025)
    poly(c, [(w * 0.2, 0.1), (w * 0.8, 0.1), (w * 0.62, h * 0.45), (w * 0.38, h * 0.45)])
    lin(c, 0, 0, w, 0, [(0, "#2a2218"), (0.5, "#6d543d"), (1, "#2a2218")])
    c.fill()
    ellipse(c, w / 2, 0.1, w * 0.3, 0.05, "#ffcf7a")


def blue_dark(c, w, h):
    """The store's darkness: deep blue, lighter at the door side so the player's outline stays readable."""
    lin(c, 0, 0, w, 0, [(0, "#0e131d", 0), (0.08, "#0e131d", 0.8), (0.3, "#0b1020", 0.93), (0.92, "#070a12", 0.97), (1, "#070a12", 0.9)])
    rect(c, 0, 0, w, h)
    c.fill()


# ------------------------------------------------------------------ doors and openings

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


def _sill(c, w, y0):
    rect(c, -0.0, y0 - 0.08, w, 0.1, "#6d6a66")


# ------------------------------------------------------------------ furniture and fixtures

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


def card_reader(c, w, h):
    rrect(c, 0.05, 0.05, w - 0.1, h - 0.1, 0.05)
    lin(c, 0, 0, w, 0, [(0, "#2a3036"), (1, "#4a535c")])
    c.fill()
    rect(c, w * 0.2, h * 0.15, w * 0.6, 0.05, "#0a0c10")
    rect(c, w * 0.25, h * 0.35, w * 0.5, h * 0.22, "#1b2430")
    rim(c, 0.05, 0.05, w - 0.1, h - 0.1)


def switch(on):
    def f(c, w, h):
        rrect(c, 0.04, 0.04, w - 0.08, h - 0.08, 0.04, "#c8c2b6")
        rrect(c, w * 0.35, h * 0.25, w * 0.3, h * 0.5, 0.03, "#8f887c")
        y = h * 0.62 if on else h * 0.38
        rrect(c, w * 0.32, y - 0.06, w * 0.36, 0.12, 0.03, "#f0ebe0")
        if on:
            glow(c, w / 2, y, w * 0.5, "lamp", 0.4)
        rim(c, 0.04, 0.04, w - 0.08, h - 0.08)
    return f


def surgical_lamp(lit):
    def f(c, w, h):
        line(c, [(w / 2, h), (w / 2, h * 0.6)], "#5a646c", 0.04)
        ellipse(c, w / 2, h * 0.45, w * 0.42, h * 0.28)
        lin(c, 0, h * 0.2, 0, h * 0.75, [(0, "#7d8894"), (1, "#c9d6e8")])
        c.fill()
        ellipse(c, w / 2, h * 0.28, w * 0.34, h * 0.12, "#fff6d8" if lit else "#3a4656")
    return f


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


def fuse_box(opened):
    def f(c, w, h):
        floor_shadow(c, w / 2, 0.04, w * 0.5)
        rect(c, 0.1, 0.9, w - 0.2, h - 1.0, "#3a443a")
        if not opened:
            lin(c, 0.15, 0, w - 0.15, 0, [(0, "#5f6e5c"), (1, "#3e4a3c")])
            rect(c, 0.15, 0.95, w - 0.3, h - 1.1)
            c.fill()
            poly(c, [(w / 2 + 0.05, h - 0.5), (w / 2 - 0.15, h - 0.85), (w / 2, h - 0.85), (w / 2 - 0.08, h - 1.15),
                     (w / 2 + 0.15, h - 0.75), (w / 2, h - 0.75)], "#e6c23f")
            rim(c, 0.1, 0.9, w - 0.2, h - 1.0)
        else:
            rect(c, 0.15, 0.95, w - 0.3, h - 1.1, "#161c18")
            for k in range(3):
                rrect(c, 0.3 + k * 0.35, 1.4, 0.2, 0.5, 0.04, "#5a646c")
        line(c, [(w / 2, 0.9), (w / 2, 0)], "#202427", 0.06)
    return f


def panel(on):
    def f(c, w, h):
        rrect(c, 0.05, 0.05, w - 0.1, h - 0.1, 0.06, "#2f3a34")
        for k in range(3):
            ellipse(c, 0.35 + k * 0.35, h * 0.7, 0.09, 0.09, ("#7fe08a" if on else "#3a1a18"))
            if on:
                glow(c, 0.35 + k * 0.35, h * 0.7, 0.2, "#7fe08a", 0.5)
        rrect(c, w * 0.3, h * 0.2, w * 0.4, h * 0.25, 0.03, "#161c18")
        if not on:
            rrect(c, w * 0.44, h * 0.25, w * 0.12, h * 0.15, 0.02, "#c2412d")
            rim(c, 0.05, 0.05, w - 0.1, h - 0.1)
    return f


def cable(on, vertical):
    def f(c, w, h):
        col = "#ffb04a" if on else "#2a2f33"
        if vertical:
            if on:
                glow(c, w / 2, h / 2, w * 2, "glow", 0.3)
            line(c, [(w / 2, 0), (w / 2, h)], col, min(w, 0.08))
        else:
            if on:
                lin(c, 0, 0, 0, h, [(0, "glow", 0), (0.5, "glow", 0.5), (1, "glow", 0)])
                rect(c, 0, 0, w, h)
                c.fill()
            line(c, [(0, h / 2), (w, h / 2)], col, min(h, 0.06))
    return f


def spark(c, w, h):
    glow(c, w / 2, h / 2, w / 2, "#fff6b0", 0.9)


def hint(on):
    """A cable's loose end to look at: a coiled plug, lit when the power runs."""
    def f(c, w, h):
        col = "#ffb04a" if on else "#6a7074"
        for k in range(3):
            ellipse(c, w * (0.3 + 0.15 * k), h * 0.45, 0.12, 0.1)
            src(c, col)
            c.set_line_width(0.035)
            c.stroke()
        rrect(c, w * 0.7, h * 0.3, 0.16, 0.14, 0.03, col)
        if on:
            glow(c, w * 0.75, h * 0.37, 0.2, "glow", 0.6)
        rim(c, 0.05, 0.1, w - 0.1, h - 0.2, a=0.7)
    return f


def wall_lamp(lit):
    def f(c, w, h):
        rect(c, w * 0.45, h * 0.5, w * 0.1, h * 0.5, "#2a2f33")
        poly(c, [(w * 0.15, h * 0.1), (w * 0.85, h * 0.1), (w * 0.65, h * 0.55), (w * 0.35, h * 0.55)])
        lin(c, 0, 0, w, 0, [(0, "#3a3226"), (0.5, "#8a6a40" if not lit else "#ffcf7a"), (1, "#3a3226")])
        c.fill()
        if lit:
            glow(c, w / 2, h * 0.1, w * 0.5, "lamp", 0.7)
        rim(c, w * 0.15, h * 0.1, w * 0.7, h * 0.45)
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


def roof_hatch(c, w, h):
    """The little metal awning over the stairs' door."""
    poly(c, [(0, h * 0.35), (w, h * 0.35), (w - 0.1, h), (0.1, h)], "#2a3036")
    line(c, [(0.1, h - 0.01), (w - 0.1, h - 0.01)], "#6a7580", 0.025)
    lin(c, 0, h * 0.35, 0, 0, [(0, "#000000", 0.45), (1, "#000000", 0)])
    rect(c, 0.05, 0, w - 0.1, h * 0.35)
    c.fill()


def puddle(c, w, h):
    ellipse(c, w / 2, h / 2, w / 2, h / 2)
    rad(c, w / 2, h / 2, w / 2, [(0, "#9fb4d0", 0.45), (1, "#46586a", 0.1)])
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


def lift_car(c, w, h):
    rect(c, 0, 0, w, h, "#5a4a30")
    lin(c, 0, 0, 0, h, [(0, "#6d5a3a"), (1, "#c9a860")])
    rect(c, 0.1, 0.1, w - 0.2, h - 0.2)
    c.fill()
    glow(c, w / 2, h - 0.2, w * 0.5, "lamp", 0.6)
    rect(c, 0, 0, w, 0.1, "#2a2218")
    rect(c, 0, h - 0.1, w, 0.1, "#2a2218")


def shaft(c, w, h):
    lin(c, 0, 0, w, 0, [(0, "#0e131d"), (0.5, "#1f2a3a"), (1, "#0e131d")])
    rect(c, 0, 0, w, h)
    c.fill()
    for x in (0.2, w - 0.2):
        line(c, [(x, 0), (x, h)], "#2a3742", 0.05)
    y = 0.0
    while y < h:
        line(c, [(0.2, y), (w - 0.2, y)], "#161e2b", 0.03)
        y += 1.0


def street(c, w, h):
    lin(c, 0, h, 0, 0, [(0, "#2a3442"), (1, "#10151e")])
    rect(c, 0, 0, w, h)
    c.fill()
    for k in range(6):
        ellipse(c, 1 + k * 2.2, h * 0.4, 0.6, 0.05, "#ffcf7a", 0.25)
    line(c, [(0, h - 0.02), (w, h - 0.02)], "#46586a", 0.04)


def streetlamp(c, w, h):
    line(c, [(w / 2, 0), (w / 2, h - 0.3), (w * 0.8, h - 0.2)], "#1f2a3a", 0.08)
    ellipse(c, w * 0.8, h - 0.28, 0.15, 0.06, "#ffcf7a")
    glow(c, w * 0.8, h - 0.35, w * 0.25, "lamp", 0.7)


def clock(c, w, h):
    cx, cy, r = w / 2, h / 2, w * 0.45
    glow(c, cx, cy, r * 1.1, "glow", 0.25)
    ellipse(c, cx, cy, r, r, "#2a3742")
    ellipse(c, cx, cy, r * 0.9, r * 0.9, "#d8d2c4")
    for k in range(12):
        a = k / 12 * 2 * math.pi
        line(c, [(cx + r * 0.75 * math.sin(a), cy + r * 0.75 * math.cos(a)), (cx + r * 0.85 * math.sin(a), cy + r * 0.85 * math.cos(a))],
             "#1f2a3a", 0.04 if k % 3 == 0 else 0.02)
    for frac, ln, wd in ((3.2 / 12, 0.45, 0.07), (12 / 60, 0.7, 0.045)):  # twelve past three
        a = frac * 2 * math.pi
        line(c, [(cx, cy), (cx + r * ln * math.sin(a), cy + r * ln * math.cos(a))], "#161e2b", wd)
    ellipse(c, cx, cy, 0.06, 0.06, "#c2412d")


def night_window(c, w, h):
    """Rain on a window at night, city lights beyond, blurred."""
    lin(c, 0, h, 0, 0, [(0, "#0b1019"), (1, "#1f2a3a")])
    rect(c, 0, 0, w, h)
    c.fill()
    rnd = random.Random(9)
    for _ in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.6)
        glow(c, x, y, rnd.uniform(0.1, 0.35), rnd.choice(["lamp", "glow", "#9fb4d0"]), rnd.uniform(0.2, 0.5))
    for _ in range(80):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        ln = rnd.uniform(0.1, 0.6)
        line(c, [(x, y), (x + rnd.uniform(-0.03, 0.03), y - ln)], "#c9d6e8", 0.02, a=rnd.uniform(0.15, 0.45))
        ellipse(c, x, y - ln, 0.03, 0.035, "#c9d6e8", 0.5)
    for x in (w / 2,):
        rect(c, x - 0.06, 0, 0.12, h, "#0e131d")
    rect(c, 0, h / 2 - 0.06, w, 0.12, "#0e131d")


def building(c, w, h):
    """The clinic at night in the rain: the title and menu backdrop."""
    lin(c, 0, h, 0, 0, [(0, "#090d14"), (0.7, "#161e2b"), (1, "#1f2a3a")])
    rect(c, 0, 0, w, h)
    c.fill()
    bx, bw, bh = w * 0.3, w * 0.4, h * 0.72
    rect(c, bx, 0, bw, bh, "#111722")
    poly(c, [(bx - 0.2, bh), (bx + bw + 0.2, bh), (bx + bw / 2, bh + 0.8)], "#0e131d")
    rnd = random.Random(4)
    for fl in range(5):
        for k in range(6):
            x, y = bx + 0.35 + k * (bw - 0.5) / 6, 0.5 + fl * (bh - 0.8) / 5
            lit = (fl, k) == (1, 4)
            rect(c, x, y, 0.32, 0.45, "#ffcf7a" if lit else mix("#0e131d", "#2a3742", rnd.random()))
            if lit:
                glow(c, x + 0.16, y + 0.22, 1.0, "glow", 0.5)
    rect(c, bx + bw / 2 - 0.4, 0, 0.8, 0.5, "#1f2a3a")
    glow(c, bx + bw / 2, 0.6, 0.8, "red", 0.4)
    lin(c, 0, 0, 0, h * 0.2, [(0, "#46586a", 0.5), (1, "#46586a", 0)])
    rect(c, 0, 0, w, h * 0.2)
    c.fill()


def logo(k):
    """The studio's little lamp; k of 4 frames of its flame's flicker."""
    return lambda c, w, h: _logo(c, w, h, (0.55, 0.62, 0.5, 0.6)[k])


def _logo(c, w, h, bright):
    cx = w / 2
    glow(c, cx, h * 0.45, w * 0.5, "glow", bright)
    line(c, [(cx, h * 0.05), (cx, h * 0.3)], "#2a2f33", 0.06)
    ellipse(c, cx, h * 0.05, 0.25, 0.05, "#2a2f33")
    poly(c, [(cx - 0.3, h * 0.55), (cx + 0.3, h * 0.55), (cx + 0.15, h * 0.85), (cx - 0.15, h * 0.85)])
    lin(c, cx - 0.3, 0, cx + 0.3, 0, [(0, "#8a6a40"), (0.5, "#ffcf7a"), (1, "#8a6a40")])
    c.fill()
    ellipse(c, cx, h * 0.5, 0.16, 0.1, "#fff6d8")


def hand(c, w, h):
    """The hand that turns the key in the bedroom door's lock."""
    line(c, [(0, h * 0.4), (w * 0.6, h * 0.5)], "#34404f", 0.2)
    ellipse(c, w * 0.7, h * 0.52, 0.13, 0.1, "#d9ad8a")
    line(c, [(w * 0.75, h * 0.55), (w * 0.98, h * 0.6)], "#e6c23f", 0.04)


def tick(c, w, h):
    line(c, [(w * 0.2, h * 0.5), (w * 0.42, h * 0.25), (w * 0.82, h * 0.78)], "#7fe08a", 0.07)


def dot(col):
    def f(c, w, h):
        glow(c, w / 2, h / 2, w / 2, col, 0.6)
        ellipse(c, w / 2, h / 2, w * 0.22, h * 0.22, col)
    return f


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


# ------------------------------------------------------------------ items: bar icons and room objects (1 x 1 cells)

def _item_pin(c):
    line(c, [(0.2, 0.3), (0.8, 0.72)], "#c9d6e8", 0.05)
    line(c, [(0.22, 0.38), (0.78, 0.78)], "#9aa6b0", 0.04)
    c.arc(0.82, 0.76, 0.05, -1.6, 1.6)


def _item_key(c, col="#e6c23f"):
    ellipse(c, 0.3, 0.55, 0.16, 0.16)
    src(c, col)
    c.set_line_width(0.07)
    c.stroke()
    line(c, [(0.45, 0.55), (0.85, 0.55)], col, 0.07, cap=0)
    line(c, [(0.72, 0.55), (0.72, 0.42)], col, 0.06, cap=0)
    line(c, [(0.82, 0.55), (0.82, 0.45)], col, 0.06, cap=0)


def _item_capsule(c):
    rrect(c, 0.34, 0.12, 0.32, 0.62, 0.12)
    lin(c, 0.34, 0, 0.66, 0, [(0, "#7a2418"), (0.4, "#e2583e"), (1, "#8a2a1c")])
    c.fill()
    rect(c, 0.42, 0.74, 0.16, 0.08, "#2a2f33")
    line(c, [(0.5, 0.82), (0.72, 0.88)], "#2a2f33", 0.04)
    rect(c, 0.34, 0.4, 0.32, 0.12, "#f0ebe0")


def _item_bar(c):
    line(c, [(0.15, 0.2), (0.75, 0.8)], "#7d8894", 0.08)
    line(c, [(0.75, 0.8), (0.86, 0.74)], "#7d8894", 0.08)
    line(c, [(0.15, 0.2), (0.1, 0.3)], "#7d8894", 0.08)
    line(c, [(0.2, 0.22), (0.72, 0.74)], "#c9d6e8", 0.02, a=0.6)


def _item_card(c):
    rrect(c, 0.15, 0.28, 0.7, 0.44, 0.05, "#3a8ad0")
    rect(c, 0.15, 0.5, 0.7, 0.08, "#102030")
    rect(c, 0.22, 0.33, 0.18, 0.12, "#e6c23f")
    rect(c, 0.5, 0.35, 0.3, 0.04, "#c9e4ff")


def _item_cutter(c):
    line(c, [(0.2, 0.15), (0.52, 0.55)], "#c2412d", 0.08)
    line(c, [(0.45, 0.15), (0.5, 0.55)], "#c2412d", 0.08)
    poly(c, [(0.45, 0.5), (0.6, 0.5), (0.72, 0.88), (0.6, 0.86)], "#9aa6b0")
    ellipse(c, 0.52, 0.55, 0.04, 0.04, "#2a2f33")


def _item_fuse(c):
    rrect(c, 0.25, 0.35, 0.5, 0.3, 0.08)
    lin(c, 0, 0.35, 0, 0.65, [(0, "#b8860b"), (0.5, "#ffcf7a"), (1, "#b8860b")])
    c.fill()
    rect(c, 0.15, 0.42, 0.1, 0.16, "#c9d6e8")
    rect(c, 0.75, 0.42, 0.1, 0.16, "#c9d6e8")


def _item_gun(c):
    poly(c, [(0.1, 0.5), (0.85, 0.5), (0.85, 0.62), (0.1, 0.62)], "#2a2f33")
    poly(c, [(0.42, 0.5), (0.52, 0.5), (0.5, 0.22), (0.42, 0.22)], "#2a2f33")
    poly(c, [(0.6, 0.5), (0.68, 0.5), (0.66, 0.3), (0.6, 0.3)], "#1a1e22")
    poly(c, [(0.05, 0.46), (0.2, 0.5), (0.2, 0.62), (0.05, 0.58)], "#3a3226")
    line(c, [(0.15, 0.61), (0.8, 0.61)], "#7d8894", 0.015)


ITEMS = [_item_pin, lambda c: _item_key(c), _item_capsule, _item_bar, lambda c: _item_key(c, "#c98a3a"), _item_card, _item_cutter,
         _item_fuse, _item_capsule, _item_gun]


def item_sheet(c, w, h, glow_under=True):
    for i, f in enumerate(ITEMS):
        c.save()
        c.translate(i, 0)
        if glow_under:
            glow(c, 0.5, 0.5, 0.5, "lamp", 0.25)
        f(c)
        c.restore()


def slot_glow(c, w, h):
    rrect(c, 0.03, 0.03, w - 0.06, h - 0.06, 0.12)
    src(c, "#ffcf7a", 0.9)
    c.set_line_width(0.05)
    c.stroke()
    rad(c, w / 2, h / 2, w * 0.6, [(0, "#ffcf7a", 0.35), (1, "#ffcf7a", 0)])
    rrect_path(c, 0.03, 0.03, w - 0.06, h - 0.06, 0.12)
    c.fill()


def slot_panel(c, w, h):
    rrect(c, 0.03, 0.03, w - 0.06, h - 0.06, 0.12, "#1f2a3a", 0.9)


# ------------------------------------------------------------------ close-ups

def closeup_wood(c, w, h):
    lin(c, 0, h, 0, 0, [(0, "#3a2c24"), (0.5, "#6d543d"), (1, "#3a2c24")])
    rect(c, 0, 0, w, h)
    c.fill()
    rnd = random.Random(1)
    for k in range(26):
        y = k * h / 26 + rnd.uniform(-0.05, 0.05)
        c.move_to(0, y)
        for x in range(1, 14):
            c.line_to(x, y + 0.04 * math.sin(x * 0.9 + k))
        src(c, "#2a1f18", 0.35)
        c.set_line_width(0.015)
        c.stroke()
    rad(c, w * 0.3, h * 0.8, w * 0.7, [(0, "lamp", 0.22), (1, "lamp", 0)])
    rect(c, 0, 0, w, h)
    c.fill()
    lin(c, 0, 0, w, 0, [(0, "#000000", 0.35), (0.15, "#000000", 0), (0.85, "#000000", 0), (1, "#000000", 0.35)])
    rect(c, 0, 0, w, h)
    c.fill()


def closeup_steel(c, w, h):
    lin(c, 0, h, w, 0, [(0, "#4a535c"), (0.5, "#8a96a0"), (1, "#3a4248")])
    rect(c, 0, 0, w, h)
    c.fill()
    for k in range(40):
        line(c, [(0, k * h / 40), (w, k * h / 40 + 0.05)], "#c9d6e8", 0.008, a=0.15)
    rad(c, w * 0.5, h * 0.9, w * 0.6, [(0, "#fff6d8", 0.25), (1, "#fff6d8", 0)])
    rect(c, 0, 0, w, h)
    c.fill()


def closeup_box(c, w, h):
    rect(c, 0, 0, w, h, "#1d2420")
    rrect(c, 0.6, 0.4, w - 1.2, h - 0.8, 0.1, "#2f3a34")
    rrect(c, 0.9, 0.7, w - 1.8, h - 1.4, 0.08, "#161c18")
    for k in range(8):
        line(c, [(1.2 + k * 1.3, h - 0.9), (1.2 + k * 1.3, 0.9)], "#3a443a", 0.04)
    rad(c, w * 0.6, h * 0.6, w * 0.5, [(0, "#c9d6e8", 0.12), (1, "#c9d6e8", 0)])
    rect(c, 0, 0, w, h)
    c.fill()


def fuses(c, w, h):
    rrect(c, 0, 0, w, h, 0.08, "#2a3036")
    for r in range(3):
        for k in range(4):
            x, y = 0.25 + k * 0.55, 0.3 + r * 0.75
            rrect(c, x, y, 0.35, 0.5, 0.05, "#4a535c")
            rect(c, x + 0.1, y + 0.15, 0.15, 0.2, "#3a2a1a" if (r + k) % 3 else "#1a1a1a")


def brass_hook(c, w, h):
    line(c, [(w / 2, h), (w / 2, h * 0.3)], "#9aa6b0", 0.05)
    c.arc(w / 2 + 0.05, h * 0.3, 0.05, math.pi, 2 * math.pi)
    src(c, "#9aa6b0")
    c.stroke()


def scalpels(c, w, h):
    for k in range(3):
        y = h * (0.25 + 0.25 * k)
        line(c, [(0.1, y), (w * 0.7, y)], "#b8c4cc", 0.04)
        poly(c, [(w * 0.7, y - 0.03), (w - 0.05, y), (w * 0.7, y + 0.03)], "#e8eef8")


def wired_box(cut):
    def f(c, w, h):
        rrect(c, 0.1, 0.05, w - 0.2, h - 0.15, 0.06)
        lin(c, 0, 0, 0, h, [(0, "#3a4a3a"), (1, "#5f6e5c")])
        c.fill()
        if not cut:
            for x in (w * 0.3, w * 0.7):
                line(c, [(x, 0.05), (x + 0.05, h - 0.1)], "#c9d6e8", 0.03)
            line(c, [(0.1, h * 0.5), (w - 0.1, h * 0.55)], "#c9d6e8", 0.03)
            rim(c, 0.1, 0.05, w - 0.2, h - 0.15)
        else:
            rrect(c, 0.25, 0.2, w - 0.5, h - 0.45, 0.04, "#141a14")
            line(c, [(w * 0.3, 0.05), (w * 0.28, 0.3)], "#c9d6e8", 0.03)
            line(c, [(w * 0.7, h - 0.1), (w * 0.74, h - 0.35)], "#c9d6e8", 0.03)
    return f


def card(c, w, h):
    """The birthday card on the table: folded paper, a heart, a ribbon (no words)."""
    poly(c, [(0.05, 0.05), (w - 0.05, 0.05), (w - 0.1, h - 0.05), (0.1, h - 0.05)], "#efe2d0")
    poly(c, [(w / 2, 0.05), (w - 0.05, 0.05), (w - 0.1, h - 0.05), (w / 2, h - 0.05)], "#e4d2bc")
    cx, cy = w * 0.28, h * 0.55
    c.move_to(cx, cy - 0.12)
    c.curve_to(cx - 0.22, cy + 0.05, cx - 0.08, cy + 0.2, cx, cy + 0.07)
    c.curve_to(cx + 0.08, cy + 0.2, cx + 0.22, cy + 0.05, cx, cy - 0.12)
    src(c, "#c2412d")
    c.fill()
    rim(c, 0.05, 0.05, w - 0.1, h - 0.1)


def ribbon(c, w, h):
    rect(c, w * 0.25, 0, w * 0.5, h, "#c2412d")
    poly(c, [(w / 2, h * 0.5), (0, h * 0.7), (0, h * 0.3)], "#a8301f")


def desk_lamp(lit):
    def f(c, w, h):
        ellipse(c, w / 2, 0.08, w * 0.35, 0.06, "#2a2218")
        line(c, [(w / 2, 0.08), (w * 0.45, h * 0.6)], "#3a3226", 0.05)
        poly(c, [(w * 0.1, h * 0.55), (w * 0.9, h * 0.55), (w * 0.7, h * 0.9), (w * 0.3, h * 0.9)])
        lin(c, 0, 0, w, 0, [(0, "#5a3a22"), (0.5, "#ffcf7a" if lit else "#7a5a3a"), (1, "#5a3a22")])
        c.fill()
        if lit:
            glow(c, w / 2, h * 0.5, w * 0.6, "lamp", 0.6)
    return f


def drawer(c, w, h):
    rect(c, 0, 0, w, h, "#3a2c24")
    rect(c, 0.1, 0.1, w - 0.2, h - 0.15, "#160f0a")


def bubble(thought=False):
    """A speech bubble: a rounded panel with a tail down to the speaker (a thought: two small rings)."""
    def f(c, w, h):
        tail = 0.22
        ph = h - tail
        rrect(c, 0.03, tail, w - 0.06, ph - 0.03, 0.16, "#0e131d", 0.35)
        if thought:
            ellipse(c, w * 0.42, tail * 0.55, 0.08, 0.06, "#f4f1e8")
            ellipse(c, w * 0.38, tail * 0.12, 0.045, 0.035, "#f4f1e8")
        else:
            poly(c, [(w * 0.42, tail + 0.05), (w * 0.5, tail + 0.05), (w * 0.4, 0.01)], "#f4f1e8")
        rrect(c, 0.05, tail + 0.02, w - 0.1, ph - 0.06, 0.15, "#f4f1e8")
    return f
