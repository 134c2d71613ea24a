#!/usr/bin/python3
"""The head-less morvelian-invert as a user runs it: a bad command line or
file gives a message naming it and a non-zero exit code (a file without a
pick or with a negative one, absurd cells, a grid beyond the memory; a far
receiver is only warned of); a good file gives
one `step K rmse_ms R` line per step, the misfit falling, then one
`outlier shot S receiver R picked_ms P computed_ms C` line per pick the model
misfits by more than three times the picks' uncertainty, and one
`x z v rays` line per cell, the same whatever the locale."""
import decimal
import math
import os
import random
import re
import resource
import subprocess
import sys
import tempfile

program = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(args, env=None, address_space=None):
    """address_space: a cap on the command's memory, so a grid it should have
    refused fails fast instead of filling the machine."""
    limit = None
    if address_space:
        limit = lambda: resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
    return subprocess.run([program] + args, capture_output=True, text=True, env=env, timeout=600,
                          preexec_fn=limit)


def otte_file(path, rx, sx, picks=None):
    """A one-spread exchange file; picks(k, shot_x) gives shot k's picks in ms
    as text, by default a 600 m/s direct wave."""
    lines = [" otte", "1.0", "2", "1", "".join("%g;" % x for x in rx), "0;" * len(rx),
             "".join("%g;" % x for x in sx), "0;" * len(sx)]
    for k, s in enumerate(sx):
        times = picks(k, s) if picks else ["%.5f" % (abs(x - s) / 600.0 * 1000.0) for x in rx]
        lines += ["0", str(k), "".join(t + ";" for t in times)]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def refusals(folder, out):
    """What the command refuses, and the one thing it only warns of."""
    rx = [5.0 * k for k in range(25)]  # a line of 0 to 120 m
    sx = [0.0, 60.0, 120.0]
    good = os.path.join(folder, "refusals.otte")
    otte_file(good, rx, sx)
    zeros = os.path.join(folder, "zeros.otte")
    otte_file(zeros, rx, sx, lambda k, s: ["0"] * len(rx))
    negative = os.path.join(folder, "negative.otte")
    otte_file(negative, rx, sx, lambda k, s: ["%.5f" % (abs(x - s) / 0.6) if x != 50.0 else "-3" for x in rx])
    # Two receivers 4 cm apart on a 10 km line: the default cells, 1 cm, are more than can be counted.
    close = os.path.join(folder, "close.otte")
    otte_file(close, [0.0, 0.04] + [5.0 * k for k in range(1, 2001)], sx)
    typo = os.path.join(folder, "typo.otte")
    otte_file(typo, rx[:-1] + [400.0], sx)

    # A depth whose links alone, at 12 bytes each, take twice the machine's memory.
    installed = os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")
    n = 99
    links_per_cell = 2 * (4 * n * (n - 2) + n * n + (n - 2) ** 2)
    columns = 122  # 120 m and a metre beyond each end, cells of 1 m
    depth = math.ceil(2.0 * installed / (12.0 * links_per_cell * columns))
    at_least_gb = 12.0 * links_per_cell * columns * depth / 2 ** 30

    cap = 4 << 30
    cases = [
        # what, arguments, exit code, texts stderr holds
        ("a file with no pick", [zeros, out], 1, [zeros, "no pick"]),
        ("a negative pick, refused with its line", [negative, out], 1, [negative, "line 11", '"-3"', "0 or more"]),
        ("a cell of zero", [good, out, "--cell", "0"], 2, ["--cell", "greater than 0"]),
        ("a cell not a number", [good, out, "--cell", "nan"], 2, ["--cell", "greater than 0"]),
        ("an infinite cell", [good, out, "--cell", "inf"], 2, ["--cell", "greater than 0"]),
        ("a negative depth", [good, out, "--depth", "-5"], 2, ["--depth", "greater than 0"]),
        ("cells of 1e-300 m", [good, out, "--cell", "1e-300"], 2,
         ["6.1e+301 x 1.2e+302 cells", "more than the program can count", "--cell"]),
        ("the file's own cells too many to count", [close, out], 1, [close, "more than the program can count"]),
        ("a grid beyond the memory", [good, out, "--cell", "1", "--nodes", "99", "--depth", str(depth)], 2,
         ["%d x %d cells with 99 nodes" % (depth, columns),
          "more than the %.1f GB of this computer" % (installed / 2 ** 30), "--depth"]),
    ]
    for what, args, code, texts in cases:
        r = run(args, address_space=cap)
        check(r.returncode == code, "%s: exit code %d, not %d: %s" % (what, r.returncode, code, r.stderr[-400:]))
        for text in texts:
            check(text in r.stderr, "%s: stderr names %r: %s" % (what, text, r.stderr[-400:]))
        check(not re.search(r"\d{16}", r.stderr), "%s: no figure of more than 15 digits: %s" % (what, r.stderr[-400:]))
        check(r.stdout == "" and not os.path.exists(out), "%s: nothing run, nothing written" % what)
        if what == "a grid beyond the memory":
            needed = re.search(r"needs about ([0-9.]+) GB", r.stderr)
            check(needed is not None and float(needed.group(1)) >= at_least_gb,
                  "the memory needed named, at least the links' %.1f GB: %s" % (at_least_gb, r.stderr[-300:]))

    # A receiver typed 400 for 120 m: warned of, named with its place, and the run goes on.
    r = run([typo, out, "--cell", "4", "--depth", "8", "--nodes", "4", "--iterations", "1"], address_space=cap)
    check(r.returncode == 0 and os.path.exists(out), "a far receiver does not stop the run: " + r.stderr[-400:])
    warning = [line for line in r.stderr.splitlines() if "likely a typo" in line]
    check(len(warning) == 1 and "warning" in warning[0] and typo in warning[0] and "x = 400 m" in warning[0]
          and "receiver 25 of spread 1" in warning[0] and "0 to 120 m" in warning[0],
          "the far receiver named once on stderr: %s" % warning)
    r = run([good, out, "--cell", "4", "--depth", "8", "--nodes", "4", "--iterations", "1"], address_space=cap)
    check(r.returncode == 0 and "typo" not in r.stderr, "no warning for a regular line")
    os.remove(out)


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
    refusals(folder, out)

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

    # The engine writes nothing of its own: its log's lines come on standard
    # error with --verbose only, and the step lines are the same either way.
    check(not any(line.startswith("[") for line in r4.stderr.splitlines()),
          "no log line without --verbose: " + r4.stderr[-500:])
    check(" insert" not in r4.stderr and "Minima spaziatura" not in r4.stderr,
          "no engine chatter: " + r4.stderr[-500:])
    r6 = run([picks, os.path.join(folder, "model6.txt")] + quick + ["--verbose"])
    check(r6.returncode == 0 and r6.stdout == r4.stdout, "the same steps with --verbose")
    check("Minima spaziatura" in r6.stderr and "[RUNNIG DIJKSTRA]" in r6.stderr,
          "the log's lines with --verbose: " + r6.stderr[-500:])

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
