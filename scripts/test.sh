#!/bin/sh
# Installs what is missing, then builds and runs every test: the release
# build, then the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer).
# The benchmarks are built in release to keep them compiling; run them with
# ./build/release/bench/rickshaw_bench.
set -eu
cd "$(dirname "$0")/.."
# On a fresh machine this may be the first command run, before play.sh.
./scripts/install-deps.sh
jobs="${RICKSHAW_JOBS:-$(nproc)}"

for preset in release asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --preset "$preset" -j "$jobs"
done
echo "== all tests passed"
