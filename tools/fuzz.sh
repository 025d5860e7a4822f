#!/usr/bin/env bash
# Fuzzes the data readers with libFuzzer for a while.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
#
# Builds the `fuzz` preset (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer;
# binaries build-fuzz/fuzz_<TARGET>) and runs each target named (default: all of them, as
# listed in fuzz/CMakeLists.txt) for SECONDS (default 60), at most JOBS at once (default 7,
# one process per target). Each target starts from its seeds in fuzz/corpus/<TARGET>/ and
# the inputs of fuzz/crashes/<TARGET>/; the inputs it finds that reach new code stay in
# build-fuzz/corpus/<TARGET>/ for the next run. An input that crashes, trips a sanitizer,
# runs out of memory (RSS_MB, default 2048) or takes longer than TIMEOUT seconds (default 10)
# stops its target; it is minimised and kept in fuzz/crashes/<TARGET>/, which the test
# command replays from then on (ctest test fuzz_replay.<TARGET>). Commit it with the fix.
#
# The log of a run is build-fuzz/logs/<TARGET>.log; the summary gives the executions each
# target counted. Exit status 1 when any target found a fault or stopped early. FUZZ_FLAGS
# adds libFuzzer options ("-max_len=200000" lets inputs grow past the largest seed).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
jobs=${JOBS:-7}
timeout=${TIMEOUT:-10}
rss=${RSS_MB:-2048}

all=$(sed -n '/^set(SANGUO_FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt |
  sed 's/set(SANGUO_FUZZ_TARGETS//; s/)//' | tr -s ' \n' ' ')
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || read -r -a targets <<<"$all"
for t in "${targets[@]}"; do
  if [[ " $all " != *" $t "* ]]; then
    echo "fuzz: no target $t (targets:$all)" >&2
    exit 2
  fi
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${BUILD_JOBS:-4}"

mkdir -p build-fuzz/logs
run_one() {
  local t=$1
  local work=build-fuzz/corpus/$t artifacts=build-fuzz/artifacts/$t/
  mkdir -p "$work" "$artifacts" "fuzz/crashes/$t"
  # Errors the readers log would drown the fuzzer's own lines: the target's standard error
  # is closed (-close_fd_mask=2); sanitizer reports still reach the log.
  build-fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss" \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$artifacts" ${FUZZ_FLAGS:-} \
    "$work" "fuzz/corpus/$t" "fuzz/crashes/$t" >"build-fuzz/logs/$t.log" 2>&1 || true
}
export -f run_one
export seconds timeout rss FUZZ_FLAGS

# Artifacts of earlier runs are not this run's findings.
for t in "${targets[@]}"; do rm -rf "build-fuzz/artifacts/$t" "build-fuzz/logs/$t.minimise.log"; done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

found=0
printf '%-14s %14s  %s\n' target executions result
for t in "${targets[@]}"; do
  log=build-fuzz/logs/$t.log
  # A target killed by a signal prints no final figures.
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  result=clean
  if ! grep -q '^Done [0-9]* runs' "$log"; then
    found=1
    result="STOPPED early (log $log)"
  fi
  for a in build-fuzz/artifacts/"$t"/*; do
    [[ -f $a ]] || continue
    found=1
    kept=fuzz/crashes/$t/$(basename "$a")
    # A smaller input that still fails is easier to read and to fix; keep the original
    # when minimising does not reproduce it (timeouts and memory faults often do not).
    if ! build-fuzz/fuzz_"$t" -minimize_crash=1 -max_total_time=60 -timeout="$timeout" \
      -rss_limit_mb="$rss" -close_fd_mask=2 -exact_artifact_path="$kept" "$a" \
      >>"build-fuzz/logs/$t.minimise.log" 2>&1 || [[ ! -s $kept ]]; then
      cp "$a" "$kept"
    fi
    result="FAULT: $kept (log $log)"
  done
  printf '%-14s %14s  %s\n' "$t" "${runs:-?}" "$result"
done
exit $found
