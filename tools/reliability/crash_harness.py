#!/usr/bin/env python3
"""Crash harness: kills the game with SIGKILL at random moments and checks
that its progress and settings survive every kill.

Three kinds of process take turns on one data directory, each killed after
a random delay:

  - a very first start of the game, on an empty directory, killed in its
    first 80 ms (one kill in four);
  - the game playing itself (--autoplay, headless): runs end, the best
    distance is stored, jewels and treasure boxes are picked up, the
    settings change (tutorial flags, counts);
  - the crash driver (crash_driver), which buys upgrades through the
    inventory's UpgradeShop, opens treasure boxes through the sword panel's
    prize view and changes settings, logging each operation before it starts.

After each kill the files are checked as the next start would find them:

  - SQLite's PRAGMA integrity_check says "ok";
  - each of the three tables is either not made yet or holds all of its
    first-start rows (15 named values, sword 0, 7 jewel kinds);
  - the best distance never went down;
  - no progress file was set aside as damaged;
  - a log beside the progress ("-wal") is empty or the file's own (the
    file is in the log's mode), and it is read with the file: the files are
    copied as the kill left them and the copy is read, so the reading never
    folds the log into the file the next start finds;
  - the settings file, when there is one, is complete (header, entries and
    a trailer with their count);
  - after a driver: every logged operation but the last is there in full,
    and the last one in full or not at all: no jewels spent without the
    level, no key or box spent without the prize, no level without its
    price, no setting lost. The start it logged kept every stored value.

Prints one line per failed kill and a last line "kills survived: N of M";
exits 1 when any kill was not survived.

  tools/reliability/crash_harness.py --program build/desktop/cryptal \\
      --driver build/tools/reliability/crash_driver --kills 1000
"""

import argparse
import copy
import json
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

DATA_TABLE = "CVSAFDFE"
SWORD_TABLE = "CVVDVDVD"
JEWEL_TABLE = "CVRJTH"
DATA_ROWS = 15
JEWEL_ROWS = 7
BEST_ID = 4
KEYS_ID = 15
BOXES_ID = 14
SETTINGS_HEADER = b"# eng settings 1"
SETTINGS_TRAILER = b"# end "


def table_rows(db, table):
    exists = db.execute(
        "select 1 from sqlite_master where type='table' and name=?", (table,)).fetchone()
    if not exists:
        return None
    return db.execute(f"select ID, DATA from {table}").fetchall()


def stray_log(path):
    """A problem when a log lies beside the file that cannot be its own."""
    log = path + "-wal"
    if not os.path.exists(log) or os.path.getsize(log) == 0:
        return []
    with open(path, "rb") as f:
        header = f.read(20)
    if len(header) == 20 and header[18] == 2 and header[19] == 2:
        return []
    return [f"a log of {os.path.getsize(log)} bytes beside a file not in the log's mode"]


def read_progress(path):
    """(problems, state): state holds the three tables as the next start reads them."""
    if not os.path.exists(path):
        return [], None
    problems = stray_log(path)
    # SQLite folds a log into the file when its last connection closes: the
    # files as the kill left them are read through a copy.
    copies = tempfile.mkdtemp(prefix="cryptal-read-")
    for suffix in ("", "-wal", "-journal"):
        if os.path.exists(path + suffix):
            shutil.copyfile(path + suffix, os.path.join(copies, "progress" + suffix))
    try:
        return read_tables(os.path.join(copies, "progress"), problems)
    finally:
        shutil.rmtree(copies, ignore_errors=True)


def read_tables(path, problems):
    db = sqlite3.connect(path)
    try:
        answer = db.execute("PRAGMA integrity_check").fetchone()[0]
        if answer != "ok":
            return [f"integrity_check: {answer}"], None
        data = table_rows(db, DATA_TABLE)
        swords = table_rows(db, SWORD_TABLE)
        jewels = table_rows(db, JEWEL_TABLE)
    finally:
        db.close()
    if data is not None and sorted(r[0] for r in data) != list(range(1, DATA_ROWS + 1)):
        problems.append(f"data table holds rows {sorted(r[0] for r in data)}")
    if swords is not None and (0, 0) not in swords:
        problems.append("sword 0 is missing")
    if jewels is not None and sorted(r[0] for r in jewels) != list(range(1, JEWEL_ROWS + 1)):
        problems.append(f"jewel table holds rows {sorted(r[0] for r in jewels)}")
    state = {
        "data": dict(data) if data is not None else None,
        "jewels": dict(jewels) if jewels is not None else None,
        "swords": sorted(r[1] for r in swords) if swords is not None else None,
    }
    return problems, state


