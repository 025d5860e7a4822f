#!/usr/bin/env python3
"""Runs `sanguo sim --autoplay` for several seeds, each from a new record, and prints one
table per scene with a row per seed: when the bot left the scene and how long it stayed
there, its first win, its captures, the gates it walked through and the battles won and
lost there; then a row per seed with the exit code and the wall time of the run.

  tools/autoplay-seeds.py                 # seeds 1 to 10, until the ending (or 1800 s)
  tools/autoplay-seeds.py 1 2 3 --until Game_2
  tools/autoplay-seeds.py --seconds 2400 --sim build/sanguo

Exit code 0 when every seed reached its goal, 1 otherwise.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

SCENES = ["Game_1", "Game_2", "Game_3"]


def per_scene(events):
    """Splits the milestones at each scene load: {scene: [events while it was played]}."""
    out, current = {}, None
    for e in events:
        if e["event"] == "scene":
            current = e["scene"]
            out.setdefault(current, [])
        elif current is not None:
            out[current].append(e)
    return out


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
    ap.add_argument("--until", default="Ending", help="scene that ends the run (default: Ending)")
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

    runs = []
    for seed in args.seeds:
        code, events, wall = run(args.sim, seed, extra)
        runs.append((seed, code, events, wall))
        print(f"seed {seed}: exit {code}, {len(events)} milestones, {wall:.1f} s wall", file=sys.stderr, flush=True)
    failed = sum(code != 0 for _, code, _, _ in runs)

    titles = ["seed", "end s", "in s", "first win", "captures", "gates", "won", "lost"]
    for scene in SCENES:
        print(f"\n{scene}")
        print(" | ".join(cell(t, 9) for t in titles))
        for seed, code, events, _ in runs:
            parts = per_scene(events)
            if scene not in parts:
                print(" | ".join(cell(c, 9) for c in [str(seed)] + ["-"] * (len(titles) - 1)))
                continue
            mine = parts[scene]
            began = next(e["t"] for e in events if e["event"] == "scene" and e["scene"] == scene)
            left = next((e["t"] for e in events if e["event"] == "scene" and e["t"] > began and e["scene"] != scene), None)
            end = left if left is not None else (mine[-1]["t"] if mine else began)
            first = next((e["t"] for e in mine if e["event"] == "battle_won"), None)
            cells = [
                str(seed),
                f"{end:.1f}" + ("" if left is not None else "*"),
                f"{end - began:.1f}",
                "-" if first is None else f"{first:.1f}",
                str(sum(e["event"] == "capture" for e in mine)),
                str(sum(e["event"] == "stage" for e in mine)),
                str(sum(e["event"] == "battle_won" for e in mine)),
                str(sum(e["event"] == "battle_lost" for e in mine)),
            ]
            print(" | ".join(cell(c, 9) for c in cells), flush=True)
    print("\n(* the run ended in this scene)")
    print("\n" + " | ".join(cell(t, 9) for t in ["seed", "exit", "wall s"]))
    for seed, code, _, wall in runs:
        print(" | ".join(cell(c, 9) for c in [str(seed), str(code), f"{wall:.1f}"]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
