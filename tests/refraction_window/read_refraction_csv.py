"""Reads a refraction CSV with numpy and prints its rows, one line each, as
repr() of every value ("nan" for NA). Usage: read_refraction_csv.py FILE SEPARATOR"""
import sys

import numpy

rows = numpy.genfromtxt(sys.argv[1], delimiter=sys.argv[2], skip_header=1, dtype=float,
                        missing_values="NA", filling_values=numpy.nan)
for row in numpy.atleast_2d(rows):
    print(" ".join(repr(float(v)) for v in row))
