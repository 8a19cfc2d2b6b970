#!/usr/bin/env python3
"""Every tappable object of a content folder is at least a fingertip wide and high: 48 dp on a 6-inch phone
held sideways is about 0.85 world units. What is tappable, and how small is too small, is the content check's
rule (the one the hotspot reveal uses too), so this runs `tapstage check DIR` and prints one FAIL line per
object it finds too small. Usage: touch_targets_test.py TAPSTAGE DIR"""
import subprocess
import sys


def main():
    tapstage, content = sys.argv[1], sys.argv[2]
    run = subprocess.run([tapstage, "check", content], capture_output=True, text=True)
    if "scenes," not in run.stdout:
        print(f"FAIL {content}: the check did not run: {run.stdout}{run.stderr}")
        sys.exit(1)
    fails = [line[len("warning: "):] for line in run.stdout.splitlines()
             if line.startswith("warning: ") and "smaller than a fingertip" in line]
    for f in fails:
        print(f"FAIL {f}")
    sys.exit(1 if fails else 0)


if __name__ == "__main__":
    main()
