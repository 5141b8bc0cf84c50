#!/usr/bin/env bash
# Times start-up, recording plays, the tick's record rewrite and the settings
# save on a generated library of 100 000 records (or the count given: bench/library.sh 1000000), and the subtitle display tick
# over a 5 000-cue file, and the editor's import of a dropped tree, its pins over
# many selected rows and the tick's skip ranges (optimised build, no sanitizers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps"
cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build/bench" --target library_bench subtitle_bench editor_bench make_library >/dev/null
"$root/build/bench/bench/library_bench" "${1:-100000}"
"$root/build/bench/bench/subtitle_bench"
"$root/build/bench/bench/editor_bench"
