"""Picks in the exchange format ".otte" that morvelian reads (document/otte_reader.cpp).

One spread (the receivers), the shots, and per shot its picks in ms; a pick of
0 is no pick (the program leaves times <= 0 out). Elevations are positive
upwards; the benches' grounds put the flat surface at elevation 0. The format
holds no pick uncertainty.
"""
import numpy as np


def _list(values, digits):
    return "".join(f"{v:.{digits}f};" for v in values) + "\n"


def write_otte(path, receiver_x, receiver_elevation, shot_x, shot_elevation, times_ms):
    """times_ms: one row per shot, one column per receiver; 0 where there is no pick."""
    times_ms = np.asarray(times_ms, float)
    with open(path, "w", encoding="ascii") as f:
        f.write("otte 1.0 2 1\n")
        f.write(_list(receiver_x, 4))
        f.write(_list(receiver_elevation, 4))
        f.write(_list(shot_x, 4))
        f.write(_list(shot_elevation, 4))
        for k, row in enumerate(times_ms):
            f.write(f"0 {k}\n")
            f.write(_list(row, 6))


def read_otte(path):
    """The file's single spread and its shots: (receiver x, receiver elevation, shot x,
    shot elevation, times ms) with one times row per shot block in the file's order."""
    words = open(path, encoding="ascii").read().split("\n")
    lines = [w.strip() for w in words if w.strip()]
    header = lines[0].split()
    if header[0] != "otte" or int(header[3]) != 1:
        raise ValueError(f"{path}: only one-spread .otte files are read here")

    def numbers(line):
        return np.array([float(v) for v in line.split(";") if v.strip()])

    receiver_x, receiver_z = numbers(lines[1]), numbers(lines[2])
    locations_x, locations_z = numbers(lines[3]), numbers(lines[4])
    shot_x, shot_z, times = [], [], []
    for k in range(5, len(lines), 2):
        spread, shot = (int(v) for v in lines[k].split())
        shot_x.append(locations_x[shot])
        shot_z.append(locations_z[shot])
        times.append(numbers(lines[k + 1]))
    return receiver_x, receiver_z, np.array(shot_x), np.array(shot_z), np.array(times)
