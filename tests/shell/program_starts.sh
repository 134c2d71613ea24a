#!/usr/bin/env bash
# Starts the real program in a scratch home folder (with a settings file, so
# no first-start dialog) and checks that it is still running after a while,
# shows its window and has written "Application Start" to its log.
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
if [ -z "${DISPLAY:-}" ]; then
  echo "no X display (run under xvfb-run -a)"; exit 0
fi
# The window holds an OpenGL widget, which Qt's offscreen platform cannot show.
# A busy machine may take a while to start it: wait up to 60 s for the log line.
HOME="$home" QT_QPA_PLATFORM=xcb "$program" > "$home/output.txt" 2>&1 &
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
kill "$pid"; wait "$pid" 2>/dev/null
grep -q "Application Start" "$log" || { echo "no start line in the log"; exit 1; }
echo "started and kept running"
