#!/usr/bin/env python3
"""The measuring half of scripts/bench.sh: runs each floor and the game in turn, in fresh processes,
and prints the table. Whole-process figures (wall time, peak resident memory) come from the operating
system's accounting of each finished child; in-process figures are the lines the programs print."""
import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

HEAVIEST_STAGE = "7"  # the stage index of the heaviest board: 126 bodies, 99 joints


def run(cmd, env=None):
    """Runs cmd; returns (wall seconds, peak RSS in MiB, {name: value} from its "name value" lines)."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} exited with {proc.returncode}")
    figures = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2:
            try:
                figures[parts[0]] = float(parts[1])
            except ValueError:
                pass
    figures["cpu_s"] = usage.ru_utime + usage.ru_stime  # every thread's CPU: steadier than wall on a busy machine
    return wall, usage.ru_maxrss / 1024.0, figures


def summary(values):
    return statistics.median(values), min(values), max(values)


def fmt(values, unit, digits):
    med, lo, hi = summary(values)
    return f"{med:.{digits}f} {unit} ({lo:.{digits}f}–{hi:.{digits}f})"


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, floor, game, unit, digits, goal, ratio_goal=None, higher_is_better=False, floor_text=None):
        ratios = [g / f for g, f in zip(game, floor)] if floor else []
        ratio = fmt(ratios, "×", 2) if ratios else "—"
        med_game = statistics.median(game)
        if ratio_goal is not None:
            met = statistics.median(ratios) <= ratio_goal
        elif higher_is_better:
            met = med_game >= goal[0]
        else:
            met = med_game <= goal[0]
        self.rows.append((what, floor_text or (fmt(floor, unit, digits) if floor else "—"), fmt(game, unit, digits),
                          ratio, goal[1] + (" ✓" if met else " ✗")))
        print(f"  measured: {what}", file=sys.stderr)

    def print(self):
        head = ("what", "floor", "Plugline", "ratio", "goal")
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--build-row", type=int, default=1)
    parser.add_argument("--rows", default="start,fps,physics,memory,bot,headless,build",
                        help="which rows to measure, comma-separated")
    args = parser.parse_args()
    rows = set(args.rows.split(","))
    build = pathlib.Path(args.build_dir).resolve()
    game = str(build / "bin" / "plugline")
    measure = str(build / "bench" / "bench_game_measure")
    empty = str(build / "bench" / "floor_empty_window")
    bullet = str(build / "bench" / "floor_bare_bullet")
    n = args.runs
    table = Table()
    two_threads = dict(os.environ, LP_NUM_THREADS="2")
    data = tempfile.mkdtemp(prefix="plugline-bench-")

    if "start" in rows:
        # Start-up: process start to the first frame of the game scene on screen, and out again.
        floor, plug, floor_cpu, plug_cpu = [], [], [], []
        run([empty]), run([game, "--frames", "2", "--data-dir", data])  # warm the file cache
        for _ in range(n):
            f = run([empty])
            g = run([game, "--frames", "2", "--data-dir", data])
            floor.append(f[0]), plug.append(g[0])
            floor_cpu.append(f[2]["cpu_s"]), plug_cpu.append(g[2]["cpu_s"])
        table.add("cold start to the first frame and out (windowed, 540×960)", floor, plug, "s", 3, (None, "≤ 2×"),
                  ratio_goal=2.0)
        table.add("CPU of that start, all threads (user + system)", floor_cpu, plug_cpu, "s", 3, (None, "≤ 2×"),
                  ratio_goal=2.0)

    if "fps" in rows:
        # Frame rate on the heaviest board with two llvmpipe threads.
        floor, plug = [], []
        for _ in range(n):
            floor.append(run([empty, "--frames", "300"], two_threads)[2]["fps"])
            plug.append(run([measure, "--fps", HEAVIEST_STAGE, "300"], two_threads)[2]["fps"])
        table.add("frames per second, stage 8 in play, 540×960, LP_NUM_THREADS=2 (floor: clear only)", floor, plug, "fps", 1,
                  (60.0, "≥ 60 fps"), higher_is_better=True)

    if "physics" in rows:
        # CPU per frame on the heaviest board, everything awake, against the same bodies in bare Bullet.
        dump = os.path.join(data, "stage-physics.txt")
        run([measure, "--dump-physics", HEAVIEST_STAGE, dump])
        floor, plug, floor_worst, plug_worst = [], [], [], []
        for _ in range(n):
            f = run([bullet, dump, "600"])[2]
            g = run([measure, "--physics", HEAVIEST_STAGE, "600"])[2]
            floor.append(f["frame_ms"]), plug.append(g["frame_ms"])
            floor_worst.append(f["worst_ms"]), plug_worst.append(g["worst_ms"])
        board = f"stage 8: {int(g['bodies'])} bodies, {int(g['joints'])} joints, all awake"
        table.add(f"CPU per frame, {board} (median frame; floor: bare Bullet)", floor, plug, "ms", 3,
                  (1.0, "≤ 1 ms"))
        table.add(f"CPU per frame, {board} (worst frame of 600)", floor_worst, plug_worst, "ms", 3,
                  (1.0, "≤ 1 ms"))
        # In play: the physics step's CPU in the frames right after the stage starts (every cable
        # settling) and while each plug in turn is dragged fast round the board.
        spawn, drag = [], []
        for _ in range(n):
            spawn.append(run([measure, "--spawn", HEAVIEST_STAGE, "300"])[2]["physics_worst_ms"])
            drag.append(run([measure, "--drag", HEAVIEST_STAGE, "1200"])[2]["physics_worst_ms"])
        table.add("physics CPU, stage 8 in play, worst frame of the 300 after its start", [], spawn, "ms", 3,
                  (1.0, "≤ 1 ms"))
        table.add("physics CPU, stage 8 in play, worst frame of 1200 with plugs dragged fast", [], drag, "ms", 3,
                  (1.0, "≤ 1 ms"))

    if "memory" in rows:
        # Resident memory in a window, after 600 frames, against the bare window after as many.
        floor, plug = [], []
        for _ in range(n):
            floor.append(run([empty, "--frames", "600"])[1])
            plug.append(run([game, "--frames", "600", "--data-dir", data])[1])
        table.add("peak resident memory, windowed, 600 frames", floor, plug, "MiB", 1, (None, "≤ 1.3×"),
                  ratio_goal=1.3)

    if "bot" in rows:
        # Flat over a bot run: peak of a long bot run in a window against a short one.
        short, long = [], []
        for _ in range(max(1, n // 2)):
            short.append(run([game, "--autoplay", "--frames", "600", "--data-dir", tempfile.mkdtemp(dir=data)])[1])
            long.append(run([game, "--autoplay", "--frames", "4000", "--data-dir", tempfile.mkdtemp(dir=data)])[1])
        table.add("peak resident memory, windowed bot, 4000 frames (floor: the same bot at 600)", short, long, "MiB", 1,
                  (None, "flat: ≤ 1.05×"), ratio_goal=1.05)

    if "headless" in rows:
        # Headless bot run.
        plug = []
        for _ in range(n):
            plug.append(run([game, "--headless", "--autoplay", "--stages", "4", "--data-dir",
                             tempfile.mkdtemp(dir=data)])[1])
        table.add("peak resident memory, headless bot, 4 stages", [], plug, "MiB", 1, (40.0, "≤ 40 MiB"))

    if args.build_row and "build" in rows:
        source = pathlib.Path("game/levels/StagesController.cpp")
        # The whole tree first: a timed run must rebuild only what the edit reaches, not whatever else was stale.
        subprocess.run(["ninja", "-C", str(build)], check=True, stdout=subprocess.DEVNULL)
        plug = []
        original = source.read_bytes()
        try:
            for i in range(max(1, n // 2)):
                # A real edit, so that no compiler cache can answer for it.
                source.write_bytes(original + f"// bench edit {time.time()} {i}\n".encode())
                start = time.perf_counter()
                subprocess.run(["ninja", "-C", str(build), "-j", os.environ.get("PLUGLINE_JOBS", "4")], check=True,
                               stdout=subprocess.DEVNULL)
                plug.append(time.perf_counter() - start)
        finally:
            source.write_bytes(original)
            subprocess.run(["ninja", "-C", str(build)], stdout=subprocess.DEVNULL)
        table.add("incremental build after touching one game .cpp (everything that depends on it)", [], plug, "s",
                  1, (10.0, "≤ 10 s"))

    table.print()


if __name__ == "__main__":
    main()
