#!/usr/bin/env bash
# Installs what is missing, builds the program (and the user guide it opens
# from the Help menu, not the tests or benchmarks) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel "$(nproc)" --target morvelian morvelian_user_guide
exec "$root/build/shell/morvelian" "$@"
