#!/usr/bin/env python3
"""Kill test for the player record: kills `sanguo sim` with SIGKILL at random moments while
it saves, and checks after every kill that store.json is the old record or the new one,
byte for byte: never missing, empty, partial or unreadable.

The store holds the scene's progress beside the player record: each run starts over a
progress, which the scene's start writes again, and every save rewrites the file with both.

Each run starts from the same old record (the new one laid out differently, so the two
differ in bytes but read the same) and plays a script that saves every frame, so most of
a run is spent inside saves. With --writers 2 each run starts two simulators on the one
folder at once, each killed at a moment of its own, and store.json is also read over and
over while they run: every look must find one of the two whole records.

    tools/kill-test.py --runs 1000            # the long run (a few minutes per 100 runs)
    tools/kill-test.py --runs 100 --writers 2 # two games on one folder (the test command: 12)
    tools/kill-test.py --runs 20 --jobs 2     # the short version the test command runs

Options: --binary (default build/sanguo), --runs, --jobs (runs at once), --writers
(simulators per run), --seed (of the kill moments), --keep (leave the work folder).
Exit 0 when no record was lost.
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SAVES = 500  # script lines, one save every 0.02 s of game time


def run_sim(binary, save_dir, script, out):
    return subprocess.Popen(
        [binary, "sim", "--scene", "Game_1", "--seconds", "10", "--save-dir", save_dir,
         "--script", script, "--out", out],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def classify(data, old, new):
    if data == old:
        return "old"
    if data == new:
        return "new"
    if data is None:
        return "LOST: no store.json"
    if not data:
        return "LOST: empty"
    try:
        json.loads(data)
    except ValueError:
        return "LOST: not valid JSON (partial?)"
    return "LOST: neither the old nor the new record"


def watch(path, old, new, until):
    """Reads the record over and over until the time; the first look that finds neither
    whole record, or None."""
    while time.monotonic() < until:
        verdict = classify(read(path), old, new)
        if verdict.startswith("LOST"):
            return verdict + " (seen while the games ran)"
        time.sleep(0.001)
    return None


def one_run(i, args, work, script, old, new, ref_seconds):
    rng = random.Random(args.seed * 1000003 + i)
    save_dir = os.path.join(work, "run%d" % i)
    os.makedirs(save_dir)
    record = os.path.join(save_dir, "store.json")
    with open(record, "wb") as f:
        f.write(old)
    delays = sorted(rng.uniform(0, ref_seconds) for _ in range(args.writers))
    start = time.monotonic()
    procs = [run_sim(args.binary, save_dir, script, os.path.join(save_dir, "out%d.json" % n))
             for n in range(args.writers)]
    seen = None
    finished = True
    for proc, delay in zip(procs, delays):
        if args.writers > 1 and seen is None:
            seen = watch(record, old, new, start + delay)
        try:
            proc.wait(timeout=max(start + delay - time.monotonic(), 0))
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            finished = False
    verdict = seen or classify(read(record), old, new)
    kept = [n for n in os.listdir(save_dir) if n.startswith("store.json.unreadable")]
    if kept:
        verdict = "LOST: kept aside as unreadable: " + ", ".join(kept)
    tmp_left = any(n.startswith("store.json.tmp") for n in os.listdir(save_dir))
    if not verdict.startswith("LOST") and not args.keep:
        shutil.rmtree(save_dir, ignore_errors=True)
    return i, delays[-1], finished, verdict, tmp_left


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default="build/sanguo")
    ap.add_argument("--runs", type=int, default=300)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--writers", type=int, default=1)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--keep", action="store_true")
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="sanguo-kill-")
    script = os.path.join(work, "saves.jsonl")
    with open(script, "w") as f:
        for n in range(SAVES):
            f.write(json.dumps({"t": round(n * 0.02, 3), "save": True}) + "\n")

    # An uninterrupted run gives the new record and how long a run takes.
    ref_dir = os.path.join(work, "reference")
    os.makedirs(ref_dir)
    # A stored progress, so that the scene's start writes the progress key in every run.
    with open(os.path.join(ref_dir, "store.json"), "w") as f:
        json.dump({"Progress": json.dumps({"version": 1, "scene": "Game_1"})}, f)
    start = time.monotonic()
    rc = run_sim(args.binary, ref_dir, script, os.path.join(ref_dir, "out.json")).wait()
    ref_seconds = time.monotonic() - start
    new = read(os.path.join(ref_dir, "store.json"))
    if rc != 0 or not new:
        print("the reference run failed (exit %d) or saved nothing" % rc)
        return 1
    if not {"PlayerData", "Progress"} <= set(json.loads(new)):
        print("the reference run did not store both the record and the progress")
        return 1
    old = json.dumps(json.loads(new), ensure_ascii=False, indent=1).encode()
    assert old != new

    print("kill test: %d runs of %d writer(s), kill moments 0 to %.2f s, seed %d" % (
        args.runs, args.writers, ref_seconds, args.seed))
    counts = {}
    lost = []
    tmp_left = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        futures = [pool.submit(one_run, i, args, work, script, old, new, ref_seconds)
                   for i in range(args.runs)]
        for fut in concurrent.futures.as_completed(futures):
            i, delay, finished, verdict, tmp = fut.result()
            key = verdict if verdict.startswith("LOST") else verdict + (
                " (finished)" if finished else " (killed)")
            counts[key] = counts.get(key, 0) + 1
            tmp_left += tmp
            if verdict.startswith("LOST"):
                lost.append((i, delay, verdict))
    for key in sorted(counts):
        print("  %-40s %d" % (key, counts[key]))
    print("  killed with a temporary file left        %d" % tmp_left)
    for i, delay, verdict in sorted(lost):
        print("  run %d killed at %.3f s: %s (kept in %s)" % (i, delay, verdict,
                                                            os.path.join(work, "run%d" % i)))
    print("%d records lost in %d runs" % (len(lost), args.runs))
    if not lost and not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
