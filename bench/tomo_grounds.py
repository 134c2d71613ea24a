"""Five synthetic grounds for the tomography comparison, and their picks.

A line of 48 receivers every 2.5 m (x = 0 .. 117.5 m) on a flat surface at
elevation 0, shots at every second receiver and at both ends (x = -2.5 and
120 m): 26 shots. Depth z is positive downwards (elevation = -z).

  weathering  weathering layer 450 + 25 z over a base deepening 5 -> 7 m,
              bedrock 1800 + 20 m/s per m below it, a slow body of 1100 m/s
              (ellipse at x 70, z 14, radii 8 x 4 m)
  undulating  600 m/s over 2200 m/s, the interface at 8 +- 2.5 m
              (sine of 30 m wavelength)
  gradient    350 + 40 z with a slow body: 60 % of the gradient inside a
              disc at x 50, z 8, radius 4 m
  step        700 m/s over 2400 m/s, the interface at 5 m for x < 60 and
              10 m from there on
  block       400 + 30 z with a fast block of 2000 m/s, x 45 .. 65, z 5 .. 12

First-arrival times come from the shortest-path lattice of tomo_lattice.py
(0.25 m, stencil radius 8) with the analytic velocity; Gaussian noise of
0.25 ms with a fixed seed per ground is added. Results are cached (keyed by
this file's and the lattice's source) so a second run is instant.

usage: tomo_grounds.py [--out DIR] [NAME ...]
  writes, per ground, into DIR (default build/tomo-grounds):
    NAME.otte        the noisy picks (ms; 0 at a shot's own receiver, no pick)
    NAME_exact.otte  the same picks without noise
    NAME_true.xzv    the true model, one line per 0.25 m lattice point of
                     x 0 .. 117.5 m and depth 0 .. 60 m: "x elevation v"
"""
import argparse
import hashlib
import os
import sys
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from tomo_lattice import Lattice  # noqa: E402
from tomo_otte import write_otte  # noqa: E402

RECEIVER_X = np.arange(48) * 2.5
SHOT_X = np.concatenate(([-2.5], RECEIVER_X[::2], [120.0]))
NOISE_MS = 0.25
FINE_STEP = 0.25
FINE_RADIUS = 8
LATTICE_X = (-10.0, 127.5)
LATTICE_DEPTH = 70.0
DEFAULT_OUT = os.path.join(os.path.dirname(HERE), "build", "tomo-grounds")


def weathering(x, z):
    base = 5.0 + 2.0 * x / 117.5
    v = np.where(z < base, 450.0 + 25.0 * z, 1800.0 + 20.0 * (z - base))
    body = ((x - 70.0) / 8.0) ** 2 + ((z - 14.0) / 4.0) ** 2 < 1.0
    return np.where(body, 1100.0, v)


def undulating(x, z):
    interface = 8.0 + 2.5 * np.sin(2.0 * np.pi * x / 30.0)
    return np.where(z < interface, 600.0, 2200.0)


def gradient(x, z):
    v = 350.0 + 40.0 * z
    body = (x - 50.0) ** 2 + (z - 8.0) ** 2 < 16.0
    return np.where(body, 0.6 * v, v)


def step(x, z):
    interface = np.where(x < 60.0, 5.0, 10.0)
    return np.where(z < interface, 700.0, 2400.0)


def block(x, z):
    v = 400.0 + 30.0 * z
    inside = (x >= 45.0) & (x <= 65.0) & (z >= 5.0) & (z <= 12.0)
    return np.where(inside, 2000.0, v)


GROUNDS = {
    "weathering": weathering,
    "undulating": undulating,
    "gradient": gradient,
    "step": step,
    "block": block,
}


def fine_lattice():
    return Lattice.covering(LATTICE_X[0], LATTICE_X[1], LATTICE_DEPTH, FINE_STEP, FINE_RADIUS)


def first_arrivals(velocity, lattice=None, shot_x=SHOT_X, receiver_x=RECEIVER_X):
    """Times in ms (one row per shot) from shots and receivers at the surface."""
    lattice = lattice or fine_lattice()
    graph = lattice.graph(lambda x, z: 1.0 / velocity(x, z))
    sources = lattice.node_at(shot_x, np.zeros_like(shot_x))
    receivers = lattice.node_at(receiver_x, np.zeros_like(receiver_x))
    return lattice.times(graph, sources)[:, receivers] * 1e3


def _source_key():
    digest = hashlib.sha1()
    for name in ("tomo_grounds.py", "tomo_lattice.py"):
        with open(os.path.join(HERE, name), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()[:12]


def picks(name, cache_dir=DEFAULT_OUT):
    """(exact ms, noisy ms) for the ground, one row per shot; 0 at a shot's own receiver."""
    os.makedirs(cache_dir, exist_ok=True)
    cache = os.path.join(cache_dir, f"{name}_{_source_key()}.npz")
    if os.path.exists(cache):
        stored = np.load(cache)
        return stored["exact"], stored["noisy"]
    exact = first_arrivals(GROUNDS[name])
    seed = 1000 + list(GROUNDS).index(name)
    noisy = exact + np.random.default_rng(seed).normal(0.0, NOISE_MS, exact.shape)
    at_shot = np.abs(SHOT_X[:, None] - RECEIVER_X[None, :]) < 1e-9
    exact[at_shot] = 0.0
    noisy[at_shot] = 0.0
    np.savez(cache, exact=exact, noisy=noisy)
    return exact, noisy


def write_true_model(path, velocity):
    x = np.arange(0.0, RECEIVER_X[-1] + 1e-9, FINE_STEP)
    z = np.arange(0.0, 60.0 + 1e-9, FINE_STEP)
    xx, zz = np.meshgrid(x, z, indexing="ij")
    v = velocity(xx, zz)
    elevation = -zz.ravel() + 0.0  # + 0.0 writes the surface as 0, not -0
    np.savetxt(path, np.column_stack([xx.ravel(), elevation, v.ravel()]), fmt="%.3f")


def write_ground(name, out):
    exact, noisy = picks(name, out)
    zeros_r, zeros_s = np.zeros_like(RECEIVER_X), np.zeros_like(SHOT_X)
    write_otte(os.path.join(out, f"{name}.otte"), RECEIVER_X, zeros_r, SHOT_X, zeros_s, noisy)
    write_otte(os.path.join(out, f"{name}_exact.otte"), RECEIVER_X, zeros_r, SHOT_X, zeros_s, exact)
    write_true_model(os.path.join(out, f"{name}_true.xzv"), GROUNDS[name])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("names", nargs="*", default=list(GROUNDS))
    args = parser.parse_args()
    for name in args.names:
        if name not in GROUNDS:
            sys.exit(f"unknown ground {name}; the grounds are {', '.join(GROUNDS)}")
        start = time.perf_counter()
        write_ground(name, args.out)
        print(f"{name}: {os.path.join(args.out, name + '.otte')} ({time.perf_counter() - start:.1f} s)")


if __name__ == "__main__":
    main()
