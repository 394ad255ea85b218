#!/usr/bin/env python3
"""Runs the benchmarks once and prints the performance table: each row the game against the bare libraries
(medians of this run) next to its goal. Called by scripts/bench.sh with the build directory."""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import idle_cpu  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else "build"
game = os.path.join(build, "lumivax")
bench = os.path.join(build, "lumivax_bench")
bare_program = os.path.join(build, "lumivax_bare")  # SDL alone: none of the game linked in


def run_benchmarks(pattern, env=None, extra=()):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    cmd = [bench, f"--benchmark_filter={pattern}", f"--benchmark_out={path}", "--benchmark_out_format=json", *extra]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, env=env)
    with open(path) as f:
        data = json.load(f)["benchmarks"]
    os.unlink(path)
    return data


def medians(results):
    """name without the aggregate suffix -> the median entry (or the single entry without repetitions)."""
    out = {}
    for b in results:
        if b.get("aggregate_name", "median") != "median":
            continue
        out[b["run_name"]] = b
    return out


def peak_kib(pid):
    """The process's own peak resident size so far (VmHWM), or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return None


def child(cmd, env, first_present=None):
    """Wall seconds and peak resident memory (KiB) of one run of a program. The peak is the child's own, read from
    its /proc status until it ends (the rusage of a child counts the forking Python's pages too). With a list as
    `first_present`, the seconds to the program's first frame on screen are added to it (both programs say
    "first present" on stderr when LV_FIRST_PRESENT is set)."""
    t0 = time.monotonic()
    watch = first_present is not None
    if watch:
        env = dict(env, LV_FIRST_PRESENT="1")
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE if watch else subprocess.DEVNULL)
    if watch:
        def read():
            for line in p.stderr:
                if line.strip() == b"first present" and not seen:
                    seen.append(time.monotonic() - t0)
        seen = []
        reader = threading.Thread(target=read)
        reader.start()
    peak = 0
    while True:
        pid, status, _ = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        kib = peak_kib(p.pid)
        if kib:
            peak = max(peak, kib)
        time.sleep(0.002)
    wall = time.monotonic() - t0
    if watch:
        reader.join()
        if not seen:
            raise SystemExit(f"{' '.join(cmd)} never said it presented a frame")
        first_present.append(seen[0])
    p.returncode = 0
    if status != 0:
        raise SystemExit(f"{' '.join(cmd)} failed ({status})")
    return wall, peak


def audio_env(audio):
    env = dict(os.environ)
    env.pop("SDL_AUDIODRIVER", None)
    if audio:
        env["SDL_AUDIODRIVER"] = audio
    return env


def game_and_bare(frames, audio, extra=(), rounds=7, video=None):
    env = audio_env(audio)
    if video:
        env["SDL_VIDEODRIVER"] = video
    data = tempfile.mkdtemp(prefix="lumivax-bench-")
    ours, bare = [], []
    for _ in range(rounds):  # in turns, so both see the same machine
        ours.append(child([game, "--frames", str(frames), "--data-dir", data, *extra], env))
        bare.append(child([bare_program, "--frames", str(frames)], env))
    med = lambda xs, i: statistics.median(x[i] for x in xs)
    return med(ours, 0), med(bare, 0), med(ours, 1), med(bare, 1)


def start_up(rounds=41, video="dummy"):
    """Start-up to the first presented frame, game against the bare window, with the default sound drivers and with
    dummy audio, on SDL's `video` driver. A start-up swings by tens of milliseconds on a busy machine, so every round
    runs all four programs back to back (who goes first alternates) and the ratio is the median of the rounds' own
    ratios, with its quartiles to show how steady it was. One round first warms the file cache and is not counted."""
    data = tempfile.mkdtemp(prefix="lumivax-bench-")
    runs = {audio: {"ours": [], "bare": []} for audio in (None, "dummy")}
    for r in range(rounds + 1):
        for audio in (None, "dummy"):
            env = dict(audio_env(audio), SDL_VIDEODRIVER=video)
            pair = [("ours", [game, "--frames", "1", "--data-dir", data]), ("bare", [bare_program, "--frames", "1"])]
            for side, cmd in pair if r % 2 else reversed(pair):
                shown = []
                took = child(cmd, env, shown)
                if r > 0:
                    runs[audio][side].append((shown[0], took[1]))
    out = {}
    for audio, sides in runs.items():
        ratios = sorted(o[0] / b[0] for o, b in zip(sides["ours"], sides["bare"]))
        q = statistics.quantiles(ratios, n=4)
        out[audio] = {
            "ratio": statistics.median(ratios),
            "low": q[0],
            "high": q[2],
            "ours_ms": statistics.median(x[0] for x in sides["ours"]) * 1e3,
            "bare_ms": statistics.median(x[0] for x in sides["bare"]) * 1e3,
            "ours_kib": statistics.median(x[1] for x in sides["ours"]),
            "bare_kib": statistics.median(x[1] for x in sides["bare"]),
        }
    return out


rows = []


def row(measure, now, goal, ok, in_the_way=""):
    """in_the_way: what keeps an unmet goal from being met, from this run's figures; shown only when unmet."""
    rows.append((measure, now, goal, "yes" if ok else "NO", "" if ok else in_the_way))


