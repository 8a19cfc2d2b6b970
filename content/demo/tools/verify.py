#!/usr/bin/env python3
"""Checks that the demo's generated files match their sources:
- game.json and scenes/*.json are what build.py writes now (build.py runs into a scratch folder), and so are
  the arrival places in the walkthrough scripts;
- every picture in art/ and sound in audio/ has the hash that art.sha256 / sound.sha256 recorded when the
  tools made them, no file is missing or extra, and the tools' sources are unchanged since (a source edited
  without running its tool again is a drift too).

Usage: verify.py [CONTENT_DIR]   (default: the folder above this tool). Needs only python3.
Prints one "FAIL <file>: <reason>" line per drift and exits 1, or "generated content matches its sources"."""
import filecmp
import hashlib
import os
import subprocess
import sys
import tempfile


def digest(path):
    with open(path, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()


def check_scenes(root, fails):
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, os.path.join(root, "tools", "build.py"), "--out", out], capture_output=True, text=True)
        if run.returncode != 0:
            fails.append(f"tools/build.py: exited {run.returncode}: {run.stderr.strip().splitlines()[-1:]}")
            return
        # The string tables, the hints by key and the German walkthroughs are written from tools/ too.
        written = {"game.json", "hints.json", "walkthrough.de.script", "continue.de.script", "hints.de.script"}
        made = written | {"scenes/" + f for f in os.listdir(os.path.join(out, "scenes"))}
        made |= {"text/" + f for f in os.listdir(os.path.join(out, "text"))}
        have = {f for f in written if os.path.exists(os.path.join(root, f))}
        have |= {"scenes/" + f for f in os.listdir(os.path.join(root, "scenes")) if f.endswith(".json")}
        if os.path.isdir(os.path.join(root, "text")):
            have |= {"text/" + f for f in os.listdir(os.path.join(root, "text")) if f.endswith(".json")}
        for f in sorted(made - have):
            fails.append(f"{f}: missing (build.py writes it)")
        for f in sorted(have - made):
            fails.append(f"{f}: not written by build.py")
        # The walkthroughs are hand-written, but build.py fills in where the player arrives.
        for f in ("walkthrough.script", "continue.script"):
            if not filecmp.cmp(os.path.join(out, f), os.path.join(root, f), shallow=False):
                fails.append(f"{f}: its arrival places differ from what build.py writes")
        for f in sorted(made & have):
            if not filecmp.cmp(os.path.join(out, f), os.path.join(root, f), shallow=False):
                fails.append(f"{f}: differs from what build.py writes")


def check_manifest(root, manifest, folder, tool, fails):
    path = os.path.join(root, "tools", manifest)
    if not os.path.isfile(path):
        fails.append(f"tools/{manifest}: missing (run tools/{tool})")
        return
    listed = {}
    for ln in open(path):
        if ln.startswith("#") or not ln.strip():
            continue
        h, name = ln.split(None, 1)
        listed[name.strip()] = h
    for name, h in sorted(listed.items()):
        p = os.path.join(root, name)
        if not os.path.isfile(p):
            fails.append(f"{name}: missing (listed in tools/{manifest})")
        elif digest(p) != h:
            if name.startswith("tools/"):
                fails.append(f"{name}: changed since its files were made (run tools/{tool})")
            else:
                fails.append(f"{name}: differs from what tools/{tool} made")
    for f in sorted(os.listdir(os.path.join(root, folder))):
        if f"{folder}/{f}" not in listed:
            fails.append(f"{folder}/{f}: not made by tools/{tool}")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    fails = []
    check_scenes(root, fails)
    check_manifest(root, "art.sha256", "art", "art.py", fails)
    check_manifest(root, "sound.sha256", "audio", "sound.py", fails)
    for f in fails:
        print("FAIL " + f)
    if fails:
        sys.exit(1)
    print("generated content matches its sources")


if __name__ == "__main__":
    main()
