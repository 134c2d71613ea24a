#!/usr/bin/python3
"""The head-less morvelian-invert as a user runs it: a bad command line or
file gives a message naming it and a non-zero exit code; a good file gives
one `step K rmse_ms R` line per step, the misfit falling, and one
`x z v rays` line per cell, the same whatever the locale."""
import decimal
import math
import os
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


def two_layer_otte(path):
    """24 receivers 2 m apart, 6 shots, 600 m/s over 2200 m/s at 4 m (closed form)."""
    rx = [2.0 * k for k in range(24)]
    sx = [0.0, 10.0, 20.0, 26.0, 36.0, 46.0]
    ic = math.asin(600.0 / 2200.0)
    lines = [" otte", "1.0", "2", "1", "".join("%g;" % x for x in rx), "0;" * len(rx),
             "".join("%g;" % x for x in sx), "0;" * len(sx)]
    for k, s in enumerate(sx):
        times = []
        for x in rx:
            d = abs(x - s)
            t = min(d / 600.0, d / 2200.0 + 2 * 4.0 * math.cos(ic) / 600.0) if d > 0 else 0.0
            times.append("%.5f;" % (t * 1000.0))
        lines += ["0", str(k), "".join(times)]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def otte_as_sgt(otte_path, path):
    """The picks of an exchange file written by two_layer_otte, as a .sgt file: its times in ms become seconds
    by moving the decimal point, so that both read as the same doubles; a time of 0 (no pick) is left out."""
    lines = open(otte_path).read().split("\n")
    rx, rz = [float(v) for v in lines[4].split(";")[:-1]], [float(v) for v in lines[5].split(";")[:-1]]
    sx, sz = [float(v) for v in lines[6].split(";")[:-1]], [float(v) for v in lines[7].split(";")[:-1]]
    points = sorted(set(zip(rx, rz)) | set(zip(sx, sz)))
    number = {p: k + 1 for k, p in enumerate(points)}
    rows = []
    for k in range(len(sx)):
        times = lines[10 + 3 * k].split(";")[:-1]
        for x, z, t in zip(rx, rz, times):
            if decimal.Decimal(t) > 0:
                rows.append("%d %d %s" % (number[(sx[k], sz[k])], number[(x, z)], decimal.Decimal(t).scaleb(-3)))
    with open(path, "w") as f:
        f.write("%d # shot/geophone points\n#x y\n" % len(points))
        f.write("".join("%r %r\n" % p for p in points))
        f.write("%d # measurements\n#s g t\n" % len(rows) + "\n".join(rows) + "\n")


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
    check(all(len(s) == 4 and s[0] == "step" and s[2] == "rmse_ms" for s in steps),
          "stdout holds the step lines alone: " + r.stdout)
    # Exact picks tell no uncertainty, and every step lowers the misfit by
    # more than the run's least gain: the starting model and the 3 steps asked.
    check(len(steps) == 4, "the starting model and 3 steps: " + r.stdout)
    check("stopped: all steps done" in r.stderr, "the run stops when the steps asked are done: " + r.stderr[-300:])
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

    # The same picks in the unified data format give the same run, step for step and cell for cell.
    sgt = os.path.join(folder, "line.sgt")
    otte_as_sgt(picks, sgt)
    out3 = os.path.join(folder, "model3.txt")
    r3 = run([sgt, out3] + args[2:])
    check(r3.returncode == 0 and r3.stdout == r.stdout, "the same steps from the .sgt file: " + r3.stderr[-500:])
    check(os.path.exists(out3) and open(out3).read() == open(out).read(), "the same model from the .sgt file")

    # An uncertainty the exchange file carries (set for the survey in the
    # window) is the misfit the run aims at; without it, one estimated.
    with open(picks) as f:
        lines = f.read().split("\n")
    carried = os.path.join(folder, "carried.otte")
    with open(carried, "w") as f:
        f.write("\n".join(lines[:4] + ["uncertainty 0.8"] + lines[4:]))
    quick = ["--cell", "2", "--depth", "10", "--nodes", "3", "--iterations", "1", "--threads", "2"]
    r5 = run([carried, os.path.join(folder, "model5.txt")] + quick)
    check(r5.returncode == 0 and "target misfit 0.8 ms: the picks' uncertainty set for the survey" in r5.stderr,
          "the file's uncertainty is the run's target: " + r5.stderr[-500:])
    r4 = run([picks, os.path.join(folder, "model4.txt")] + quick)
    check(r4.returncode == 0 and "set for the survey" not in r4.stderr,
          "without it the target is not a set one: " + r4.stderr[-500:])

print("invert command: %d checks failed" % len(failures))
sys.exit(1 if failures else 0)
