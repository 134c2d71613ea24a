#!/usr/bin/env bash
# Installs what is missing, builds the program (and the user guide it opens
# from the Help menu, and the head-less morvelian-invert; not the tests or
# benchmarks) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" morvelian morvelian_user_guide morvelian-invert
exec "$root/build/shell/morvelian" "$@"
