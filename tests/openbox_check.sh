#!/usr/bin/env bash
# Tries the player under a real window manager (openbox on its own Xvfb display), which
# the headless tests cannot: without any window manager full screen covers the screen; then
# under one a click on the picture must not glue the window to the pointer, double clicks enter and leave full screen five times, in full screen the
# bottom panel stays hidden until the pointer reaches the screen's bottom edge and a notice
# is seen over the picture, the subtitles stay over the picture through 20 Stop and Play
# cycles, and the remaining-time overlay through the opening of the next file; the checks of
# controls and window places run again on this X server.
# Usage: [WINDOW_MANAGER=metacity] tests/openbox_check.sh [build dir, default build/test]; screenshots go to
# $SHOTS (default a new folder, printed at the end). Exits non-zero on the first failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
"$root/scripts/deps" --desktop
[ -x "$build/moravelle" ] || { echo "no player at $build/moravelle: build first"; exit 2; }

work=$(mktemp -d)
shots=${SHOTS:-$(mktemp -d /tmp/moravelle-shots.XXXX)}
mkdir -p "$shots"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait || true; rm -rf "$work"; }
trap cleanup EXIT

# A dark picture, so that yellow on the screen is the player's own text; cues every 2 s.
clip="$work/check clip.mp4" next="$work/next clip.mp4"
for film in "$clip" "$next"; do
  ffmpeg -v error -f lavfi -i "color=c=0x203040:size=640x360:rate=25:duration=120" -f lavfi -i "sine=duration=120" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$film"
done
for cue in $(seq 0 59); do
  printf '%d\n00:%02d:%02d,000 --> 00:%02d:%02d,900\nLine %d of the film\n\n' $((cue + 1)) \
    $((cue * 2 / 60)) $((cue * 2 % 60)) $((cue * 2 / 60)) $((cue * 2 % 60 + 1)) $((cue + 1))
done >"${clip%.mp4}.srt"

