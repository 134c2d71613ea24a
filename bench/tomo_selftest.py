"""Checks of the tomography comparison's pieces on closed forms (tomo_compare.py --selftest).

  lattice    the grounds' 0.25 m lattice against t = r / v (homogeneous),
             t = acosh(1 + g^2 r^2 / (2 v1 v2)) / g (linear gradient) and the
             two-layer head wave t = X / v2 + 2 h cos(ic) / v1
  reference  its coarser lattice: G s reproduces the traced times, and
             homogeneous times; the gradient fit recovers v0 and g
  files      .otte written and read back; a stand-in for the program (a
             script printing "step K rmse_ms R" and writing "x z v rays"
             cells) run and measured as the program would be
Prints one line per check and returns 1 when one fails.
"""
import math
import os
import stat
import sys
import tempfile

import numpy as np

import tomo_measures as measures
from tomo_compare import Run, measure, run_program
from tomo_grounds import RECEIVER_X, SHOT_X, fine_lattice, first_arrivals
from tomo_otte import read_otte, write_otte
from tomo_reference import RayTracer, fit_gradient, gradient_times

failures = []


def check(name, value, limit, unit):
    ok = value <= limit
    print(f"{name} {value:.3g} {unit} (limit {limit:g}) {'ok' if ok else 'FAILED'}")
    if not ok:
        failures.append(name)


def offsets():
    return np.abs(SHOT_X[:, None] - RECEIVER_X[None, :])


def lattice_checks(lattice):
    # Homogeneous: along the surface the lattice's axis is exact; inside, a
    # direction between two links costs at most 1 / cos(atan(1 / r) / 2) - 1
    # (0.19 % at r = 8), a little more where a path must land on a node.
    v = 1000.0
    times = first_arrivals(lambda x, z: np.full_like(x, v), lattice)
    check("lattice_homogeneous_surface_max_error", np.abs(times - offsets() / v * 1e3).max(), 1e-6, "ms")
    source = lattice.node_at(60.0, 0.0)
    graph = lattice.graph(lambda x, z: np.full_like(x, 1.0 / v))
    x, z = lattice.coordinates(np.arange(lattice.size))
    r = np.hypot(x - 60.0, z)
    near = (r > 5.0) & (r < 60.0)
    exact = r / v
    t = lattice.times(graph, [source])[0]
    check("lattice_homogeneous_interior_max_relative_error", (t[near] / exact[near] - 1).max() * 100, 0.2, "%")

    v0, g = 400.0, 30.0
    times = first_arrivals(lambda x, z: v0 + g * z, lattice)
    check("lattice_gradient_surface_max_error", np.abs(times - gradient_times(v0, g, offsets()) * 1e3).max(), 0.04, "ms")
    graph = lattice.graph(lambda x, z: 1.0 / (v0 + g * z))
    t = lattice.times(graph, [source])[0]
    exact = np.arccosh(1.0 + g * g * r * r / (2.0 * v0 * (v0 + g * z))) / g
    check("lattice_gradient_interior_max_relative_error", (np.abs(t[near] / exact[near] - 1)).max() * 100, 0.5, "%")

    v1, v2, h = 600.0, 2200.0, 8.0
    times = first_arrivals(lambda x, z: np.where(z < h, v1, v2), lattice)
    X = offsets()
    ic = math.asin(v1 / v2)
    exact = np.minimum(X / v1, X / v2 + 2.0 * h * math.cos(ic) / v1) * 1e3
    check("lattice_head_wave_surface_max_error", np.abs(times - exact).max(), 0.01, "ms")


