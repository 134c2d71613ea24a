"""First-arrival times on a square lattice by shortest paths (scipy dijkstra).

The nodes sit every `step` metres over a rectangle, x to the right and depth z
downwards. Every node is linked to each node within a (2 r + 1)^2 stencil
whose offset (di, dj) has no common divisor, so a link never passes over
another node. A link's time is its length times the mean slowness along it,
sampled at the middles of its pieces between the lattice's lines (midpoint
rule), so a sharp interface between nodes is seen where the link crosses it
(to within half a piece) and one on a row of nodes is seen exactly.

The largest angle between two neighbouring link directions is atan(1 / r);
a straight path between them is at most 1 / cos(atan(1 / r) / 2) - 1 too long
(0.8 % at r = 4, 0.2 % at r = 8); `selftest` in tomo_compare.py measures the
errors against closed forms.

Used both for the grounds' picks (fine lattice, analytic velocity) and for the
reference inversion's rays (coarser lattice, velocity of cells).
"""
import math

import numpy as np
from scipy.sparse import coo_matrix
from scipy.sparse.csgraph import dijkstra


def stencil(radius):
    """Half of the link offsets (the other half is the same links reversed)."""
    offsets = []
    for di in range(0, radius + 1):
        for dj in range(-radius, radius + 1):
            if (di == 0 and dj <= 0) or math.gcd(di, abs(dj)) != 1:
                continue
            offsets.append((di, dj))
    return offsets


class Lattice:
    def __init__(self, x0, z0, step, nx, nz, radius):
        self.x0, self.z0, self.step = float(x0), float(z0), float(step)
        self.nx, self.nz, self.radius = int(nx), int(nz), int(radius)
        self.size = self.nx * self.nz
        ii, jj = np.meshgrid(np.arange(self.nx), np.arange(self.nz), indexing="ij")
        self._links = []  # per offset: (from nodes, to nodes, sample fractions)
        for di, dj in stencil(self.radius):
            ok = (ii + di < self.nx) & (jj + dj >= 0) & (jj + dj < self.nz)
            a = self.node(ii[ok], jj[ok])
            b = self.node(ii[ok] + di, jj[ok] + dj)
            pieces = max(abs(di), abs(dj))
            fractions = (np.arange(pieces) + 0.5) / pieces
            self._links.append((di, dj, a, b, fractions))

    @classmethod
    def covering(cls, xmin, xmax, zmax, step, radius):
        """A lattice from xmin to xmax and depth 0 to zmax (rounded outwards)."""
        nx = int(math.ceil((xmax - xmin) / step - 1e-9)) + 1
        nz = int(math.ceil(zmax / step - 1e-9)) + 1
        return cls(xmin, 0.0, step, nx, nz, radius)

    def node(self, i, j):
        return np.asarray(i) * self.nz + np.asarray(j)

    def node_at(self, x, z):
        """The node at (x, z); the point must lie on a node."""
        i = np.rint((np.asarray(x, float) - self.x0) / self.step).astype(int)
        j = np.rint((np.asarray(z, float) - self.z0) / self.step).astype(int)
        if np.any(np.abs(self.x0 + i * self.step - x) > 1e-6) or np.any(np.abs(self.z0 + j * self.step - z) > 1e-6):
            raise ValueError("a station is not on a lattice node")
        if np.any((i < 0) | (i >= self.nx) | (j < 0) | (j >= self.nz)):
            raise ValueError("a station is outside the lattice")
        return self.node(i, j)

    def coordinates(self, nodes):
        nodes = np.asarray(nodes)
        return self.x0 + (nodes // self.nz) * self.step, self.z0 + (nodes % self.nz) * self.step

    def link_samples(self):
        """Per offset: link ends, sample points (x, z) and their lengths."""
        for di, dj, a, b, fractions in self._links:
            xa, za = self.coordinates(a)
            x = xa[:, None] + fractions[None, :] * di * self.step
            z = za[:, None] + fractions[None, :] * dj * self.step
            weights = np.full(fractions.size, 1.0 / fractions.size)
            length = math.hypot(di, dj) * self.step
            yield a, b, x, z, weights * length

    def graph(self, slowness):
        """The link graph for slowness(x, z) (s/m, arrays in and out)."""
        rows, cols, times = [], [], []
        for a, b, x, z, weights in self.link_samples():
            rows.append(a)
            cols.append(b)
            times.append(slowness(x, z) @ weights)
        rows, cols, times = np.concatenate(rows), np.concatenate(cols), np.concatenate(times)
        return coo_matrix((times, (rows, cols)), shape=(self.size, self.size)).tocsr()

    def times(self, graph, sources, predecessors=False):
        """Shortest times from each source node to every node (one row per source)."""
        return dijkstra(graph, directed=False, indices=np.asarray(sources), return_predecessors=predecessors)


def path_nodes(predecessors, target):
    """The nodes from a source to target, read back through the predecessors."""
    nodes = [target]
    while predecessors[nodes[-1]] >= 0:
        nodes.append(predecessors[nodes[-1]])
    return nodes[::-1]
