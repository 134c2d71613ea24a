#!/usr/bin/env python3
"""Counts the automatic picker's tuning numbers: its named constants and the
numbers written inline in its code.

The picker is document/picking/, document/auto_picking.cpp and
document/pick_screening.cpp. A named constant is a `constexpr` with a
k-name; an inline number is a numeric literal in the code (comments left
out) outside those definitions. Left out
of both counts, as no tuning: the numbers of arithmetic (0, 1, 2, a half,
-1), pi and the statistics' own constants, sentinels, numerical steps and
zeros, and the figures the validation is defined by (4500 m/s,
200 m/s, 25 ms) with what is derived from them. The literal 2 is counted
apart and added to a second total.

Usage: scripts/count_picker_constants.py [--list] [repository root]
"""
import pathlib
import re
import sys

# Named constants that are no tuning, each with why.
NOT_TUNING = {
    "kPi": "pi",
    "kInfinite": "sentinel",
    "kSource": "sentinel",
    "kNone": "sentinel",
    "kExactEvery": "numerical re-forming step of a recurrence",
    "kNothing": "numerical zero",
    "kFastestVelocity": "the validation's 4500 m/s",
    "kFastestAccepted": "derived from the validation's 4500 m/s",
    "kStartingThreshold": "the validation's 200 m/s",
    "kAmplitudeWindowMs": "the amplitude window's 25 ms",
}
# Inline numbers that are no tuning: arithmetic, units, the statistics' own
# constants (the median's deviation over a normal one's, a uniform rounding's
# variance), the mains frequencies, and guards against overflow or rounding.
PLAIN = {"0", "1", "0.0", "1.0", "0.5", "1000.0", "1.4826", "12.0", "50.0", "60.0",
         "1e-9", "1e-12", "1e6", "1e9", "1e18"}
# The literal 2, counted apart: a half or a pair is arithmetic, but a bar of
# twice the noise or two windows is a tuning choice, and the text alone does
# not tell which, so every one is listed and counted beside the total.
TWOS = {"2", "2.0"}
# Inline numbers that are no tuning in one file only.
PLAIN_IN = {("hum_removal.cpp", "3"): "the three terms of a fitted sine: its sine, its cosine and an offset"}

NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*(?:[eE][-+]?\d+)?|\.\d+(?:[eE][-+]?\d+)?|\d+[eE][-+]?\d+|\d+)(?:[uUlLfF]*)(?![\w.])")
CONSTANT = re.compile(r"\bconstexpr\b[^=;]*\b(k[A-Z]\w*)\s*=")


def code_of(text):
    """The text with comments, string and character literals blanked."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)
    return re.sub(r"//[^\n]*", "", text)


def picker_files(root):
    files = sorted((root / "document" / "picking").glob("*.cpp")) + sorted((root / "document" / "picking").glob("*.h"))
    return files + [root / "document" / "auto_picking.cpp", root / "document" / "pick_screening.cpp"]


def main():
    args = [a for a in sys.argv[1:] if a != "--list"]
    listing = "--list" in sys.argv[1:]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    named, left_out, inline, twos = [], [], [], []
    for path in picker_files(root):
        if not path.exists():
            continue
        where = path.relative_to(root)
        for number, line in enumerate(code_of(path.read_text()).splitlines(), 1):
            match = CONSTANT.search(line)
            if match:
                name = match.group(1)
                (left_out if name in NOT_TUNING else named).append(f"{where}:{number} {name}")
                continue
            if re.search(r"#\s*include", line):
                continue
            for literal in NUMBER.findall(line):
                if literal in TWOS:
                    twos.append(f"{where}:{number} {literal}  {line.strip()[:90]}")
                elif literal not in PLAIN and (path.name, literal) not in PLAIN_IN:
                    inline.append(f"{where}:{number} {literal}  {line.strip()[:90]}")
    if listing:
        print("Named tuning constants:")
        print("\n".join("  " + n for n in named))
        print("Inline tuning numbers:")
        print("\n".join("  " + n for n in inline))
        print("Literal 2s:")
        print("\n".join("  " + n for n in twos))
        print("Left out:")
        print("\n".join(f"  {n} ({NOT_TUNING[n.split()[-1]]})" for n in left_out))
    print(f"named tuning constants {len(named)}")
    print(f"inline tuning numbers {len(inline)}")
    print(f"total {len(named) + len(inline)}")
    print(f"literal 2s {len(twos)}")
    print(f"total with the literal 2s {len(named) + len(inline) + len(twos)}")


if __name__ == "__main__":
    main()
