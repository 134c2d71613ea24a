#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under a
# virtual X server (VTK renders through GLX; tests that only paint images use
# Qt's offscreen platform). Prints ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "$root/build"
# No test is run again: a test that fails once has found a fault, of the
# program or of the test, and the run says so. -noreset: an X server resets
# whenever its last client leaves and refuses connections while it does, which
# between two parallel tests aborts the next one's QApplication.
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
  ctest --output-on-failure --timeout 600 --parallel "$(nproc)" "$@"
