"""The program's tomography on picks with a few gross errors, beside the same picks without.

For each ground of tomo_grounds.py: 3 % of the noisy picks (a fixed seed per
ground) moved by +10 ms. The head-less morvelian-invert at its defaults runs
on both files; per run the velocity error (mean |v - v_true| / v_true, %
where both runs have rays; for the clean run also where its own rays are),
the misfit it printed last, and, on the bad
picks, how many of the moved picks its `outlier` lines name and how many
right picks they name.

usage: tomo_bad_picks.py [--program PATH] [--out DIR] [NAME ...]
"""
import argparse
import os
import re
import subprocess
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import tomo_measures as measures  # noqa: E402
from tomo_cells import CellModel  # noqa: E402
from tomo_compare import DEFAULT_PROGRAM  # noqa: E402
from tomo_grounds import DEFAULT_OUT, GROUNDS, RECEIVER_X, SHOT_X, picks  # noqa: E402
from tomo_otte import write_otte  # noqa: E402

SHARE = 0.03
SHIFT_MS = 10.0


def moved_picks(noisy, seed):
    """The picks with SHARE of them (never a shot's own receiver) moved by SHIFT_MS, and which."""
    picked = np.argwhere(noisy > 0.0)
    chosen = np.random.default_rng(seed).choice(len(picked), int(round(SHARE * len(picked))), replace=False)
    bad = noisy.copy()
    moved = set()
    for s, r in picked[chosen]:
        bad[s, r] += SHIFT_MS
        moved.add((int(s), int(r)))
    return bad, moved


def run(program, path, out):
    done = subprocess.run([program, path, out], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{program} {path} failed: {done.stderr.strip()}")
    steps = re.findall(r"^step\s+\d+\s+rmse_ms\s+(\S+)", done.stdout, re.MULTILINE)
    named = {(int(s) - 1, int(r) - 1)
             for s, r in re.findall(r"^outlier shot (\d+) receiver (\d+) ", done.stdout, re.MULTILINE)}
    stopped = re.findall(r"^stopped: (.*)$", done.stderr, re.MULTILINE)
    return CellModel.read(out), float(steps[-1]), named, stopped[-1] if stopped else "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("names", nargs="*", default=list(GROUNDS))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    x, depth = measures.raster()
    zeros_r, zeros_s = np.zeros_like(RECEIVER_X), np.zeros_like(SHOT_X)
    for name in args.names:
        _, noisy = picks(name, args.out)
        bad, moved = moved_picks(noisy, 2000 + list(GROUNDS).index(name))
        results = {}
        for label, times in (("clean", noisy), ("bad", bad)):
            path = os.path.join(args.out, f"{name}_{label}_picks.otte")
            write_otte(path, RECEIVER_X, zeros_r, SHOT_X, zeros_s, times)
            results[label] = run(args.program, path, os.path.join(args.out, f"{name}_{label}_picks.xzvr"))
        truth = GROUNDS[name](x, depth)
        both = np.logical_and.reduce([r[0].covered(x, depth) for r in results.values()])
        for label, (model, printed, named, stopped) in results.items():
            error = measures.mean_abs(measures.relative_errors(model.velocity(x, depth), truth), both)
            print(f"tomography_bad_picks_{name}_{label}_velocity_error {error:.4g} %")
            print(f"tomography_bad_picks_{name}_{label}_printed_rmse {printed:.4g} ms")
            print(f"{name} {label}: stopped: {stopped}", file=sys.stderr)
            if label == "bad":
                print(f"tomography_bad_picks_{name}_moved_named {len(named & moved)} of {len(moved)}")
                print(f"tomography_bad_picks_{name}_right_named {len(named - moved)} picks")
            else:
                # Over the clean run's own rays: a figure the bad run does not sway.
                own = measures.mean_abs(measures.relative_errors(model.velocity(x, depth), truth),
                                        model.covered(x, depth))
                print(f"tomography_bad_picks_{name}_clean_own_velocity_error {own:.4g} %")
                print(f"tomography_bad_picks_{name}_clean_named {len(named)} picks")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
