#!/usr/bin/env python3
"""Kills and doubles the real headless game to show that progress is never lost or torn.

kill9 N      start the game N times on one data folder (survival, autopilot), SIGKILL it at a
             random moment of the run, and check after each kill that settings.json is whole JSON,
             that the next start loads it (nothing set aside as corrupt) and how many seconds of
             coin changes the kill cost (the balance printed on the progress lines against the
             balance on the disk).
two-games    a game on a data folder and a second one started on the same folder: the second must
             say so and save nothing, a reader of settings.json must never see it torn, and the
             first, stopped with SIGTERM, must have saved its last coins.

Exit code 1 when any check fails. Figures go to stdout.
"""
import argparse
import glob
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

COINS = re.compile(r", coins (-?\d+)")
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")


def start(binary, folder, seed, frames, stderr):
    args = [binary, "--headless", "--mode", "survival", "--autoplay", "--frames", str(frames),
            "--seed", str(seed), "--data-dir", folder]
    return subprocess.Popen(args, stdout=subprocess.PIPE, stderr=stderr, env=ENV, text=True, bufsize=1)


def follow(process, timeline):
    """Records (monotonic time, balance) for every progress line of a run."""
    for line in process.stdout:
        match = COINS.search(line)
        if match:
            timeline.append((time.monotonic(), int(match.group(1))))


def disk_settings(folder):
    with open(os.path.join(folder, "settings.json"), encoding="utf-8") as f:
        return json.load(f)


def kill9(args):
    folder = tempfile.mkdtemp(prefix="quorvane-kill9-")
    rng = random.Random(args.seed)
    losses, corrupt, restored_wrong, failures = [], 0, 0, []
    previous = None
    try:
        for i in range(args.kills):
            timeline = []
            with open(os.path.join(folder, "stderr.log"), "w") as err:
                game = start(args.binary, folder, rng.randrange(1, 1 << 30), 100000000, err)
                reader = threading.Thread(target=follow, args=(game, timeline), daemon=True)
                reader.start()
                time.sleep(rng.uniform(args.min_delay, args.max_delay))
                game.send_signal(signal.SIGKILL)
                killed_at = time.monotonic()
                game.wait()
                reader.join(5)
            try:
                stored = disk_settings(folder)
                if not isinstance(stored, dict):
                    raise ValueError("not an object")
            except (OSError, ValueError) as e:
                corrupt += 1
                failures.append(f"kill {i + 1}: settings.json is not whole: {e}")
                continue
            if glob.glob(os.path.join(folder, "settings.json.corrupt-*")):
                corrupt += 1
                failures.append(f"kill {i + 1}: a start found the file corrupt and set it aside")
            disk = stored.get("Setting.PlayerCoin", 1000)
            if not timeline:
                continue  # killed before the run began
            if previous is not None and timeline[0][1] != previous:
                restored_wrong += 1
                failures.append(f"kill {i + 1}: the run began with {timeline[0][1]} coins, the disk held {previous}")
            # The oldest change not on the disk: after the last moment the game held what the disk holds.
            # A survival run only earns, so a disk ahead of the last progress line (printed a few
            # times a second of wall time at most) lost nothing that was shown.
            lost = 0.0
            if disk < timeline[-1][1]:
                held = [t for t, coins in timeline if coins == disk]
                lost = killed_at - (held[-1] if held else timeline[0][0])
            losses.append(lost)
            previous = disk
            if lost > args.max_loss:
                failures.append(f"kill {i + 1}: {lost:.2f} s of coin changes were lost ({timeline[-1][1]} held, {disk} on disk)")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    worst = max(losses) if losses else 0.0
    print(f"kills: {args.kills}, runs with coins: {len(losses)}, corrupt files: {corrupt}, "
          f"starts that did not restore the balance: {restored_wrong}, "
          f"seconds of changes lost: max {worst:.2f}, mean {sum(losses) / max(1, len(losses)):.2f}, "
          f"kills that lost anything: {sum(1 for x in losses if x > 0)}")
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


def two_games(args):
    folder = tempfile.mkdtemp(prefix="quorvane-two-games-")
    failures = []
    reads, torn = 0, 0
    try:
        first_timeline = []
        with open(os.path.join(folder, "first.log"), "w") as first_err:
            first = start(args.binary, folder, 1, 100000000, first_err)
            threading.Thread(target=follow, args=(first, first_timeline), daemon=True).start()
            deadline = time.monotonic() + 30
            while not first_timeline and time.monotonic() < deadline:
                time.sleep(0.05)
            stop_reading = threading.Event()

            def read():
                nonlocal reads, torn
                while not stop_reading.is_set():
                    try:
                        with open(os.path.join(folder, "settings.json"), encoding="utf-8") as f:
                            text = f.read()
                    except OSError:
                        continue
                    reads += 1
                    try:
                        json.loads(text)
                    except ValueError:
                        torn += 1

            reader = threading.Thread(target=read, daemon=True)
            reader.start()
            second = subprocess.run([args.binary, "--headless", "--mode", "survival", "--autoplay", "--frames", "3000",
                                     "--data-dir", folder], capture_output=True, text=True, env=ENV, timeout=120)
            quitting = subprocess.run([args.binary, "--headless", "--frames", "10", "--data-dir", folder,
                                       "--if-locked", "quit"], capture_output=True, text=True, env=ENV, timeout=60)
            time.sleep(args.max_delay)
            first.send_signal(signal.SIGTERM)
            first_code = first.wait(60)
            stop_reading.set()
            reader.join(5)
        said = "is using the data folder" in second.stderr and "runs without saving" in second.stderr
        if second.returncode != 0 or not said:
            failures.append(f"the second game did not say it runs without saving (exit {second.returncode}):\n{second.stderr[-2000:]}")
        if quitting.returncode == 0 or "quitting (--if-locked quit)" not in quitting.stderr:
            failures.append(f"--if-locked quit did not quit (exit {quitting.returncode})")
        if first_code != 0:
            failures.append(f"the first game ended with {first_code} on SIGTERM")
        disk = disk_settings(folder).get("Setting.PlayerCoin", 1000)
        held = first_timeline[-1][1] if first_timeline else None
        if held is not None and disk != held:
            failures.append(f"the first game held {held} coins when it was stopped, the disk has {disk}")
        if torn:
            failures.append(f"{torn} of {reads} reads saw a torn settings.json")
        print(f"two games on one folder: reads {reads}, torn {torn}, first game's coins {held} -> disk {disk}, "
              f"second game said so: {said}, --if-locked quit exit {quitting.returncode}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["kill9", "two-games"])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--min-delay", type=float, default=1.0, help="seconds after the start, at the least")
    parser.add_argument("--max-delay", type=float, default=6.0, help="seconds after the start, at the most")
    parser.add_argument("--max-loss", type=float, default=2.5, help="seconds of changes a kill may cost")
    args = parser.parse_args()
    return kill9(args) if args.what == "kill9" else two_games(args)


if __name__ == "__main__":
    sys.exit(main())
