#!/usr/bin/python3
"""Writes the small trace-file fixtures of this folder (see README.md).

Run from anywhere: python3 tests/data/make_trace_fixtures.py
Only the standard library is used; every byte is laid out explicitly here.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def seg2(traces, count=None, order="<"):
    """traces: list of (descriptor strings, code, sample count, data bytes);
    order: "<" little-endian, ">" big-endian (the data bytes are taken as given)."""
    n = len(traces) if count is None else count
    head = bytearray(32 + 4 * len(traces))
    struct.pack_into(order + "HHHH", head, 0, 0x3A55, 1, 4 * len(traces), n)
    body = bytearray()
    for i, (strings, code, samples, data) in enumerate(traces):
        text = bytearray()
        for s in strings:
            raw = s.encode("ascii")
            text += struct.pack(order + "H", 2 + len(raw) + 1) + raw + b"\0"
        text += b"\0\0"
        while len(text) % 4:
            text += b"\0"
        p = len(head) + len(body)
        struct.pack_into(order + "I", head, 32 + 4 * i, p)
        block = bytearray(32)
        struct.pack_into(order + "HHIIB", block, 0, 0x4422, 32 + len(text), len(data), samples, code)
        body += block + text + data
    return bytes(head + body)


def float20(samples, order="<"):
    """The data block of sample code 3 for (mantissa, exponent) pairs: groups of
    four samples in ten bytes, a 16-bit word of four 4-bit exponents (the first
    sample's in the lowest bits), then the four 16-bit mantissas; a last group
    of fewer samples is padded with zeros. A sample is mantissa * 2**exponent."""
    data = bytearray()
    for first in range(0, len(samples), 4):
        group = samples[first:first + 4]
        group += [(0, 0)] * (4 - len(group))
        exponents = sum(e << (4 * slot) for slot, (_, e) in enumerate(group))
        data += struct.pack(order + "H4h", exponents, *(m for m, _ in group))
    return bytes(data)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    interval = ["SAMPLE_INTERVAL 0.0005"]
    # A valid file with one trace of 64-bit floats (code 5).
    write("seg2_float64.sg2",
          seg2([(interval + ["RECEIVER_LOCATION 3.0"], 5, 3, struct.pack("<3d", 0.5, -1.25, 3e9))]))
    # A valid file with no traces.
    write("seg2_no_traces.sg2", seg2([]))
    # 100 bytes whose only trace asks for 2^32 - 1 samples of 8 bytes (32 GiB).
    huge = bytearray(seg2([([], 5, 0xFFFFFFFF, b"")]))
    huge += b"\0" * (100 - len(huge))
    write("seg2_100_bytes_asks_32GiB.sg2", bytes(huge))
    # The pointer of the second trace lies just below 2^32, far past the end.
    wrap = bytearray(seg2([(interval, 4, 1, b"\0\0\0\0"), (interval, 4, 1, b"\0\0\0\0")]))
    struct.pack_into("<I", wrap, 36, 0xFFFFFFF0)
    write("seg2_pointer_past_end.sg2", bytes(wrap))
    # The file ends inside the data of its last trace.
    full = seg2([(interval, 4, 8, struct.pack("<8f", *range(8)))])
    write("seg2_cut_in_data.sg2", full[:-5])
    # Sample code 3, the 20-bit float of the standard: 1000, -8000,
    # 1073709056 and -4194304.
    write("seg2_code3.sg2", seg2([(interval, 3, 4, float20([(1000, 0), (-1000, 3), (32767, 15), (-32768, 7)]))]))
    # The same code in a big-endian file of two traces, the second of 6
    # samples: (k + 1) * 2**k for k = 0 .. 7, then -(2**k) for k = 10 .. 15.
    first = [(k + 1, k) for k in range(8)]
    second = [(-1, 10 + k) for k in range(6)]
    write("seg2_code3_big_endian.sg2",
          seg2([(interval + ["RECEIVER_LOCATION 1.5"], 3, 8, float20(first, ">")),
                (interval + ["RECEIVER_LOCATION 3.0"], 3, 6, float20(second, ">"))], order=">"))
    # SEG-Y: only the 3600-byte file header, trace count 0, format 5.
    header = bytearray(3600)
    struct.pack_into(">HHHH", header, 3212, 0, 0, 250, 0)
    struct.pack_into(">h", header, 3224, 5)
    write("segy_header_only.sgy", bytes(header))
    # SEG-Y declaring 1000 traces of 65535 samples, with one trace header and
    # 100 sample bytes after the file header.
    big = bytearray(header)
    struct.pack_into(">H", big, 3212, 1000)
    trace = bytearray(340)
    struct.pack_into(">H", trace, 114, 65535)
    write("segy_declares_more_than_present.sgy", bytes(big + trace))
    # SEG-Y of 4160 bytes declaring 4 traces and holding 2 whole ones of 10
    # IEEE floats: sample k of trace t is 10 t + k / 2 - 2.
    short = bytearray(header)
    struct.pack_into(">HHHHH", short, 3212, 4, 0, 500, 0, 10)
    for t in range(2):
        trace = bytearray(240)
        struct.pack_into(">i", trace, 80, 3 * (t + 1))
        struct.pack_into(">HH", trace, 114, 10, 500)
        short += trace + struct.pack(">10f", *(10 * t + k / 2 - 2 for k in range(10)))
    assert len(short) == 4160
    write("segy_holds_2_of_4_declared.sgy", bytes(short))
    # SU file shorter than one trace header.
    write("su_shorter_than_a_header.su", b"\x01" * 100)


if __name__ == "__main__":
    main()
