#!/usr/bin/env bash
# Whether the simulator's memory stays bounded over a long game: the peak resident memory
# (from outside, /usr/bin/time -v) of a soak that reaches about one game hour and of one
# that reaches about fifty, and their ratio. The soak's finished videos pause the game for
# their length, so its clock runs ahead of game time; the runs are sized for game time and
# report the game time they reached.
#
#   tools/memory-soak.sh               seed 1, build/sanguo
#   SANGUO=build-debug/sanguo MEMORY_SEED=4 tools/memory-soak.sh
#   MEMORY_IDLE=1 tools/memory-soak.sh  the same without input (a game left standing)
#
# Exit code: 0 when the long run's peak is within 10 % of the short one's, 1 otherwise.
set -uo pipefail
cd "$(dirname "$0")/.."

SANGUO=${SANGUO:-build/sanguo}
SEED=${MEMORY_SEED:-1}
OUT=${MEMORY_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/sanguo-memory.XXXXXX")}
mkdir -p "$OUT"
# Game seconds per second of the simulator's clock in the soak (videos pause the game).
ratio=0.7
soak=(--soak)
if [ -n "${MEMORY_IDLE:-}" ]; then
  soak=()
  ratio=1
fi
if [ ! -x "$SANGUO" ]; then
  echo "memory-soak: no simulator at $SANGUO (cmake --build --preset default)" >&2
  exit 1
fi

peak() {  # game hours -> "peak_kB game_seconds"
  local hours=$1 json="$OUT/run-$1.json"
  local seconds
  seconds=$(awk -v h="$hours" -v r="$ratio" 'BEGIN { printf "%d", h * 3600 / r }')
  rm -rf "$OUT/save-$hours"
  /usr/bin/time -v "$SANGUO" sim "${soak[@]}" --seconds "$seconds" --seed "$SEED" \
    --save-dir "$OUT/save-$hours" --out "$json" 2>"$OUT/run-$hours.err"
  local code=$?
  local kb
  kb=$(grep -o 'Maximum resident set size (kbytes): [0-9]*' "$OUT/run-$hours.err" | grep -o '[0-9]*$')
  local game
  game=$(python3 -c "import json,sys; print(round(json.load(open(sys.argv[1]))['time']))" "$json" 2>/dev/null)
  echo "${kb:-0} ${game:-?} $code"
}

read -r short shortGame shortCode < <(peak 1)
read -r long longGame longCode < <(peak 50)
echo "memory-soak: ${soak[*]:-idle} seed $SEED with $SANGUO; runs kept in $OUT"
echo "  1 game hour  (reached ${shortGame} s): peak ${short} kB, exit ${shortCode}"
echo "  50 game hours (reached ${longGame} s): peak ${long} kB, exit ${longCode}"
awk -v a="$short" -v b="$long" 'BEGIN {
  growth = a > 0 ? (b - a) * 100 / a : 100
  printf "  growth %.1f %% (limit 10 %%)\n", growth
  exit (growth <= 10 && a > 0) ? 0 : 1
}'
