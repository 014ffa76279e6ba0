#!/usr/bin/env bash
# The update prompt in a real X window (Xvfb), driven with xdotool through
# vantorre-testnet against the fake release server. Takes a screenshot of
# each prompt state (update offered, downloading, installed, download
# failed) into OUT_DIR, checks that the restart executes the new AppImage
# with its path as the only argument, and that a failed download leaves the
# old program in place.
# Usage: xvfb_prompt.sh PROGRAM DEMO_DIR FAKE_SERVER WORK_DIR [LANG]
set -euo pipefail
PROGRAM="$1"
DEMO="$2"
FAKE="$3"
WORK="$4"
LANG_CODE="${5:-pt}"
rm -rf "$WORK"
mkdir -p "$WORK/data/vantorre_zare" "$WORK/shots"
cd "$WORK"
# The interface font and UI artwork of the source tree, found as "assets/...".
ln -s "$(cd "$(dirname "$FAKE")/../.." && pwd)/assets" assets
export XDG_DATA_HOME="$WORK/data"
printf 'language=%s\n' "$LANG_CODE" > "$WORK/data/vantorre_zare/vt_settings.ini"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The old program the update replaces, and the new one, which records how it
# was started.
printf '#!/bin/sh\necho old\n' > Vantorre.AppImage
chmod 755 Vantorre.AppImage
printf '#!/bin/sh\nprintf "%%s\\n" "$#" "$0" "$@" > "%s/restarted"\n#%s\n' "$WORK" \
  "$(head -c 300000 /dev/zero | tr '\0' p)" > payload

cat > run.sh <<INNER
#!/usr/bin/env bash
set -u
fail() { echo "FAIL: \$*"; kill \$pid 2>/dev/null; wait \$pid 2>/dev/null; kill \$fake 2>/dev/null; exit 1; }
# Waits up to \$2 seconds for text \$1 in the boot log.
wait_log() { for _ in \$(seq 1 \$((\$2 * 10))); do grep -q "\$1" vantorre_boot.log 2>/dev/null && return 0; sleep 0.1; done; fail "no '\$1' in the boot log"; }
start_fake() {
  rm -f port; python3 "$FAKE" --port-file port --payload payload "\$@" & fake=\$!
  for _ in \$(seq 1 100); do [ -s port ] && break; sleep 0.1; done
  export VT_TEST_RELEASE_URL="http://127.0.0.1:\$(cat port)/latest"
}
shot() { sleep 0.8; import -window root "shots/\$1.png"; }
key() { xdotool search --sync --name "Vantorre" windowfocus --sync key "\$1" 2>/dev/null || xdotool key "\$1"; }

# 1. Offer, download, installed, restart into the new image.
start_fake --slow-seconds 4 --download slow
APPIMAGE="$WORK/Vantorre.AppImage" "$PROGRAM" "$DEMO" --frames 100000 > program.log 2>&1 & pid=\$!
wait_log "Nova versao disponivel" 20
shot 1_update_available
key Return
sleep 1
shot 2_downloading
wait_log "Programa substituido" 30
shot 3_installed
key Return
for _ in \$(seq 1 100); do [ -s restarted ] && break; sleep 0.1; done
wait \$pid 2>/dev/null
kill \$fake; wait \$fake 2>/dev/null

# 2. A cut download: the notice, and the old program stays.
printf '#!/bin/sh\necho old\n' > Vantorre2.AppImage; chmod 755 Vantorre2.AppImage
start_fake --download truncated
rm -f vantorre_boot.log
APPIMAGE="$WORK/Vantorre2.AppImage" "$PROGRAM" "$DEMO" --frames 100000 > program2.log 2>&1 & pid=\$!
wait_log "Nova versao disponivel" 20
shot 4_offer_again
key Return
wait_log "Falha no download" 20
shot 5_download_failed
key Escape
shot 6_dismissed
kill \$pid; wait \$pid 2>/dev/null
kill \$fake; wait \$fake 2>/dev/null
exit 0
INNER
chmod +x run.sh
xvfb-run -a -s "-screen 0 ${VT_XVFB_SCREEN:-1280x720}x24" ./run.sh

[ "$(cat restarted)" = "$(printf '0\n%s' "$WORK/Vantorre.AppImage")" ] || { echo "FAIL: restart record: $(cat restarted)"; exit 1; }
[ "$(./Vantorre2.AppImage)" = "old" ] || { echo "FAIL: a failed download replaced the program"; exit 1; }
ls Vantorre2.AppImage.* 2>/dev/null && { echo "FAIL: temporary files left"; exit 1; }
# Each prompt state draws a different picture; the dismissed one shows the game.
for a in 1_update_available 2_downloading 3_installed 5_download_failed; do
  [ -s "shots/$a.png" ] || { echo "FAIL: no screenshot $a"; exit 1; }
done
for pair in "1_update_available 2_downloading" "2_downloading 3_installed" "3_installed 5_download_failed" \
            "5_download_failed 6_dismissed"; do
  read -r a b <<<"$pair"
  diff="$(compare -metric AE "shots/$a.png" "shots/$b.png" null: 2>&1 || true)"
  [ "${diff%% *}" -gt 1000 ] 2>/dev/null || { echo "FAIL: $a and $b look alike ($diff)"; exit 1; }
done
echo "OK (screenshots in $WORK/shots)"
