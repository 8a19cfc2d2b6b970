"""Fixtures on the walls and at hand: card readers and switches, the lights of a reader, the surgical lamp,
the power room's fuse box, panel, cables and lamp. Drawings as in props.py."""
from artlib import ellipse, floor_shadow, glow, lin, line, poly, rect, rim, rrect, src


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


def dot(col):
    def f(c, w, h):
        glow(c, w / 2, h / 2, w / 2, col, 0.6)
        ellipse(c, w / 2, h / 2, w * 0.22, h * 0.22, col)
    return f
