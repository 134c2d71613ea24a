#!/usr/bin/env bash
# The user guide built beside the program is a PDF that pdfinfo opens, with
# its title in the document information and in the text.
# Usage: user_guide_pdf.sh <folder of the morvelian program>
set -euo pipefail
guide="$1/Quickstartmorvelian.pdf"
[ -f "$guide" ] || { echo "no user guide at $guide"; exit 1; }
info=$(pdfinfo "$guide")
grep -q '^Title: *morvelian Quick Start$' <<<"$info" || { echo "$info"; echo "title missing"; exit 1; }
pages=$(sed -n 's/^Pages: *//p' <<<"$info")
[ "$pages" -ge 1 ] || { echo "no pages"; exit 1; }
text=$(pdftotext "$guide" -)
for words in "morvelian Quick Start" "File > New..." "Shift" "Check for update"; do
  # A here-string, not a pipe: grep -q stops reading at the first match, and
  # under pipefail the writer's broken pipe would fail the check.
  grep -qF "$words" <<<"$text" || { echo "the guide lacks: $words"; exit 1; }
done
# What New does with a bad file, the words in one line whatever the wrapping.
flat=$(tr -s ' \n' '  ' <<<"$text")
for words in "no survey is made of them, and the open survey stays as it was" "stops the reading"; do
  grep -qF "$words" <<<"$flat" || { echo "the guide lacks: $words"; exit 1; }
done
if grep -qF "read before it are kept" <<<"$flat"; then
  echo "the guide says the shots read before a bad file are kept"; exit 1
fi
echo "user guide: $pages pages"
