#!/usr/bin/python3
# Writes profile_layers_reference.txt: a small grid (5 rows x 7 columns,
# 3 nodes per cell side, sloping top, x offset 3.5, four cells not drawn,
# one cell without attenuation) and the seven profile layers numpy computes
# for it, with each cell's centre and each layer's range over the drawn cells.
# Run with Debian's python3 from this folder.
import numpy as np

rows, cols, nv, side = 5, 7, 3, 2.0
x_offset, q_freq = 3.5, 40.0

# Node lines, top to bottom: grid x from 1 m in half-cell steps; z grows
# downward and the top follows a sloping, slightly curved ground.
k = np.arange(cols * (nv - 1) + 1)
node_x = 1.0 + k * side / (nv - 1)
elevation = 100.0 + 0.25 * node_x + 0.02 * node_x ** 2
node_z = np.array([-elevation + line * side for line in range(rows + 1)])

r, c = np.meshgrid(np.arange(rows), np.arange(cols), indexing="ij")
slowness = 1.0 / (400.0 + 40.0 * r + 25.0 * c + 13.0 * ((3 * r + 5 * c) % 7))
alpha = 0.01 + 0.003 * ((2 * r + 3 * c) % 5)
alpha[1, 2] = 0.0  # no attenuation: Q is infinite there
drawn = np.ones((rows, cols), dtype=bool)
for rr, cc in [(0, 0), (0, 6), (4, 3), (2, 5)]:
    drawn[rr, cc] = False
density = 7.0 * r + 1.5 * c - 0.25 * (r == c)

# Cell centres from the first and last node of the top side and the last
# node of the bottom side.
first = c * (nv - 1)
last = first + nv - 1
px = (node_x[first] + node_x[last]) / 2.0 - x_offset
py = -(node_z[r, first] + node_z[r + 1, last]) / 2.0

v = 1.0 / slowness
vgrad = np.zeros_like(v)
vgrad[:-1, :] = v[1:, :] - v[:-1, :]
ngrad = np.zeros_like(v)
depth = np.arange(rows)[:, None] * side
ngrad[:-1, :] = (v[1:, :] - v[:-1, :]) / v[1:, :] * depth[:-1, :]
padded = np.pad(v, 1, constant_values=np.nan)
neighbours = np.stack([padded[1 + dr:1 + dr + rows, 1 + dc:1 + dc + cols]
                       for dr in (-1, 0, 1) for dc in (-1, 0, 1) if (dr, dc) != (0, 0)])
count = np.sum(~np.isnan(neighbours), axis=0)
lap = count * v - np.nansum(neighbours, axis=0)
att = v * alpha / 50.0
with np.errstate(divide="ignore"):
    q = np.pi / (v * alpha / q_freq)

layers = [("velocity", v), ("vertical_gradient", vgrad), ("normalized_gradient", ngrad),
          ("laplacian", lap), ("density", density), ("attenuation", att), ("q_factor", q)]


def fmt(x):
    return repr(float(x))


with open("profile_layers_reference.txt", "w") as out:
    out.write("# inputs: grid, node lines (x z pairs), cells (index slowness alpha drawn density)\n")
    out.write("# outputs: per cell x y and the layers %s; ranges over drawn cells\n"
              % " ".join(name for name, _ in layers))
    out.write("rows %d\ncols %d\nnodes_per_side %d\ncell_side %s\nx_offset %s\nq_freq %s\n"
              % (rows, cols, nv, fmt(side), fmt(x_offset), fmt(q_freq)))
    for line in range(rows + 1):
        out.write("node_line %d %s\n" % (line, " ".join("%s %s" % (fmt(x), fmt(z))
                                                      for x, z in zip(node_x, node_z[line]))))
    for i in range(rows * cols):
        rr, cc = divmod(i, cols)
        out.write("cell %d %s %s %d %s\n" % (i, fmt(slowness[rr, cc]), fmt(alpha[rr, cc]),
                                             int(drawn[rr, cc]), fmt(density[rr, cc])))
    for i in range(rows * cols):
        rr, cc = divmod(i, cols)
        out.write("expected %d %s %s %s\n" % (i, fmt(px[rr, cc]), fmt(py[rr, cc]),
                                              " ".join(fmt(layer[rr, cc]) for _, layer in layers)))
    for name, layer in layers:
        values = layer[drawn & np.isfinite(layer)]
        out.write("range %s %s %s\n" % (name, fmt(values.min()), fmt(values.max())))
