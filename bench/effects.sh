#!/usr/bin/env bash
# What the effects cost: the CPU seconds of a 20 s play of a 1280x720 H.264 file with
# stereo sound, its sound alone with the audio effects off and all on, and on the
# software renderer plain, with the picture filter and zoomed to 50/50; medians of three runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/release.sh"
build_release effects_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip="$work/effects 720p.mp4"
ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=25" -f lavfi -i "sine=frequency=440:duration=25" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -ac 2 -shortest "$clip"
# The offscreen platform has no OpenGL, so the picture takes the software renderer.
QT_QPA_PLATFORM=offscreen "$root/build/release/bench/effects_bench" "$clip" 20 3
