#!/usr/bin/env bash
# Our race benches beside the best open kart racer's (SuperTuxKart) on this
# machine. Runs our headless race bench (racer-seconds per wall second, six
# racers) and our windowed race (fps, peak RSS); when the peer is installed it
# runs its comparable races in turn with ours, round after round, so a busy
# spell on a shared machine falls on both alike, and prints our figure over
# the peer's. The peer is never installed or fetched by this script.
#
#   scripts/bench-vs-peer.sh [rounds]              (default 3)
#   CORES=0,1 scripts/bench-vs-peer.sh 5           windowed races pinned to two cores
#   LEVEL=16 RACE_SECONDS=30 PEER=supertuxkart PEER_TRACK=hacienda scripts/bench-vs-peer.sh
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-3}"
level="${LEVEL:-16}"
race_seconds="${RACE_SECONDS:-30}"
peer="${PEER:-supertuxkart}"
peer_track="${PEER_TRACK:-hacienda}"
racers=6
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

results="$(mktemp -d)"
server_pid=""
cleanup() {
  rm -rf "$results"
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT

ours_headless() {
  LEVELS="$level" "$here/bench/headless-race.sh" 1 |
    sed -n 's/.*median of 1: \([0-9.]*\) racer-seconds per wall second.*/\1/p' >> "$results/ours-headless"
}

ours_windowed() {
  LEVEL="$level" RACE_SECONDS="$race_seconds" CORES="${CORES:-}" "$here/bench/windowed-race.sh" 1 |
    sed -n 's/.*median of 1: \([0-9.]*\) fps, peak RSS \([0-9.]*\) MiB.*/\1 \2/p' >> "$results/ours-windowed"
}

have_peer=false
command -v "$peer" >/dev/null 2>&1 && have_peer=true

if $have_peer; then
  # The peer's races draw on an X server of their own, like ours.
  number=90
  while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${number}" ] && break; sleep 0.1; done
  peer_display=":$number"
fi

# The peer's profile mode drives every kart by its AI for the given seconds of
# race time and quits: the same work as our autopilot race.
peer_headless() {
  local timing log wall
  timing="$(mktemp)"
  log="$(mktemp)"
  if /usr/bin/time -f '%e' -o "$timing" "$peer" --no-graphics --track="$peer_track" --numkarts="$racers" \
      --profile-time="$race_seconds" > "$log" 2>&1; then
    wall="$(tail -1 "$timing")"
    awk -v r="$racers" -v s="$race_seconds" -v w="$wall" 'BEGIN { printf "%.0f\n", r * s / w }' >> "$results/peer-headless"
  else
    echo "  the peer's headless race failed: $(tail -1 "$log")"
  fi
  rm -f "$timing" "$log"
}

peer_windowed() {
  local timing log fps
  timing="$(mktemp)"
  log="$(mktemp)"
  if DISPLAY="$peer_display" "${pin[@]}" /usr/bin/time -f '%M' -o "$timing" "$peer" --track="$peer_track" \
      --numkarts="$racers" --screensize=1280x720 --windowed --profile-time="$race_seconds" > "$log" 2>&1; then
    fps="$(grep -io 'fps[^0-9]*[0-9.]*' "$log" | tail -1 | grep -o '[0-9.]*$' || true)"
    echo "${fps:--} $(awk -v k="$(tail -1 "$timing")" 'BEGIN { printf "%.1f", k / 1024 }')" >> "$results/peer-windowed"
  else
    echo "  the peer's windowed race failed: $(tail -1 "$log")"
  fi
  rm -f "$timing" "$log"
}

$have_peer || echo "The peer racer ($peer) is not installed: only our figures follow."
for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds"
  ours_headless
  $have_peer && peer_headless
  ours_windowed
  $have_peer && peer_windowed
done
touch "$results/ours-headless" "$results/ours-windowed" "$results/peer-headless" "$results/peer-windowed"

ours_speed="$(median < "$results/ours-headless")"
ours_fps="$(awk '{ print $1 }' "$results/ours-windowed" | median)"
ours_rss="$(awk '{ print $2 }' "$results/ours-windowed" | median)"
echo "medians of $rounds rounds${CORES:+ (windowed on cores $CORES)}:"
echo "  ours: headless level $level, $racers racers: $ours_speed racer-seconds per wall second"
echo "  ours: windowed 1280x720: $ours_fps fps, peak RSS $ours_rss MiB"
if $have_peer; then
  peer_speed="$(median < "$results/peer-headless")"
  peer_fps="$(awk '{ print $1 }' "$results/peer-windowed" | grep -v '^-$' | median)"
  peer_rss="$(awk '{ print $2 }' "$results/peer-windowed" | median)"
  echo "  peer: headless $peer_track, $racers karts: $peer_speed racer-seconds per wall second"
  echo "  peer: windowed 1280x720: $peer_fps fps, peak RSS $peer_rss MiB"
  echo "  ours / peer: headless speed $(ratio "$ours_speed" "$peer_speed"), fps $(ratio "$ours_fps" "$peer_fps"), peak RSS $(ratio "$ours_rss" "$peer_rss")"
fi
