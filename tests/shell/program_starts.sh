#!/usr/bin/env bash
# Starts the real program in a scratch home folder (with a settings file, so
# no first-start dialog) and checks that it is still running after a while,
# has written "Application Start" to its log and shows its window on the
# display.
set -u
program="$1"
home="$2"
rm -rf "$home"
mkdir -p "$home/morvelian_TMP"
cat > "$home/morvelian_TMP/morvelian_settings.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<cereal>
	<language>en</language>
	<app_style>2</app_style>
</cereal>
XML
# Without a display nothing is proven: skipped (ctest's SKIP_RETURN_CODE), not passed.
if [ -z "${DISPLAY:-}" ]; then
  echo "no X display (run under xvfb-run -a)"; exit 77
fi
# The window holds an OpenGL widget, which Qt's offscreen platform cannot show.
# A busy machine may take a while to start it: wait up to 60 s for the log line.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" QT_QPA_PLATFORM=xcb "$program" > "$home/output.txt" 2>&1 &
pid=$!
log="$home/morvelian_TMP/morvelian_log.log"
for _ in $(seq 600); do
  grep -qs "Application Start" "$log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"; code=$?
  echo "the program ended early with code $code"; cat "$home/output.txt"; exit 1
fi
grep -q "Application Start" "$log" || { kill "$pid"; echo "no start line in the log"; exit 1; }
# The main window is mapped on the display, with the program's title (other
# tests may show theirs on the same display: only this process's counts).
shown=no
for _ in $(seq 300); do
  for id in $(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "morvelian[^"]*".*/\1/p'); do
    xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" || continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && shown=yes
  done
  [ "$shown" = yes ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid"; wait "$pid" 2>/dev/null
[ "$shown" = yes ] || { echo "no main window on the display"; xwininfo -root -tree; exit 1; }
echo "started and kept running"
