#!/usr/bin/python3
# The noise-reduction band filter as scipy computes it: per trace a first-order
# Butterworth low-pass at 85 Hz, then a first-order high-pass at 14 Hz, both
# relative to F, the highest line of the trace's amplitude spectrum (the trace
# padded to a power of two). Input: one trace per line, the sample interval
# then the samples. Output: the filtered samples, one trace per line.
import sys

import numpy as np
from scipy import signal

for line in open(sys.argv[1]):
    values = [float(v) for v in line.split()]
    if not values:
        continue
    dt, x = values[0], np.array(values[1:])
    x = x.astype(np.float32).astype(np.float64)  # the filters take single precision
    N = 1
    while N < len(x):
        N *= 2
    F = (N // 2 - 1) / (N * dt)
    low = signal.sosfilt(signal.butter(1, 85 / F, 'low', output='sos'), x)
    band = signal.sosfilt(signal.butter(1, 14 / F, 'high', output='sos'), low)
    print(' '.join(repr(float(v)) for v in band))
