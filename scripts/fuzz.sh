#!/usr/bin/env bash
# Runs each libFuzzer target of build/fuzz over its committed seeds (tests/fuzz/corpus),
# for FUZZ_SECONDS seconds or, when FUZZ_RUNS is set, that many inputs. New inputs the
# fuzzer finds go to build/fuzz/corpus/<target>; a crashing input to build/fuzz/findings.
# Prints one line of figures per target; exits non-zero when a target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-5}
runs=${FUZZ_RUNS:-}
targets=${FUZZ_TARGETS:-scene timeline wav obj}

declare -A max_len=([scene]=16384 [timeline]=4096 [wav]=4096 [obj]=4096)
status=0
for t in $targets; do
  bin=build/fuzz/tests/fuzz/fuzz_$t
  work=build/fuzz/corpus/$t
  log=build/fuzz/logs/$t.log
  mkdir -p "$work" build/fuzz/findings build/fuzz/logs
  if [ -n "$runs" ]; then length=(-runs="$runs"); else length=(-max_total_time="$seconds"); fi
  # A single input may take 10 s and one allocation 512 MB; past that is a finding too.
  if "$bin" "${length[@]}" -max_len="${max_len[$t]}" -dict="tests/fuzz/$t.dict" -timeout=10 \
       -malloc_limit_mb=512 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="build/fuzz/findings/$t-" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    awk -v t="$t" '/stat::number_of_executed_units/ {n=$2} /stat::average_exec_per_sec/ {r=$2}
      /stat::new_units_added/ {u=$2} END {printf "fuzz %-8s %10d runs %8d/s %5d new inputs\n", t, n, r, u}' "$log"
  else
    status=1
    echo "fuzz $t: FOUND A FAULT (input in build/fuzz/findings/$t-*); the end of $log:"
    tail -n 40 "$log"
  fi
done
exit $status
