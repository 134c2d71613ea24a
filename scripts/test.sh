#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under a
# virtual X server (VTK renders through GLX). Prints ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "$root/build"
# A test that fails is run once more: a rare GLX hiccup of the virtual X
# server must not fail a run; a real fault fails both times.
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --output-on-failure --timeout 600 --parallel "$(nproc)" --repeat until-pass:2 "$@"
