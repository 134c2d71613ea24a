"""The program's tomography against a regularised reference, on five known grounds.

For each ground of tomo_grounds.py: the reference inversion (tomo_reference.py)
on the noisy picks, and, when the executable exists, the head-less command
    morvelian-invert PICKS OUT [options]
at its defaults, reading the "step K rmse_ms R" lines it prints and the
"x z v rays" cells it writes. Per model:
  true RMSE     its times traced again on the 0.25 m lattice, against the noisy
                picks and against the noise-free ones (for the program this
                checks the misfit it printed last)
  velocity err  mean |v - v_true| / v_true, % where both models have rays
                (the reference alone when there is no program)
  bias > 20 m   mean (v - v_true) / v_true, % where the model's own rays go
                deeper than 20 m
  time          wall-clock seconds of the run
  printed       the misfit the run printed last (its own figure), and that
                minus the true RMSE
  steps         the program's steps, and those after the first that raised
                the misfit it printed
The column grid_truth is the ground itself on the program's default grid
(0.625 m cells, each the mean slowness inside it): the floor of the misfit a
model of such cells reaches without fitting the near surface otherwise.
A table per ground goes to stderr; stdout gets one "name value unit" line per
figure, as bench/run.sh prints them.

usage: tomo_compare.py [--program PATH] [--out DIR] [--args "..."] [NAME ...]
       tomo_compare.py --selftest     checks the pieces on closed forms
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import tomo_measures as measures  # noqa: E402
from tomo_cells import CellModel  # noqa: E402
from tomo_grounds import DEFAULT_OUT, GROUNDS, fine_lattice, picks, write_ground  # noqa: E402
from tomo_otte import read_otte  # noqa: E402
from tomo_reference import invert  # noqa: E402

DEFAULT_PROGRAM = os.path.join(os.path.dirname(HERE), "build", "tools", "morvelian-invert")


class Run:
    """One model's figures on one ground."""

    def __init__(self, label, velocity, covered, seconds, printed=None):
        self.label, self.velocity, self.covered = label, velocity, covered
        self.seconds, self.printed = seconds, printed


def run_reference(path):
    result = invert(read_otte(path), log=lambda line: None)
    return Run("reference", result.velocity_at, result.covered, result.seconds,
               printed=result.history[-1][1])


def grid_truth(name, cell=0.625):
    """The ground on the program's default grid (the mean slowness of each cell):
    the floor of what a model of such cells can fit."""
    velocity = GROUNDS[name]
    i, j = np.meshgrid(np.arange(int(122.5 / cell)), np.arange(int(58.75 / cell)), indexing="ij")
    x, depth = -2.5 + (i.ravel() + 0.5) * cell, (j.ravel() + 0.5) * cell
    inside = (np.arange(5) + 0.5) / 5 - 0.5
    slowness = np.mean([1.0 / velocity(x + a * cell, depth + b * cell) for a in inside for b in inside], axis=0)
    model = CellModel(x, -depth, 1.0 / slowness, np.ones(x.size))
    return Run("grid_truth", model.velocity, model.covered, None)


def run_program(program, path, out, extra):
    command = [program, path, out] + extra
    began = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=True)
    seconds = time.perf_counter() - began
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()}")
    steps = re.findall(r"^step\s+(\d+)\s+rmse_ms\s+(\S+)", done.stdout, re.MULTILINE)
    printed = [(int(k), float(r)) for k, r in steps]
    model = CellModel.read(out)
    return Run("program", model.velocity, model.covered, seconds, printed=printed[-1][1] if printed else None), printed


def measure(name, runs, exact, noisy, lattice):
    """Figures per run: (label, figure, value, unit)."""
    x, depth = measures.raster()
    truth = GROUNDS[name](x, depth)
    both = np.logical_and.reduce([run.covered(x, depth) for run in runs])
    figures = []
    for run in runs:
        errors = measures.relative_errors(run.velocity(x, depth), truth)
        true_rmse = measures.true_rmse(run.velocity, noisy, lattice)
        figures += [
            (run.label, "true_rmse", true_rmse, "ms"),
            (run.label, "rmse_vs_exact", measures.true_rmse(run.velocity, exact, lattice), "ms"),
            (run.label, "velocity_error", measures.mean_abs(errors, both), "%"),
            (run.label, "bias_below_20m", measures.bias_below(errors, run.covered(x, depth), depth), "%"),
        ]
        if run.seconds is not None:
            figures.append((run.label, "time", run.seconds, "s"))
        if run.printed is not None:
            figures.append((run.label, "printed_rmse", run.printed, "ms"))
            figures.append((run.label, "printed_minus_true", run.printed - true_rmse, "ms"))
    return figures


def print_table(name, figures):
    labels = list(dict.fromkeys(f[0] for f in figures))
    names = list(dict.fromkeys(f[1] for f in figures))
    value = {(f[0], f[1]): f[2] for f in figures}
    unit = {f[1]: f[3] for f in figures}
    lines = [f"{name}:", "  %-24s" % "" + "".join("%12s" % label for label in labels)]
    for figure in names:
        cells = "".join("%12s" % ("%.3f" % value[(l, figure)] if (l, figure) in value else "-") for l in labels)
        lines.append("  %-24s%s" % (f"{figure} ({unit[figure]})", cells))
    print("\n".join(lines), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder of the picks, models and cache")
    parser.add_argument("--args", default="", help="options added to the program's command line")
    parser.add_argument("--selftest", action="store_true")
    parser.add_argument("names", nargs="*", default=list(GROUNDS))
    args = parser.parse_args()
    if args.selftest:
        import tomo_selftest

        sys.exit(tomo_selftest.main())
    have_program = os.access(args.program, os.X_OK)
    if not have_program:
        print(f"{args.program} not found: the reference alone", file=sys.stderr)
    lattice = fine_lattice()
    for name in args.names:
        write_ground(name, args.out)
        exact, noisy = picks(name, args.out)
        path = os.path.join(args.out, f"{name}.otte")
        runs = [grid_truth(name), run_reference(path)]
        if have_program:
            out = os.path.join(args.out, f"{name}_program.xzvr")
            program, steps = run_program(args.program, path, out, shlex.split(args.args))
            runs.append(program)
            # A step after the first that raises the misfit.
            rises = sum(b > a for (_, a), (k, b) in zip(steps, steps[1:]) if k >= 2)
            print(f"{name}: program steps {' '.join('%.3f' % r for _, r in steps)}", file=sys.stderr)
        figures = measure(name, runs, exact, noisy, lattice)
        print_table(name, figures)
        for label, figure, value, unit in figures:
            print(f"tomography_{name}_{label}_{figure} {value:.4g} {unit}")
        if have_program:
            print(f"tomography_{name}_program_steps {len(steps)} steps")
            print(f"tomography_{name}_program_rises_after_first {rises} steps")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
