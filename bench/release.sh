# Sourced by the benchmarks, after they set `root`.
# build_release TARGET...: installs what the benchmarks need and builds the targets optimised, with symbols.
build_release() {
  "$root/scripts/deps" --bench
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$root/build/release" --target "$@" >/dev/null
}
