#!/usr/bin/env python3
"""The room that docs/writing-content.md builds fragment by fragment checks clean.

Every ```json fragment of the guide that is a list of objects of the playable room (those that are not the
main menu's or an ending's) goes into one scene, "Room1", beside a bare "Salon" for its door to lead to; the
content check must then report no error and no warning. Usage: docs_room_test.py TAPSTAGE DOCS_DIR
"""

import json
import pathlib
import re
import subprocess
import sys
import tempfile

OTHER_SCENES = ("UiManager", "EndMenu")  # fragments of the menu and the ending scenes


def fragments(text):
    for block in re.findall(r"```json\n(.*?)```", text, re.S):
        block = block.strip()
        if block.startswith('{"id"') and not any(t in block for t in OTHER_SCENES):
            yield block


def main():
    tapstage, docs = sys.argv[1], pathlib.Path(sys.argv[2])
    objects = []
    for block in fragments((docs / "writing-content.md").read_text()):
        objects += json.loads("[" + block + "]")
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "scenes").mkdir()
        (root / "game.json").write_text(json.dumps(
            {"title": "Guide", "first_scene": "Room1", "scenes": "scenes"}))
        (root / "scenes" / "Room1.json").write_text(json.dumps({"name": "Room1", "objects": objects}, indent=1))
        (root / "scenes" / "Salon.json").write_text(json.dumps(
            {"name": "Salon", "objects": [{"id": "Camera", "camera": {"half_height": 5}}]}))
        run = subprocess.run([tapstage, "check", str(root)], capture_output=True, text=True)
        out = run.stdout + run.stderr
        sys.stdout.write(out)
        if run.returncode != 0 or not out.rstrip().endswith("2 scenes, 0 errors"):
            sys.exit("the guide's room does not check clean")
    print("ok the guide's room checks clean")


if __name__ == "__main__":
    main()
