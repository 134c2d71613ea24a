#!/usr/bin/python3
"""Writes one shot as SEG-Y and SU files with segyio, with the delay recording
time of the trace headers set: the first sample is recorded before the source
(pre-trigger) or after it.

Usage: make_delayed_shots.py OUTDIR
Every file holds the same 24 traces: 0.25 ms sampling, 400 ms, a source at
x = 0, receivers from 1.5 m every 3 m, a first arrival at offset / 500 m/s
after the source over weak noise. The samples start 20 ms before the source.
Files (delay as written, ms; scalar for times in brackets):
  pre20.sgy, pre20.su     -20
  pre20_scaled.sgy        -2000 [-100]
  zero.sgy, zero.su       0
  post10.sgy, post10.su   10
  absurd.sgy, absurd.su   32767 [10000]: 91 hours, which the reader refuses
Revision 0 files, whose bytes 215-216 need not hold a scalar (big-endian SEG-Y):
  rev0_scalar0.sgy        -20 [0]
  rev0_scalar7.sgy        -20 [7]
  rev0_minus100.sgy       -20 [-100]
Exits with 77 when segyio is not installed.
"""
import os
import sys

try:
    import numpy as np
    import segyio
except ImportError:
    sys.exit(77)

TRACES = 24
SAMPLES = 1600
INTERVAL_US = 250
PRETRIGGER_S = 0.020


def arrival(offset):
    return abs(offset) / 500.0


def shot_samples():
    rng = np.random.default_rng(36)
    t = np.arange(SAMPLES) * INTERVAL_US / 1e6 - PRETRIGGER_S
    traces = []
    for k in range(TRACES):
        offset = 1.5 + 3.0 * k
        s = t - arrival(offset)
        wavelet = np.where(s >= 0.0, np.sin(2 * np.pi * 80.0 * s) * np.exp(-80.0 * s), 0.0)
        traces.append((100.0 * wavelet + rng.normal(0.0, 1.0, SAMPLES)).astype(np.float32))
    return traces


def write(path, delay, scalar, endian, revision=None):
    layout = segyio.spec()
    layout.format = 5
    layout.samples = list(range(SAMPLES))
    layout.tracecount = TRACES
    layout.endian = endian
    data = shot_samples()
    with segyio.create(path, layout) as f:
        f.bin.update({segyio.BinField.Interval: INTERVAL_US})
        if revision is not None:
            f.bin.update({segyio.BinField.SEGYRevision: revision})
        for k in range(TRACES):
            f.header[k] = {
                segyio.TraceField.SourceGroupScalar: -10,
                segyio.TraceField.SourceX: 0,
                segyio.TraceField.GroupX: 15 + 30 * k,
                segyio.TraceField.DelayRecordingTime: delay,
                segyio.TraceField.ScalarTraceHeader: scalar,
                segyio.TraceField.TRACE_SAMPLE_COUNT: SAMPLES,
                segyio.TraceField.TRACE_SAMPLE_INTERVAL: INTERVAL_US,
            }
            f.trace[k] = data[k]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, delay, scalar in (("pre20", -20, 0), ("pre20_scaled", -2000, -100), ("zero", 0, 0),
                                ("post10", 10, 0), ("absurd", 32767, 10000)):
        write(os.path.join(out, name + ".sgy"), delay, scalar, "big")
        if name != "pre20_scaled":
            little = os.path.join(out, name + "_little.sgy")
            write(little, delay, scalar, "little")
            with open(little, "rb") as f:
                body = f.read()[3600:]
            with open(os.path.join(out, name + ".su"), "wb") as f:
                f.write(body)
            os.remove(little)
    for name, scalar in (("rev0_scalar0", 0), ("rev0_scalar7", 7), ("rev0_minus100", -100)):
        write(os.path.join(out, name + ".sgy"), -20, scalar, "big", revision=0)


if __name__ == "__main__":
    main()
