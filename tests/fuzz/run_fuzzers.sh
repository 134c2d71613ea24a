#!/usr/bin/env bash
# Builds the trace-reader fuzz targets with clang (libFuzzer, address and
# undefined-behaviour sanitizers) and runs each for a bounded time.
# Not part of the CMake build or CI.
#
# Usage: tests/fuzz/run_fuzzers.sh [seconds per target, default 60] [work folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
work=${2:-$root/build-fuzz}
mkdir -p "$work"

sources=(document/byte_buffer.cpp document/sample_decoding.cpp document/reader_progress.cpp
         document/seg2_reader.cpp document/segy_layout.cpp document/segy_reader.cpp document/segy_shots.cpp
         document/text_helpers.cpp)
flags=(-std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I "$root")

quirks="$work/segyio_files"
/usr/bin/python3 "$root/tests/traces_io/make_segy_quirk_fixtures.py" "$quirks" 2>/dev/null || true

status=0
for target in seg2 segy su; do
  binary="$work/${target}_fuzzer"
  clang++ "${flags[@]}" "$root/tests/fuzz/${target}_fuzzer.cpp" "${sources[@]/#/$root/}" -o "$binary"
  corpus="$work/corpus_$target"
  mkdir -p "$corpus"
  # Seeds: the small fixtures, for SEG-2 the first real shot file and, for
  # SEG-Y and SU, the files of other writers when python3-segyio is present.
  case $target in
    seg2) cp "$root"/tests/data/*.sg2 "$corpus"/ 2>/dev/null || true
          [ -f "$root/../shared/data/field-seg2/101.dat" ] && cp "$root/../shared/data/field-seg2/101.dat" "$corpus"/ ;;
    segy) cp "$root"/tests/data/*.sgy "$corpus"/ 2>/dev/null || true
          cp "$quirks"/*.sgy "$corpus"/ 2>/dev/null || true ;;
    su)   cp "$root"/tests/data/*.su "$corpus"/ 2>/dev/null || true
          cp "$quirks"/*.su "$corpus"/ 2>/dev/null || true ;;
  esac
  echo "== $target: $seconds s"
  if ! (cd "$work" && "$binary" "$corpus" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
          -malloc_limit_mb=512 -print_final_stats=1 2>&1 | tail -n 15); then
    status=1
  fi
done
exit $status
