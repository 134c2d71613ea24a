"""A standard regularised least-squares first-arrival tomography, for comparison.

The slowness lives on nodes every 1.25 m under a flat surface, from the first
to the last station and down to half the line's length, and is interpolated
bilinearly between them. Rays are bent: shortest paths on a lattice
(tomo_lattice.py, 0.5 m, stencil radius 5) whose links take the slowness
along them, read back through dijkstra's predecessors. A time's sensitivity
to a node is the length of the ray's links shared by the interpolation, so
G s reproduces the lattice's times exactly.

Gauss-Newton on m = ln(slowness) with first-order smoothness, minimising
    |(t_picked - t(m)) / sigma|^2 + lambda^2 |D (m - m_start)|^2,
D the differences between neighbouring nodes, across weighed 3 times more
than down (the near surface is mostly layered). Each step solves by LSQR for
the largest lambda whose linearised misfit reaches max(sigma, 0.6 x the
current one) (Occam's choice); a step that raises the true misfit is asked
for less, then for a smooth update without the pull back to a smooth model,
and halved. The run stops when the RMS misfit reaches the picks' noise sigma
(chi^2 = 1), when it fell by less than 1 % over two steps, or when no step
lowers it. Velocities are kept within 250 .. 3500 m/s. The starting model is
the linear gradient v0 + g z that fits the picks best
(t = acosh(1 + g^2 X^2 / (2 v0^2)) / g for source and receiver at the surface).

usage: tomo_reference.py PICKS.otte OUT [--spacing M] [--noise MS]
  prints "step K rmse_ms R" (R on the inversion's own lattice) and writes OUT,
  one line per node "x z v rays" (x, elevation, m/s, rays passing the node's
  cells) in the layout morvelian-invert writes.
"""
import argparse
import math
import os
import sys
import time

import numpy as np
from scipy.optimize import least_squares
from scipy.sparse import coo_matrix, diags, vstack
from scipy.sparse.linalg import lsqr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tomo_cells import write_cells  # noqa: E402
from tomo_lattice import Lattice  # noqa: E402
from tomo_otte import read_otte  # noqa: E402

V_MIN, V_MAX = 250.0, 3500.0


def gradient_times(v0, g, offset):
    """Surface-to-surface first-arrival time (s) in v0 + g z."""
    return np.arccosh(1.0 + g * g * offset * offset / (2.0 * v0 * v0)) / g


def fit_gradient(offsets, times_s):
    """The v0 (m/s) and g (1/s) of the linear gradient that fits the picks best."""
    fit = least_squares(lambda p: gradient_times(p[0], p[1], offsets) - times_s, x0=[500.0, 20.0],
                        bounds=([50.0, 1e-3], [6000.0, 500.0]))
    return fit.x


