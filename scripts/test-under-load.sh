#!/usr/bin/env bash
# The test command on a busy machine: runs `bash scripts/test.sh` RUNS times
# in a row, each on a fresh clone of this repository's checked-out commit,
# while stress-ng keeps processors busy, and prints each run's duration and
# outcome. Not part of CI: it is how the suite's waits are checked to hold on
# a loaded machine. Needs root when stress-ng has to be installed.
#   test-under-load.sh [--cpus N] [--busy K] [RUNS]     (default: 3 runs)
# --cpus N runs the test command and the load on the first N processors
#          only, as on a machine of N processors (the test command then
#          builds and tests N at a time);
# --busy K keeps K processes busy beside it (default: as many as the
#          processors it runs on, and at least 2: on a 2-core machine,
#          stress-ng --cpu 2).
# KWINTESSA_STAGES is passed on to the test command (all stages when unset).
# Exits non-zero when any run failed.
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
CPUS=""
BUSY=""
while [ $# -gt 0 ]; do
    case "$1" in
    --cpus) CPUS=$2; shift 2 ;;
    --busy) BUSY=$2; shift 2 ;;
    *) break ;;
    esac
done
RUNS=${1:-3}
PIN=()
if [ -n "$CPUS" ]; then
    [ "$CPUS" -ge 1 ] && [ "$CPUS" -le "$(nproc --all)" ] ||
        { echo "--cpus: between 1 and $(nproc --all)" >&2; exit 2; }
    PIN=(taskset -c "0-$((CPUS - 1))")
fi
USED=${CPUS:-$(nproc)}
BUSY=${BUSY:-$((USED > 2 ? USED : 2))}

if ! command -v stress-ng >/dev/null; then
    [ "$(id -u)" -eq 0 ] || { echo "stress-ng is not installed, and installing it needs root" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=300 stress-ng >/dev/null
fi

WORK=$(mktemp -d /tmp/kwintessa-load.XXXXXX)
STRESS=""
cleanup() {
    [ -z "$STRESS" ] || kill "$STRESS" 2>/dev/null || true
    [ -z "$STRESS" ] || wait "$STRESS" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"${PIN[@]}" stress-ng --cpu "$BUSY" --timeout 0 --quiet &
STRESS=$!
echo "stress-ng --cpu $BUSY running (process $STRESS) on ${CPUS:-all $(nproc)} processors${CPUS:+ of $(nproc --all)}"

COMMIT=$(git -C "$SOURCE" rev-parse HEAD)
RESULTS=()
failed=0
for run in $(seq "$RUNS"); do
    rm -rf "$WORK/clone"
    git clone --quiet "$SOURCE" "$WORK/clone"
    git -C "$WORK/clone" checkout --quiet "$COMMIT"
    echo "== run $run of $RUNS on a fresh clone of $COMMIT ($(date '+%H:%M:%S'), load $(cut -d' ' -f1-3 /proc/loadavg))"
    began=$SECONDS
    status=0
    (cd "$WORK/clone" && "${PIN[@]}" bash scripts/test.sh) >"$WORK/run$run.log" 2>&1 || status=$?
    took=$((SECONDS - began))
    cp "$WORK/run$run.log" "/tmp/kwintessa-load-run$run.log"
    sed -n '/^== times of the stages/,$p' "$WORK/run$run.log"
    outcome=$([ "$status" -eq 0 ] && echo green || echo "RED (exit code $status)")
    [ "$status" -eq 0 ] || { failed=1; grep -E '^(FAIL|.*Failed|.*\*\*\*)' "$WORK/run$run.log" | tail -n 20 || true; }
    RESULTS+=("$(printf 'run %d: %s in %d min %02d s (log: /tmp/kwintessa-load-run%d.log)' \
        "$run" "$outcome" $((took / 60)) $((took % 60)) "$run")")
    echo "${RESULTS[-1]}"
done
echo "== beside stress-ng --cpu $BUSY${CPUS:+, on $CPUS processors}:"
printf '   %s\n' "${RESULTS[@]}"
exit "$failed"
