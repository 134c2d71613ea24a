#!/usr/bin/python3
# Writes palette_reference.txt: the colour of each of the nine gradient
# presets at the positions 0, 0.01, ..., 1, interpolated linearly by
# numpy.interp over the preset's stop table and truncated to 8-bit levels.
# Run with Debian's python3 from this folder.
import numpy as np


def single(x):
    # Most inner positions are stored as single-precision values widened to double.
    return float(np.float32(x))


# Each preset: list of (position, red, green, blue) with 8-bit components;
# a component given as a float is stored as it stands (0..1).
PRESETS = [
    [(0, 0, 0, 0), (1, 255, 255, 255)],
    [(0, 0, 0, 255), (1, 255, 0, 0)],
    [(0, 139, 34, 0), (single(0.2), 204, 40, 43), (single(0.4), 241, 234, 52),
     (single(0.6), 111, 182, 116), (single(0.8), 98, 180, 237), (1, 43, 45, 111)],
    [(0, 240, 240, 255), (single(0.2), 79, 33, 24), (single(0.4), 200, 68, 62),
     (single(0.55), 219, 135, 62), (single(0.7), 232, 194, 84), (single(0.8), 189, 127, 36),
     (1, 139, 165, 37)],
    [(0, 0, 0, 0), (single(0.2), 0, 0, 255), (single(0.35), 0, 255, 255), (0.5, 0, 255, 0),
     (single(0.65), 255, 255, 0), (single(0.8), 255, 0, 0), (1, 255, 255, 255)],
    [(0, 59, 43, 163), (single(0.2), 71, 71, 248), (single(0.4), 0.33, 255, 245),
     (single(0.6), 153, 224, 107), (single(0.8), 255, 190, 20), (1, 255, 255, 0)],
    [(0, 255, 255, 255), (1, 0, 0, 0)],
    [(0, 0, 0, 39), (0.25, 0, 36, 141), (0.5, 149, 68, 114), (0.75, 244, 123, 46), (1, 227, 255, 60)],
    [(0, 52, 0, 67), (0.25, 44, 60, 122), (0.5, 25, 128, 123), (0.75, 96, 202, 61), (1, 253, 231, 0)],
]


def component(value):
    return value if isinstance(value, float) else value / 255.0


positions = np.arange(101) / 100.0
with open("palette_reference.txt", "w") as out:
    out.write("# preset, then per position k/100 (k = 0..100) the red green blue levels\n")
    for preset, stops in enumerate(PRESETS):
        xp = np.array([s[0] for s in stops], dtype=np.float64)
        out.write("preset %d\n" % preset)
        for k, p in enumerate(positions):
            levels = [int(np.interp(p, xp, [component(s[c]) for s in stops]) * 255.0) for c in (1, 2, 3)]
            out.write("%d %d %d %d\n" % (k, *levels))
