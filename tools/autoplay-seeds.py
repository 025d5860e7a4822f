#!/usr/bin/env python3
"""Runs `sanguo sim --autoplay` for several seeds, each from a new record, and prints one
row per seed: the exit code, the game time of each milestone that matters on the way to
the next scene, the battles won and lost, and the wall time of the run.

  tools/autoplay-seeds.py                 # seeds 1 to 10, until Game_2 (or 1800 s)
  tools/autoplay-seeds.py 1 2 3 --until-event capture
  tools/autoplay-seeds.py --seconds 900 --sim build/sanguo

Exit code 0 when every seed reached its goal, 1 otherwise.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

# Columns: a title and a test on a milestone; the first milestone that passes gives the time.
COLUMNS = [
    ("主城1", lambda e: e["event"] == "level" and e.get("building") == "主城" and e["level"] == 1),
    ("兵营1", lambda e: e["event"] == "level" and e.get("building") == "步兵兵营" and e["level"] == 1),
    ("引导完", lambda e: e["event"] == "tutorial" and e["step"] == 5),
    ("开战", lambda e: e["event"] == "battle"),
    ("首胜", lambda e: e["event"] == "battle_won"),
    ("占领", lambda e: e["event"] == "capture"),
    ("小关", lambda e: e["event"] == "stage"),
    ("Game_2", lambda e: e["event"] == "scene" and e["scene"] == "Game_2"),
]


def cell(text, width=7):
    # CJK characters take two columns in a terminal.
    shown = sum(2 if ord(ch) > 0x2E80 else 1 for ch in text)
    return " " * max(0, width - shown) + text


def run(sim, seed, extra):
    with tempfile.TemporaryDirectory(prefix="autoplay-") as save:
        started = time.monotonic()
        proc = subprocess.run(
            [sim, "sim", "--autoplay", "--seed", str(seed), "--save-dir", save, "--out", os.devnull]
            + extra,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            text=True,
        )
        wall = time.monotonic() - started
    events = []
    for line in proc.stderr.splitlines():
        if line.startswith("{"):
            try:
                events.append(json.loads(line))
            except json.JSONDecodeError:
                pass
    return proc.returncode, events, wall


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("seeds", nargs="*", type=int, default=list(range(1, 11)))
    ap.add_argument("--sim", default=os.path.join(here, "..", "build", "sanguo"))
    ap.add_argument("--until", help="scene that ends the run (the simulator's default: Game_2)")
    ap.add_argument("--until-event", help="milestone that ends the run instead (capture, ...)")
    ap.add_argument("--seconds", type=float, help="game seconds before the bot gives up")
    args = ap.parse_args()
    extra = []
    if args.until:
        extra += ["--until", args.until]
    if args.until_event:
        extra += ["--until-event", args.until_event]
    if args.seconds:
        extra += ["--seconds", str(args.seconds)]

    titles = ["seed", "exit", "end s"] + [c[0] for c in COLUMNS] + ["won", "lost", "wall s"]
    print(" | ".join(cell(t) for t in titles))
    failed = 0
    for seed in args.seeds:
        code, events, wall = run(args.sim, seed, extra)
        failed += code != 0
        end = events[-1]["t"] if events else float("nan")
        cells = [str(seed), str(code), f"{end:.1f}"]
        for _, test in COLUMNS:
            hit = next((e["t"] for e in events if test(e)), None)
            cells.append("-" if hit is None else f"{hit:.1f}")
        cells.append(str(sum(e["event"] == "battle_won" for e in events)))
        cells.append(str(sum(e["event"] == "battle_lost" for e in events)))
        cells.append(f"{wall:.1f}")
        print(" | ".join(cell(c) for c in cells), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
