"""Items and the interface: the bar's item icons (1 x 1 cells, also drawn where an item lies in a room),
the bar's slots, the hand and tick marks and the speech bubble. Drawings as in props.py."""
from artlib import ellipse, glow, lin, line, poly, rad, rect, rrect, rrect_path, src


def hand(c, w, h):
    """The hand that turns the key in the bedroom door's lock."""
    line(c, [(0, h * 0.4), (w * 0.6, h * 0.5)], "#34404f", 0.2)
    ellipse(c, w * 0.7, h * 0.52, 0.13, 0.1, "#d9ad8a")
    line(c, [(w * 0.75, h * 0.55), (w * 0.98, h * 0.6)], "#e6c23f", 0.04)


def tick(c, w, h):
    line(c, [(w * 0.2, h * 0.5), (w * 0.42, h * 0.25), (w * 0.82, h * 0.78)], "#7fe08a", 0.07)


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
