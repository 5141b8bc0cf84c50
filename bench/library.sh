#!/usr/bin/env bash
# Times start-up, recording plays, the tick's record rewrite and the settings
# save on a generated library of 100 000 records, and the subtitle display tick
# over a 5 000-cue file, and the editor's import of a dropped tree, its pins over
# many selected rows and the tick's skip ranges (optimised build, no sanitizers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps"
cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build/bench" --target library_bench subtitle_bench editor_bench >/dev/null
"$root/build/bench/bench/library_bench"
"$root/build/bench/bench/subtitle_bench"
"$root/build/bench/bench/editor_bench"
