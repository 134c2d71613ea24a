#!/usr/bin/env bash
# Fails when the engine (document/, tomography/, signal/, platform/ and the
# refraction model), the windowless project archive code (project/archive/)
# or the data exports (export/data/) include widget, GUI or VTK headers, or
# when anything in refraction/ includes VTK.
root=${1:-.}
hits=$(grep -rnE '#include *[<"](QtWidgets|QtGui|QWidget|QPainter|QImage|QMessageBox|QDialog|QApplication|vtk)' \
  "$root/document" "$root/tomography" "$root/signal" "$root/platform" "$root/refraction/model" \
  "$root/project/archive" "$root/export/data" 2>/dev/null)
hits+=$(grep -rnE '#include *[<"](vtk|views/)' "$root/refraction" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "engine code includes window or VTK headers:"
  echo "$hits"
  exit 1
fi
echo "engine layers clean"
