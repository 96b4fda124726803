#!/usr/bin/env bash
# Windowed race: an autopilot race drawn in a 1280x720 window on software GL,
# under an X server of its own (Xvfb) or SDL's offscreen driver. Prints each
# run's frames per second (frames drawn / wall seconds of the race loop) and
# peak RSS, then the median of the rounds.
#
#   bench/windowed-race.sh [rounds]                 (default 3)
#   CORES=0,1 bench/windowed-race.sh 5              pinned to two cores
#   VIDEO=offscreen RSS_EVERY=5 bench/windowed-race.sh 1
#                                                   SDL's offscreen driver, RSS every 5 s
#   RICKSHAW=path/to/rickshaw LEVEL=16 RACE_SECONDS=30 WIDTH=1280 HEIGHT=720 DISPLAY_NUMBER=82
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${RICKSHAW:-$here/build/release/rickshaw}"
rounds="${1:-3}"
level="${LEVEL:-16}"
race_seconds="${RACE_SECONDS:-30}"
width="${WIDTH:-1280}"
height="${HEIGHT:-720}"
video="${VIDEO:-x11}"
rss_every="${RSS_EVERY:-}"
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

server_pid=""
results="$(mktemp)"
cleanup() {
  rm -f "$results"
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT

if [ "$video" = offscreen ]; then
  export SDL_VIDEODRIVER=offscreen
  unset DISPLAY
else
  # A display number nobody holds: another bench or test may have its own server.
  number="${DISPLAY_NUMBER:-82}"
  while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${number}" ] && break; sleep 0.1; done
  export DISPLAY=":$number"
fi

# Resident memory of the running game every few seconds: flat when the GL is
# kept from queuing frames.
sample_rss() {
  local pid="$1" t=0 game
  while kill -0 "$pid" 2>/dev/null; do
    sleep "$rss_every"
    t=$((t + rss_every))
    game="$(pgrep -P "$pid" -n 2>/dev/null || true)"
    [ -n "$game" ] && awk -v t="$t" '/^VmRSS/ { printf "  t=%3d s  RSS %6.1f MiB\n", t, $2 / 1024 }' "/proc/$game/status" 2>/dev/null
  done
  return 0
}

for round in $(seq 1 "$rounds"); do
  data="$(mktemp -d)"
  timing="$(mktemp)"
  log="$(mktemp)"
  "${pin[@]}" /usr/bin/time -f '%M' -o "$timing" "$binary" --verbose --mode racing --level "$level" --autopilot \
    --width "$width" --height "$height" --seconds "$race_seconds" --data-dir "$data" > "$log" 2>&1 &
  runner=$!
  [ -n "$rss_every" ] && sample_rss "$runner"
  wait "$runner" || { echo "round $round: the race did not run:"; tail -5 "$log"; exit 1; }
  rss_kib="$(tail -1 "$timing")"
  frames="" wall=""
  read -r frames wall < <(sed -n 's/.*Windowed run ended after \([0-9]*\) frames in \([0-9.]*\) s.*/\1 \2/p' "$log") || true
  rm -rf "$data" "$timing" "$log"
  # A build older than the frame note gives its memory only.
  fps="$(awk -v f="$frames" -v w="$wall" 'BEGIN { if (w > 0) printf "%.1f", f / w; else print "-" }')"
  rss_mib="$(awk -v k="$rss_kib" 'BEGIN { printf "%.1f", k / 1024 }')"
  drawn="${frames:+$frames frames in $wall s, }"
  echo "round $round level $level ${width}x${height} ($video${CORES:+, cores $CORES}): $drawn$fps fps, peak RSS $rss_mib MiB"
  echo "$fps $rss_mib" >> "$results"
done
echo "median of $rounds: $(awk '$1 != "-" { print $1 }' "$results" | median) fps, peak RSS $(awk '{ print $2 }' "$results" | median) MiB"