def reference_checks():
    tracer = RayTracer(-2.5, 120.0, 58.75, 1.25)
    v = 1000.0
    pairs = np.argwhere(offsets() > 0)
    slowness = np.full(tracer.nx * tracer.nz, 1.0 / v)
    times, G = tracer.trace(slowness, SHOT_X, RECEIVER_X, pairs)
    check("reference_sensitivity_reproduces_times", np.abs(G @ slowness - times).max() * 1e3, 1e-9, "ms")
    exact = offsets()[pairs[:, 0], pairs[:, 1]] / v
    check("reference_homogeneous_max_error", np.abs(times - exact).max() * 1e3, 1e-6, "ms")
    v0, g = fit_gradient(offsets()[pairs[:, 0], pairs[:, 1]], gradient_times(420.0, 33.0, exact * v))
    check("reference_gradient_fit_error", max(abs(v0 / 420.0 - 1), abs(g / 33.0 - 1)) * 100, 1e-4, "%")


STAND_IN = """#!/usr/bin/env python3
import sys
speedup = float(sys.argv[sys.argv.index("--scale") + 1])
print("step 1 rmse_ms 0.5")
print("step 2 rmse_ms 0.4")
with open(sys.argv[2], "w") as f:
    for i in range(190):
        for j in range(94):
            x, depth = -2.5 + (i + 0.5) * 0.625, (j + 0.5) * 0.625
            f.write("%.4f %.4f %.3f %d\\n" % (x, -depth, 1000.0 * speedup, 3 if depth < 30 else 0))
"""


def file_checks(lattice, folder):
    path = os.path.join(folder, "picks.otte")
    times = offsets() / 1000.0 * 1e3
    times[offsets() == 0] = 0.0
    write_otte(path, RECEIVER_X, 0 * RECEIVER_X, SHOT_X, 0 * SHOT_X, times)
    rx, rz, sx, sz, back = read_otte(path)
    check("otte_round_trip_error", max(np.abs(back - times).max(), np.abs(rx - RECEIVER_X).max(),
                                       np.abs(sx - SHOT_X).max()), 1e-6, "ms or m")

    program = os.path.join(folder, "stand-in")
    with open(program, "w") as f:
        f.write(STAND_IN)
    os.chmod(program, os.stat(program).st_mode | stat.S_IXUSR)
    run, steps = run_program(program, path, os.path.join(folder, "out.xzvr"), ["--scale", "1.0"])
    check("program_steps_parsed", abs(len(steps) - 2) + abs(run.printed - 0.4), 0.0, "")
    check("program_true_rmse_homogeneous", measures.true_rmse(run.velocity, times, lattice), 1e-6, "ms")
    faster, _ = run_program(program, path, os.path.join(folder, "out.xzvr"), ["--scale", "1.1"])
    rmse = measures.true_rmse(faster.velocity, times, lattice)
    expected = math.sqrt(np.mean((times[times > 0] * (1 / 1.1 - 1)) ** 2))
    check("program_true_rmse_faster_model", abs(rmse - expected), 1e-6, "ms")

    # A ground of 1000 m/s: the 10 % faster stand-in errs by 10 %, +10 % below 20 m.
    import tomo_grounds

    tomo_grounds.GROUNDS["selftest"] = lambda x, z: np.full_like(x, 1000.0)
    exact = Run("exact", lambda x, z: np.full_like(x, 1000.0), faster.covered, 0.0)
    figures = {(l, f): v for l, f, v, _ in measure("selftest", [exact, faster], times, times, lattice)}
    del tomo_grounds.GROUNDS["selftest"]
    check("measure_exact_velocity_error", figures[("exact", "velocity_error")], 1e-9, "%")
    check("measure_faster_velocity_error", abs(figures[("program", "velocity_error")] - 10.0), 1e-6, "%")
    check("measure_faster_bias", abs(figures[("program", "bias_below_20m")] - 10.0), 1e-6, "%")


def main():
    lattice = fine_lattice()
    lattice_checks(lattice)
    reference_checks()
    with tempfile.TemporaryDirectory() as folder:
        file_checks(lattice, folder)
    if failures:
        print("failed: " + ", ".join(failures))
        return 1
    return 0
