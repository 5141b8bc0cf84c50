#!/usr/bin/env bash
# Tries the player under a real window manager (openbox on its own Xvfb display), which
# the headless tests cannot: a click on the picture must not glue the window to the
# pointer, double clicks enter and leave full screen five times, and in full screen the
# bottom panel stays hidden until the pointer reaches the screen's bottom edge.
# Usage: tests/openbox_check.sh [build dir, default build/test]; screenshots go to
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
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

clip="$work/check clip.mp4"
ffmpeg -v error -f lavfi -i "testsrc=size=640x360:rate=25:duration=120" -f lavfi -i "sine=duration=120" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$clip"

width=1280 height=800
source "$root/scripts/xdisplay.sh"
start_xvfb "${width}x${height}"
pids+=("$XVFB_PID")
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work" \
  "$build/moravelle" "$clip" >"$work/player.log" 2>&1 & pids+=($!)
win=$(xdotool search --sync --onlyvisible --name '^Moravelle$' | head -1)
sleep 3   # the file opens and the greeting passes

fail() { echo "FAIL: $*"; echo "screenshots in $shots"; exit 1; }
shot() { import -window root "$shots/$1.png"; }
place() { xdotool getwindowgeometry "$win" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p'; }
fullscreen() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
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
echo "screenshots in $shots"