class RayTracer:
    """Slowness nodes, the lattice over them, and each link's length shared among
    the nodes by bilinear interpolation."""

    def __init__(self, x_min, x_max, depth, spacing, step=0.5, radius=5):
        self.spacing = spacing
        self.x0 = x_min
        self.nx = int(math.ceil((x_max - x_min) / spacing - 1e-9)) + 1
        self.nz = int(math.ceil(depth / spacing - 1e-9)) + 1
        self.lattice = Lattice.covering(x_min, x_min + (self.nx - 1) * spacing, (self.nz - 1) * spacing, step, radius)
        rows, cols, lengths, ends = [], [], [], []
        first = 0
        for a, b, x, z, weights in self.lattice.link_samples():
            ids = np.repeat(np.arange(first, first + a.size), weights.size)
            share = np.tile(weights, a.size)
            for nodes, fraction in self.interpolation(x.ravel(), z.ravel()):
                rows.append(ids)
                cols.append(nodes)
                lengths.append(share * fraction)
            ends.append((a, b))
            first += a.size
        self.links = first
        self.link_nodes = coo_matrix((np.concatenate(lengths), (np.concatenate(rows), np.concatenate(cols))),
                                     shape=(self.links, self.nx * self.nz)).tocsr()
        a = np.concatenate([e[0] for e in ends])
        b = np.concatenate([e[1] for e in ends])
        size = self.lattice.size
        ids = np.arange(1, self.links + 1)
        self.link_of = coo_matrix((np.concatenate([ids, ids]), (np.concatenate([a, b]), np.concatenate([b, a]))),
                                  shape=(size, size)).tocsr()
        self.link_ends = (a, b)

    def interpolation(self, x, z):
        """The four nodes around each point with their bilinear weights."""
        fx = np.clip((x - self.x0) / self.spacing, 0.0, self.nx - 1)
        fz = np.clip(z / self.spacing, 0.0, self.nz - 1)
        i = np.minimum(np.floor(fx).astype(int), self.nx - 2)
        j = np.minimum(np.floor(fz).astype(int), self.nz - 2)
        tx, tz = fx - i, fz - j
        for di, dj, w in ((0, 0, (1 - tx) * (1 - tz)), (1, 0, tx * (1 - tz)), (0, 1, (1 - tx) * tz), (1, 1, tx * tz)):
            yield (i + di) * self.nz + j + dj, w

    def value(self, nodal, x, z):
        """The interpolated field at the points."""
        return sum(nodal[n] * w for n, w in self.interpolation(np.asarray(x, float), np.asarray(z, float)))

    def nodes(self):
        i, j = np.divmod(np.arange(self.nx * self.nz), self.nz)
        return self.x0 + i * self.spacing, j * self.spacing

    def trace(self, slowness, shot_x, receiver_x, pairs):
        """Times (s) and the sensitivity G (rays x nodes, m) of the (shot, receiver) pairs."""
        link_times = self.link_nodes @ slowness
        a, b = self.link_ends
        graph = coo_matrix((link_times, (a, b)), shape=(self.lattice.size,) * 2).tocsr()
        sources = self.lattice.node_at(shot_x, np.zeros_like(shot_x))
        receivers = self.lattice.node_at(receiver_x, np.zeros_like(receiver_x))
        dist, pred = self.lattice.times(graph, sources, predecessors=True)
        ray_ids, from_nodes, to_nodes = [], [], []
        for k in range(len(shot_x)):
            rays = np.flatnonzero(pairs[:, 0] == k)
            current = receivers[pairs[rays, 1]]
            while rays.size:
                before = pred[k, current]
                going = before >= 0
                rays, current, before = rays[going], current[going], before[going]
                ray_ids.append(rays)
                from_nodes.append(before)
                to_nodes.append(current)
                current = before
        ray_ids = np.concatenate(ray_ids)
        links = np.asarray(self.link_of[np.concatenate(from_nodes), np.concatenate(to_nodes)]).ravel() - 1
        paths = coo_matrix((np.ones(links.size), (ray_ids, links)), shape=(len(pairs), self.links)).tocsr()
        times = dist[pairs[:, 0], receivers[pairs[:, 1]]]
        return times, paths @ self.link_nodes


def smoothness(nx, nz, across=1.0):
    """First differences between neighbouring nodes, across (weighed by across) and down."""
    index = np.arange(nx * nz).reshape(nx, nz)
    rows = []
    for a, b, w in ((index[:-1, :], index[1:, :], across), (index[:, :-1], index[:, 1:], 1.0)):
        a, b = a.ravel(), b.ravel()
        n = a.size
        r = np.arange(n)
        rows.append(coo_matrix((np.r_[-np.ones(n), np.ones(n)] * w, (np.r_[r, r], np.r_[a, b])), shape=(n, nx * nz)))
    return vstack(rows).tocsr()


def occam_step(J, residual, D, roughness, noise_ms, rms, lam, reach):
    """The smoothest update the linearised misfit allows: the largest lambda, from
    16 lam down by halves, whose predicted RMS reaches max(noise, reach * rms); else
    the one that predicts the least misfit. Returns (lambda, update)."""
    target = max(noise_ms, reach * rms)
    best = None
    for k in range(-4, 12):
        trial = lam * 0.5**k
        A = vstack([J / noise_ms, trial * D]).tocsr()
        rhs = np.r_[residual / noise_ms, -trial * (D @ roughness)]
        delta = lsqr(A, rhs, atol=1e-6, btol=1e-6, iter_lim=2000)[0]
        predicted = math.sqrt(np.mean((residual - J @ delta) ** 2))
        if predicted <= target:
            return trial, delta
        if best is None or predicted < best[0]:
            best = (predicted, trial, delta)
    return best[1], best[2]


