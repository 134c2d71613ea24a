#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang (address and
# undefined-behaviour sanitizers on every library they use) and runs each for
# a bounded time: the SEG-2, SEG-Y and SU trace readers, the travel-time
# readers and the project reader on raw archive bytes. Not part of the CMake
# test suite or CI.
#
# Usage: tests/fuzz/run_fuzzers.sh [seconds per target, default 60] [work folder] [targets...]
# e.g.   tests/fuzz/run_fuzzers.sh 600 build-fuzz project traveltime
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
work=$(realpath -m "${2:-$root/build-fuzz}")
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(seg2 segy su traveltime project)
mkdir -p "$work"

cmake -S "$root" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DMORVELIAN_FUZZ=ON -DMORVELIAN_TESTS=OFF -DMORVELIAN_BENCH=OFF >/dev/null
cmake --build "$work" --parallel 4 --target "${targets[@]/%/_fuzzer}"

quirks="$work/segyio_files"
/usr/bin/python3 "$root/tests/traces_io/make_segy_quirk_fixtures.py" "$quirks" 2>/dev/null || true

# A small project archive as the project reader's seed: the five members
# and a trace file, zipped by bsdtar.
seed_project() {
  local dir="$work/project_seed" xml='<?xml version="1.0" encoding="utf-8"?>'
  mkdir -p "$dir"
  printf '%s\n<cereal><goephonesStringSet size="dynamic"><value0 size="dynamic"><value0><x>0</x><z>0</z></value0><value1><x>3</x><z>0</z></value1></value0></goephonesStringSet><ttArray size="dynamic"><value0><indexStesa>0</indexStesa><shotPos2d><x>-1.5</x><z>0</z></shotPos2d><ttMisurati size="dynamic"><value0>0.01</value0><value1>0.02</value1></ttMisurati><ttCalcolati size="dynamic"><value0>0</value0><value1>0</value1></ttCalcolati><traceSetID>0</traceSetID></value0></ttArray><title>seed</title></cereal>\n' "$xml" > "$dir/tomodoc.xml"
  printf '%s\n<cereal><righe>2</righe><col>2</col><nV>3</nV><aLato>1.5</aLato><velocities size="dynamic"><value0>0.001</value0><value1>0.001</value1><value2>0.001</value2><value3>0.001</value3></velocities><to_be_draw size="dynamic"><value0>true</value0><value1>true</value1><value2>true</value2><value3>true</value3></to_be_draw></cereal>\n' "$xml" > "$dir/grid.xml"
  printf '%s\n<cereal><filenames size="dynamic"><value0>a.sg2</value0></filenames><filenames_DX size="dynamic"/><filenames_SX size="dynamic"/><wave_type>3</wave_type><shot_pos size="dynamic"/></cereal>\n' "$xml" > "$dir/traces.xml"
  printf '%s\n<cereal><n_palettes>0</n_palettes><curr_palette>0</curr_palette><palettes size="dynamic"/></cereal>\n' "$xml" > "$dir/palettes.xml"
  cp "$root/tests/data/seg2_code3.sg2" "$dir/a.sg2"
  (cd "$dir" && rm -f "$1/seed.morvl" && bsdtar -a -cf "$1/seed.morvl" tomodoc.xml grid.xml traces.xml palettes.xml a.sg2)
  # The same project with the trace's filtered samples in their binary member
  # (the trace file holds one trace of four samples).
  sed -i 's|<shot_pos size="dynamic"/>|&<filteredSamples size="dynamic"><value0><entry>filtered_1.f64</entry><counts size="dynamic"><value0>4</value0></counts></value0></filteredSamples>|' "$dir/traces.xml"
  printf '\000\000\000\000\000\000\340\077\000\000\000\000\000\000\000\200\000\000\000\000\000\000\360\077\000\000\000\000\000\000\012\100' > "$dir/filtered_1.f64"
  (cd "$dir" && rm -f "$1/seed_filtered.morvl" &&
   bsdtar -a -cf "$1/seed_filtered.morvl" tomodoc.xml grid.xml traces.xml palettes.xml a.sg2 filtered_1.f64)
}

# Travel-time seeds: one small file of each format (its first byte picks
# the extension) and the hand picks of the field line written as ".otte"
# and as ".csv" files, one shot each.
seed_traveltime() {
  cp "$root"/tests/fuzz/seeds/traveltime/* "$1"/
  local picks shot
  for picks in "$root"/tests/data/field-seg2/1*.txt; do
    [ -f "$picks" ] || continue
    shot=$(basename "$picks" .txt)
    awk 'BEGIN { printf "%c", 0 } { x = x $1 ";"; z = z "0;"; t = t $2 ";" }
         END { printf "otte\n1.0\n1\n1\n%s\n%s\n0;\n0;\n0 0\n%s\n", x, z, t }' "$picks" > "$1/field_$shot.otte"
    awk 'BEGIN { printf "%c", 3; printf "x;z;0\nz;m;0\n" } { printf "%s;0;%s\n", $1, $2 }' "$picks" > "$1/field_$shot.csv"
  done
}

run_one() {
  local target=$1 corpus="$work/corpus_$1"
  mkdir -p "$corpus"
  # Seeds: the small fixtures, for SEG-2 the first real shot file and, for
  # SEG-Y and SU, the files of other writers when python3-segyio is present.
  case $target in
    seg2) cp "$root"/tests/data/*.sg2 "$corpus"/ 2>/dev/null || true
          [ -f "$root/tests/data/field-seg2/101.dat" ] && cp "$root/tests/data/field-seg2/101.dat" "$corpus"/ ;;
    segy) cp "$root"/tests/data/*.sgy "$corpus"/ 2>/dev/null || true
          cp "$quirks"/*.sgy "$corpus"/ 2>/dev/null || true ;;
    su)   cp "$root"/tests/data/*.su "$corpus"/ 2>/dev/null || true
          cp "$quirks"/*.su "$corpus"/ 2>/dev/null || true ;;
    traveltime) seed_traveltime "$corpus" ;;
    project) seed_project "$corpus" ;;
  esac
  echo "== $target: $seconds s"
  (cd "$work" && "./tests/fuzz/${target}_fuzzer" "$corpus" -max_total_time="$seconds" -max_len=65536 \
     -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 2>&1 |
     grep -a -E "INITED|DONE|^Done|^stat::|ERROR|SUMMARY|^==[0-9]+==" | tail -n 20)
}

status=0
for target in "${targets[@]}"; do
  run_one "$target" || status=1
done
exit $status
