#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs it under a virtual X server with LeakSanitizer on.
# Not part of CI: the sanitized build and run take long. Arguments go to ctest
# (for example -R shell). MORVELIAN_JOBS sets the parallel jobs (default 3).
#
# Only system libraries are suppressed (scripts/lsan_suppressions.txt). Tests
# that cannot run sanitized (valgrind runs, a test that limits the address
# space) see MORVELIAN_SANITIZED=1 and skip with their reason.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"
jobs=${MORVELIAN_JOBS:-3}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVELIAN_SANITIZE=ON \
  -DMORVELIAN_BENCH=OFF
nice -n 10 cmake --build "$build" --parallel "$jobs"

export MORVELIAN_SANITIZED=1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_odr_violation=0:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa unloads its driver when the last display connection closes, before the
# leak check: the driver's allocations would then point into no library, and
# no suppression could name them. Loaded with the tests, it stays.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
cd "$build"
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
  env ${driver:+LD_PRELOAD="$driver"} ctest --output-on-failure --timeout 1800 --parallel "$jobs" "$@"
