#!/usr/bin/env bash
# Times the search over the whole library on a generated library of 1 000 000 records (or the count
# given): making the index and its memory, and each keystroke of queries typed letter by letter, in
# the core and in the editor with its listing (optimised build, no sanitizers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps"
cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build/bench" --target search_bench >/dev/null
"$root/build/bench/bench/search_bench" "$@"
