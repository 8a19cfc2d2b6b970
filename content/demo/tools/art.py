#!/usr/bin/python3
"""Draws every picture of the demo building into content/demo/art/ and writes two files beside this tool:
art_index.json (each picture's file, grid, cell size in world units and average colour, and the characters'
clips, read by build.py) and art.sha256 (the hashes of the drawing sources and of every picture they made; the tests
compare them, so a picture edited by hand or a source changed without drawing again is caught).

Run: /usr/bin/python3 content/demo/tools/art.py   (needs python3-cairo)"""
import hashlib
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the content folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters as ch  # noqa: E402
import props as P  # noqa: E402
from artlib import Canvas  # noqa: E402

ROOT = os.path.dirname(HERE)
ART = os.path.join(ROOT, "art")
SOURCES = ["art.py", "artlib.py", "characters.py", "props.py"]

index = {}


def tone(surface):
    """The picture's average colour over its opaque parts, as #rrggbb: the front ends pick dark or light
    letters for a text over it by this colour."""
    data, stride = surface.get_data(), surface.get_stride()
    tot = [0, 0, 0, 0]
    step = max(1, min(surface.get_width(), surface.get_height()) // 64)
    for y in range(0, surface.get_height(), step):
        row = y * stride
        for x in range(0, surface.get_width(), step):
            b, g, r, a = data[row + 4 * x:row + 4 * x + 4]
            tot[0] += r
            tot[1] += g
            tot[2] += b
            tot[3] += a
    if tot[3] == 0:
        return "#000000"
    return "#%02x%02x%02x" % tuple(min(255, round(255 * v / tot[3])) for v in tot[:3])


def picture(name, w, h, cells, cols=None, px=None):
    """Draws cells (functions of (ctx, w, h)) into one sheet of w x h unit cells, cols to a row."""
    cols = cols or len(cells)
    rows = (len(cells) + cols - 1) // cols
    cv = Canvas(w * cols, h * rows, px) if px else Canvas(w * cols, h * rows)
    for i, f in enumerate(cells):
        cv.cell(i % cols, i // cols, w, h)
        f(cv.ctx, w, h)
    cv.save(os.path.join(ART, name + ".png"))
    entry = {"file": f"art/{name}.png", "size": [w, h], "tone": tone(cv.surface)}
    if len(cells) > 1:
        entry["grid"] = [cols, rows]
    index[name] = entry


def characters():
    for name, look, frames in (("player", ch.PLAYER, ch.player_frames()), ("girl", ch.GIRL, ch.girl_frames()),
                               ("guard", ch.GUARD, ch.guard_frames())):
        poses, clips = frames
        grid = ch.sheet(look, poses, os.path.join(ART, name + ".png"))
        index[name] = {"file": f"art/{name}.png", "size": [ch.CELL_W, ch.CELL_H], "grid": grid, "clips": clips,
                       "feet": ch.FOOT_Y, "walk_cycle": round(ch.cycle_length(ch.WALK), 4),
                       "run_cycle": round(ch.cycle_length(ch.RUN), 4)}
    index["sleeper"] = {"file": "art/sleeper.png", "size": [2.0, 0.8], "grid": ch.lying(os.path.join(ART, "sleeper.png"))}


def environment():
    for name, f in P.WALLS.items():
        picture("wall_" + name, P.PANEL_W, P.PANEL_H, [f])
    picture("edge", 1.2, 7.2, [P.edge])
    picture("city", 32, 4.5, [P.city], px=100)
    picture("rain", 6.4, 7.2, [lambda c, w, h, k=k: P.rain(c, w, h, k) for k in range(4)], cols=2, px=100)
    picture("glow", 2, 2, [P.light_glow], px=64)
    picture("cone", 3, 4, [P.light_cone], px=60)
    picture("ceiling_lamp", 0.8, 0.8, [P.ceiling_lamp])
    picture("dark", 2, 1, [P.blue_dark], px=64)
    picture("night_window", 10, 4, [P.night_window], px=100)
    picture("building", 12.8, 7.2, [P.building], px=100)


def props():
    picture("door_wood", 1.4, 3.0, P.door_pair("#6d543d"))
    picture("door_closet", 1.4, 3.0, P.door_pair("#54402f"))
    picture("door_locked", 1.4, 3.0, P.door_pair("#6a3a2c"))
    picture("door_clinic", 1.4, 3.0, P.door_pair("#b8c4c4", glass=True))
    picture("door_metal", 1.4, 3.0, P.door_pair("#5a3230", metal=True))
    picture("door_stairs", 1.4, 3.0, P.door_pair("#4a4438", glass=True))
    picture("door_glass", 1.4, 3.0, P.door_pair("#2a3742", glass=True))
    picture("lift", 1.8, 3.2, P.lift_pair())
    picture("window", 1.8, 1.6, P.window_pair())
    picture("window_tall", 1.8, 3.2, P.window_pair(tall=True))
    picture("window_plain", 1.8, 1.6, P.window_pair(hot=False)[:1])
    picture("bed", 2.4, 1.0, [P.bed_double])
    picture("iv_stand", 0.6, 2.0, [P.iv_stand])
    picture("front_door", 1.6, 3.2, [P.front_door(True), P.front_door(False)])
    picture("coats", 1.4, 3.2, [P.coats])
    picture("table", 2.2, 1.4, [P.table(), P.table(drawer_open=True)])
    picture("flowers", 0.4, 0.6, [P.flowers])
    picture("shower", 1.6, 3.4, [P.shower])
    picture("water", 1.2, 0.6, [P.water(k) for k in range(4)], cols=4)
    picture("water_fall", 1.2, 2.4, [P.water(k) for k in range(4)], cols=4)
    picture("railing", 3, 1.2, [P.railing])
    picture("sink", 1.4, 1.2, [P.sink])
    picture("towel", 0.6, 1.0, [P.towel, P.hook])
    picture("lab", 2.4, 3.0, [P.lab(False), P.lab(True)])
    picture("desk", 2.2, 1.4, [P.desk(), P.desk(emptied=True)])
    picture("phone", 1.2, 0.9, [P.phone(k) for k in range(3)])
    picture("side_table", 1.2, 1.0, [P.side_table])
    picture("ring", 0.9, 0.9, [P.ring_waves])
    picture("card_reader", 0.5, 0.8, [P.card_reader])
    picture("switch", 0.4, 0.6, [P.switch(False), P.switch(True)])
    picture("surgical_lamp", 3, 0.8, [P.surgical_lamp(False), P.surgical_lamp(True)])
    picture("op_table", 3, 1.2, [P.op_table])
    picture("sheet", 3, 0.3, [P.sheet_cloth])
    picture("tray", 1.2, 0.4, [P.tray(True), P.tray(False)])
    picture("hospital_bed", 2.6, 0.9, [P.hospital_bed])
    picture("cabinet", 1.6, 3.4, [P.cabinet(False), P.cabinet(True)])
    picture("fuse_box", 1.6, 2.6, [P.fuse_box(False), P.fuse_box(True)])
    picture("panel", 1.4, 1.4, [P.panel(False), P.panel(True)])
    picture("cable_v", 0.2, 2.0, [P.cable(False, True), P.cable(True, True)])
    picture("cable_h", 3, 0.2, [P.cable(False, False), P.cable(True, False)])
    picture("spark", 0.4, 0.4, [P.spark])
    picture("plug", 0.8, 0.5, [P.hint(False), P.hint(True)])
    picture("wall_lamp", 0.6, 0.6, [P.wall_lamp(False), P.wall_lamp(True)])
    picture("shelf", 3, 3.4, [P.shelf])
    picture("antenna", 0.6, 4, [P.antenna])
    picture("sofa", 2.2, 0.9, [P.sofa])
    picture("painting", 1.6, 1.0, [P.painting])
    picture("roof_hatch", 1.6, 0.3, [P.roof_hatch])
    picture("puddle", 2, 0.2, [P.puddle])
    picture("lift_car", 2, 2.4, [P.lift_car])
    picture("shaft", 2.6, 20, [P.shaft], px=50)
    picture("street", 12.8, 0.8, [P.street], px=100)
    picture("streetlamp", 1.2, 3.6, [P.streetlamp])
    picture("clock", 2, 2, [P.clock])
    picture("logo", 1.6, 1.6, [P.logo(k) for k in range(4)])
    picture("hand", 0.8, 0.4, [P.hand])
    picture("tick", 0.5, 0.5, [P.tick])
    picture("lights", 0.3, 0.3, [P.dot("#e2583e"), P.dot("#7fe08a"), P.dot("#ffe680")])
    picture("shards", 1.8, 0.2, [P.shards])
    picture("cot", 3, 0.6, [P.cot])
    picture("items", 1, 1, [lambda c, w, h, i=i: (P.glow(c, 0.5, 0.5, 0.5, "lamp", 0.22), P.ITEMS[i](c)) for i in range(10)], cols=5)
    picture("slot", 1, 0.8, [P.slot_panel, P.slot_glow])
    picture("closeup_wood", 12.8, 6.4, [P.closeup_wood], px=100)
    picture("closeup_steel", 12.8, 6.4, [P.closeup_steel], px=100)
    picture("closeup_box", 12.8, 6.4, [P.closeup_box], px=100)
    picture("fuses", 2.5, 2.5, [P.fuses])
    picture("brass_hook", 0.2, 0.4, [P.brass_hook])
    picture("scalpels", 1.6, 0.3, [P.scalpels])
    picture("wired_box", 3, 1.2, [P.wired_box(False), P.wired_box(True)])
    picture("card", 1.2, 0.8, [P.card])
    picture("ribbon", 0.2, 0.8, [P.ribbon])
    picture("desk_lamp", 1, 1.5, [P.desk_lamp(False), P.desk_lamp(True)])
    picture("drawer", 3, 0.8, [P.drawer])
    picture("bubble", 4.4, 1.0, [P.bubble(), P.bubble(thought=True)])


def digest(path):
    with open(path, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()


def main():
    os.makedirs(ART, exist_ok=True)
    for f in os.listdir(ART):
        if f.endswith(".png"):
            os.remove(os.path.join(ART, f))
    characters()
    environment()
    props()
    with open(os.path.join(HERE, "art_index.json"), "w") as fh:
        json.dump(index, fh, indent=1, sort_keys=True)
        fh.write("\n")
    with open(os.path.join(HERE, "art.sha256"), "w") as fh:
        fh.write("# drawing sources\n")
        for s in SOURCES:
            fh.write(f"{digest(os.path.join(HERE, s))}  tools/{s}\n")
        fh.write("# pictures\n")
        for f in sorted(os.listdir(ART)):
            fh.write(f"{digest(os.path.join(ART, f))}  art/{f}\n")
    print(len(index), "pictures")


if __name__ == "__main__":
    main()
