#!/usr/bin/env python3
"""Writes content/demo/game.json and content/demo/scenes/*.json from one description of the building.

Run from anywhere: python3 content/demo/tools/build.py [--out DIR] (DIR instead of the content folder; the
tests write there and compare). The two walkthrough scripts beside game.json are written by hand and tap at
the positions given here.

The description lies in the scene files beside this tool, by kind of scene: menus.py, cutscenes.py, rooms.py
and closeups.py. They build on scene_objects.py (the objects), scene_frames.py (each kind of scene's camera,
interface and player) and scene_looks.py (which picture and sound each object has); each scene file adds its
scenes to scene_frames.scenes when it is imported."""
import argparse
import json
import os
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

os.makedirs(SCENES, exist_ok=True)
for f in os.listdir(SCENES):
    if f.endswith(".json"):
        os.remove(os.path.join(SCENES, f))
for name, objs in scenes.items():
    with open(os.path.join(SCENES, name + ".json"), "w") as fh:
        json.dump({"name": name, "objects": objs}, fh, indent=1)
        fh.write("\n")
with open(os.path.join(OUT, "game.json"), "w") as fh:
    json.dump({"title": "tapstage", "first_scene": "Splash", "screen": {"width": 1280, "height": 720}, "scenes": "scenes"}, fh, indent=1)
    fh.write("\n")
print(len(scenes), "scenes")
