#!/usr/bin/python3
"""First-arrival times over the grounds of geology_shots.h, by a route of
its own: the shortest path through a fine grid of the ground's velocities
(scipy's Dijkstra), from the shot to every receiver.

Reads one ground a line on standard input:
  ground shotX shotZ p1 p2 ... | x1 z1 x2 z2 ...
with the ground's parameters as geology_shots.h names them (see velocity()),
and prints one line of times (s) per ground, one per receiver.
Accuracy: the grid's spacing over the slowest velocity, and a fraction of a
per cent from the stencil's directions."""

import math
import sys

import numpy as np
from scipy.sparse import csr_matrix
from scipy.sparse.csgraph import dijkstra

H = 0.1      # m, grid spacing
RADIUS = 4   # stencil: every step (i, j) with |i|, |j| <= RADIUS, gcd 1
PIECES = 16  # parts of a step its slowness is averaged over


def surface_of(receivers, shot):
    pts = sorted(receivers + [shot])
    xs = np.array([p[0] for p in pts])
    zs = np.array([p[1] for p in pts])
    return lambda x: np.interp(x, xs, zs)


def velocity(ground, p, surface):
    if ground == "gradient":
        v0, g = p
        return lambda x, z: v0 + g * (surface(x) - z)
    if ground == "lateral":
        x0, x1, va, vb = p
        return lambda x, z: va + (vb - va) * (x - x0) / (x1 - x0)
    if ground == "topography":
        v1, v2, zr = p
        return lambda x, z: np.where(z > zr, v1, v2)
    if ground == "layers":
        vs, ts = p[0::2], p[1::2]
        bottom = np.cumsum(ts[:-1])

        def v(x, z):
            depth = surface(x) - z
            out = np.full(np.shape(depth), vs[-1], dtype=float)
            for k in range(len(vs) - 2, -1, -1):
                out = np.where(depth < bottom[k], vs[k], out)
            return out
        return v
    if ground == "weathering":
        v1, h, v0, g = p
        return lambda x, z: np.where(surface(x) - z < h, v1, v0 + g * (surface(x) - z - h))
    if ground == "dipping":
        v1, v2, dip, h, sx = p
        # depth of the refractor under x: perpendicular distance h from the shot
        return lambda x, z: np.where(-z < (h + (x - sx) * math.sin(dip)) / math.cos(dip), v1, v2)
    raise ValueError(ground)


def times(ground, params, shot, receivers, depth):
    surface = surface_of(receivers, shot)
    xs_all = [r[0] for r in receivers] + [shot[0]]
    x0, x1 = min(xs_all) - 1.0, max(xs_all) + 1.0
    ztop = max(r[1] for r in receivers + [shot]) + H
    nx = int(round((x1 - x0) / H)) + 1
    nz = int(round((ztop + depth) / H)) + 1
    gx = x0 + H * np.arange(nx)
    gz = ztop - H * np.arange(nz)
    X, Z = np.meshgrid(gx, gz, indexing="ij")
    inside = Z <= surface(X) + 1e-9
    v = velocity(ground, params, surface)
    slow = np.where(inside, 1.0 / v(X, Z), np.inf)
    # Extra nodes: the shot and the receivers where they are.
    points = [shot] + receivers
    n_grid = nx * nz
    index = np.arange(n_grid).reshape(nx, nz)
    rows, cols, weights = [], [], []
    steps = [(i, j) for i in range(-RADIUS, RADIUS + 1) for j in range(0, RADIUS + 1)
             if math.gcd(abs(i), j) == 1 and (j > 0 or i > 0)]
    for i, j in steps:
        a = index[max(0, -i):nx - max(0, i), 0:nz - j]
        b = index[max(0, i):nx + min(0, i), j:nz]
        sa = slow.ravel()[a.ravel()]
        sb = slow.ravel()[b.ravel()]
        ok = np.isfinite(sa) & np.isfinite(sb)
        length = H * math.hypot(i, j)
        # slowness averaged over the step's PIECES equal parts, at their middles
        xa, za = X.ravel()[a.ravel()], Z.ravel()[a.ravel()]
        xb, zb = X.ravel()[b.ravel()], Z.ravel()[b.ravel()]
        w = np.zeros(xa.shape)
        for k in range(PIECES):
            f = (k + 0.5) / PIECES
            w += 1.0 / v(xa + f * (xb - xa), za + f * (zb - za))
        w *= length / PIECES
        rows.append(a.ravel()[ok]); cols.append(b.ravel()[ok]); weights.append(w[ok])
    for k, (px, pz) in enumerate(points):
        node = n_grid + k
        near = (np.abs(X - px) <= RADIUS * H) & (np.abs(Z - pz) <= RADIUS * H) & inside
        ids = index[near]
        d = np.hypot(X[near] - px, Z[near] - pz)
        s0 = float(1.0 / v(np.array(px), np.array(pz - 1e-6)))
        w = d * (s0 + slow.ravel()[ids]) / 2
        rows.append(np.full(ids.shape, node)); cols.append(ids); weights.append(np.maximum(w, 1e-12))
    r = np.concatenate(rows); c = np.concatenate(cols); w = np.concatenate(weights)
    n = n_grid + len(points)
    graph = csr_matrix((w, (r, c)), shape=(n, n))
    t = dijkstra(graph, directed=False, indices=n_grid)
    return [t[n_grid + 1 + k] for k in range(len(receivers))]


for line in sys.stdin:
    if not line.strip():
        continue
    head, tail = line.split("|")
    words = head.split()
    ground, sx, sz, depth = words[0], float(words[1]), float(words[2]), float(words[3])
    params = [float(w) for w in words[4:]]
    coords = [float(w) for w in tail.split()]
    receivers = [(coords[k], coords[k + 1]) for k in range(0, len(coords), 2)]
    print(" ".join("%.9f" % t for t in times(ground, params, (sx, sz), receivers, depth)))
    sys.stdout.flush()
