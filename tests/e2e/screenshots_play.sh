#!/usr/bin/env bash
# Normal play (no frame limit) writes no screenshots; "--screenshots" does.
# Each run plays the demo headless until its frame loop has run for a
# second, then ends it with SIGTERM (SDL turns that into a quit request, so
# the program shuts down normally).
# Usage: screenshots_play.sh PROGRAM DEMO_DIR WORK_DIR
set -euo pipefail
PROGRAM="$1"
DEMO="$2"
WORK="$3"
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Plays in a fresh directory $WORK/$1 with the remaining arguments.
play() {
  local dir="$WORK/$1"
  shift
  mkdir -p "$dir/data"
  cd "$dir"
  XDG_DATA_HOME="$dir/data" "$PROGRAM" "$DEMO" "$@" > program.log 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    grep -q "Loop principal iniciado" vantorre_boot.log 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: program ended early"; cat program.log; exit 1; }
    sleep 0.1
  done
  grep -q "Loop principal iniciado" vantorre_boot.log || { echo "FAIL: frame loop never started"; exit 1; }
  sleep 1
  kill -TERM "$pid"
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || { echo "FAIL: exit status $rc"; cat program.log; exit 1; }
  grep -q "Encerrando graciosamente" vantorre_boot.log || { echo "FAIL: no orderly end"; exit 1; }
}

rm -rf "$WORK"
play normal
shots=$(find "$WORK/normal" -maxdepth 1 -name 'screenshot_frame_*.bmp' | wc -l)
[ "$shots" -eq 0 ] || { echo "FAIL: normal play wrote $shots screenshots"; exit 1; }

play asked --screenshots
[ -f "$WORK/asked/screenshot_frame_1.bmp" ] || { echo "FAIL: --screenshots wrote no screenshot_frame_1.bmp"; exit 1; }
echo "OK"
