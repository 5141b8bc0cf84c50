#!/usr/bin/env bash
# Tries the player on a native Wayland desktop (weston, headless, on its own socket), which the
# headless tests cannot: the picture reaches the compositor opaque and unblended (black with
# nothing loaded, and a red film stays 255,0,0 over weston's patterned background), the subtitles
# and the passing notice are drawn over the picture inside the main window, and the player makes no
# window of its own for them (the main window stays the only one that can take the keyboard:
# headless weston has no seat, so no key can be pressed, and the player's own windows are counted
# from its Wayland requests instead).
# Usage: tests/weston_check.sh [build dir, default build/test]; screenshots go to $SHOTS (default a
# new folder, printed at the end). Exits 77 (skipped) when weston cannot start, non-zero on a failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
"$root/scripts/deps" --desktop
[ -x "$build/moravelle" ] || { echo "no player at $build/moravelle: build first"; exit 2; }

work=$(mktemp -d)
shots=${SHOTS:-$(mktemp -d /tmp/moravelle-weston-shots.XXXX)}
mkdir -p "$shots"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait || true; rm -rf "$work"; }
trap cleanup EXIT

# A solid red film: blended with what lies behind, its red would no longer be pure. One cue all along.
clip="$work/red clip.mp4"
ffmpeg -v error -f lavfi -i "color=c=red:size=640x360:rate=25:duration=60" -f lavfi -i "sine=duration=60" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$clip"
printf '1\n00:00:00,000 --> 00:01:00,000\nLine of the film\n\n' >"${clip%.mp4}.srt"

# weston runs as root too (checked with weston 10); its own runtime folder and socket.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="moravelle-check-$$"
width=1024 height=640
# --debug lets weston-screenshooter read the output; --idle-time=0: no screen lock during the check.
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --width=$width --height=$height \
  --idle-time=0 --debug --log="$work/weston.log" >"$work/weston.out" 2>&1 & pids+=($!)
weston_pid=$!
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || ! kill -0 "$weston_pid" 2>/dev/null && break; sleep 0.2; done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] ||
  { tail -20 "$work/weston.out" "$work/weston.log" 2>/dev/null || true; echo "SKIP: weston did not start"; exit 77; }

fail() { echo "FAIL: $*"; echo "screenshots in $shots"; exit 1; }
# Takes a screenshot through the compositor into $shots/$1.png.
shot() {
  rm -rf "$work/shooter" && mkdir "$work/shooter"
  (cd "$work/shooter" && weston-screenshooter >/dev/null 2>&1) || return 1
  mv "$work/shooter"/*.png "$shots/$1.png"
}
# Pixels of the screenshot $1 that are red within 6 in 255 of 255,0,0, and their bounding box WxH+X+Y.
red_only() { local name=$1; shift; convert "$shots/$name.png" -fill black -opaque white -fuzz 2.4% -fill white -opaque red -fuzz 0 -fill black +opaque white "$@"; }
red_count() { red_only "$1" -format '%[fx:round(mean*w*h)]' info:; }
red_box() { red_only "$1" -format '%@' info:; }
# Yellow pixels (the notice's and the subtitles' colour) in the part WxH+X+Y of screenshot $1.
yellow_count() {
  convert "$shots/$1.png" -crop "$2" +repage -fx 'r > 0.75 && g > 0.75 && b < 0.35' -format '%[fx:round(mean*w*h)]' info:
}

player() {
  XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" HOME="$work" \
    QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
    exec "$build/moravelle" "$@" >"$work/player.log" 2>&1
}
# Pixels of the screenshot $1 that are not wholly opaque.
clear_count() { convert "$shots/$1.png" -alpha extract -negate -threshold 0 -format '%[fx:round(mean*w*h)]' info:; }
# Black pixels of the screenshot $1 (see-through ones too: counted apart by clear_count).
black_count() {
  convert "$shots/$1.png" -alpha off -fill gray50 -opaque white -fill white -opaque black -fill black +opaque white \
    -format '%[fx:round(mean*w*h)]' info:
}
# Starts the player on the clip and waits up to 45 s until its red picture shows (shot $1).
start_player() {
  player "$clip" & player_pid=$!
  pids+=("$player_pid")
  for _ in $(seq 90); do
    sleep 0.5
    shot "$1" && [ "$(red_count "$1")" -gt 20000 ] && return 0
  done
  grep -v '^\[ *[0-9.]*\]' "$work/player.log" | tail -30   # without the Wayland requests
  return 1
}
stop_player() { kill -TERM "$player_pid"; wait "$player_pid" || true; }

# 0. With nothing loaded the picture area is black, not a see-through hole.
player & player_pid=$!
pids+=("$player_pid")
for _ in $(seq 90); do
  sleep 0.5
  shot 0-nothing-loaded && { [ "$(clear_count 0-nothing-loaded)" -gt 0 ] || [ "$(black_count 0-nothing-loaded)" -gt 100000 ]; } && break
done
clear=$(clear_count 0-nothing-loaded) black=$(black_count 0-nothing-loaded)
echo "with nothing loaded: $black black pixels, $clear not wholly opaque"
[ "$clear" = 0 ] && [ "$black" -gt 100000 ] || fail "with nothing loaded the picture area is not opaque black"
echo "ok: with nothing loaded the picture area is opaque black"
stop_player

# 1. The picture is opaque and unblended: most of the film's 640x360 scaled into the window is pure red.
start_player 1-first-start || true
reds=$(red_count 1-first-start) clear=$(clear_count 1-first-start)
echo "pure red pixels: $reds in $(red_box 1-first-start); pixels not wholly opaque: $clear"
[ "$reds" -gt 100000 ] && [ "$clear" = 0 ] ||
  fail "the picture is see-through or blends with what lies behind it ($reds pure red pixels, $clear not opaque)"
echo "ok: the picture reaches the compositor opaque, red stays 255,0,0"
sleep 2
stop_player

# 2. With the subtitles on (in the settings of a second start) the cue and the notice are drawn over
# the picture inside the main window, and the player asks the compositor for one window only.
[ -f "$work/data/quillfiles/config" ] || fail "the first start wrote no settings"
sed -i '57s/^0/1/' "$work/data/quillfiles/config"
start_player 2-subtitles || fail "no red picture seen within 45 s"
sleep 0.5
shot 2-subtitles-and-notice
box=$(red_box 2-subtitles-and-notice)
read -r bw bh bx by < <(echo "$box" | sed 's/[x+]/ /g')
top=$(yellow_count 2-subtitles-and-notice "${bw}x$((bh / 3))+$bx+$by")
bottom=$(yellow_count 2-subtitles-and-notice "${bw}x$((bh / 3))+$bx+$((by + bh - bh / 3))")
echo "yellow pixels over the picture ($box): $top in its top third (the notice), $bottom in its bottom third (the subtitles)"
[ "$top" -gt 20 ] || fail "no notice seen over the picture"
[ "$bottom" -gt 20 ] || fail "no subtitles seen over the picture"
windows=$(grep -c 'get_toplevel' "$work/player.log" || true)
echo "windows the player asked for: $windows"
[ "$windows" = 1 ] || { grep 'get_toplevel\|set_title' "$work/player.log" | head; fail "the player made $windows windows, not only its main window"; }
echo "ok: the notice and the subtitles are drawn over the picture inside the main window, the only window made"
stop_player
echo "screenshots in $shots"
