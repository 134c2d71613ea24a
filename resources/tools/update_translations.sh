#!/usr/bin/env bash
# Collects the visible texts of every program folder into the two .ts files
# and fills them from resources/tools/italian/*.py. Run after adding texts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
folders=(platform signal document tomography widgets traces geometry views refraction project export shell)
existing=()
for f in "${folders[@]}"; do [ -d "$f" ] && existing+=("$f"); done
/usr/lib/qt6/bin/lupdate -silent -no-obsolete -locations none "${existing[@]}" \
  -ts resources/languages/lang_en.ts resources/languages/lang_it.ts
/usr/bin/python3 resources/tools/translate.py
