#!/usr/bin/env bash
# One shot's shortest paths: our search against scipy.sparse.csgraph.dijkstra
# on the identical graph (same nodes, links and source), at nV = 6 and 10.
# Argument: the benchmark build folder.
set -euo pipefail
build="$1"
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
if ! "$python" -c 'import scipy.sparse.csgraph' 2>/dev/null; then
  echo "raytracing_scipy_comparison skipped"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for nv in 6 10; do
  read -r source ours < <("$build/bench/bench_raytracing" --export "$nv" "$tmp/graph.bin")
  theirs=$("$python" "$here/scipy_dijkstra.py" "$tmp/graph.bin" "$source" --time)
  awk -v o="$ours" -v t="$theirs" -v nv="$nv" 'BEGIN {
    printf "raytracing_one_shot_ours_nV%s %.6g ms\n", nv, o * 1e3
    printf "raytracing_one_shot_scipy_nV%s %.6g ms\n", nv, t * 1e3
    printf "raytracing_speedup_over_scipy_nV%s %.6g x\n", nv, t / o
  }'
  rm -f "$tmp/graph.bin"
done
