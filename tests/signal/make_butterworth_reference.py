#!/usr/bin/python3
# Writes butterworth_reference.txt: scipy's Butterworth designs (second-order
# sections) run over a fixed test signal. Run with Debian's python3.
import numpy as np
from scipy import signal

n = 400
k = np.arange(n)
x = np.sin(0.05 * k) + 0.5 * np.sin(1.3 * k) + (k == 10)
x = x.astype(np.float32).astype(np.float64)  # the filters run in single precision

cases = [("lowpass", 2, 0.05), ("lowpass", 4, 0.1), ("lowpass", 5, 0.3),
         ("highpass", 2, 0.05), ("highpass", 4, 0.15), ("highpass", 7, 0.3)]
with open("butterworth_reference.txt", "w") as f:
    f.write("# type order cutoff(relative to the sampling rate) then the %d output samples\n" % n)
    for band, order, fc in cases:
        sos = signal.butter(order, 2 * fc, btype=band, output="sos")
        y = signal.sosfilt(sos, x)
        f.write("%s %d %r\n" % (band, order, fc))
        f.write(" ".join("%.9e" % v for v in y) + "\n")
