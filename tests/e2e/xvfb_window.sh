#!/usr/bin/env bash
# Runs the game program in a real X window (Xvfb), grabs the screen while the
# demo's title is up, and checks that the frame is drawn letterboxed: a
# non-black picture centred in the window with the game's aspect ratio.
# Usage: xvfb_window.sh PROGRAM DEMO_DIR WORK_DIR
set -euo pipefail
PROGRAM="$1"
DEMO="$2"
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
"$PROGRAM" "$DEMO" --frames 240 > program.log 2>&1 &
pid=\$!
sleep 5
import -window root "$WORK/screen.png"
wait \$pid
INNER
chmod +x run.sh
xvfb-run -a -s "-screen 0 1024x768x24" ./run.sh

# The bounding box of everything that is not black: "WxH+X+Y".
box="$(convert screen.png -fuzz 2% -trim -format '%w %h %X %Y' info:)"
read -r w h x y <<<"$box"
x="${x#+}"
y="${y#+}"
screen_w="$(identify -format '%w' screen.png)"
screen_h="$(identify -format '%h' screen.png)"
echo "window picture: ${w}x${h} at ${x},${y} on a ${screen_w}x${screen_h} screen"
if [ "$w" -lt 200 ] || [ "$h" -lt 200 ]; then
  echo "FAIL: no game picture on screen"; exit 1
fi
# The picture is centred (bars of equal size, within a few pixels, on both
# axes), there are bars on one axis (the 4:3 screen does not fit the game's
# shape exactly), and its shape is a game screen's: 240..568 by 320.
left="$x"; right=$((screen_w - x - w))
top="$y"; bottom=$((screen_h - y - h))
for pair in "$left $right" "$top $bottom"; do
  read -r p q <<<"$pair"
  if [ $((p - q)) -gt 4 ] || [ $((q - p)) -gt 4 ]; then
    echo "FAIL: picture not centred (bars $p and $q)"; exit 1
  fi
done
if [ $((left + top)) -lt 2 ]; then
  echo "FAIL: no letterbox bars"; exit 1
fi
ratio=$((w * 1000 / h))
if [ "$ratio" -lt 740 ] || [ "$ratio" -gt 1790 ]; then
  echo "FAIL: picture shape ${w}x${h} is not a game screen's"; exit 1
fi
grep -q "\[Test\] Limite de 240 frames atingido" vantorre_boot.log || { echo "FAIL: run did not finish"; exit 1; }
echo "OK"
