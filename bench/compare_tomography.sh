#!/usr/bin/env bash
# The tomography on five synthetic grounds with known velocity (bench/tomo_grounds.py):
# the head-less morvelian-invert at its defaults beside a regularised
# least-squares reference in numpy/scipy (bench/tomo_reference.py), both
# measured by bench/tomo_compare.py: true misfit, velocity error, bias below
# 20 m, time. Without the program, the reference's figures alone.
# Argument: the build folder that holds tools/morvelian-invert (default build/);
# picks, models and the picks' cache go to its tomo-grounds/ folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="${1:-$here/../build}"
python=/usr/bin/python3
if ! "$python" -c 'import scipy.sparse.csgraph' 2>/dev/null; then
  echo "tomography_comparison skipped"
  exit 0
fi
"$python" "$here/tomo_compare.py" --program "$build/tools/morvelian-invert" --out "$build/tomo-grounds"
