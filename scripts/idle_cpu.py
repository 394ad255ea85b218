#!/usr/bin/env python3
"""Share of a core the game's idle main menu takes in a real window, against the bare program (bench/bare) that
clears and presents at the display's rate, and what the game takes with its window hidden. Under Xvfb with
Mesa's software GL, as a machine without a graphics card has it. Each side runs pinned to one core, in turns
(who goes first alternates), and the figures are medians.

With --script FILE the game first plays the touches of that file (the `--script` format) and is measured once
they have played out and it has stood still for a while: another screen than the menu, the end panel for instance.
With --store KEY=VALUE (repeated) the game starts with those values saved, as a player who has played before
(the shop is offered once some gems were earned).

Usage: scripts/idle_cpu.py BUILD_DIR [--seconds S] [--rounds N] [--size WxH] [--cpu C] [--script FILE [--settle S]]
       [--store KEY=VALUE ...] [--json]"""
import argparse
import json
import os
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of the process and all its threads so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def start_display():
    """An Xvfb of our own when there is no display; (display, process or None)."""
    if os.environ.get("DISPLAY"):
        return os.environ["DISPLAY"], None
    if not shutil.which("Xvfb"):
        raise SystemExit("idle_cpu: no DISPLAY and no Xvfb (apt-get install xvfb): the idle window is not measured")
    for n in range(90, 1000):  # other programs (xvfb-run -a) take the low numbers, and some leave them behind
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "2200x2200x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return f":{n}", proc
                time.sleep(0.05)
            proc.kill()
    raise SystemExit("idle_cpu: could not start Xvfb")


def seed_store(data, values):
    """Writes saved values into a fresh data directory's store, as the game keeps them (its table, its file)."""
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    with db:
        db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID")
        db.executemany("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)", values.items())
    db.close()


def measure(cmd, env, cpu, settle, seconds, on_settled=None):
    """Percent of one core taken over `seconds`, after `settle` seconds of start-up."""
    p = subprocess.Popen(["taskset", "-c", str(cpu), *cmd], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if p.poll() is not None:
            raise SystemExit(f"idle_cpu: {' '.join(cmd)} ended early ({p.returncode})")
        if on_settled:
            on_settled(p.pid, env)
            time.sleep(0.5)
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        return 100.0 * (c1 - c0) / (t1 - t0)
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def minimise(pid, env):
    """Iconifies the process's window (xdotool), as a player minimising the game would."""
    out = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid)], env=env, capture_output=True, text=True,
                         timeout=10).stdout.split()
    for window in out:
        subprocess.run(["xdotool", "windowunmap", window], env=env, check=False)


def measure_all(build, seconds=10.0, rounds=3, size="540x960", cpu=None, script=None, settle=2.0, store=None):
    """Medians of the game's idle menu (or the screen `script` leads to), the bare program and the game hidden, % of
    a core; each measured after `settle` seconds. `store`: saved values the game starts with (key -> integer)."""
    cpu = int(os.environ.get("LV_BENCH_CPU", "2")) if cpu is None else cpu
    display, xvfb = start_display()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    data = tempfile.mkdtemp(prefix="lumivax-idle-")
    if store:
        seed_store(data, store)
    game = [os.path.join(build, "lumivax"), "--data-dir", data, "--seed", "3", "--size", size]
    if script:
        game += ["--script", os.path.abspath(script)]
    bare = [os.path.join(build, "lumivax_bare"), "--size", size]
    sides = {"game": [], "bare": [], "hidden": []}
    try:
        for r in range(rounds):
            order = [("game", game, None), ("bare", bare, None)]
            if shutil.which("xdotool"):
                order.append(("hidden", game, minimise))
            for name, cmd, then in order if r % 2 == 0 else reversed(order):
                sides[name].append(measure(cmd, env, cpu, settle, seconds, then))
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if xvfb:
            xvfb.kill()
            xvfb.wait()
    out = {k: statistics.median(v) for k, v in sides.items() if v}
    out["size"] = size
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--size", default="540x960")
    ap.add_argument("--cpu", type=int, default=None)
    ap.add_argument("--script")
    ap.add_argument("--settle", type=float, default=2.0)
    ap.add_argument("--store", action="append", default=[], metavar="KEY=VALUE")
    ap.add_argument("--json", action="store_true")
    a = ap.parse_args()
    store = {}
    for item in a.store:
        key, _, value = item.partition("=")
        store[key] = int(value)
    out = measure_all(a.build, a.seconds, a.rounds, a.size, a.cpu, a.script, a.settle, store)
    if a.json:
        print(json.dumps(out))
    else:
        for k, v in out.items():
            print(f"{k}: {v:.1f} % of a core" if k != "size" else f"size: {v}")


if __name__ == "__main__":
    sys.exit(main())
