#!/usr/bin/env bash
# Configures and builds morvelian into build/ (ccache keeps rebuilds quick):
# everything, or only the targets given as arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel "$(nproc)" ${1:+--target "$@"}
