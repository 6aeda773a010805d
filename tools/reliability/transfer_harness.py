#!/usr/bin/env python3
"""Transfer harness: kills --import-progress and --export-progress with
SIGKILL at random moments and checks that the progress is whole after the
next start.

Two data folders are made with the game: the "old" progress (jewels of kind
1: 111, the setting "harness side" = old) and the "new" one (222, new),
exported to an archive. The old folder is left as a kill during play leaves
it: its last change (the 111) is only in the store's log ("-wal") beside a
file that does not hold it yet, so an import must keep that change in its
backup and must never let that log be read into the new progress. Then, on
a fresh copy of the old folder each time:

  - an import of the archive is killed after a random delay, within the
    time an import takes; after the next start the folder holds the old
    progress and the old settings, or the new progress and the new
    settings, SQLite's integrity check says "ok", and no staged or
    temporary file is left (".import", ".import-commit", ".tmp.");
  - an export to a new file is killed likewise; after the next start the
    file is absent or a complete archive (the game's mark, whole, the old
    progress, one file in the rollback journal's mode), and neither its
    ".partial" nor the export mark is left; every other kill has a stale log
    of another file lying where the archive's log would be, which must be
    gone once the archive is there.

Prints one line per failed kill and a last line "import kills survived: N
of M, export kills survived: N of M"; exits 1 when any kill was not
survived.

  tools/reliability/transfer_harness.py --program build/desktop/cryptal \\
      --imports 150 --exports 20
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

NO_CONSENT = ["--country", "US", "--services", "http://127.0.0.1:9"]
APPLICATION_ID = 0x43525954
LEFTOVER_MARKS = (".import", ".tmp.", ".partial", ".export")
JEWEL_TABLE = "CVRJTH"  # DataManager::kJewelTable


def settings_text(side):
    return f"# eng settings 1\nharness side\t{side}\nupdate count\t1\n# end 2\n"


def make_folder(program, folder, jewels, side, in_log=False):
    subprocess.run([program, "--headless", "--frames", "420", "--data-dir", folder] + NO_CONSENT,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    path = os.path.join(folder, "GameData.sqlite")
    db = sqlite3.connect(path)
    db.execute("PRAGMA wal_autocheckpoint=0")
    db.execute(f"update {JEWEL_TABLE} set DATA = ? where ID = 1", (jewels,))
    db.commit()
    if in_log:
        # The log as a kill leaves it: copied before the close folds it in.
        shutil.copyfile(path + "-wal", path + "-wal.kept")
    db.close()
    if in_log:
        os.replace(path + "-wal.kept", path + "-wal")
    with open(os.path.join(folder, "settings.txt"), "w") as f:
        f.write(settings_text(side))


def jewels_and_integrity(path):
    db = sqlite3.connect(path)
    try:
        answer = db.execute("PRAGMA integrity_check").fetchone()[0]
        mark = db.execute("PRAGMA application_id").fetchone()[0]
        jewels = db.execute(f"select DATA from {JEWEL_TABLE} where ID = 1").fetchone()[0]
    finally:
        db.close()
    return answer, mark, jewels


def journal_mode_of(path):
    """What the file's header says: "rollback" or "log" (bytes 18 and 19)."""
    with open(path, "rb") as f:
        header = f.read(20)
    return {1: "rollback", 2: "log"}.get(header[18] if len(header) == 20 else 0, "unknown")


def side_of(folder):
    path = os.path.join(folder, "settings.txt")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        for line in f.read().split(b"\n"):
            if line.startswith(b"harness side\t"):
                return line.split(b"\t", 1)[1].decode()
    return None


def leftovers(folder):
    return [n for n in os.listdir(folder) if any(m in n for m in LEFTOVER_MARKS)]


def killed(command, delay):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    process.send_signal(signal.SIGKILL)
    process.wait()


def next_start(program, data):
    return subprocess.run([program, "--headless", "--frames", "1", "--data-dir", data]
                          + NO_CONSENT, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode


def timed(command):
    start = time.monotonic()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the game (desktop/cryptal)")
    parser.add_argument("--imports", type=int, default=150)
    parser.add_argument("--exports", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    scratch = tempfile.mkdtemp(prefix="cryptal-transfer-")
    old, new = os.path.join(scratch, "old"), os.path.join(scratch, "new")
    archive = os.path.join(scratch, "new.save")
    data = os.path.join(scratch, "data")
    out_dir = os.path.join(scratch, "out")
    out = os.path.join(out_dir, "progress.save")
    survived = {"import": 0, "export": 0}
    try:
        make_folder(args.program, old, 111, "old", in_log=True)
        make_folder(args.program, new, 222, "new")
        subprocess.run([args.program, "--data-dir", new, "--export-progress", archive],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

        def fresh():
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(old, data)

        fresh()
        import_time = timed([args.program, "--data-dir", data, "--import-progress", archive])
        fresh()
        os.makedirs(out_dir, exist_ok=True)
        export_time = timed([args.program, "--data-dir", data, "--export-progress", out])

        for kill in range(1, args.imports + 1):
            fresh()
            delay = rng.uniform(0.0, import_time)
            killed([args.program, "--data-dir", data, "--import-progress", archive], delay)
            problems = []
            if next_start(args.program, data) != 0:
                problems.append("the next start failed")
            answer, _, jewels = jewels_and_integrity(os.path.join(data, "GameData.sqlite"))
            side = side_of(data)
            if answer != "ok":
                problems.append(f"integrity_check: {answer}")
            if (jewels, side) not in ((111, "old"), (222, "new")):
                problems.append(f"jewels {jewels} with the {side} settings")
            problems += [f"left behind: {n}" for n in leftovers(data)]
            if problems:
                print(f"import kill {kill} after {delay:.3f} s: " + "; ".join(problems),
                      flush=True)
            else:
                survived["import"] += 1

        for kill in range(1, args.exports + 1):
            fresh()
            shutil.rmtree(out_dir, ignore_errors=True)
            os.makedirs(out_dir)
            stale_log = kill % 2 == 0
            if stale_log:
                shutil.copyfile(os.path.join(old, "GameData.sqlite-wal"), out + "-wal")
            delay = rng.uniform(0.0, export_time)
            killed([args.program, "--data-dir", data, "--export-progress", out], delay)
            problems = []
            if next_start(args.program, data) != 0:
                problems.append("the next start failed")
            beside = [n for n in os.listdir(out_dir) if n != "progress.save"]
            if os.path.exists(out):
                problems += [f"beside the export: {n}" for n in beside]
                mode = journal_mode_of(out)
                answer, mark, jewels = jewels_and_integrity(out)
                if (answer, mark, jewels, mode) != ("ok", APPLICATION_ID, 111, "rollback"):
                    problems.append(f"the export is {answer}, mark {mark}, jewels {jewels}, "
                                    f"in the {mode} mode")
            elif beside != (["progress.save-wal"] if stale_log else []):
                problems += [f"left behind: {n}" for n in beside]
            problems += [f"left behind: {n}" for n in leftovers(data)]
            if problems:
                print(f"export kill {kill} after {delay:.3f} s: " + "; ".join(problems),
                      flush=True)
            else:
                survived["export"] += 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"import kills survived: {survived['import']} of {args.imports}, "
          f"export kills survived: {survived['export']} of {args.exports} "
          f"(an import took {import_time * 1000:.0f} ms, an export {export_time * 1000:.0f} ms)")
    ok = survived["import"] == args.imports and survived["export"] == args.exports
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
