"""The demo's hints: its walkthrough asking for a hint at each stage (hints.script) passes, and every `hint`
it asks gives three tiers, each a text of its own: no stage of the chain is left without help, and no tier
repeats another.

usage: hints_test.py RUNNER CONTENT_DIR [LANG]   (LANG: the content's language to run in, with hints.LANG.script)"""
import subprocess
import sys

runner, content = sys.argv[1], sys.argv[2]
language = ["--lang", sys.argv[3]] if len(sys.argv) > 3 else []
# In another language, the German copy build.py writes (the same taps, its texts in that language).
script = f"{content}/hints.{sys.argv[3]}.script" if language else f"{content}/hints.script"
asked = sum(1 for line in open(script) if line.strip() == "hint")
run = subprocess.run([runner, *language, "--content", content, script], capture_output=True, text=True)
if run.returncode != 0:
    sys.exit(f"FAIL the hints walkthrough exits {run.returncode}:\n{run.stdout[-2000:]}{run.stderr}")
groups, current = [], []
for line in run.stdout.splitlines():
    if line == "hint: none here":
        groups.append([])
    elif line.startswith("hint "):
        tier, _, text = line[len("hint "):].partition(": ")
        current.append(text)
        if tier == "3":
            groups.append(current)
            current = []
if len(groups) != asked:
    sys.exit(f"FAIL {asked} hints asked, {len(groups)} answered")
for i, tiers in enumerate(groups, 1):
    if len(tiers) != 3 or len(set(tiers)) != 3 or not all(tiers):
        sys.exit(f"FAIL hint {i} of {asked}: expected three distinct tiers, got {tiers}")
print(f"ok {asked} stages, each with three distinct tiers")