# Headless autoplay on one core.
auto = medians(run_benchmarks("BM_AutoplayRuns/50"))  # the game runs on one thread
a = next(iter(auto.values()))
row("Headless autoplay, one core", f"{a['sim_s_per_wall_s']:.0f}x real time", "at least 1,000x", a["sim_s_per_wall_s"] >= 1000,
    f"1,000x is 16.7 us a frame; the median frame takes {a['frame_p50_us']:.0f} us and the planning frames "
    f"{a['frame_p99_us'] / 1e3:.1f} ms at the 99th percentile")

# Engine step against bare Box2D.
eng = medians(run_benchmarks("BM_EngineStepOverBare"))
spread = [b["ratio"] for n, b in eng.items() if "spread:1" in n]
packed = [b["ratio"] for n, b in eng.items() if "spread:0" in n]
row("Engine step vs bare Box2D, same bodies and sensors, same simulated time",
    f"{min(spread):.2f}-{max(spread):.2f}x spread, {min(packed):.2f}-{max(packed):.2f}x packed (100-1,000 objects)",
    "at most 1.3x", max(spread + packed) <= 1.3,
    "the engine's own share per step: " + ", ".join(
        f"{b['engine_us'] - b['bare_us']:.0f} us of {b['engine_us']:.0f} at {n.split('/')[1]} {n.split('/')[2]}"
        for n, b in eng.items() if b["ratio"] > 1.3))

# Drawing against bare SDL drawing the same elements.
draw = medians(run_benchmarks("BM_DrawOverBare/"))  # not the window's, below
busy = [b["ratio"] for n, b in draw.items() if "parts:31" in n]
part_names = {1: "sprites", 2: "lines", 4: "trails", 8: "particles", 16: "labels"}
parts = ", ".join(f"{part_names[p]} {b['ratio']:.2f}x" for p in part_names for n, b in draw.items() if f"/parts:{p}/" in n)
allocs = max(b["allocs_per_frame"] for b in draw.values())
row("Drawn busy frame vs bare SDL drawing the same elements",
    f"{min(busy):.2f}-{max(busy):.2f}x ({parts}); {allocs:.0f} heap allocations a drawn frame at most", "at most 1.2x",
    max(busy) <= 1.2)

# Start-up and memory, whole programs.
starts = start_up()
no_card, dummy = starts[None], starts["dummy"]
play = game_and_bare(600, "dummy", extra=("--autoplay",), rounds=3)
row("Start-up to the first presented frame vs a bare SDL window, dummy video (median of paired rounds, quartiles)",
    f"{no_card['ratio']:.2f}x ({no_card['low']:.2f}-{no_card['high']:.2f}) with the default sound drivers "
    f"({no_card['ours_ms']:.0f} vs {no_card['bare_ms']:.0f} ms), "
    f"{dummy['ratio']:.2f}x ({dummy['low']:.2f}-{dummy['high']:.2f}) with dummy audio "
    f"({dummy['ours_ms']:.0f} vs {dummy['bare_ms']:.0f} ms)", "at most 2x either way",
    max(no_card["ratio"], dummy["ratio"]) <= 2.0,
    f"the game's own start-up work over the bare window's: {dummy['ours_ms'] - dummy['bare_ms']:.0f} ms with dummy audio "
    f"(it opens the store, builds the scene, looks up and opens the fonts, and makes the shapes and text its first "
    f"frame shows)")
