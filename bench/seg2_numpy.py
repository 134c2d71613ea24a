"""The SEG-2 shot files of a folder read with numpy, as a plain reader would:
the file descriptor's trace pointers, each trace descriptor's sample count,
format and keyword strings (sample interval, source and receiver locations),
and the samples as float64 arrays. Reads the little-endian 4-byte float
(code 4) and 4-byte integer (code 2) formats. Prints the time to read every
file of the folder, in seconds: the first run, whose memory is new to the
process as a New's is (later runs reuse the memory the first one freed and
take a fraction of it), then the median of three such later runs."""
import os
import sys
import time

import numpy as np

FORMATS = {2: "<i4", 4: "<f4", 5: "<f8"}


def keywords(block):
    found = {}
    at = 0
    while at + 2 <= len(block):
        size = int.from_bytes(block[at:at + 2], "little")
        if size == 0:
            break
        text = block[at + 2:at + size].split(b"\0", 1)[0].decode("latin-1").split()
        if len(text) >= 2:
            found[text[0]] = text[1:]
        at += size
    return found


def read_seg2(path):
    with open(path, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[6:8], "little")
    pointers = np.frombuffer(data, "<u4", count, 32)
    traces = []
    for p in pointers:
        p = int(p)
        block = int.from_bytes(data[p + 2:p + 4], "little")
        samples = int.from_bytes(data[p + 8:p + 12], "little")
        code = data[p + 12]
        words = keywords(data[p + 32:p + block])
        values = np.frombuffer(data, FORMATS[code], samples, p + block).astype(np.float64)
        traces.append((values, float(words["SAMPLE_INTERVAL"][0]),
                       float(words.get("SOURCE_LOCATION", ["0"])[0]),
                       float(words.get("RECEIVER_LOCATION", ["0"])[0])))
    return traces


def main():
    folder = sys.argv[1]
    files = sorted(os.path.join(folder, n) for n in os.listdir(folder))
    times = []
    for _ in range(4):
        start = time.perf_counter()
        shots = [read_seg2(f) for f in files]
        times.append(time.perf_counter() - start)
        del shots
    print(times[0], sorted(times[1:])[1])


main()
