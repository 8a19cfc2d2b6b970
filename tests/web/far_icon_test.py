"""The app icon of a scene with objects far outside the screen: a picture, a shape and a text a long way off,
and one whose place overflows to infinity. They are cut away before any pixel is visited, so the icon is
drawn at once and shows the backdrop alone. A scene the content does not have is named, and the icon drawn
from the first scene.

usage: far_icon_test.py ICON_TOOL CONTENT FONT OUT.rgba"""

import struct
import subprocess
import sys

tool, content, font, out = sys.argv[1:5]
size = 64
try:
    run = subprocess.run([tool, content, "Title", str(size), out, font], capture_output=True, text=True, timeout=20)
except subprocess.TimeoutExpired:
    print("FAIL the icon was not drawn within 20 s")
    sys.exit(1)
if run.returncode != 0:
    print(f"FAIL the icon tool ended with {run.returncode}: {run.stderr.strip()}")
    sys.exit(1)
data = open(out, "rb").read()
width, height = struct.unpack("<II", data[:8])
pixels = data[8:]
others = {tuple(pixels[i:i + 4]) for i in range(0, len(pixels), 4)} - {(0x20, 0x40, 0x60, 255)}
if (width, height) != (size, size) or len(pixels) != size * size * 4:
    print(f"FAIL the icon is {width} x {height} with {len(pixels)} bytes of pixels")
elif others:
    print(f"FAIL the icon shows more than the backdrop #204060: {sorted(others)[:4]}")
else:
    print(f"ok the icon shows the backdrop alone, {size} x {size}")

run = subprocess.run([tool, content, "Attic", str(size), out, font], capture_output=True, text=True, timeout=20)
said = f'tapstage-icon: the content {content} has no scene "Attic"; the icons are drawn from its first scene "Title"\n'
if run.returncode != 0 or run.stderr != said or open(out, "rb").read() != data:
    print(f"FAIL a scene the content lacks: exit {run.returncode}, said {run.stderr!r}, not {said!r}")
else:
    print("ok a scene the content lacks is named, and the icon drawn from the first scene")
