"""Drawing helpers for the demo building's art: cairo canvases in world units (y up), palette, gradients,
soft shadows, glows and the warm rim that marks a tappable thing.

Every picture is drawn at 200 pixels per world unit, twice the game's screen density."""
import math

import cairo

PX = 200  # pixels per world unit

PAL = {
    "night0": "#0e131d", "night1": "#161e2b", "night2": "#1f2a3a",
    "wall0": "#2a3742", "wall1": "#364652", "wall2": "#46586a",
    "wood0": "#3a2c24", "wood1": "#54402f", "wood2": "#6d543d",
    "lamp": "#ffcf7a", "glow": "#ffb04a",
    "red": "#c2412d", "red2": "#e2583e",
    "jacket": "#34404f", "trousers": "#262d38", "skin": "#d9ad8a", "hair": "#2a1f1a",
    "coat": "#e6c23f", "navy": "#1a2333",
}


def rgb(c):
    c = PAL.get(c, c)
    return int(c[1:3], 16) / 255, int(c[3:5], 16) / 255, int(c[5:7], 16) / 255


def shade(c, f):
    """A colour made lighter (f > 1) or darker (f < 1)."""
    r, g, b = rgb(c)
    if f >= 1:
        t = f - 1
        r, g, b = r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t
    else:
        r, g, b = r * f, g * f, b * f
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return "#%02x%02x%02x" % tuple(round((x + (y - x) * t) * 255) for x, y in zip(ra, rb))


class Canvas:
    """A picture of w x h world units; the context draws in units with the origin at the bottom left, y up."""

    def __init__(self, w, h, px=PX):
        self.w, self.h, self.px = w, h, px
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, round(w * px), round(h * px))
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(px, -px)
        self.ctx.translate(0, -h)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)

    def cell(self, col, row, cw, ch):
        """Moves the origin to the bottom left of a grid cell (row 0 at the top) and clips to it."""
        c = self.ctx
        c.restore() if getattr(self, "_saved", False) else None
        c.save()
        self._saved = True
        x, y = col * cw, self.h - (row + 1) * ch
        c.rectangle(x, y, cw, ch)
        c.clip()
        c.translate(x, y)

    def save(self, path):
        if getattr(self, "_saved", False):
            self.ctx.restore()
            self._saved = False
        self.surface.write_to_png(path)


def src(c, col, a=1.0):
    r, g, b = rgb(col)
    c.set_source_rgba(r, g, b, a)


def lin(c, x0, y0, x1, y1, stops):
    """A linear gradient; stops are (offset, colour) or (offset, colour, alpha)."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for s in stops:
        r, gg, b = rgb(s[1])
        g.add_color_stop_rgba(s[0], r, gg, b, s[2] if len(s) > 2 else 1)
    c.set_source(g)


def rad(c, cx, cy, r, stops, r0=0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    for s in stops:
        rr, gg, b = rgb(s[1])
        g.add_color_stop_rgba(s[0], rr, gg, b, s[2] if len(s) > 2 else 1)
    c.set_source(g)


def rect(c, x, y, w, h, col=None, a=1.0):
    c.rectangle(x, y, w, h)
    if col:
        src(c, col, a)
        c.fill()


def rrect_path(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def rrect(c, x, y, w, h, r, col=None, a=1.0):
    rrect_path(c, x, y, w, h, r)
    if col:
        src(c, col, a)
        c.fill()


def ellipse(c, cx, cy, rx, ry, col=None, a=1.0):
    c.save()
    c.translate(cx, cy)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    if col:
        src(c, col, a)
        c.fill()


def poly(c, pts, col=None, a=1.0):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()
    if col:
        src(c, col, a)
        c.fill()


def line(c, pts, col, width, a=1.0, cap=cairo.LINE_CAP_ROUND):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    src(c, col, a)
    c.set_line_width(width)
    c.set_line_cap(cap)
    c.stroke()


def floor_shadow(c, cx, y, rx, ry=None, a=0.55):
    """A soft contact shadow on the floor."""
    ry = ry or rx * 0.22
    c.save()
    c.translate(cx, y)
    c.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.02, 0.03, 0.05, a)
    g.add_color_stop_rgba(0.6, 0.02, 0.03, 0.05, a * 0.5)
    g.add_color_stop_rgba(1, 0.02, 0.03, 0.05, 0)
    c.set_source(g)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.fill()
    c.restore()


def glow(c, cx, cy, r, col="glow", a=0.8):
    rad(c, cx, cy, r, [(0, col, a), (0.35, col, a * 0.45), (1, col, 0)])
    c.arc(cx, cy, r, 0, 2 * math.pi)
    c.fill()


def rim(c, x, y, w, h, r=0.04, a=0.85, width=0.035):
    """The thin warm rim along the lit (top and left) edges of a tappable thing."""
    c.save()
    c.new_path()
    c.move_to(x + r, y + h)
    c.line_to(x + w - r, y + h)
    lin(c, x, y + h, x + w, y + h, [(0, "lamp", a), (1, "lamp", a * 0.2)])
    c.set_line_width(width)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.stroke()
    c.move_to(x, y + h - r)
    c.line_to(x, y + r)
    lin(c, x, y + h, x, y, [(0, "lamp", a), (1, "lamp", 0)])
    c.stroke()
    c.restore()


def rim_path(c, a=0.8, width=0.03):
    """Strokes the current path with the warm rim, fading from the top left down to the right."""
    x0, y0, x1, y1 = c.fill_extents() if False else c.path_extents()
    lin(c, x0, y1, x1, y0, [(0, "lamp", a), (0.6, "lamp", a * 0.35), (1, "lamp", 0.05)])
    c.set_line_width(width)
    c.stroke()
