#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every one of them.
# Output: one "name value unit" line per figure (medians of several runs).
# Benchmarks that render (the main window, the profile view) need an X server:
# run as `xvfb-run -a bash bench/run.sh`; without one they report the rest.
set -euo pipefail
# The window benchmarks need an X server: start a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x1400x24 -noreset" bash "$0" "$@"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVELIAN_TESTS=OFF >/dev/null
cmake --build "$build" --target all >/dev/null
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] && "$b"
done
# Benchmarks that need another program to compare with live in bench/*.sh.
for s in "$root"/bench/compare_*.sh; do
  [ -f "$s" ] && bash "$s" "$build"
done
exit 0
