#!/usr/bin/env bash
# Runs the demo in a real X window (Xvfb) once per interface language and
# grabs the title screen each time (WORK/screen_<lang>.png): the key legend
# of the title must be drawn, and differ between every two languages, since
# the host serves the translated text tables from the language directories.
# Usage: xvfb_languages.sh PROGRAM DEMO_DIR LANG_DIR WORK_DIR
set -euo pipefail
PROGRAM="$1"
DEMO="$2"
LANGS="$3"
WORK="$4"
rm -rf "$WORK"
mkdir -p "$WORK"
cd "$WORK"
export SDL_VIDEODRIVER=x11
# X11's client libraries (libdbus, libX11) keep allocations to exit that the
# leak checker of sanitizer builds reports; this test is about the window.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

# Laid out as the program finds the demo from the build directory: the game
# in "assets", the language directories in assets/lang.
mkdir assets
for entry in "$DEMO"/*; do ln -s "$entry" assets/; done
ln -s "$LANGS" assets/lang

languages="en pt it es"
for lang in $languages; do
  mkdir -p "data_$lang/vantorre_zare"
  printf '[Video]\nbezel_mode=0\ntarget_fps=30\naspect_mode=1\nfullscreen=0\n[Localization]\nlanguage=%s\n' \
    "$lang" > "data_$lang/vantorre_zare/vt_settings.ini"
done

# Each run is grabbed once the host's start-up banner has gone (it shows for
# 2.5 s from the platform's start, which precedes the main loop) and the
# title's key legend is up (its gold frame on screen), however slowly a busy
# machine starts; then that run is ended.
cat > run.sh <<INNER
#!/usr/bin/env bash
gold() { convert "\$1" -fill black +opaque '#C8A040' -fill white -opaque '#C8A040' -format '%[fx:int(mean*w*h)]' info:; }
for lang in $languages; do
  XDG_DATA_HOME="$WORK/data_\$lang" "$PROGRAM" --frames 1800 > "program_\$lang.log" 2>&1 &
  pid=\$!
  for i in \$(seq 1 150); do
    grep -q "Loop principal iniciado" "program_\$lang.log" && break
    sleep 0.2
  done
  sleep 3
  for i in \$(seq 1 60); do
    import -window root "$WORK/screen_\$lang.png"
    [ "\$(gold "$WORK/screen_\$lang.png")" -ge 1000 ] && break
    sleep 0.5
  done
  kill \$pid
  wait \$pid || true
done
INNER
chmod +x run.sh
xvfb-run -a -s "-screen 0 1024x768x24" ./run.sh

fail=0
for lang in $languages; do
  grep -q "\[Game\] Loop principal iniciado" "program_$lang.log" || { echo "FAIL: the $lang run did not start"; fail=1; }
  # The game picture (everything not black) and, in it, the key legend's
  # window: game pixels 20..220 x 112..182 of the 240 x 320 title.
  read -r w h x y <<<"$(convert "screen_$lang.png" -fuzz 2% -trim -format '%w %h %X %Y' info:)"
  x="${x#+}"; y="${y#+}"
  if [ "$h" -lt 300 ]; then
    echo "FAIL: no game picture in the $lang screenshot"; fail=1; continue
  fi
  lx=$((x + 20 * w / 240)); ly=$((y + 112 * h / 320))
  lw=$((200 * w / 240)); lh=$((70 * h / 320))
  convert "screen_$lang.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage "legend_$lang.png"
  # The window's gold frame is there (the legend was drawn at all).
  gold="$(convert "legend_$lang.png" -fill black +opaque '#C8A040' -fill white -opaque '#C8A040' \
          -format '%[fx:int(mean*w*h)]' info:)"
  if [ "$gold" -lt 100 ]; then
    echo "FAIL: no key legend on the $lang title ($gold gold pixels)"; fail=1
  fi
done
[ "$fail" -eq 0 ] || exit 1

set -- $languages
while [ $# -gt 1 ]; do
  a="$1"; shift
  for b in "$@"; do
    diff="$(compare -metric AE "legend_$a.png" "legend_$b.png" null: 2>&1 || true)"
    echo "key legend $a vs $b: $diff pixels differ"
    if [ "${diff%%.*}" -lt 200 ] 2>/dev/null; then
      echo "FAIL: the $a and $b titles show the same key legend"; fail=1
    fi
  done
done
[ "$fail" -eq 0 ] && echo "OK"
exit "$fail"