def unescape(text):
    out, i = bytearray(), 0
    while i < len(text):
        if text[i:i + 1] == b"\\" and i + 1 < len(text):
            out += {b"\\": b"\\", b"t": b"\t", b"n": b"\n", b"r": b"\r"}.get(text[i + 1:i + 2], b"")
            i += 2
        else:
            out += text[i:i + 1]
            i += 1
    return out.decode("utf-8", "replace")


def read_settings(path):
    """(problems, values): the settings file as the next start loads it."""
    if not os.path.exists(path):
        return [], {}
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    if not lines or lines[0] != SETTINGS_HEADER:
        return ["settings file has no header"], {}
    if lines[-1] != b"" or len(lines) < 3 or not lines[-2].startswith(SETTINGS_TRAILER):
        return ["settings file has no trailer"], {}
    entries = lines[1:-2]
    if int(lines[-2][len(SETTINGS_TRAILER):]) != len(entries) or any(b"\t" not in e for e in entries):
        return ["settings file entries do not match its trailer"], {}
    values = {}
    for entry in entries:
        key, value = entry.split(b"\t", 1)
        values[unescape(key)] = unescape(value)
    return [], values


# --- the driver's operations, replayed ------------------------------------------------------


def apply(state, line):
    """The state after one logged operation, as the store's rules say."""
    words = line.split(" ")
    kind, args = words[0], words[1:]
    data, jewels, swords, settings = (state["data"], state["jewels"], state["swords"],
                                      state["settings"])
    if kind == "setting":
        settings[" ".join(args[:-1])] = int(args[-1])
        return
    args = [int(a) for a in args]
    if kind == "buy":
        level_id, maximum, kind_a, amount_a, kind_b, amount_b = args
        level = data[level_id]
        if maximum > 0 and level >= maximum:
            return
        if jewels[kind_a] < amount_a or jewels[kind_b] < amount_b:
            return
        jewels[kind_a] -= amount_a
        jewels[kind_b] -= amount_b
        data[level_id] = level + 1
    elif kind in ("box-sword", "box-jewels"):
        if data[KEYS_ID] <= 0 or data[BOXES_ID] <= 0:
            return
        data[KEYS_ID] -= 1
        data[BOXES_ID] -= 1
        if kind == "box-sword":
            if args[0] not in swords:
                swords.append(args[0])
                swords.sort()
        else:
            jewels[args[0]] = min(jewels[args[0]] + args[1], 2**31 - 1)
    elif kind == "set-data":
        data[args[0]] = args[1]
    elif kind == "set-jewel":
        jewels[args[0]] = args[1]
    else:
        raise ValueError(f"unknown operation {line!r}")


def read_ready(line):
    ready = json.loads(line[len("ready "):])
    return {
        "data": {int(k): v for k, v in ready["data"].items()},
        "jewels": {int(k): v for k, v in ready["jewels"].items()},
        "swords": sorted(ready["swords"]),
        "settings": ready["settings"],
    }


def comparable(progress, settings, keys):
    return {
        "data": progress["data"],
        "jewels": progress["jewels"],
        "swords": progress["swords"],
        "settings": {k: int(v) for k, v in settings.items() if k in keys},
    }


