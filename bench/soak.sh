#!/usr/bin/env bash
# The soak: roadstop-sim plays a busy station (cars, the store, the player's fuel orders) for
# HOURS of game time (default 10) with --invariants on, and every INTERVAL wall seconds (default
# 15) prints the wall time, the game time reached, the game seconds played per wall second since
# the last line, and the process's memory now and at its peak, so a leak or a slowdown shows as
# a column that climbs. Run it from the release tree:
#   scripts/build release && bench/soak.sh [HOURS] [INTERVAL]
# Exits as the simulator does: non-zero when an invariant broke (its message is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-10}"
interval="${2:-15}"
sim=build/release/tools/roadstop-sim
[ -x "$sim" ] || { echo "soak: build the release tree first (scripts/build release)" >&2; exit 2; }

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$sim" --invariants --seconds "$((hours * 3600))" --seed 1 --data-dir "$dir/data" \
  --trace "$dir/trace.txt" --report "$dir/report.json" \
  --set FirstAnimation=1 --set BasketOrder=1 --set FirstTask=1 --set BarCodeOrder=1 \
  --set SecondTask=1 --set thirdTask=1 --set AllTask=1 --set Handle=1 --set Trash=10 \
  --set petrol=20 --set StartCash=1 --set cash=100 --set TutorialShown=1 2>"$dir/err.txt" &
pid=$!

began=$(date +%s.%N)
last_wall=0
last_game=0
printf '%8s %9s %14s %9s %10s\n' "wall s" "game h" "game s/wall s" "RSS MB" "peak MB"
while kill -0 "$pid" 2>/dev/null; do
  sleep "$interval"
  [ -r "/proc/$pid/status" ] || break
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  # The game time of the trace's last whole line.
  game=$(tail -c 4096 "$dir/trace.txt" | tail -n 2 | head -n 1 | cut -d' ' -f1)
  wall=$(awk -v now="$(date +%s.%N)" -v began="$began" 'BEGIN {print now - began}')
  awk -v wall="$wall" -v game="${game:-0}" -v lw="$last_wall" -v lg="$last_game" \
      -v rss="${rss:-0}" -v peak="${peak:-0}" \
      'BEGIN {printf "%8.0f %9.2f %14.0f %9d %10d\n", wall, game / 3600, (game - lg) / (wall - lw), rss / 1024, peak / 1024}'

  last_wall=$wall
  last_game=${game:-0}
done
status=0
wait "$pid" || status=$?
grep -h "invariant broken" "$dir/err.txt" >&2 || true
wall=$(awk -v now="$(date +%s.%N)" -v began="$began" 'BEGIN {print now - began}')
printf 'soak: %s game hours in %.0f s of wall time, exit %d\n' "$hours" "$wall" "$status"
grep -E '"(cars spawned|cars served|cars refused|cars left unserved|coins lost|shoppers served)"' \
  "$dir/report.json" | tr -d ' ,' | tr '\n' ' '
echo
exit "$status"
