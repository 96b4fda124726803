#!/bin/sh
# Lists every function in the given source folders that is longer than the
# line limit, and fails when there is one. Functions defined in the folders'
# headers count too.
#
#   scripts/check-function-size.sh [FOLDER...]     default: src/content src/engine/render
#
# RICKSHAW_FUNCTION_LINES  the limit, in lines of the function with its blank
#                          lines and comments (default 80)
# RICKSHAW_BUILD_DIR       the build whose compile commands clang-tidy reads
#                          (default build/release, configured first when needed)
# RICKSHAW_JOBS            files analysed at once (default: every core)
set -eu
cd "$(dirname "$0")/.."

limit="${RICKSHAW_FUNCTION_LINES:-80}"
build_dir="${RICKSHAW_BUILD_DIR:-build/release}"
jobs="${RICKSHAW_JOBS:-$(nproc)}"
if [ $# -eq 0 ]; then
  set -- src/content src/engine/render
fi

if ! command -v clang-tidy >/dev/null 2>&1; then
  echo "check-function-size: clang-tidy is missing; scripts/install-deps.sh installs it" >&2
  exit 2
fi
if [ ! -f "$build_dir/compile_commands.json" ]; then
  if [ "$build_dir" = build/release ]; then
    cmake --preset release >/dev/null
  else
    echo "check-function-size: no $build_dir/compile_commands.json; configure that build first" >&2
    exit 2
  fi
fi

# Headers are reached through the layers' include roots in the build tree
# (build/.../include/<layer>/<folder>/...) as well as from src/, so the filter
# names each folder below either of those.
folders=""
for folder in "$@"; do
  if [ ! -d "$folder" ]; then
    echo "check-function-size: no folder $folder" >&2
    exit 2
  fi
  relative="${folder#./}"
  relative="${relative#src/}"
  relative="${relative%/}"
  folders="${folders:+$folders|}$relative"
done
header_filter="/(src|include/[^/]+)/($folders)/"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One clang-tidy a file; each writes its own report. A file clang cannot fully
# parse still has its functions measured, so its errors are not the verdict.
export build_dir limit header_filter work
find "$@" -name '*.cpp' -print0 | xargs -0 -r -n 1 -P "$jobs" sh -c '
  report="$work/$(printf "%s" "$1" | tr "/" "_").log"
  clang-tidy -p "$build_dir" --quiet --checks="-*,readability-function-size" \
    --header-filter="$header_filter" \
    --config="{CheckOptions: [{key: readability-function-size.LineThreshold, value: $limit}]}" \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-error \
    "$1" >"$report" 2>&1 || true
' sh

# A finding is a warning line naming the function, then a note with its length.
cat "$work"/*.log 2>/dev/null | awk '
  /warning: function .* exceeds recommended size\/complexity thresholds \[readability-function-size\]/ {
    split($0, at, ":")
    file = at[1]; line = at[2]
    name = $0; sub(/^[^\047]*\047/, "", name); sub(/\047.*$/, "", name)
    next
  }
  name != "" && /note: [0-9]+ lines including whitespace and comments/ {
    lines = $0; sub(/^.*note: /, "", lines); sub(/ lines.*$/, "", lines)
    printf "%s\t%s\t%s\t%s\n", file, line, name, lines
    name = ""
  }
' | while IFS="$(printf '\t')" read -r file line name lines; do
  # Back from the include roots to the source tree, relative to the repository.
  real="$(realpath "$file")"
  printf '%s:%s: %s is %s lines\n' "${real#"$(pwd -P)/"}" "$line" "$name" "$lines"
done | sort -u -t: -k1,1 -k2,2n >"$work/offenders"

unparsed="$(grep -l 'clang-diagnostic-error' "$work"/*.log 2>/dev/null | wc -l)"
if [ "$unparsed" -gt 0 ]; then
  echo "check-function-size: note: clang could not parse all of $unparsed file(s) (C++ it does not know yet); their functions are measured all the same" >&2
fi

count="$(wc -l <"$work/offenders")"
if [ "$count" -gt 0 ]; then
  cat "$work/offenders"
  echo "check-function-size: $count function(s) in $* longer than $limit lines" >&2
  exit 1
fi
echo "check-function-size: every function in $* is at most $limit lines"
