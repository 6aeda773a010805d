#!/usr/bin/env python3
"""Crash harness: kills the game with SIGKILL at random moments and checks
that its progress and settings survive every kill.

The game plays by itself (--autoplay, headless) on one data directory: runs
end, the best distance is stored, jewels and treasure boxes are picked up,
the settings change (tutorial flags, counts). Every fourth kill falls in the
first milliseconds of a very first start, on an empty directory. After each
kill the files are checked as the next start would find them:

  - SQLite's PRAGMA integrity_check says "ok";
  - each of the three tables is either not made yet or holds all of its
    first-start rows (15 named values, sword 0, 7 jewel kinds);
  - the best distance never went down;
  - no progress file was set aside as damaged;
  - the settings file, when there is one, is complete (header, entries and
    a trailer with their count).

Prints one line per failed kill and a last line "kills survived: N of M";
exits 1 when any kill was not survived.

  tools/reliability/crash_harness.py --program build/desktop/cryptal --kills 1000
"""

import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# A device in a country without consent: no popup waits for an answer, and
# the loading scene hands over to the game by 6 s (420 frames are past it).
NO_CONSENT = ["--country", "US"]

DATA_ROWS = 15
JEWEL_ROWS = 7
BEST_ID = 4


def table_rows(db, table):
    exists = db.execute(
        "select 1 from sqlite_master where type='table' and name=?", (table,)).fetchone()
    if not exists:
        return None
    return db.execute(f"select ID, DATA from {table}").fetchall()


def check_progress(path, best_so_far):
    """Returns (problems, best distance or None)."""
    if not os.path.exists(path):
        return [], None
    problems = []
    db = sqlite3.connect(path)
    try:
        answer = db.execute("PRAGMA integrity_check").fetchone()[0]
        if answer != "ok":
            return [f"integrity_check: {answer}"], None
        data = table_rows(db, "CVSAFDFE")
        swords = table_rows(db, "CVVDVDVD")
        jewels = table_rows(db, "CVRJTH")
    finally:
        db.close()
    best = None
    if data is not None:
        ids = sorted(r[0] for r in data)
        if ids != list(range(1, DATA_ROWS + 1)):
            problems.append(f"data table holds rows {ids}")
        best = dict(data).get(BEST_ID)
        if best is not None and best_so_far is not None and best < best_so_far:
            problems.append(f"best distance went down from {best_so_far} to {best}")
    if swords is not None and (0, 0) not in swords:
        problems.append("sword 0 is missing")
    if jewels is not None and sorted(r[0] for r in jewels) != list(range(1, JEWEL_ROWS + 1)):
        problems.append(f"jewel table holds rows {sorted(r[0] for r in jewels)}")
    return problems, best


def check_settings(path):
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    if not lines or lines[0] != b"# eng settings 1":
        return ["settings file has no header"]
    if lines[-1] != b"" or len(lines) < 3 or not lines[-2].startswith(b"# end "):
        return ["settings file has no trailer"]
    entries = lines[1:-2]
    if int(lines[-2][6:]) != len(entries) or any(b"\t" not in e for e in entries):
        return ["settings file entries do not match its trailer"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest", type=float, default=3.0,
                        help="longest time a game plays before its kill, in seconds")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    scratch = tempfile.mkdtemp(prefix="cryptal-crash-")
    data = os.path.join(scratch, "data")
    progress = os.path.join(data, "GameData.sqlite")
    settings = os.path.join(data, "settings.txt")
    survived = 0
    best_so_far = None
    try:
        for kill in range(1, args.kills + 1):
            first_start = kill % 4 == 1
            if first_start:
                shutil.rmtree(data, ignore_errors=True)
                best_so_far = None
                delay = rng.uniform(0.0, 0.08)
            else:
                delay = rng.uniform(0.05, args.longest)
            game = subprocess.Popen(
                [args.program, "--headless", "--autoplay", "--data-dir", data,
                 "--seed", str(rng.randrange(1 << 32))] + NO_CONSENT,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            game.send_signal(signal.SIGKILL)
            game.wait()
            problems, best = check_progress(progress, best_so_far)
            problems += check_settings(settings)
            if os.path.isdir(data):
                problems += [f"set aside: {n}" for n in os.listdir(data) if ".damaged-" in n]
            if best is not None:
                best_so_far = best if best_so_far is None else max(best_so_far, best)
            if problems:
                print(f"kill {kill} after {delay:.3f} s: " + "; ".join(problems), flush=True)
            else:
                survived += 1
        # The start after the last kill must find a whole progress.
        subprocess.run([args.program, "--headless", "--frames", "420", "--data-dir", data]
                       + NO_CONSENT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        problems, _ = check_progress(progress, best_so_far)
        if problems:
            print("start after the last kill: " + "; ".join(problems))
            survived = min(survived, args.kills - 1)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"kills survived: {survived} of {args.kills}")
    return 0 if survived == args.kills else 1


if __name__ == "__main__":
    sys.exit(main())
