#!/usr/bin/env bash
# Per-trace cost of the textbook STA/LTA + AIC picker in numpy on the shots
# bench_picking_scale times (16k samples at 0.25 ms), beside ours.
# Argument: the benchmark build folder.
set -euo pipefail
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
if ! "$python" -c 'import numpy' 2>/dev/null; then
  echo "stalta_numpy_comparison skipped"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for shape in "96 1" "960 1" "240 20"; do
  read -r channels spacing <<<"$shape"
  "$build/bench/bench_picking_scale" --export "$channels" "$spacing" "$tmp/shot.bin"
  seconds=$("$python" "$here/stalta_numpy.py" "$tmp/shot.bin")
  awk -v s="$seconds" -v c="$channels" -v m="$spacing" 'BEGIN {
    printf "numpy_stalta_aic_per_trace_%sch_16k_%sm %.6g ms\n", c, m, s * 1e3 }'
  rm -f "$tmp/shot.bin"
done
