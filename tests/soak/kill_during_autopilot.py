#!/usr/bin/env python3
"""Kills the game at random moments of autopilot runs on one data directory
and checks after every kill that the preference file still parses and that
no completed level was lost. Run by hand (it takes minutes, not CI time):

    tests/soak/kill_during_autopilot.py build/dev/app/game/party_makeover --kills 200

Exit status 0 when every kill left a whole preference file and every level
once stored stayed stored; 1 otherwise, naming the kill.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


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
    prefs = os.path.join(data, "UserDefault.json")
    command = [args.game, "--headless", "--autopilot", "--data", data]
    try:
        start = time.monotonic()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        longest = args.longest or (time.monotonic() - start) * 1.2
        shutil.rmtree(data)
        os.mkdir(data)
        stored = set()  # levels seen completed: they must stay so
        parsed = absent = afterCompletion = 0
        for kill in range(1, args.kills + 1):
            game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, longest))
            game.send_signal(signal.SIGKILL)
            game.wait()
            if not os.path.exists(prefs):
                if stored:
                    print(f"kill {kill}: the preference file is gone")
                    return 1
                absent += 1
                continue
            try:
                with open(prefs, encoding="utf-8") as f:
                    values = json.load(f)
            except ValueError as e:
                print(f"kill {kill}: the preference file does not parse: {e}")
                return 1
            parsed += 1
            now = {k for k, v in values.items() if k.startswith("LevelComplate_") and v is True}
            if stored - now:
                print(f"kill {kill}: lost {sorted(stored - now)}")
                return 1
            afterCompletion += bool(stored)
            stored |= now
        leftovers = [n for n in os.listdir(data) if ".tmp-" in n]
        print(f"{args.kills} kills at 0..{longest:.2f} s: file parsed {parsed} times, absent {absent} times "
              f"(before the first flush), {afterCompletion} kills after a level was stored, levels kept {sorted(stored)}, "
              f"temporary files left {len(leftovers)}")
        return 0
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
