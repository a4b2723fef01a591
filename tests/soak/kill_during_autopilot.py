#!/usr/bin/env python3
"""Kills the game at random moments of autopilot runs on one data directory
and checks after every kill what a player would find on restarting:

- the preference file parses, and once there it stays there;
- every key is one the game writes, with its type; a key once stored stays
  stored, a completed level stays completed, the player's name never changes;
- the painted cake ("BGS.png") and the photo ("Vellmora_PS.png"), when
  there, are whole PNG files;
- temporary files of a killed run are gone once a later run has lived a
  while (it tidies them at start).

Then one run plays to its end on the same directory: it must exit 0, leave
no temporary file, and leave every level completed, every launch key and
both pictures. Run by hand (it takes minutes, not CI time):

    tests/soak/kill_during_autopilot.py build/dev/app/game/party_makeover --kills 200

Exit status 0 when every check held; 1 otherwise, naming the kill.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

PICTURES = ("BGS.png", "Vellmora_PS.png")
LEVELS = range(1, 13)
# Every key the game writes, with its type.
KEY_TYPES = {
    "isMusicOn": bool, "isSoundOn": bool, "isGameLaunchFirstTime": bool, "isGameLaunchFirstTime1": bool,
    "isGamePlayFirstTime": bool, "isGamePlayFirstTimeStart": bool, "RateDone": bool,
    "USERNAME": str, "AdScale": float, "AdCounter": int, "AdDisplayTime": int,
    **{f"LevelComplate_{n}": bool for n in LEVELS},
}
# Written by every launch: present after a run that played to its end.
LAUNCH_KEYS = ("isMusicOn", "isSoundOn", "isGameLaunchFirstTime1", "isGamePlayFirstTime",
               "isGamePlayFirstTimeStart", "USERNAME", "AdScale")
# A later run that lived this long has tidied the leftovers of earlier ones.
TIDY_AFTER = 0.5  # seconds
TEMP = re.compile(r"\.tmp-(\d+)-")


def type_problem(key, value):
    wanted = KEY_TYPES.get(key)
    if wanted is None:
        return f"{key!r} is not a key the game writes"
    ok = {bool: lambda v: isinstance(v, bool),
          int: lambda v: isinstance(v, int) and not isinstance(v, bool),
          float: lambda v: isinstance(v, (int, float)) and not isinstance(v, bool),
          str: lambda v: isinstance(v, str)}[wanted](value)
    if not ok:
        return f"{key!r} holds {json.dumps(value)}, not a {wanted.__name__}"
    if key == "USERNAME" and not (re.fullmatch(r"User\d{5}", value) and 10000 <= int(value[4:]) <= 20000):
        return f"USERNAME is {value!r}"
    return None


def png_problem(path):
    """None when the file is one whole PNG: signature, chunks with their
    checksums, a header, and the end chunk as the last bytes."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return f"not a PNG ({len(data)} bytes)"
    at, kinds = 8, []
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or at + 12 + length > len(data):
            return f"cut short in a {kind!r} chunk ({len(data)} bytes)"
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return f"a damaged {kind!r} chunk"
        kinds.append(kind)
        at += 12 + length
        if kind == b"IEND":
            break
    if not kinds or kinds[0] != b"IHDR" or kinds[-1] != b"IEND" or at != len(data):
        return f"not one whole PNG ({len(data)} bytes, chunks {[k.decode() for k in kinds][:5]}...)"
    return None


