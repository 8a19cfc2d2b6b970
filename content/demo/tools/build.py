#!/usr/bin/env python3
"""Writes content/demo/game.json and content/demo/scenes/*.json from one description of the building.

Run from anywhere: python3 content/demo/tools/build.py [--out DIR] (DIR instead of the content folder; the
tests write there and compare). The two walkthrough scripts beside game.json are written by hand and tap at
the positions given here.

The walkthroughs' checks of where the player arrives, `expect x Player X  # arrival FIELD`, take their X from
here: the field FIELD of the scene's restoration (or, for "start", where the scene puts the player); build.py
writes them in again, so an arrival moved in the description moves in the scripts too.

The description lies in the scene files beside this tool, by kind of scene: menus.py, cutscenes.py, rooms.py
and closeups.py. They build on scene_objects.py (the objects), scene_frames.py (each kind of scene's camera,
interface and player) and scene_looks.py (which picture and sound each object has); each scene file adds its
scenes to scene_frames.scenes when it is imported."""
import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the content folder free of caches

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
_args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
_args.add_argument("--out", default=ROOT, help="folder to write game.json and scenes/ into")
OUT = _args.parse_args().out
SCENES = os.path.join(OUT, "scenes")

import menus  # noqa: E402,F401  (each scene file adds its scenes when imported)
import cutscenes  # noqa: E402,F401
import rooms  # noqa: E402,F401
import closeups  # noqa: E402,F401
from scene_frames import scenes  # noqa: E402
from scene_names import TITLES, name_things  # noqa: E402
from texts import LANGUAGES, Tables  # noqa: E402

os.makedirs(SCENES, exist_ok=True)
for f in os.listdir(SCENES):
    if f.endswith(".json"):
        os.remove(os.path.join(SCENES, f))
tables = Tables()
for name, objs in scenes.items():
    name_things(objs)
    tables.scene(objs)
    with open(os.path.join(SCENES, name + ".json"), "w") as fh:
        head = {"name": name, "title": tables.ref("title", TITLES[name])} if name in TITLES else {"name": name}
        json.dump({**head, "objects": objs}, fh, indent=1)
        fh.write("\n")
with open(os.path.join(TOOLS, "hints.json")) as fh:
    hints = tables.hints(json.load(fh))
with open(os.path.join(OUT, "hints.json"), "w") as fh:
    json.dump(hints, fh, indent=1, ensure_ascii=False)
    fh.write("\n")
if tables.missing:
    sys.exit("build.py: no German in german.py for: " + "; ".join(repr(t) for t in tables.missing))
os.makedirs(os.path.join(OUT, "text"), exist_ok=True)
for lang in LANGUAGES:
    with open(os.path.join(OUT, "text", lang + ".json"), "w") as fh:
        json.dump(dict(sorted(tables.tables[lang].items())), fh, indent=1, ensure_ascii=False)
        fh.write("\n")
with open(os.path.join(OUT, "game.json"), "w") as fh:
    json.dump({"title": "tapstage", "first_scene": "Splash", "screen": {"width": 1280, "height": 720}, "scenes": "scenes",
               "languages": LANGUAGES}, fh, indent=1)
    fh.write("\n")


def arrivals(name):
    """The player's x in scene name when it arrives: "start", and each entry position of its restoration."""
    xs = {}
    for o in scenes[name]:
        if o.get("id") == "Player":
            xs["start"] = o["position"][0]
        for c in o.get("components", []):
            if c["type"].startswith("Save"):
                xs.update({k: v for k, v in c["fields"].items() if k.startswith("Xpos")})
    return xs


CHECKED_TEXT = re.compile(r'^(expect (?:text-of \S+|log|hint \d+) )("(?:[^"\\]|\\.)*")$')
def write_german(script, lines):
    """The German copy of a script: the same taps, checking the German texts."""
    german = [f"# Written by tools/build.py from {script}: the same taps, checking the German texts "
              f"(tapstage --lang de)."]
    for line in lines:
        m = CHECKED_TEXT.match(line)
        if m:
            line = m.group(1) + json.dumps(tables.german(json.loads(m.group(2))), ensure_ascii=False)
        german.append(line)
    with open(os.path.join(OUT, script.replace(".script", ".de.script")), "w") as fh:
        fh.write("\n".join(german))


ARRIVAL = re.compile(r"^expect x Player (\S+)(  # arrival (\w+))$")
for script in ("walkthrough.script", "continue.script"):
    with open(os.path.join(ROOT, script)) as fh:
        lines = fh.read().split("\n")
    scene = None
    for i, line in enumerate(lines):
        if line.startswith(("scene ", "expect scene ")):
            scene = line.split()[-1]
        m = ARRIVAL.match(line)
        if m:
            x = arrivals(scene)[m.group(3)]
            lines[i] = f"expect x Player {x:g}{m.group(2)}"
    with open(os.path.join(OUT, script), "w") as fh:
        fh.write("\n".join(lines))
    write_german(script, lines)
with open(os.path.join(ROOT, "hints.script")) as fh:
    write_german("hints.script", fh.read().split("\n"))
print(len(scenes), "scenes")