if shutil.which("Xvfb") or os.environ.get("DISPLAY"):
    had_display = os.environ.get("DISPLAY")
    display, xvfb = idle_cpu.start_display()
    os.environ["DISPLAY"] = display
    try:
        shown = start_up(rounds=15, video="x11")["dummy"]
        # Drawing with the GL renderer in a window, as the game's window draws, on the same display.
        # Peak memory playing in a window: 600 frames of autoplay against the bare window's 600 frames.
        windowed = game_and_bare(600, "dummy", extra=("--autoplay",), rounds=3, video="x11")
        gl = medians(run_benchmarks("BM_DrawOverBareInWindow", env=dict(os.environ, SDL_VIDEODRIVER="x11", LIBGL_ALWAYS_SOFTWARE="1"),
                                    extra=("--benchmark_repetitions=15",)))
    finally:
        if xvfb:  # the display was ours: the idle rows below start one of their own
            xvfb.kill()
            xvfb.wait()
            if had_display is None:
                del os.environ["DISPLAY"]
    gl = {n: b for n, b in gl.items() if "ratio" in b}  # none where no GL renderer could be made
    gl_busy = [b["ratio"] for n, b in gl.items() if "parts:31" in n]
    gl_parts = ", ".join(f"{part_names[p]} {b['ratio']:.2f}x" for p in part_names for n, b in gl.items() if f"/parts:{p}/" in n)
    gl_all = [b["ratio"] for b in gl.values()]
    row("Drawn busy frame vs bare SDL drawing the same elements, GL renderer in a window (Xvfb, software GL)",
        f"{min(gl_busy):.2f}x ({gl_parts})" if gl_busy else "not measured: no GL renderer in a window",
        "at most 1.2x each", bool(gl_all) and max(gl_all) <= 1.2)
    window_mib = (windowed[2] - windowed[3]) / 1024
    row("Peak memory playing in a window vs the bare window (Xvfb, software GL, 600 frames)",
        f"+{window_mib:.1f} MiB ({windowed[2] / 1024:.0f} vs {windowed[3] / 1024:.0f} MiB)", "at most +15 MiB",
        window_mib <= 15,
        "the GL driver compiling the game's shaders (libLLVM's pages), the driver's copies of its textures, and "
        "the game's own heap")
    row("Start-up to the first presented frame in a window (Xvfb, software GL, dummy audio)",
        f"{shown['ratio']:.2f}x ({shown['low']:.2f}-{shown['high']:.2f}): {shown['ours_ms']:.0f} vs "
        f"{shown['bare_ms']:.0f} ms", "at most 1.2x", shown["ratio"] <= 1.2,
        f"{shown['ours_ms'] - shown['bare_ms']:.0f} ms of the game's own: most of its first frame's cost is the "
        f"software GL compiling a shader for each of the game's render states, then its text and shapes")
start_mib = (dummy["ours_kib"] - dummy["bare_kib"]) / 1024
play_mib = (play[2] - play[3]) / 1024
row("Peak memory vs a bare SDL window, dummy video", f"+{start_mib:.1f} MiB at start-up (+{play_mib:.1f} over 600 frames of play)",
    "at most +15 MiB", max(start_mib, play_mib) <= 15)

# The course far up against low down, in a live run, sampled in turns.
course = run_benchmarks("BM_CourseHighOverLow")
ratios = [(int(b["level"]), b["ratio"], bool(b["live"])) for b in course if "ratio" in b]
text = ", ".join(f"{r:.2f} at level {lv}" + ("" if live else " (the run did not stay live)") for lv, r, live in ratios)
row("Median frame cost at height 5,000 vs 50, live run with hazards", text or "not measured", "within 10%",
    bool(ratios) and all(abs(r - 1) <= 0.1 and live for _, r, live in ratios))

# The idle main menu in a real window (Xvfb, Mesa's software GL) against the bare program clearing and presenting
# at the display's rate, both pinned to one core, in turns; and the game with its window hidden.
screens = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "screens")
if shutil.which("Xvfb") or os.environ.get("DISPLAY"):
    for size in ("540x960", "1080x1920"):
        idle = idle_cpu.measure_all(build, seconds=10.0, rounds=3, size=size)
        ratio = idle["game"] / max(idle["bare"], 0.1)
        row(f"Idle main menu in a window at {size} (Xvfb, software GL), % of a core over 10 s",
            f"{idle['game']:.1f}% against {idle['bare']:.1f}% for the bare clear and present ({ratio:.1f}x)",
            "at most 1.5x the bare loop", ratio <= 1.5,
            "the hint's finger is redrawn in its few areas every display frame for its first seconds, and each frame "
            "the game steps its scene and traces the frame")
        if "hidden" in idle:
            row(f"Same, window hidden, at {size}", f"{idle['hidden']:.1f}% of a core", "nothing (under 1%)",
                idle["hidden"] < 1.0, "")
    # Other still screens, reached by the touches of a script and measured once they stand still.
    # The shop is offered to a player who has earned gems before: the game starts with them saved.
    gems = {"overallScore": 100, "currentScore": 100}
    for name, what, store in (("pause-panel", "the pause panel", None), ("end-panel", "the end panel", None),
                              ("shop", "the shop", gems)):
        idle = idle_cpu.measure_all(build, seconds=6.0, rounds=3, script=os.path.join(screens, f"{name}.txt"), settle=6.0,
                                    store=store)
        ratio = idle["game"] / max(idle["bare"], 0.1)
        row(f"Idle {what} in a window at 540x960, % of a core over 6 s",
            f"{idle['game']:.1f}% against {idle['bare']:.1f}% ({ratio:.1f}x)", "at most 1.5x the bare loop", ratio <= 1.5,
            "what moves on it is drawn again every display frame, with what lies behind it")
else:
    row("Idle main menu in a window", "not measured: no Xvfb and no display", "at most 1.5x the bare loop", False,
        "apt-get install xvfb xdotool (scripts/setup.sh)")

print("| Measure | Now | Goal | Met | What stands in the way |")
print("|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
