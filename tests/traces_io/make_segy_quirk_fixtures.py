#!/usr/bin/python3
"""Writes SEG-Y and SU files as other programs write them, with segyio, plus
the values segyio reads from them (the oracle of the reader test).

Usage: make_segy_quirk_fixtures.py OUTDIR
OUTDIR/cases.txt lists one file per line, tab-separated:
  NAME  read                         NAME.expected holds what segyio reads
  NAME  read     PART|PART|...       ... and the document's log must hold every PART
  NAME  refused  PART|PART|...       the reader's message must hold every PART
NAME.expected: a line "traces samples interval_s", then per trace one line
"sourceX receiverX" and one line of samples. Where segyio cannot write a case
(a variable count of extended headers, trailing bytes) the bytes of a segyio
file are altered here, and the oracle is segyio's reading before the change.
Exits with 77 when segyio is not installed.
"""
import os
import struct
import sys

try:
    import numpy as np
    import segyio
except ImportError:
    sys.exit(77)

sys.dont_write_bytecode = True  # no cache in the source tree
from make_segy_fixtures import scaled  # noqa: E402 (this folder is on the path)

DTYPES = {1: np.float32, 2: np.int32, 3: np.int16, 5: np.float32}
FMT16 = {"big": ">h", "little": "<h"}
FMTU16 = {"big": ">H", "little": "<H"}


def values(rng, fmt, samples):
    if fmt == 3:
        return rng.integers(-30000, 30000, samples).astype(np.int16)
    if fmt == 2:
        return rng.integers(-2_000_000_000, 2_000_000_000, samples).astype(np.int32)
    return (rng.standard_normal(samples) * 1000.0).astype(np.float32)


def write_segy(path, fmt=5, endian="big", traces=6, samples=50, interval=500, trace_count=None,
               trace_interval=None, ext_headers=0, texts=(), seed=1):
    """A shot file by segyio. trace_count / trace_interval: the values put in
    every trace header (None: left as segyio writes them, 0)."""
    rng = np.random.default_rng(seed)
    layout = segyio.spec()
    layout.format = fmt
    layout.samples = list(range(samples))
    layout.tracecount = traces
    layout.endian = endian
    layout.ext_headers = ext_headers
    with segyio.create(path, layout) as f:
        f.bin.update({segyio.BinField.Interval: interval})
        for i, text in enumerate(texts):
            f.text[i + 1] = text
        for t in range(traces):
            # One shot: the source lies at 20 m in every trace, stored with
            # the trace's own scalar.
            header = {
                segyio.TraceField.SourceGroupScalar: -100 if t % 2 else 10,
                segyio.TraceField.SourceX: 2000 if t % 2 else 2,
                segyio.TraceField.GroupX: 300 * t - 7,
            }
            if trace_count is not None:
                header[segyio.TraceField.TRACE_SAMPLE_COUNT] = trace_count
            if trace_interval is not None:
                header[segyio.TraceField.TRACE_SAMPLE_INTERVAL] = trace_interval
            f.header[t] = header
            f.trace[t] = values(rng, fmt, samples)


def oracle(f, su=False):
    """What segyio reads from an open file, in the layout of NAME.expected."""
    interval = 0 if su else f.bin[segyio.BinField.Interval]  # SU has no file header
    if not interval:
        interval = f.header[0][segyio.TraceField.TRACE_SAMPLE_INTERVAL]
    lines = ["%d %d %.17g" % (f.tracecount, len(f.samples), interval / 1e6)]
    for t in range(f.tracecount):
        h = f.header[t]
        scalar = h[segyio.TraceField.SourceGroupScalar]
        lines.append("%.17g %.17g" % (scaled(h[segyio.TraceField.SourceX], scalar),
                                      scaled(h[segyio.TraceField.GroupX], scalar)))
        lines.append(" ".join("%.17g" % v for v in np.asarray(f.trace[t], dtype=np.float64)))
    return "\n".join(lines) + "\n"


def segy_oracle(path, endian="big"):
    with segyio.open(path, ignore_geometry=True, endian=endian) as f:
        return oracle(f)


def su_oracle(path, endian):
    with segyio.su.open(path, ignore_geometry=True, endian=endian) as f:
        return oracle(f, su=True)


def patch(path, offset, fmt, value):
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(struct.pack(fmt, value))


def append(path, data):
    with open(path, "ab") as f:
        f.write(data)


def strip_file_header(source, target):
    with open(source, "rb") as f:
        body = f.read()[3600:]
    with open(target, "wb") as f:
        f.write(body)