width=1280 height=800
source "$root/scripts/xdisplay.sh"
start_xvfb "${width}x${height}"
export QT_QPA_PLATFORM=xcb   # also when run from ctest, whose tests are headless
pids+=("$XVFB_PID")
mkdir -m 700 "$work/runtime"
player() {
  XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work" \
    exec "$build/moravelle" "$@" >>"$work/player.log" 2>&1
}
start_player() {
  player "$clip" & player_pid=$!
  pids+=("$player_pid")
  win=$(xdotool search --sync --onlyvisible --name '^Moravelle$' | head -1)
  sleep 3   # the file opens and the greeting passes
}
fail() { echo "FAIL: $*"; echo "screenshots in $shots"; exit 1; }
shot() { import -window root "$shots/$1.png"; }
place() { xdotool getwindowgeometry "$win" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p'; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "${WIDTH}x${HEIGHT}+$X+$Y"; }
fullscreen() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

# 0. Without a window manager a double click covers the whole screen, and the next gives the
# window back its place.
start_player
before=$(geometry)
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 120 1
sleep 1
shot 0-full-screen-without-window-manager
[ "$(geometry)" = "${width}x${height}+0+0" ] || fail "without a window manager full screen is $(geometry), not the screen"
xdotool mousemove $((width / 2)) $((height / 2)) click --repeat 2 --delay 120 1
sleep 1
[ "$(geometry)" = "$before" ] || fail "without a window manager the window came back at $(geometry), not $before"
kill "$player_pid"; wait "$player_pid" || true
echo "ok: without a window manager full screen covers the screen and gives the place back"

${WINDOW_MANAGER:-openbox} >/dev/null 2>&1 & pids+=($!)
sleep 1
start_player
# Mean brightness (0-1) of the screen's bottom 12 rows.
bottom() { import -window root -crop ${width}x12+0+$((height - 12)) "$work/strip.png"; convert "$work/strip.png" -colorspace Gray -format '%[fx:mean]' info:; }
centre() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"; }

# 1. One click on the picture, then the pointer moves away: the window stays.
before=$(place)
read -r cx cy < <(centre)
xdotool mousemove "$cx" "$cy" click 1
sleep 0.3
xdotool mousemove $((cx + 150)) $((cy + 90))
sleep 0.5
xdotool mousemove $((cx - 120)) $((cy - 60))
sleep 0.5
shot 1-after-click
[ "$(place)" = "$before" ] || fail "the window followed the pointer after one click ($before -> $(place))"
echo "ok: a click leaves the window at $before"

# 2. Double clicks into and out of full screen, five times.
for round in 1 2 3 4 5; do
  read -r cx cy < <(centre)
  xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 120 1
  sleep 1
  fullscreen || { shot "2-round$round-not-in"; fail "round $round: the double click did not enter full screen"; }
  [ "$round" = 1 ] && shot 2-full-screen
  read -r cx cy < <(centre)
  xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 120 1
  sleep 1
  fullscreen && { shot "2-round$round-not-out"; fail "round $round: the double click did not leave full screen"; }
done
shot 2-normal-again
echo "ok: five double clicks in and five out"

# 3. In full screen the bottom panel hides until the pointer reaches the bottom edge.
read -r cx cy < <(centre)
xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 120 1
sleep 1
fullscreen || fail "no full screen for the panel check"
xdotool mousemove $((width / 2)) $((height / 2))
sleep 1
shot 3-panels-covered
covered=$(bottom)
xdotool mousemove $((width / 2)) $((height - 1))
sleep 1
shot 3-panel-at-bottom-edge
shown=$(bottom)
echo "bottom rows: $covered with the pointer in the middle, $shown on the bottom edge"
awk -v a="$covered" -v b="$shown" 'BEGIN { exit !(a < 0.2 && b > 0.4) }' ||
  fail "the bottom panel does not hide in full screen and come in at the bottom edge"
xdotool key Escape
sleep 1
fullscreen && fail "Esc did not leave full screen"
shot 4-after-escape
echo "ok: the bottom panel hides in full screen and slides in at the edge; Esc leaves"

# Share (0-1) of yellow pixels, the colour of the player's notices and subtitles, in a part of the
# screen given as WIDTHxHEIGHT+X+Y.
yellow() { import -window root -crop "$1" "$work/part.png"; convert "$work/part.png" -fx 'r > 0.75 && g > 0.75 && b < 0.35' -format '%[fx:mean]' info:; }
some() { awk -v share="$1" 'BEGIN { exit !(share > 0.001) }'; }
# The mapped windows that belong to the main window, and whether each stands above it.
owned_above() {
  local stack main_at=-1 i=0 w
  stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  for w in $stack; do
    [ $((w)) = $((win)) ] && main_at=$i
    if xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x' "$win")"; then
      [ "$main_at" -ge 0 ] || { echo "below"; return; }
    fi
    i=$((i + 1))
  done
  echo "above"
}

# 4. In full screen a notice stands over the picture.
read -r cx cy < <(centre)
xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 120 1
sleep 1
fullscreen || fail "no full screen for the notice check"
xdotool mousemove $((width / 2)) $((height / 2)) key F11
sleep 0.4
shot 5-notice-in-full-screen
[ "$(owned_above)" = above ] || fail "in full screen the main window lies over its notice"
share=$(yellow 480x80+$((width - 480))+0)
some "$share" || fail "no notice seen over the full-screen picture (yellow share $share)"
echo "ok: in full screen the volume notice is seen over the picture"
xdotool key Escape
sleep 1

# 5. The subtitles stay over the picture through 20 Stop and Play cycles, each followed by a
# click that raises the main window. They are switched on in the settings of a second start.
kill -TERM "$player_pid"; wait "$player_pid" || true
sed -i '57s/^0/1/' "$work/data/quillfiles/config"
start_player
eval "$(xdotool getwindowgeometry --shell "$win")"
subtitles="$((WIDTH - 20))x70+$((X + 10))+$((Y + HEIGHT - 46 - 70))"
for round in $(seq 1 20); do
  xdotool mousemove $((X + 81)) $((Y + HEIGHT - 13)) click 1   # Stop
  sleep 0.4
  xdotool mousemove $((X + 15)) $((Y + HEIGHT - 13)) click 1   # Play
  sleep 1
  xdotool mousemove $((X + 300)) $((Y + 10)) click 1           # the title: the main window comes up
  sleep 0.3
  [ "$(owned_above)" = above ] || { shot "6-round$round"; fail "round $round: the main window lies over the subtitles"; }
  share=$(yellow "$subtitles")
  some "$share" || { sleep 0.5; share=$(yellow "$subtitles"); }   # the cue may be in its gap
  some "$share" || { shot "6-round$round"; fail "round $round: no subtitle seen over the picture"; }
done
shot 6-subtitles-after-20-cycles
echo "ok: the subtitles stay over the picture through 20 Stop and Play cycles"

# 6. The checks of controls and window places, on this X server under its window manager: the
# header's sections over the columns drawn, controls that keep clear of each other, the editor
# never wholly behind the main window, notices and subtitles owned by it.
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" QT_QPA_PLATFORM=xcb "$build/tests/unit_tests" \
  --gtest_filter='ControlPlaces.*:Frame.TheEditorNever*:Frame.NoticesAndSubtitles*' >"$work/places.log" 2>&1 ||
  { tail -30 "$work/places.log"; fail "the checks of controls and window places under the window manager"; }
echo "ok: $(grep -c '^\[       OK' "$work/places.log") checks of controls and window places pass under the window manager"

# 7. The remaining-time overlay (Alt+F1) stays over the picture when the next file opens.
# Other window managers (metacity) keep Alt+F1 for themselves.
if [ "${WINDOW_MANAGER:-openbox}" != openbox ]; then echo "screenshots in $shots"; exit 0; fi
remaining="160x60+$((X + WIDTH - 170))+$((Y + HEIGHT - 46 - 62))"
xdotool key alt+F1
sleep 0.5
some "$(yellow "$remaining")" || { shot 8-no-overlay; fail "Alt+F1 showed no remaining time"; }
(player "$next")   # a second start hands the file to the running player
sleep 2
shot 8-next-file-with-overlay
some "$(yellow "$remaining")" || fail "the remaining-time overlay went under the picture of the next file"
kill -TERM "$player_pid"; wait "$player_pid" || true
grep -q "next clip.mp4" "$work/data/quillfiles/lump" || fail "the next file was not played"
echo "ok: the remaining-time overlay stays over the picture of the next file"
echo "screenshots in $shots"
