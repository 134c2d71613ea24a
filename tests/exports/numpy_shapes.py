"""Loads each text file with numpy and prints its rows and columns.

usage: numpy_shapes.py FILE...   (exit status 1 when a file does not load
or holds a value that is not finite)
"""
import sys

import numpy as np

for path in sys.argv[1:]:
    table = np.atleast_2d(np.loadtxt(path))
    if not np.isfinite(table).all():
        print(f"{path}: values that are not finite")
        sys.exit(1)
    print(table.shape[0], table.shape[1])
