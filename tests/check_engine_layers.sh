#!/usr/bin/env bash
# Fails when the engine (document/, tomography/, signal/, platform/) includes
# widget, GUI or VTK headers.
root=${1:-.}
hits=$(grep -rnE '#include *[<"](QtWidgets|QtGui|QWidget|QPainter|QImage|QMessageBox|QDialog|QApplication|vtk)' \
  "$root/document" "$root/tomography" "$root/signal" "$root/platform" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "engine code includes window or VTK headers:"
  echo "$hits"
  exit 1
fi
echo "engine layers clean"