def check_driver_log(log_path, before, progress, settings):
    """Problems of a driver's kill: the files must show a prefix of its operations."""
    if not os.path.exists(log_path):
        return []
    with open(log_path) as f:
        text = f.read()
    lines = text.split("\n")[:-1]  # a last line without its newline was never written whole
    if not lines or not lines[0].startswith("ready "):
        return []  # killed while the store started: the generic checks cover it
    problems = []
    state = read_ready(lines[0])
    if before is not None:
        for table in ("data", "jewels"):
            old = before.get(table) or {}
            changed = {k: (v, state[table].get(k)) for k, v in old.items() if state[table].get(k) != v}
            if changed:
                problems.append(f"the start changed stored {table} rows {changed}")
    if progress is None or progress["data"] is None:
        return problems + ["the progress is gone after the store had started"]
    keys = set(state["settings"]) | {"update count", "rating pop", "crash driver step"}
    found = comparable(progress, settings, keys)
    operations = lines[1:]
    for line in operations[:-1]:
        apply(state, line)
    without_last = copy.deepcopy(state)
    if operations:
        apply(state, operations[-1])
    if found not in (state, without_last):
        last = operations[-1] if operations else "(none)"
        problems.append(f"after {len(operations)} operations (last: {last}) the files hold "
                        f"{difference(found, state)}")
    return problems


def difference(found, expected):
    parts = []
    for table in found:
        if found[table] != expected[table]:
            if isinstance(found[table], dict):
                keys = set(found[table]) | set(expected[table])
                diff = {k: (found[table].get(k), expected[table].get(k)) for k in sorted(keys, key=str)
                        if found[table].get(k) != expected[table].get(k)}
                parts.append(f"{table} (found, expected) {diff}")
            else:
                parts.append(f"{table} {found[table]} instead of {expected[table]}")
    return "; ".join(parts)


# --- the run --------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the game (desktop/cryptal)")
    parser.add_argument("--driver", required=True, help="tools/reliability/crash_driver")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest", type=float, default=3.0,
                        help="longest time a process runs before its kill, in seconds")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    scratch = tempfile.mkdtemp(prefix="cryptal-crash-")
    data = os.path.join(scratch, "data")
    progress_path = os.path.join(data, "GameData.sqlite")
    settings_path = os.path.join(data, "settings.txt")
    log_path = os.path.join(scratch, "operations.log")
    survived = 0
    best_so_far = None
    counts = {"first start": 0, "game": 0, "driver": 0}
    try:
        for kill in range(1, args.kills + 1):
            kind = ("driver", "first start", "game", "driver")[kill % 4]
            counts[kind] += 1
            if kind == "first start":
                shutil.rmtree(data, ignore_errors=True)
                best_so_far = None
                delay = rng.uniform(0.0, 0.08)
            else:
                delay = rng.uniform(0.02, args.longest)
            seed = str(rng.randrange(1 << 32))
            if kind == "driver":
                _, before = read_progress(progress_path)
                if os.path.exists(log_path):
                    os.remove(log_path)
                command = [args.driver, data, seed, log_path]
            else:
                before = None
                command = [args.program, "--headless", "--autoplay", "--data-dir", data,
                           "--seed", seed] + NO_CONSENT
            process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(delay)
            process.send_signal(signal.SIGKILL)
            process.wait()

            problems, progress = read_progress(progress_path)
            settings_problems, settings = read_settings(settings_path)
            problems += settings_problems
            best = progress["data"].get(BEST_ID) if progress and progress["data"] else None
            if best is not None and best_so_far is not None and best < best_so_far:
                problems.append(f"best distance went down from {best_so_far} to {best}")
            if os.path.isdir(data):
                problems += [f"set aside: {n}" for n in os.listdir(data) if ".damaged-" in n]
            if kind == "driver" and not problems:
                problems += check_driver_log(log_path, before, progress, settings)
            if best is not None:
                best_so_far = best if best_so_far is None else max(best_so_far, best)
            if problems:
                print(f"kill {kill} ({kind}) after {delay:.3f} s: " + "; ".join(problems),
                      flush=True)
            else:
                survived += 1
        # The start after the last kill must find a whole progress.
        subprocess.run([args.program, "--headless", "--frames", "420", "--data-dir", data]
                       + NO_CONSENT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        problems, _ = read_progress(progress_path)
        if problems:
            print("start after the last kill: " + "; ".join(problems))
            survived = min(survived, args.kills - 1)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    made = ", ".join(f"{n} {k}" for k, n in counts.items())
    print(f"kills survived: {survived} of {args.kills} ({made})")
    return 0 if survived == args.kills else 1


if __name__ == "__main__":
    sys.exit(main())