class Result:
    def __init__(self, tracer, surface, velocity, rays, history, start, seconds):
        self.tracer, self.surface, self.velocity, self.rays = tracer, surface, velocity, rays
        self.history, self.start, self.seconds = history, start, seconds

    def velocity_at(self, x, depth):
        """The model's velocity at points (its slowness interpolated bilinearly)."""
        return 1.0 / self.tracer.value(1.0 / self.velocity, x, depth)

    def covered(self, x, depth):
        """True where the node nearest to the point has rays."""
        t = self.tracer
        i = np.clip(np.rint((np.asarray(x) - t.x0) / t.spacing).astype(int), 0, t.nx - 1)
        j = np.clip(np.rint(np.asarray(depth) / t.spacing).astype(int), 0, t.nz - 1)
        return self.rays[i * t.nz + j] > 0

    def write(self, path):
        x, depth = self.tracer.nodes()
        write_cells(path, x, self.surface - depth, self.velocity, self.rays)


def invert(picks, spacing=1.25, noise_ms=0.25, lambda0=300.0, max_steps=30, across=3.0, step=0.5, radius=5,
           log=print):
    """picks: the tuple read_otte returns. A Result whose history holds (lambda, rms ms) per step."""
    began = time.perf_counter()
    receiver_x, receiver_z, shot_x, shot_z, times_ms = picks
    if np.ptp(np.r_[receiver_z, shot_z]) > 1e-9:
        raise ValueError("the reference inversion handles a flat surface only")
    pairs = np.argwhere(times_ms > 0)
    observed = times_ms[pairs[:, 0], pairs[:, 1]]
    offsets = np.abs(shot_x[pairs[:, 0]] - receiver_x[pairs[:, 1]])
    v0, g = fit_gradient(offsets, observed / 1e3)

    stations = np.r_[receiver_x, shot_x]
    tracer = RayTracer(stations.min(), stations.max(), np.ptp(receiver_x) / 2, spacing, step, radius)
    _, depth = tracer.nodes()
    start = -np.log(np.clip(v0 + g * depth, V_MIN, V_MAX))  # ln slowness
    model = start.copy()
    bounds = (-np.log(V_MAX), -np.log(V_MIN))
    D = smoothness(tracer.nx, tracer.nz, across)

    def misfit(m):
        t, G = tracer.trace(np.exp(m), shot_x, receiver_x, pairs)
        residual = observed - t * 1e3
        return math.sqrt(np.mean(residual**2)), residual, G

    rms, residual, G = misfit(model)
    history = [(None, rms)]
    log(f"step 0 rmse_ms {rms:.4f} (gradient {v0:.0f} + {g:.1f} z m/s)")
    lam = lambda0
    while len(history) <= max_steps and rms > noise_ms:
        J = G @ diags(np.exp(model) * 1e3)
        # A step that raises the misfit went too far for the linearisation:
        # ask for less, then smooth only the update (its pull back towards a
        # smooth model can raise the misfit), halving it as a last resort.
        roughness = model - start
        for reach, pull in ((0.6, 1.0), (0.8, 1.0), (0.8, 0.0), (0.95, 0.0)):
            lam_tried, delta = occam_step(J, residual, D, pull * roughness, noise_ms, rms, lam, reach)
            for _ in range(3):
                trial = np.clip(model + delta, *bounds)
                trial_rms, trial_residual, trial_G = misfit(trial)
                if trial_rms < rms:
                    break
                delta *= 0.5
            if trial_rms < rms:
                break
        if trial_rms >= rms:
            log("no step lowers the misfit; stopped")
            break
        lam = lam_tried
        model, rms, residual, G = trial, trial_rms, trial_residual, trial_G
        history.append((lam, rms))
        log(f"step {len(history) - 1} rmse_ms {rms:.4f} (lambda {lam:.3g})")
        if len(history) >= 3 and history[-3][1] - rms < 0.01 * history[-3][1]:
            log("the misfit fell by less than 1 % over two steps; stopped")
            break
    rays = np.diff(G.tocsc().indptr)
    return Result(tracer, receiver_z[0], np.exp(-model), rays, history, (v0, g), time.perf_counter() - began)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("picks")
    parser.add_argument("out")
    parser.add_argument("--spacing", type=float, default=1.25, help="spacing of the slowness nodes, m")
    parser.add_argument("--noise", type=float, default=0.25, help="the picks' uncertainty, ms")
    args = parser.parse_args()
    result = invert(read_otte(args.picks), spacing=args.spacing, noise_ms=args.noise)
    result.write(args.out)
    print(f"time_s {result.seconds:.2f}")


if __name__ == "__main__":
    main()
