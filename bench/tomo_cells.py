"""Cell models in the layout morvelian-invert writes: one line per cell,
"x z v rays" (the cell centre's x, its elevation, velocity m/s, rays crossing it).

A model is read into a regular grid of cells (sizes from the spacing of the
centres) and looked up as a piecewise-constant velocity v(x, depth) under a
flat surface at a given elevation; points outside the grid take the nearest
cell, missing cells the nearest present one.
"""
import numpy as np
from scipy.ndimage import distance_transform_edt


def write_cells(path, x, elevation, v, rays):
    with open(path, "w", encoding="ascii") as f:
        for row in zip(x, elevation, v, rays):
            f.write("%.4f %.4f %.3f %d\n" % row)


def read_cells(path):
    """x, elevation, v, rays as arrays; comment lines (#) and blank lines are skipped."""
    table = np.loadtxt(path, comments="#", ndmin=2)
    if table.shape[1] < 4:
        raise ValueError(f"{path}: expected 'x z v rays' on every line")
    return table[:, 0], table[:, 1], table[:, 2], table[:, 3]


def _spacing(values):
    steps = np.diff(np.unique(np.round(values, 6)))
    return float(steps.min()) if steps.size else 1.0


class CellModel:
    def __init__(self, x, elevation, v, rays, surface=0.0):
        depth = surface - np.asarray(elevation, float)
        self.dx, self.dz = _spacing(x), _spacing(depth)
        self.x0 = float(np.min(x)) - self.dx / 2
        self.z0 = float(np.min(depth)) - self.dz / 2
        i = np.rint((np.asarray(x) - self.x0) / self.dx - 0.5).astype(int)
        j = np.rint((depth - self.z0) / self.dz - 0.5).astype(int)
        shape = (i.max() + 1, j.max() + 1)
        self.v = np.full(shape, np.nan)
        self.rays = np.zeros(shape)
        self.v[i, j] = v
        self.rays[i, j] = rays
        missing = np.isnan(self.v)
        if missing.any():
            nearest = distance_transform_edt(missing, return_distances=False, return_indices=True)
            self.v = self.v[tuple(nearest)]

    @classmethod
    def read(cls, path, surface=0.0):
        return cls(*read_cells(path), surface=surface)

    def index(self, x, depth):
        i = np.clip(np.floor((np.asarray(x) - self.x0) / self.dx).astype(int), 0, self.v.shape[0] - 1)
        j = np.clip(np.floor((np.asarray(depth) - self.z0) / self.dz).astype(int), 0, self.v.shape[1] - 1)
        return i, j

    def inside(self, x, depth):
        """True where (x, depth) lies within the grid's rectangle."""
        x, depth = np.asarray(x), np.asarray(depth)
        return ((x >= self.x0) & (x <= self.x0 + self.dx * self.v.shape[0]) & (depth >= self.z0) &
                (depth <= self.z0 + self.dz * self.v.shape[1]))

    def velocity(self, x, depth):
        return self.v[self.index(x, depth)]

    def covered(self, x, depth):
        """True where a ray crosses the cell that holds (x, depth)."""
        return self.inside(x, depth) & (self.rays[self.index(x, depth)] > 0)
