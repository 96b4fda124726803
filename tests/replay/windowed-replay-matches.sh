#!/bin/sh
# A race played in a window (offscreen software GL on two threads, real
# frame times) and recorded plays back headless to the same race: the same
# countdown, positions, coins and checkpoints, frame for frame.
#   windowed-replay-matches.sh RICKSHAW
set -eu
game=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/rickshaw-replay-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "windowed-replay-matches: $*" >&2; exit 1; }

# What a player sees happen in the race, without the lines about the window or the replay file.
race_lines() { grep -E '^(Countdown|Position|Coins|Checkpoint|Gameplay|Win Race|Win panel|Race over)' "$1" || true; }

# Mesa keeps a few allocations until the process ends (see tests/CMakeLists.txt).
SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game" --mode racing --level 0 --autopilot --seconds 15 --no-vsync \
  --data-dir "$work/played" --record "$work/race.replay" >"$work/window.txt" 2>&1 ||
  fail "the windowed run failed: $(cat "$work/window.txt")"
grep -q "^Window " "$work/window.txt" || { echo "no window could be opened here; nothing to compare"; exit 77; }
"$game" --headless --replay "$work/race.replay" --data-dir "$work/replayed" >"$work/headless.txt" 2>&1 ||
  fail "the replay failed: $(cat "$work/headless.txt")"

race_lines "$work/window.txt" >"$work/window-race.txt"
race_lines "$work/headless.txt" >"$work/headless-race.txt"
grep -q "^Countdown: GO!" "$work/window-race.txt" || fail "the windowed race never started: $(cat "$work/window.txt")"
diff "$work/window-race.txt" "$work/headless-race.txt" || fail "the replay played another race"
echo "windowed-replay-matches: $(wc -l <"$work/window-race.txt") race lines the same"
