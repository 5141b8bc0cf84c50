#!/usr/bin/env bash
# The seek bars' pictures on a 1920x1080 H.264 film of 2 minutes (a keyframe every 2 s):
# the time from a request to the picture, median and worst of 20 across the film, and
# what a pointer sweeping the bar costs during 20 s of play on the software renderer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/release.sh"
build_release preview_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip="$work/preview 1080p.mp4"
ffmpeg -v error -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=120" -f lavfi -i "sine=frequency=440:duration=120" \
  -c:v libx264 -preset veryfast -g 60 -pix_fmt yuv420p -c:a aac -ac 2 -shortest "$clip"
QT_QPA_PLATFORM=offscreen "$root/build/release/bench/preview_bench" "$clip" 20 20
