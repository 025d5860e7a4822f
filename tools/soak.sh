#!/usr/bin/env bash
# The long soak: `sanguo sim --soak` on Game_1 for two game hours per seed, under the
# sanitizer build by default, with every rewarded video watched to its end (--ads finish),
# then one line per seed (exit code, game time reached, checks, inputs, wall time, sanitizer
# reports) and the first broken invariant if any. The test command runs a short version
# (tests/e2e/SoakTest.cpp).
#
#   tools/soak.sh                      seed 1, 7200 s of game time, build-debug/sanguo
#   tools/soak.sh 1 2 3                several seeds, one after the other
#   SOAK_SECONDS=600 SANGUO=build/sanguo tools/soak.sh 4
#   SOAK_ADS=script tools/soak.sh      videos nobody closes: the HUD gives up on each
#
# SOAK_SECONDS counts game time: the run's clock is made longer by what the videos pause,
# measured by a first run of a tenth of it.
#
# Exit code: 0 when every seed held every invariant with no sanitizer report, 1 otherwise.
# Each run's JSON and standard error stay in SOAK_OUT (default: a fresh temporary folder).
set -uo pipefail
cd "$(dirname "$0")/.."

SANGUO=${SANGUO:-build-debug/sanguo}
SECONDS_TO_RUN=${SOAK_SECONDS:-7200}
ADS=${SOAK_ADS:-finish}
SCENE=${SOAK_SCENE:-Game_1}
OUT=${SOAK_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/sanguo-soak.XXXXXX")}
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(1)

if [ ! -x "$SANGUO" ]; then
  echo "soak: no simulator at $SANGUO (build it: cmake --preset debug && cmake --build --preset debug -j 4)" >&2
  exit 1
fi
mkdir -p "$OUT"
# Sanitizer reports stop the run and say so; leaks are looked for at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
echo "soak: $SCENE for $SECONDS_TO_RUN game seconds with $SANGUO, --ads $ADS; runs kept in $OUT"
# Seconds of the clock that reach SECONDS_TO_RUN of game time, from a short run of the seed.
clock_for() {
  local seed=$1 probe=$((SECONDS_TO_RUN / 10 + 60))
  "$SANGUO" sim --soak --ads "$ADS" --scene "$SCENE" --seconds "$probe" --seed "$seed" \
    --save-dir "$OUT/probe-$seed" --out "$OUT/probe-$seed.json" 2>/dev/null
  python3 -c '
import json, sys
try:
    t = json.load(open(sys.argv[1]))["time"]
except Exception:
    t = 0
ratio = max(t / float(sys.argv[2]), 0.05)
print(int(float(sys.argv[3]) / ratio * 1.05) + 1)' "$OUT/probe-$seed.json" "$probe" "$SECONDS_TO_RUN"
}
for seed in "${seeds[@]}"; do
  json="$OUT/seed-$seed.json" err="$OUT/seed-$seed.err"
  start=$(date +%s.%N)
  clock=$(clock_for "$seed")
  "$SANGUO" sim --soak --ads "$ADS" --scene "$SCENE" --seconds "$clock" --seed "$seed" \
    --save-dir "$OUT/save-$seed" --out "$json" 2>"$err"
  code=$?
  wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  reports=$(grep -c -E 'runtime error:|ERROR: [A-Za-z]*Sanitizer|WARNING: [A-Za-z]*Sanitizer' "$err")
  summary=$(python3 - "$json" <<'EOF'
import json, sys
try:
    state = json.load(open(sys.argv[1]))
    s = state["soak"]
except Exception as e:  # a run stopped by a sanitizer writes no JSON
    print(f"no soak report ({type(e).__name__})")
    sys.exit(0)
i = s["inputs"]
line = (f"game time {state['time']:.0f} s, "
        f"checks {s['checks']}, held {str(s['held']).lower()}, inputs: joystick {i['joystick']}, chase {i['chase']}, "
        f"release {i['release']}, click {i['click']}, touch_down {i['touch_down']}, "
        f"no target {i['no_target']}")
f = s["failure"]
if f:
    line += f"\n  broken: \"{f['invariant']}\" at game time {f['time']:.3f} s on {f['object']}: {f['detail']}"
print(line)
EOF
)
  printf 'seed %s: exit %d, wall %.1f s, sanitizer reports %d, %s\n' "$seed" "$code" "$wall" \
    "$reports" "$summary"
  if [ "$code" -ne 0 ] || [ "$reports" -ne 0 ]; then
    status=1
    grep -m 20 -E 'runtime error:|Sanitizer|soak: invariant' "$err" | sed 's/^/  /'
  fi
done
exit $status
