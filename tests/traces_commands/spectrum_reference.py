#!/usr/bin/python3
# The summed amplitude spectrum of a shot as numpy computes it: every trace
# padded with zeros to the power of two of the longest, transformed, the
# transforms summed and divided by the padded length; the modulus of the lines
# of the lower half below 350 Hz. Input: one trace per line, the sample
# interval then the samples. Output: "frequency amplitude" per line.
import sys

import numpy as np

traces = [[float(v) for v in line.split()] for line in open(sys.argv[1]) if line.strip()]
fs = 1.0 / traces[0][0]
longest = max(len(t) - 1 for t in traces)
N = 1
while N < longest:
    N *= 2
total = np.zeros(N, dtype=complex)
for t in traces:
    total += np.fft.fft(np.array(t[1:]), N)
amplitude = np.abs(total / N)
for i in range(N // 2):
    f = i * fs / N
    if f < 350:
        print(repr(f), repr(float(amplitude[i])))
