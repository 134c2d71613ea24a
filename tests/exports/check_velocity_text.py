"""Checks the three velocity text files against a model description with numpy.

usage: check_velocity_text.py DESCRIPTION FILE1 FILE2 FILE3 [DESCRIPTION FILE1 FILE2 FILE3 ...]

The description (written by the test) holds the grid, the receivers, the
georeference, the attenuation switches and every cell's draw flag, slowness
and attenuation coefficient. Cell centres are worked out here from the grid
size on flat ground (x = (c + 0.5) side less the x offset, elevation = ground - (r + 0.5) side),
independently of the program's nodes. Exit status 0 when every check passes.
"""
import re
import sys

import numpy as np

FIXED = re.compile(r"^-?\d+\.\d{6}$")
COUNT = re.compile(r"^\d+$")
failures = []


case = ""


def fail(message):
    failures.append(f"{case}: {message}")


def read_description(path):
    d = {"cells": []}
    for line in open(path):
        words = line.split()
        key, values = words[0], [float(w) for w in words[1:]]
        if key == "cell":
            d["cells"].append(values)
        else:
            d[key] = values
    return d


def rows_of(path):
    return [line.split() for line in open(path).read().splitlines()]


def compare(name, tokens, expected, fixed_columns):
    if len(tokens) != len(expected):
        fail(f"{name}: {len(tokens)} columns, expected {len(expected)}: {tokens}")
        return
    actual = np.array([float(t) for t in tokens])
    expected = np.array(expected, dtype=float)
    for i, t in enumerate(tokens):
        if i in fixed_columns and not FIXED.match(t):
            fail(f"{name}: column {i} '{t[:40]}' is not fixed with 6 decimals")
    fixed = np.array([i in fixed_columns for i in range(len(tokens))])
    ok_fixed = np.isclose(actual, expected, rtol=1e-12, atol=6e-7)
    ok_default = np.isclose(actual, expected, rtol=6e-6, atol=0.0)
    ok = np.where(fixed, ok_fixed, ok_default)
    if not ok.all():
        fail(f"{name}: {tokens} != {expected.tolist()}")


def check(description, paths):
    d = read_description(description)
    file1, file2, file3 = (rows_of(p) for p in paths)
    rows, cols, side, ground, x_offset = d["grid"]
    rows, cols = int(rows), int(cols)
    georef, e1, n1, e2, n2 = d["georef"]
    with_att1, with_att2, q_freq = d["attenuation"]
    d0 = min(d["receivers"])
    cells = np.array(d["cells"]).reshape(rows, cols, 3)
    drawn = cells[:, :, 0] != 0
    slowness, alpha = cells[:, :, 1], cells[:, :, 2]
    with np.errstate(divide="ignore"):
        v = np.where(slowness == 0, np.finfo(float).max, 1.0 / np.where(slowness == 0, 1, slowness))

    # x on the profile's axis: the survey's own coordinates, the grid's x
    # less the document's offset.
    def centre(r, c):
        grid_x = (c + 0.5) * side
        return grid_x - x_offset, ground - (r + 0.5) * side

    def east_north(x):
        distance = x - d0
        length = np.hypot(e2 - e1, n2 - n1)
        return e1 + distance * (e2 - e1) / length, n1 + distance * (n2 - n1) / length

    # Every Q column: the document's signal frequency, 50 Hz while it is unset.
    frequency = q_freq if q_freq > 0 else 50.0

    def q(r, c):
        return np.pi * frequency / (alpha[r, c] * v[r, c])

    # File 1: one row per drawn cell.
    expected1 = []
    for r in range(rows):
        for c in range(cols):
            if not drawn[r, c]:
                continue
            x, e = centre(r, c)
            if georef:
                east, north = east_north(x)
                row = [east, north, -e, v[r, c]]
            else:
                row = [x, 0.0, e, v[r, c]]
            if with_att1:
                row += [alpha[r, c], q(r, c)]
            expected1.append((r, c, row))
    if len(file1) != len(expected1):
        fail(f"file 1: {len(file1)} rows, expected {len(expected1)}")
    for tokens, (r, c, row) in zip(file1, expected1):
        compare(f"file 1 cell ({r},{c})", tokens, row, set(range(len(row))) if georef else set())
        if slowness[r, c] == 0 and not georef and tokens[3] != "1.79769e+308":
            fail(f"file 1 cell ({r},{c}): zero slowness written {tokens[3]}")

    # File 2: georeferenced every drawn cell; otherwise the drawn cells whose
    # lower neighbour is drawn, with the difference of their velocities.
    expected2 = []
    for r in range(rows):
        for c in range(cols):
            x, e = centre(r, c)
            if georef:
                if not drawn[r, c]:
                    continue
                east, north = east_north(x)
                row = [east, north, e, v[r, c]]
                if with_att2:
                    row += [alpha[r, c], q(r, c)]
            else:
                if r + 1 >= rows or not (drawn[r, c] and drawn[r + 1, c]):
                    continue
                row = [x, 0.0, e, v[r, c], v[r, c] - v[r + 1, c]]
                if with_att2:
                    row += [alpha[r, c], q(r, c)]
            expected2.append((r, c, row))
    if len(file2) != len(expected2):
        fail(f"file 2: {len(file2)} rows, expected {len(expected2)}")
    for tokens, (r, c, row) in zip(file2, expected2):
        compare(f"file 2 cell ({r},{c})", tokens, row, set(range(len(row))) if georef else set())

    if not georef:
        # Between the files: the fifth column is v minus v of the drawn cell
        # one side lower in file 1.
        by_place = {(float(t[0]), round(float(t[2]), 6)): float(t[3]) for t in file1}
        for tokens in file2:
            below = by_place.get((float(tokens[0]), round(float(tokens[2]) - side, 6)))
            if below is None:
                fail(f"file 2 row {tokens[:3]}: no drawn cell below it in file 1")
            elif not np.isclose(float(tokens[3]) - below, float(tokens[4]), rtol=2e-5):
                fail(f"file 2 row {tokens[:3]}: gradient {tokens[4]} != {float(tokens[3]) - below}")

    # File 3: per row with drawn cells, elevation, mean, max, min, count.
    expected3 = []
    for r in range(rows):
        vs = v[r, drawn[r]]
        if vs.size:
            expected3.append([centre(r, 0)[1], vs.mean(), vs.max(), vs.min(), vs.size])
    if len(file3) != len(expected3):
        fail(f"file 3: {len(file3)} rows, expected {len(expected3)}")
    for i, (tokens, row) in enumerate(zip(file3, expected3)):
        compare(f"file 3 row {i}", tokens, row, {0, 1, 2, 3})
        if not COUNT.match(tokens[-1]):
            fail(f"file 3 row {i}: count '{tokens[-1]}' is not a whole number")
    if not georef:
        # On flat ground file 3 is file 1 grouped by elevation.
        table = np.array([[float(t) for t in tokens[:4]] for tokens in file1])
        for tokens in file3:
            group = table[np.isclose(table[:, 2], float(tokens[0]), atol=1e-6), 3]
            grouped = [group.mean(), group.max(), group.min(), group.size]
            if not np.allclose([float(t) for t in tokens[1:]], grouped, rtol=1e-5):
                fail(f"file 3 row {tokens[0]}: {tokens[1:]} != file 1 grouped {grouped}")



def main():
    global case
    arguments = sys.argv[1:]
    for start in range(0, len(arguments), 4):
        case = arguments[start]
        check(arguments[start], arguments[start + 1:start + 4])
    for message in failures:
        print(message)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


sys.exit(main())
