#!/usr/bin/env bash
# Headless race speed: whole autopilot races of the six-racer levels, run in
# turn (level after level, round after round, so a busy spell on a shared
# machine falls on every level alike). Prints each run, then per level the
# median of the rounds: racer-seconds simulated per wall second (racers x
# simulated seconds / wall seconds, start-up included) and peak RSS.
#
#   bench/headless-race.sh [rounds]          (default 3)
#   RICKSHAW=path/to/rickshaw LEVELS="16 19" bench/headless-race.sh 5
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${RICKSHAW:-$here/build/release/rickshaw}"
levels="${LEVELS:-16 19}"
rounds="${1:-3}"
frame_seconds="1/60"  # the headless runner's fixed frame

racers_of() {  # the player and the level's opponents
  local file
  file="$(printf '%s/data/levels/racing_%02d.json' "$here" "$1")"
  echo $(( $(sed -n 's/.*"opponents": *\([0-9]*\).*/\1/p' "$file") + 1 ))
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
for round in $(seq 1 "$rounds"); do
  for level in $levels; do
    data="$(mktemp -d)"
    timing="$(mktemp)"
    log="$(/usr/bin/time -f '%e %M' -o "$timing" "$binary" --headless --mode racing --level "$level" --autopilot \
      --data-dir "$data" 2>&1)"
    rm -rf "$data"
    read -r wall rss_kib < "$timing"
    rm -f "$timing"
    frames="$(sed -n 's/.*Headless run ended after \([0-9]*\) frames.*/\1/p' <<< "$log")"
    racers="$(racers_of "$level")"
    speed="$(awk -v f="$frames" -v r="$racers" -v w="$wall" "BEGIN { printf \"%.0f\", r * f * ($frame_seconds) / w }")"
    rss_mib="$(awk -v k="$rss_kib" 'BEGIN { printf "%.1f", k / 1024 }')"
    echo "round $round level $level: $racers racers, $frames frames, ${wall} s wall, $speed racer-s/wall-s, peak RSS $rss_mib MiB"
    echo "$level $speed $rss_mib" >> "$results"
  done
done
for level in $levels; do
  speed="$(awk -v l="$level" '$1 == l { print $2 }' "$results" | median)"
  rss="$(awk -v l="$level" '$1 == l { print $3 }' "$results" | median)"
  echo "level $level median of $rounds: $speed racer-seconds per wall second, peak RSS $rss MiB"
done
