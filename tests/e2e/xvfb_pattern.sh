#!/usr/bin/env bash
# Runs the game program on the quadrant MIDlet in a real 1280 x 720 X window
# (Xvfb) and checks the grabbed screen pixel by pixel: the start-up banner box
# is up within the first second, and the 568 x 320 picture is scaled to the
# 1278 x 720 rectangle at x = 1 with a one-pixel black bar on each side.
# Usage: xvfb_pattern.sh PROGRAM MIDLET_DIR WORK_DIR
set -euo pipefail
PROGRAM="$1"
MIDLET="$2"
WORK="$3"
rm -rf "$WORK"
mkdir -p "$WORK/data"
cd "$WORK"
export XDG_DATA_HOME="$WORK/data"
export SDL_VIDEODRIVER=x11
# X11's client libraries (libdbus, libX11) keep allocations to exit that the
# leak checker of sanitizer builds reports; this test is about the window.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

cat > run.sh <<INNER
#!/usr/bin/env bash
"$PROGRAM" "$MIDLET" --frames 300 > program.log 2>&1 &
pid=\$!
# Wait for the window, then grab once inside the first second and once after
# the banner has gone.
for i in \$(seq 1 100); do
  xwininfo -name "Vantorre: Dare (Native Recomp)" > /dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.7
import -window root "$WORK/banner.png"
sleep 4
import -window root "$WORK/screen.png"
wait \$pid
INNER
chmod +x run.sh
xvfb-run -a -s "-screen 0 1280x720x24" ./run.sh

# The colour of one screen pixel as RRGGBB.
px() { convert "$1" -crop "1x1+$2+$3" -format '%[hex:p{0,0}]' info: | cut -c1-6; }

fail=0
expect() {  # FILE X Y RRGGBB
  local got
  got="$(px "$1" "$2" "$3")"
  if [ "$got" != "$4" ]; then
    echo "FAIL: $1 at ($2, $3) is $got, expected $4"; fail=1
  fi
}

# The picture: quadrant centres, the bars and the picture's own edges.
expect screen.png 320 180 FF0000
expect screen.png 960 180 00FF00
expect screen.png 320 540 0000FF
expect screen.png 960 540 FFFF00
expect screen.png 0 360 000000
expect screen.png 1279 360 000000
expect screen.png 2 180 FF0000
expect screen.png 1277 540 FFFF00
expect screen.png 2 0 FF0000
expect screen.png 1277 0 00FF00
# Behind the banner's box there is red once the banner is gone.
expect screen.png 90 40 FF0000

# The banner: the box's dark blue-grey fill, over the red quadrant or over a
# still black screen; neither of those has any blue of its own.
box="$(px banner.png 90 40)"
r=$((16#${box:0:2})); g=$((16#${box:2:2})); b=$((16#${box:4:2}))
if [ "$r" -gt 80 ] || [ "$g" -gt 80 ] || [ "$b" -gt 80 ] || [ "$b" -lt 8 ]; then
  echo "FAIL: no banner box at (90, 40) in the first second (pixel $box)"; fail=1
fi
grep -q "\[Test\] Limite de 300 frames atingido" vantorre_boot.log || { echo "FAIL: run did not finish"; fail=1; }
[ "$fail" -eq 0 ] && echo "OK"
exit "$fail"
