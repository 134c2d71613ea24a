"""How the head-less inversion's time and memory grow with the survey.

Picks of two layers (500 m/s over 2000 m/s, the interface at a tenth of the
line's length; analytic first arrivals) on a flat line of N receivers d m apart with S shots spread evenly over it are
written as .otte files; morvelian-invert runs on each at its defaults (or the
cell size given) with a fixed number of threads. Printed per case: receivers,
shots, cells, wall seconds, processor seconds, peak resident memory and the
steps' misfits.

usage: invert_scaling.py --program build/tools/morvelian-invert
                         [--threads 4] [--out DIR] [--case N,S,d[,cell]] ... [--args="..."]
"""
import argparse
import os
import resource
import shlex
import subprocess
import sys
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tomo_otte import write_otte  # noqa: E402

V1, V2 = 500.0, 2000.0
DEFAULT_CASES = [
    # channels and shots at 1 m, then the same line with finer cells
    "24,13,1", "48,25,1", "96,49,1",
    "48,7,1", "48,49,1",
    "48,25,1,0.5", "48,25,1,0.125",
]


def two_layer_time_ms(offset, depth):
    head = offset / V2 + 2.0 * depth * np.sqrt(1.0 / V1 ** 2 - 1.0 / V2 ** 2)
    return np.minimum(offset / V1, head) * 1e3


def write_case(path, receivers, shots, spacing):
    rx = np.arange(receivers) * spacing
    sx = np.linspace(0.0, rx[-1], shots)
    times = two_layer_time_ms(np.abs(sx[:, None] - rx[None, :]), 0.1 * rx[-1])
    write_otte(path, rx, np.zeros_like(rx), sx, np.zeros_like(sx), times)


def run_case(program, out, threads, receivers, shots, spacing, cell, extra):
    name = f"line_{receivers}x{shots}_{spacing:g}" + (f"_cell{cell:g}" if cell else "")
    picks = os.path.join(out, name + ".otte")
    write_case(picks, receivers, shots, spacing)
    command = [program, picks, os.path.join(out, name + ".xzv"), "--threads", str(threads)]
    if cell:
        command += ["--cell", str(cell)]
    command += extra
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=True, timeout=300)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    cells = sum(1 for _ in open(os.path.join(out, name + ".xzv"))) if done.returncode == 0 else 0
    misfits = [f"{float(line.split()[-1]):.3f}" for line in done.stdout.splitlines() if line.startswith("step")]
    traced = [line.split()[2].rstrip(",") for line in done.stderr.splitlines() if line.startswith("models traced")]
    # ru_maxrss of the children is the largest of any child so far: one case a process.
    return name, cells, wall, cpu, after.ru_maxrss / 1024.0, traced[0] if traced else "?", misfits, done.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--threads", type=int, default=4)
    parser.add_argument("--out", default="/tmp/invert-scaling")
    parser.add_argument("--case", action="append", help="receivers,shots,spacing[,cell]")
    parser.add_argument("--args", default="", help="options added to the program's command line")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    print(f"{'case':28} {'cells':>8} {'wall s':>8} {'cpu s':>8} {'peak MB':>8} {'traced':>6}  misfits ms")
    for case in args.case or DEFAULT_CASES:
        parts = case.split(",")
        receivers, shots, spacing = int(parts[0]), int(parts[1]), float(parts[2])
        cell = float(parts[3]) if len(parts) > 3 else None
        # A fresh interpreter per case keeps ru_maxrss to that case's process.
        if args.case is None or len(args.case) > 1:
            sub = [sys.executable, __file__, "--program", args.program, "--threads", str(args.threads),
                   "--out", args.out, "--case", case, "--args=" + args.args]
            print(subprocess.run(sub, capture_output=True, text=True).stdout.splitlines()[-1], flush=True)
            continue
        name, cells, wall, cpu, peak, traced, misfits, rc = run_case(args.program, args.out, args.threads, receivers,
                                                              shots, spacing, cell, shlex.split(args.args))
        print(f"{name:28} {cells:8d} {wall:8.1f} {cpu:8.1f} {peak:8.0f} {traced:>6}  {' '.join(misfits)}"
              + ("" if rc == 0 else f" (exit {rc})"))


if __name__ == "__main__":
    main()
