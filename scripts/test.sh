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

# Warnings are errors in the sanitizer build (its preset says so: only tests use
# it) and, on CI, in the release build as well. A local release build folder is
# the one play.sh builds the game in, so its setting is left as it is: turning
# it on and off would rebuild everything at each switch between playing and testing.
case "${CI:-}" in
  "" | false | 0) release_options="" ;;
  *) release_options="-DRICKSHAW_WERROR=ON" ;;
esac

for preset in release asan; do
  echo "== $preset: configure and build"
  options=""
  if [ "$preset" = release ]; then options="$release_options"; fi
  # shellcheck disable=SC2086
  cmake --preset "$preset" $options >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --preset "$preset" -j "$jobs"
  if [ "$preset" = release ]; then
    echo "== function sizes: scene builders and the renderer stay short"
    RICKSHAW_JOBS="$jobs" ./scripts/check-function-size.sh
  fi
done

# The fuzzers, briefly: each target for a few seconds from its seeds (new
# finds go to a scratch folder, not into the repository's seeds).
echo "== fuzz: configure, build and run each target for ${RICKSHAW_FUZZ_SECONDS:-15} s"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_input_script fuzz_json_loaders fuzz_store_file
for target in fuzz_input_script fuzz_json_loaders fuzz_store_file; do
  finds="$(mktemp -d)"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "./build/fuzz/fuzz/$target" -max_total_time="${RICKSHAW_FUZZ_SECONDS:-15}" -print_final_stats=1 \
    -artifact_prefix="$finds/" "$finds" "fuzz/corpus/$target"
  rm -rf "$finds"
done
echo "== all tests passed"