class Cases:
    def __init__(self, out):
        self.out = out
        self.lines = []

    def path(self, name):
        return os.path.join(self.out, name)

    def read(self, name, expected, *log_parts):
        with open(self.path(name) + ".expected", "w") as f:
            f.write(expected)
        self.lines.append("\t".join([name, "read"] + (["|".join(log_parts)] if log_parts else [])))

    def refused(self, name, *parts):
        self.lines.append("%s\trefused\t%s" % (name, "|".join(parts)))

    def save(self):
        with open(self.path("cases.txt"), "w") as f:
            f.write("\n".join(self.lines) + "\n")


def zero_trace_sample_counts(cases):
    # segyio leaves the trace headers' sample count 0 when the caller sets none.
    for endian in ("big", "little"):
        for fmt in (1, 2, 3, 5):
            name = "count_only_in_file_header_%s_f%d.sgy" % (endian, fmt)
            write_segy(cases.path(name), fmt=fmt, endian=endian, seed=fmt)
            with open(cases.path(name), "rb") as f:
                first = f.read()[3600:3840]
            assert struct.unpack(FMTU16[endian], first[114:116])[0] == 0
            cases.read(name, segy_oracle(cases.path(name), endian))


def cropped_in_time(cases):
    # Cropped to 75 samples by a program that mended only the file header.
    name = "cropped_to_75_of_462.sgy"
    write_segy(cases.path(name), fmt=1, traces=414, samples=75, trace_count=462)
    cases.read(name, segy_oracle(cases.path(name)))
    # The same with 100 stray bytes: neither count fills the file.
    name = "cropped_with_stray_bytes.sgy"
    write_segy(cases.path(name), fmt=1, traces=414, samples=75, trace_count=462)
    append(cases.path(name), b"\0" * 100)
    size = os.path.getsize(cases.path(name))
    cases.refused(name, "75 samples", "462", "%d bytes" % size)


def extended_headers(cases):
    for count in (1, 4):
        name = "extended_headers_%d.sgy" % count
        texts = [b"extended textual header %d" % i for i in range(count)]
        write_segy(cases.path(name), ext_headers=count, texts=texts, trace_count=50, seed=count)
        cases.read(name, segy_oracle(cases.path(name)))
    # A variable count (-1): segyio writes two headers, the last holding the
    # EndText stanza (EBCDIC); the count is then set to -1.
    name = "extended_headers_variable.sgy"
    write_segy(cases.path(name), ext_headers=2, texts=[b"line", b"((SEG: EndText))"], seed=7)
    expected = segy_oracle(cases.path(name))
    patch(cases.path(name), 3504, ">h", -1)
    cases.read(name, expected)
    # The stanza in ASCII.
    name = "extended_headers_variable_ascii.sgy"
    write_segy(cases.path(name), ext_headers=1, seed=8)
    expected = segy_oracle(cases.path(name))
    with open(cases.path(name), "r+b") as f:
        f.seek(3600)
        f.write(b"((SEG: EndText))".ljust(3200, b" "))
    patch(cases.path(name), 3504, ">h", -1)
    cases.read(name, expected)
    # -1 without any stanza.
    name = "extended_headers_variable_unended.sgy"
    write_segy(cases.path(name), ext_headers=2, texts=[b"one", b"two"], seed=9)
    patch(cases.path(name), 3504, ">h", -1)
    cases.refused(name, "EndText")


def no_sample_interval(cases):
    # Interval 0 in the file header and in every trace header, no trace count.
    name = "no_interval.sgy"
    write_segy(cases.path(name), endian="little", interval=0, trace_count=50)
    patch(cases.path(name), 3212, "<H", 0)
    cases.refused(name, "no sample interval")
    name = "no_interval.su"
    strip_file_header(cases.path("no_interval.sgy"), cases.path(name))
    cases.refused(name, "no sample interval")


def big_endian_su(cases):
    # Trace headers and samples in big-endian order; the SU headers carry
    # count and interval.
    source = cases.path("su_source_big.sgy")
    write_segy(source, trace_count=50, trace_interval=500, seed=11)
    name = "big_endian.su"
    strip_file_header(source, cases.path(name))
    cases.read(name, su_oracle(cases.path(name), "big"))
    name = "big_endian_with_stray_bytes.su"
    strip_file_header(source, cases.path(name))
    append(cases.path(name), b"\0" * 100)
    cases.refused(name, "sample count", "does not fit the file")
    # Little-endian SU from segyio still reads as before.
    source = cases.path("su_source_little.sgy")
    write_segy(source, endian="little", trace_count=50, trace_interval=500, seed=12)
    name = "little_endian.su"
    strip_file_header(source, cases.path(name))
    cases.read(name, su_oracle(cases.path(name), "little"))