class Checker:
    def __init__(self, data):
        self.data = data
        self.prefs = os.path.join(data, "UserDefault.json")
        self.seen = {}  # key -> first value stored (for the keys that never change)
        self.stored = set()  # every key once on disk
        self.runs = []  # (pid, seconds lived), in order
        self.parsed = self.absent = 0

    def check(self):
        """Returns a problem or None."""
        if not os.path.exists(self.prefs):
            if self.stored:
                return "the preference file is gone"
            self.absent += 1
        else:
            try:
                with open(self.prefs, encoding="utf-8") as f:
                    values = json.load(f)
            except ValueError as e:
                return f"the preference file does not parse: {e}"
            if not isinstance(values, dict):
                return "the preference file is not a JSON object"
            self.parsed += 1
            for key, value in values.items():
                problem = type_problem(key, value)
                if problem:
                    return problem
            lost = self.stored - values.keys()
            if lost:
                return f"lost the key(s) {sorted(lost)}"
            for key in [k for k in self.seen if values[k] != self.seen[k]]:
                return f"{key} changed from {json.dumps(self.seen[key])} to {json.dumps(values[key])}"
            self.stored |= values.keys()
            for key, value in values.items():
                once = key == "USERNAME" or (key.startswith(("LevelComplate_", "RateDone", "isGameLaunchFirstTime1"))
                                             and value is True)
                if once:
                    self.seen.setdefault(key, value)
        for name in PICTURES:
            path = os.path.join(self.data, name)
            if os.path.exists(path):
                problem = png_problem(path)
                if problem:
                    return f"{name}: {problem}"
        return self.leftover_problem()

    def leftover_problem(self):
        order = {pid: i for i, (pid, _) in enumerate(self.runs)}
        for name in os.listdir(self.data):
            if ".tmp-" not in name:
                continue
            match = TEMP.search(name)
            pid = int(match.group(1)) if match else None
            if pid not in order:
                return f"temporary file {name} is not one of a run of this test"
            later = self.runs[order[pid] + 1:]
            if any(lived >= TIDY_AFTER for _, lived in later):
                return f"temporary file {name} outlived a later run of {max(l for _, l in later):.1f} s"
        return None

    def levels(self):
        return sorted(int(k.split("_")[1]) for k in self.seen if k.startswith("LevelComplate_"))


def final_run(command, checker):
    """One run to its end on the same directory; returns a problem or None."""
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    began = time.monotonic()
    _, errors = game.communicate()
    checker.runs.append((game.pid, time.monotonic() - began))
    if game.returncode != 0:
        return f"the run to the end exited {game.returncode}: {errors.strip()[-400:]}"
    problem = checker.check()
    if problem:
        return problem
    leftovers = [n for n in os.listdir(checker.data) if ".tmp-" in n]
    if leftovers:
        return f"temporary files left by a run that ended normally: {leftovers}"
    with open(checker.prefs, encoding="utf-8") as f:
        values = json.load(f)
    missing = [k for k in LAUNCH_KEYS if k not in values]
    missing += [f"LevelComplate_{n}" for n in LEVELS if values.get(f"LevelComplate_{n}") is not True]
    if missing:
        return f"keys missing after a whole run: {missing}"
    absent = [n for n in PICTURES if not os.path.exists(os.path.join(checker.data, n))]
    if absent:
        return f"pictures missing after a whole run: {absent}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest", type=float, default=0.0,
                        help="latest kill moment in seconds (default: one run's own length)")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="pm-kill-")
    command = [args.game, "--headless", "--autopilot", "--data", data]
    try:
        start = time.monotonic()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        longest = args.longest or (time.monotonic() - start) * 1.2
        shutil.rmtree(data)
        os.mkdir(data)
        checker = Checker(data)
        after_completion = mid_write = 0
        for kill in range(1, args.kills + 1):
            game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            began = time.monotonic()
            time.sleep(rng.uniform(0, longest))
            game.send_signal(signal.SIGKILL)
            game.wait()
            checker.runs.append((game.pid, time.monotonic() - began))
            after_completion += bool(checker.levels())
            mid_write += any(".tmp-" in n for n in os.listdir(data))
            problem = checker.check()
            if problem:
                print(f"kill {kill}: {problem}")
                return 1
        leftovers = sum(".tmp-" in n for n in os.listdir(data))
        problem = final_run(command, checker)
        if problem:
            print(f"after {args.kills} kills: {problem}")
            return 1
        print(f"{args.kills} kills at 0..{longest:.2f} s: file parsed {checker.parsed} times, absent "
              f"{checker.absent} times (before the first write), {after_completion} kills after a level was "
              f"stored, {mid_write} kills during a write (a temporary file left), levels kept {checker.levels()}, "
              f"temporary files left by the last kill {leftovers}; "
              f"then a whole run: every level, launch key and picture there, no temporary file")
        return 0
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
