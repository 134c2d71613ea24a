#!/usr/bin/python3
# Writes linear_fit_reference.txt: least-squares lines by numpy.polyfit
# (degree 1) through fixed point sets. Run with Debian's python3.
import numpy as np

rng = np.random.default_rng(20240521)
cases = [
    ("two points", [0.0, 3.0], [0.010, 0.016]),
    ("direct wave", [3.0, 6.0, 9.0, 12.0], [0.006, 0.012, 0.018, 0.024]),
    ("reverse side, negative slope", [-9.0, -6.0, -3.0], [0.020, 0.014, 0.0081]),
    ("scattered picks", list(np.arange(0.0, 72.0, 3.0)),
     list(0.004 + np.arange(0.0, 72.0, 3.0) / 1750.0 + rng.normal(0.0, 0.0008, 24))),
    ("far from the origin", [100000.0, 100003.0, 100006.0, 100009.5], [0.0301, 0.0318, 0.0335, 0.0356]),
    ("unevenly spaced", [0.5, 0.7, 4.0, 31.0, 32.5], [1.0, -2.0, 3.5, 0.25, 7.0]),
]
with open("linear_fit_reference.txt", "w") as f:
    f.write("# name, then x values, y values, and numpy.polyfit's slope and intercept\n")
    for name, x, y in cases:
        a, b = np.polyfit(np.array(x), np.array(y), 1)
        f.write("case %s\n" % name)
        f.write("x " + " ".join(repr(float(v)) for v in x) + "\n")
        f.write("y " + " ".join(repr(float(v)) for v in y) + "\n")
        f.write("fit %r %r\n" % (float(a), float(b)))
