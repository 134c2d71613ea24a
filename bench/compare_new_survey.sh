#!/usr/bin/env bash
# The 100 x 240 x 8000 SEG-2 survey of bench_new_survey read with numpy, and
# the same files read by our readers on one thread and on every core.
# Argument: the benchmark build folder.
set -euo pipefail
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
if ! "$python" -c 'import numpy' 2>/dev/null; then
  echo "new_survey_numpy_comparison skipped"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/bench_new_survey" --write-survey "$tmp"
read -r first later < <("$python" "$here/seg2_numpy.py" "$tmp")
echo "numpy_read_seg2_100x240x8000_first_run $first s"
echo "numpy_read_seg2_100x240x8000_later_runs $later s"
"$build/bench/bench_new_survey" --read-survey "$tmp" 1
"$build/bench/bench_new_survey" --read-survey "$tmp" 0