def no_samples(cases):
    # segyio writes no trace without samples: its one-sample traces are cut
    # to their headers, and the file header's count is set to 0.
    source = cases.path("one_sample.sgy")
    write_segy(source, samples=1, seed=13)
    with open(source, "rb") as f:
        data = f.read()
    headers = [data[3600 + t * 244:3600 + t * 244 + 240] for t in range(6)]
    assert all(struct.unpack(">H", h[114:116])[0] == 0 for h in headers)
    name = "no_samples.sgy"
    with open(cases.path(name), "wb") as f:
        f.write(data[:3600] + b"".join(headers))
    patch(cases.path(name), 3220, ">H", 0)
    cases.refused(name, "no samples")
    name = "no_samples.su"
    with open(cases.path(name), "wb") as f:
        f.write(b"".join(headers))
    patch(cases.path(name), 116, "<H", 500)
    cases.refused(name, "no samples")


def write_shots(path, endian="big", shots=9, per_shot=24, per_ensemble=24, records=True, sources=True):
    """shots records of per_shot traces in one file, as a line gathered by
    another program: 3 m receiver spacing, shots 18 m apart. records: each shot
    has its own field record number (else all 0); sources: its own source x
    (else all at -19.5 m). per_ensemble goes to the file header (bytes 3213-3214)."""
    rng = np.random.default_rng(shots * 100 + per_shot)
    layout = segyio.spec()
    layout.format = 5
    layout.samples = list(range(20))
    layout.tracecount = shots * per_shot
    layout.endian = endian
    with segyio.create(path, layout) as f:
        f.bin.update({segyio.BinField.Interval: 500})
        for t in range(shots * per_shot):
            shot = t // per_shot
            f.header[t] = {
                segyio.TraceField.FieldRecord: 101 + shot if records else 0,
                segyio.TraceField.SourceGroupScalar: -10,
                segyio.TraceField.SourceX: -195 + 180 * shot if sources else -195,
                segyio.TraceField.GroupX: 30 * (t % per_shot),
                segyio.TraceField.TRACE_SAMPLE_COUNT: 20,
                segyio.TraceField.TRACE_SAMPLE_INTERVAL: 500,
            }
            f.trace[t] = values(rng, 5, 20)
    patch(path, 3212, FMTU16[endian], per_ensemble)


def several_shots(cases):
    # A file of several shots is refused whole, with their number; no shot is
    # dropped (24 traces per ensemble) or merged into one (count 0).
    one_per_file = "each shot needs its own file"
    for per_ensemble in (24, 0):
        name = "nine_shots_%d_per_ensemble.sgy" % per_ensemble
        write_shots(cases.path(name), per_ensemble=per_ensemble)
        cases.refused(name, "holds 9 shots", one_per_file)
    write_shots(cases.path("nine_shots_little.sgy"), endian="little")
    strip_file_header(cases.path("nine_shots_little.sgy"), cases.path("nine_shots.su"))
    cases.refused("nine_shots.su", "holds 9 shots", one_per_file)
    # Shots told apart by one header field only.
    name = "two_records_at_one_source.sgy"
    write_shots(cases.path(name), shots=2, sources=False)
    cases.refused(name, "holds 2 shots", one_per_file)
    name = "two_sources_without_record_numbers.sgy"
    write_shots(cases.path(name), shots=2, records=False, per_ensemble=0)
    cases.refused(name, "holds 2 shots", one_per_file)
    # One shot of 24 traces declared as 12 per ensemble: all 24 are read.
    name = "one_shot_in_two_ensembles.sgy"
    write_shots(cases.path(name), shots=1, per_ensemble=12)
    cases.read(name, segy_oracle(cases.path(name)))


def fewer_traces_than_declared(cases):
    # Recorders that keep only some channels of a spread leave the count of
    # the whole spread in the file header; segyio reads the traces the file
    # holds, and so must the document, noting both counts in its log.
    for name, fmt, endian, traces, declared in (("2_of_4_declared.sgy", 5, "big", 2, 4),
                                                 ("48_of_96_declared.sgy", 1, "little", 48, 96)):
        write_segy(cases.path(name), fmt=fmt, endian=endian, traces=traces, samples=10, trace_count=10,
                   seed=traces)
        patch(cases.path(name), 3212, FMTU16[endian], declared)
        cases.read(name, segy_oracle(cases.path(name), endian),
                   "the file header gives %d traces per ensemble, but the file holds only %d whole traces"
                   % (declared, traces))
    assert os.path.getsize(cases.path("2_of_4_declared.sgy")) == 4160


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    cases = Cases(out)
    zero_trace_sample_counts(cases)
    cropped_in_time(cases)
    extended_headers(cases)
    no_sample_interval(cases)
    big_endian_su(cases)
    no_samples(cases)
    several_shots(cases)
    fewer_traces_than_declared(cases)
    cases.save()


if __name__ == "__main__":
    main()
