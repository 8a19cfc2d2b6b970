#!/usr/bin/env python3
"""Every tappable object of the demo is at least a fingertip wide and high: 48 dp on a 6-inch phone held
sideways is about 0.85 world units. Tappable means an object with a collider that something acts on when it
is tapped (a button, or components) and that is not a body walking into triggers; colliders at a negative
picking order are areas walked into, not tapped. Prints one FAIL line per object too small."""
import glob
import json
import os
import sys

FINGERTIP = 0.85


def small_targets(scene_file):
    name = os.path.basename(scene_file)
    found = []

    def walk(objs, sx, sy):
        for o in objs:
            scale = o.get("scale", [1, 1, 1])
            wx, wy = sx * abs(scale[0]), sy * abs(scale[1])
            c = o.get("collider")
            if c and (o.get("button") or o.get("components")) and not o.get("body") and c.get("order", 0) >= 0:
                w, h = c["size"][0] * wx, c["size"][1] * wy
                if min(w, h) < FINGERTIP:
                    found.append(f"FAIL {name}: {o['id']} is {w:g} x {h:g} units, smaller than a fingertip ({FINGERTIP})")
            walk(o.get("children", []), wx, wy)

    with open(scene_file) as fh:
        walk(json.load(fh)["objects"], 1, 1)
    return found


def main():
    files = sorted(glob.glob(os.path.join(sys.argv[1], "scenes", "*.json")))
    if not files:
        print(f"FAIL {sys.argv[1]}: no scene files")
        sys.exit(1)
    fails = [f for s in files for f in small_targets(s)]
    for f in fails:
        print(f)
    sys.exit(1 if fails else 0)


if __name__ == "__main__":
    main()
