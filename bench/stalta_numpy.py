"""Textbook STA/LTA trigger refined by Maeda's AIC, in numpy: the per-trace
cost of the usual automatic picker on a shot written by
bench_picking_scale --export (a header of three doubles: channels, samples,
dt; then every trace's samples as doubles). Short window 2 ms, long window
50 ms, trigger at an energy ratio of 8; the AIC minimum over the long window
before the trigger and the short window after it is the pick.
Prints the median over 3 runs of the time per trace in seconds."""
import sys
import time

import numpy as np


def pick(x, dt):
    x = x - x.mean()
    energy = np.concatenate(([0.0], np.cumsum(x * x)))
    short = max(4, round(0.002 / dt))
    long_ = max(20, round(0.050 / dt))
    n = x.size
    j = np.arange(short, n - short + 1)
    start = np.maximum(j - long_, 0)
    sta = (energy[j + short] - energy[j]) / short
    lta = (energy[j] - energy[start]) / (j - start)
    floor = energy[-1] / n * 1e-9
    hits = np.nonzero(sta > 8.0 * (lta + floor))[0]
    if hits.size == 0:
        return -1
    trigger = j[hits[0]]
    lo, hi = max(trigger - long_, 0), min(n, trigger + short)
    w = x[lo:hi]
    m = w.size
    k = np.arange(1, m - 1)
    s1 = np.concatenate(([0.0], np.cumsum(w)))
    s2 = np.concatenate(([0.0], np.cumsum(w * w)))
    before = np.maximum(s2[k] / k - (s1[k] / k) ** 2, floor)
    after_n = m - k
    after = np.maximum((s2[m] - s2[k]) / after_n - ((s1[m] - s1[k]) / after_n) ** 2, floor)
    aic = k * np.log(before) + (m - k - 1) * np.log(after)
    return lo + k[np.argmin(aic)]


def main():
    raw = np.fromfile(sys.argv[1], dtype=np.float64)
    channels, samples, dt = int(raw[0]), int(raw[1]), raw[2]
    shot = raw[3:].reshape(channels, samples)
    times = []
    for _ in range(3):
        start = time.perf_counter()
        for trace in shot:
            pick(trace, dt)
        times.append((time.perf_counter() - start) / channels)
    print(sorted(times)[1])


if __name__ == "__main__":
    main()
