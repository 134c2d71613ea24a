#!/usr/bin/python3
"""The head-less morvelian-invert as a user runs it: a bad command line or
file gives a message naming it and a non-zero exit code; a good file gives
one `step K rmse_ms R` line per step, the misfit falling, then one
`outlier shot S receiver R picked_ms P computed_ms C` line per pick the model
misfits by more than three times the picks' uncertainty, and one
`x z v rays` line per cell, the same whatever the locale."""
import math
import os
import random
import subprocess
import sys
import tempfile

program = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(args, env=None):
    return subprocess.run([program] + args, capture_output=True, text=True, env=env, timeout=600)


def two_layer_otte(path, noise=None, moved=()):
    """24 receivers 2 m apart, 6 shots, 600 m/s over 2200 m/s at 4 m (closed form);
    `noise` (a random.Random) adds up to 0.3 ms to every pick, `moved` lists
    (shot, receiver) pairs, from 0, moved by +10 ms."""
    rx = [2.0 * k for k in range(24)]
    sx = [0.0, 10.0, 20.0, 26.0, 36.0, 46.0]
    ic = math.asin(600.0 / 2200.0)
    lines = [" otte", "1.0", "2", "1", "".join("%g;" % x for x in rx), "0;" * len(rx),
             "".join("%g;" % x for x in sx), "0;" * len(sx)]
    for k, s in enumerate(sx):
        times = []
        for x in rx:
            d = abs(x - s)
            t = min(d / 600.0, d / 2200.0 + 2 * 4.0 * math.cos(ic) / 600.0) * 1000.0 if d > 0 else 0.0
            if t > 0 and noise:
                t += noise.uniform(-0.3, 0.3)
            if (k, len(times)) in moved:
                t += 10.0
            times.append("%.5f;" % t)
        lines += ["0", str(k), "".join(times)]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


with tempfile.TemporaryDirectory() as folder:
    out = os.path.join(folder, "model.txt")

    r = run([])
    check(r.returncode == 2 and "usage" in r.stderr, "no arguments: usage and exit code 2")
    r = run([os.path.join(folder, "x.otte"), out, "--cell", "abc"])
    check(r.returncode == 2 and "--cell" in r.stderr, "a wrong value names its option")

    missing = os.path.join(folder, "missing.otte")
    r = run([missing, out])
    check(r.returncode == 1 and missing in r.stderr, "a missing file is named, exit code 1: " + r.stderr)
    bad = os.path.join(folder, "bad.otte")
    with open(bad, "w") as f:
        f.write(" otte\n1.0\n2\n1\n0;2;x;\n")
    r = run([bad, out])
    check(r.returncode == 1 and bad in r.stderr, "a malformed file is named, exit code 1: " + r.stderr)
    check(not os.path.exists(out), "nothing written after a failure")
    wrong = os.path.join(folder, "picks.dat")
    with open(wrong, "w") as f:
        f.write("1 2 3\n")
    r = run([wrong, out])
    check(r.returncode == 1 and wrong in r.stderr, "a file of no known kind is named: " + r.stderr)

    picks = os.path.join(folder, "line.otte")
    two_layer_otte(picks)
    args = [picks, out, "--cell", "1", "--depth", "10", "--nodes", "4", "--iterations", "3",
            "--smoothing", "2", "--threads", "2"]
    r = run(args)
    check(r.returncode == 0, "a good file runs: " + r.stderr[-500:])
    steps = [line.split() for line in r.stdout.splitlines()]
    check(len(steps) >= 2 and all(len(s) == 4 and s[0] == "step" and s[2] == "rmse_ms" for s in steps),
          "stdout holds the step lines alone: " + r.stdout)
    check([int(s[1]) for s in steps] == list(range(len(steps))), "steps counted from 0")
    misfits = [float(s[3]) for s in steps]
    check(all(b < a for a, b in zip(misfits, misfits[1:])), "the misfit falls: %s" % misfits)
    rows = [line.split() for line in open(out).read().splitlines()]
    # The line runs from -1 to 47 m: 48 columns of 1 m, 10 rows.
    check(len(rows) == 480, "one line per cell: %d" % len(rows))
    check(all(len(row) == 4 for row in rows), "x z v rays on every line")
    xs = sorted({round(float(row[0]), 6) for row in rows})
    check(abs(xs[0] - (-0.5)) < 1e-6 and abs(xs[-1] - 46.5) < 1e-6, "x in the file's coordinates: %s" % xs[:2])
    zs = sorted({round(float(row[1]), 6) for row in rows})
    check(abs(zs[-1] + 0.5) < 1e-6 and abs(zs[0] + 9.5) < 1e-6, "elevations of the cell centres: %s" % zs[-2:])
    check(all(250.0 <= float(row[2]) <= 3500.0 for row in rows), "velocities within the run's range")
    check(all(row[3].isdigit() for row in rows) and any(int(row[3]) > 0 for row in rows), "ray counts")
    check(max(int(row[3]) for row in rows) <= 6 * 23, "no cell crossed by more rays than there are picks")

    # Numbers are read and written alike under a locale with a decimal comma.
    env = dict(os.environ, LC_ALL="it_IT.UTF-8")
    out2 = os.path.join(folder, "model2.txt")
    r2 = run([picks, out2] + args[2:], env=env)
    check(r2.returncode == 0 and r2.stdout == r.stdout, "the same steps under it_IT")
    check(open(out2).read() == open(out).read(), "the same model under it_IT")

    # Picks with two of them 10 ms late: named after the step lines.
    late = [(1, 20), (4, 3)]
    bad = os.path.join(folder, "late.otte")
    two_layer_otte(bad, random.Random(3), late)
    r = run([bad, os.path.join(folder, "late_model.txt")] + args[2:])
    check(r.returncode == 0, "picks with late ones run: " + r.stderr[-500:])
    lines = r.stdout.splitlines()
    steps = [line for line in lines if line.startswith("step ")]
    named = [line.split() for line in lines[len(steps):]]
    check(lines[:len(steps)] == steps and len(named) >= 2, "outlier lines follow the step lines: " + r.stdout)
    check(all(len(w) == 9 and w[0] == "outlier" and w[1] == "shot" and w[3] == "receiver" and w[5] == "picked_ms"
              and w[7] == "computed_ms" for w in named), "outlier lines in their format: %s" % named)
    pairs = {(int(w[2]) - 1, int(w[4]) - 1) for w in named}
    check(set(late) <= pairs, "the late picks named: %s" % sorted(pairs))
    for w in named:
        if (int(w[2]) - 1, int(w[4]) - 1) in late:
            check(float(w[6]) - float(w[8]) > 8.0, "picked and computed times of a late pick: %s" % w)

print("invert command: %d checks failed" % len(failures))
sys.exit(1 if failures else 0)
