#!/usr/bin/env python3
"""Counts the automatic picker's tuning numbers: its named constants and the
numbers written inline in its code.

The picker is document/picking/, document/auto_picking.cpp and
document/pick_screening.cpp. A named constant is a `constexpr` with a
k-name; an inline number is a numeric literal in the code (comments left
out) outside those definitions. Left out
of both counts, as no tuning: the numbers of arithmetic (0, 1, 2, a half,
-1), pi and the statistics' own constants, sentinels, numerical steps and
zeros, and the validation's figures the picking Part itself gives (4500 m/s,
200 m/s, 25 ms) with what is derived from them.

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
    "kFastestVelocity": "the Part's 4500 m/s",
    "kFastestAccepted": "derived from the Part's 4500 m/s",
    "kStartingThreshold": "the Part's 200 m/s",
    "kAmplitudeWindowMs": "the Part's 25 ms",
}
# Inline numbers that are no tuning: arithmetic, units, the statistics' own
# constants (the median's deviation over a normal one's, a uniform rounding's
# variance), the mains frequencies, and guards against overflow or rounding.
PLAIN = {"0", "1", "2", "0.0", "1.0", "2.0", "0.5", "1000.0", "1.4826", "12.0", "50.0", "60.0",
         "1e-9", "1e-12", "1e6", "1e9", "1e18"}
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
    named, left_out, inline = [], [], []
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
                if literal not in PLAIN and (path.name, literal) not in PLAIN_IN:
                    inline.append(f"{where}:{number} {literal}  {line.strip()[:90]}")
    if listing:
        print("Named tuning constants:")
        print("\n".join("  " + n for n in named))
        print("Inline tuning numbers:")
        print("\n".join("  " + n for n in inline))
        print("Left out:")
        print("\n".join(f"  {n} ({NOT_TUNING[n.split()[-1]]})" for n in left_out))
    print(f"named tuning constants {len(named)}")
    print(f"inline tuning numbers {len(inline)}")
    print(f"total {len(named) + len(inline)}")


if __name__ == "__main__":
    main()
