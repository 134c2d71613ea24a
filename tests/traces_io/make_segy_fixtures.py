#!/usr/bin/python3
"""Writes SEG-Y and SU shot files with segyio, plus the values a reader must find.

Usage: make_segy_fixtures.py OUTDIR
For every file NAME it writes NAME.expected: a line "traces samples interval_s",
then per trace one line "sourceX receiverX" followed by one line of samples.
SU files are the little-endian IEEE-float SEG-Y files without their 3600-byte
file header. Exits with 77 when segyio is not installed.
"""
import os
import sys

try:
    import numpy as np
    import segyio
except ImportError:
    sys.exit(77)

TRACES = 6
SAMPLES = 50
INTERVAL_US = 250
# Coordinate scalars by file: divide by 100, multiply by 10, as stored.
SCALARS = {1: -100, 2: 10, 3: 0, 5: -1000}
DTYPES = {1: np.float32, 2: np.int32, 3: np.int16, 5: np.float32}


def samples(trace, fmt):
    k = np.arange(SAMPLES, dtype=np.float64)
    values = (trace + 1) * 100.0 - 3.0 * k + (k % 7) * 11.0
    if fmt in (1, 5):
        values = values + 0.25 * (k % 4) - 0.5  # exact in IBM and IEEE single precision
    return values


def scaled(value, scalar):
    if scalar > 0:
        return value * scalar
    if scalar < 0:
        return value / -scalar
    return float(value)


def rewrite_int16_samples_little_endian(path):
    # segyio 1.8 swaps little-endian 16-bit samples as 32-bit words (it reads its
    # own file back with every pair of samples exchanged). Its headers are right,
    # so only the sample bytes are written again here.
    with open(path, "r+b") as f:
        for t in range(TRACES):
            f.seek(3600 + t * (240 + 2 * SAMPLES) + 240)
            f.write(samples(t, 3).astype("<i2").tobytes())


def write(path, fmt, endian, declare_count):
    layout = segyio.spec()
    layout.format = fmt
    layout.samples = list(range(SAMPLES))
    layout.tracecount = TRACES
    layout.endian = endian
    scalar = SCALARS[fmt]
    expected = ["%d %d %.17g" % (TRACES, SAMPLES, INTERVAL_US / 1e6)]
    with segyio.create(path, layout) as f:
        f.bin.update({segyio.BinField.Interval: INTERVAL_US})
        # segyio fills in the trace count; files of other writers often leave it 0.
        f.bin.update({segyio.BinField.Traces: TRACES if declare_count else 0})
        # One shot per file: every trace carries the same source position.
        source = -1950
        for t in range(TRACES):
            receiver = 300 * t - 7
            f.header[t] = {
                segyio.TraceField.SourceGroupScalar: scalar,
                segyio.TraceField.SourceX: source,
                segyio.TraceField.GroupX: receiver,
                segyio.TraceField.TRACE_SAMPLE_COUNT: SAMPLES,
                segyio.TraceField.TRACE_SAMPLE_INTERVAL: INTERVAL_US,
            }
            data = samples(t, fmt)
            f.trace[t] = data.astype(DTYPES[fmt])
            expected.append("%.17g %.17g" % (scaled(source, scalar), scaled(receiver, scalar)))
            expected.append(" ".join("%.17g" % v for v in data))
    if fmt == 3 and endian == "little":
        rewrite_int16_samples_little_endian(path)
    with open(path + ".expected", "w") as out:
        out.write("\n".join(expected) + "\n")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    names = []
    for endian in ("big", "little"):
        for fmt in (1, 2, 3, 5):
            name = "shot_%s_f%d.sgy" % (endian, fmt)
            write(os.path.join(out, name), fmt, endian, declare_count=(fmt == 2))
            names.append(name)
    # SU: the same data without the file header.
    source = os.path.join(out, "shot_little_f5.sgy")
    with open(source, "rb") as f:
        body = f.read()[3600:]
    with open(os.path.join(out, "shot.su"), "wb") as f:
        f.write(body)
    with open(source + ".expected") as f, open(os.path.join(out, "shot.su.expected"), "w") as g:
        g.write(f.read())
    names.append("shot.su")
    with open(os.path.join(out, "files.txt"), "w") as f:
        f.write("\n".join(names) + "\n")


if __name__ == "__main__":
    main()
