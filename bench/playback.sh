#!/usr/bin/env bash
# Plays a 1280x720 H.264 file for 20 s under Xvfb, three times each with the
# player and with `mpv --ao=null --vo=x11`, and reports the medians of the
# whole process's CPU seconds, peak memory and time to the first mapped window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/release.sh"
build_release moravelle mapwatch

work=$(mktemp -d)
trap 'kill ${XVFB_PID:-} 2>/dev/null || true; rm -rf "$work"' EXIT
clip="$work/bench 720p.mp4"
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=25" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p "$clip"

source "$root/scripts/xdisplay.sh"
start_xvfb
mkdir -m 700 "$work/runtime"

# run NAME COMMAND...: one 20 s run; appends "cpu rss_mib first_map" to $work/NAME
run() {
  local name=$1; shift
  /usr/bin/time -f "%U %S %M" -o "$work/time" \
    "$root/build/release/bench/mapwatch" "$work/map" -- timeout -s TERM 20 "$@" >/dev/null 2>&1 || true
  read -r user sys rss < <(tail -1 "$work/time")
  echo "$(echo "$user + $sys" | bc) $(echo "scale=1; $rss / 1024" | bc) $(cat "$work/map")" >> "$work/$name"
}

for _ in 1 2 3; do
  XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" run moravelle "$root/build/release/moravelle" "$clip"
  run mpv mpv --no-config --ao=null --vo=x11 "$clip"
done

median() { sort -n | sed -n 2p; }
printf '%-10s %8s %8s %12s\n' "" "CPU-s" "MiB" "first map s"
for name in moravelle mpv; do
  printf '%-10s %8s %8s %12s\n' "$name" \
    "$(cut -d' ' -f1 "$work/$name" | median)" "$(cut -d' ' -f2 "$work/$name" | median)" \
    "$(cut -d' ' -f3 "$work/$name" | median)"
done
ours=$(cut -d' ' -f1 "$work/moravelle" | median)
theirs=$(cut -d' ' -f1 "$work/mpv" | median)
echo "CPU ratio (moravelle / mpv): $(echo "scale=2; $ours / $theirs" | bc)"
