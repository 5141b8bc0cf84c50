#!/usr/bin/env bash
# What the player costs while it waits: the whole process's CPU % and context
# switches a second over 10 s (after a 5 s settle) with nothing loaded, paused on a
# 1280x720 file and playing it, next to `mpv --pause` on the same file, under Xvfb
# with openbox.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/release.sh"
build_release moravelle

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
clip="$work/idle 720p.mp4"
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=120" -f lavfi -i "sine=duration=120" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$clip"

source "$root/scripts/xdisplay.sh"
start_xvfb
pids+=("$XVFB_PID")
openbox >/dev/null 2>&1 &
pids+=($!)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"

# cpu_ns PID / switches PID: summed over the process's threads (the scheduler's own nanoseconds:
# the 10 ms clock ticks of /proc/PID/stat are too coarse for a tenth of a percent)
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s}'; }

# measure NAME PID: prints "NAME cpu% switches/s" over 10 s
measure() {
  local name=$1 pid=$2
  local c0 s0 c1 s1
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
  sleep 10
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid")
  printf '%-22s %7.2f %% %9.1f switches/s\n' "$name" \
    "$(echo "($c1 - $c0) * 100 / 10^9 / 10" | bc -l)" "$(echo "($s1 - $s0) / 10" | bc -l)"
}

# the player's main window, once mapped
player_window() {
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --name '^Moravelle$' 2>/dev/null | head -1) && [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}

"$root/build/release/moravelle" >/dev/null 2>&1 &
pid=$!; pids+=($pid)
sleep 5
measure "stopped" "$pid"
kill "$pid"; wait "$pid" 2>/dev/null || true

"$root/build/release/moravelle" "$clip" >/dev/null 2>&1 &
pid=$!; pids+=($pid)
sleep 5
measure "playing 720p" "$pid"
w=$(player_window)
xdotool windowactivate --sync "$w" key space
sleep 5
measure "paused 720p" "$pid"
kill "$pid"; wait "$pid" 2>/dev/null || true

mpv --no-config --pause --ao=null --vo=x11 "$clip" >/dev/null 2>&1 &
pid=$!; pids+=($pid)
sleep 5
measure "mpv --pause" "$pid"
