#!/usr/bin/env bash
# Soak check: a long simulated Level1 run, headless at the fixed 1/60 s step as fast as the
# machine goes, with its report. The resident memory (RSS) is sampled during the run; after
# the warm-up (the first quarter of the run, which holds the level itself) it may grow by
# a small allowance at most. CI runs a short form: scripts/soak.sh 14400.
#
#   scripts/soak.sh [SIMULATED_SECONDS]     default 36000 (ten hours)
#   SOAK_ALLOWANCE_KB   growth allowed after the warm-up (default 2048)
#   HOLDFAST            the executable (default build/release/src/app/holdfast)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-36000}"
allowance="${SOAK_ALLOWANCE_KB:-2048}"
holdfast="${HOLDFAST:-build/release/src/app/holdfast}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

start=$(date +%s%N)
"$holdfast" --headless --scene Level1 --start-waves --seconds "$seconds" --seed 1 --log-level warning \
    --data-dir "$work/data" --report "$work/report.json" &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
    value=$(rss "$pid")
    [ -n "$value" ] && samples+=("$value")
    sleep 0.2
done
status=0
wait "$pid" || status=$?
wall=$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { printf "%.1f", ns / 1e9 }')

if [ "$status" -ne 0 ]; then
    echo "soak: the run failed with exit code $status" >&2
    exit 1
fi
count=${#samples[@]}
if [ "$count" -lt 8 ]; then
    echo "soak: the run ended too soon to sample (${count} samples in ${wall} s); give it more seconds" >&2
    exit 1
fi
[ -s "$work/report.json" ] || { echo "soak: no report was written" >&2; exit 1; }

# The last tenth is left out of the peak: it may hold the teardown and the report's writing.
warm=$((count / 4))
after=${samples[$warm]}
peak=$after
for ((i = warm; i < count * 9 / 10; ++i)); do
    ((samples[i] > peak)) && peak=${samples[i]}
done
growth=$((peak - after))
# The first samples see the loading and the last ones may see the teardown.
printf 'soak: %s simulated s in %s s wall; RSS after warm-up %s KB, at half-time %s KB, near the end %s KB; growth after warm-up %s KB (allowed %s KB)\n' \
    "$seconds" "$wall" "$after" "${samples[$((count / 2))]}" "${samples[$((count * 9 / 10))]}" "$growth" "$allowance"
if ((growth > allowance)); then
    echo "soak: memory grows during the run" >&2
    exit 1
fi
