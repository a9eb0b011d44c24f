#!/usr/bin/env bash
# The test command on a busy machine: runs `bash scripts/test.sh` RUNS times
# in a row, each on a fresh clone of this repository's checked-out commit,
# while stress-ng keeps two processors busy, and prints each run's duration
# and outcome. Not part of CI: it is how the suite's waits are checked to
# hold on a loaded machine. Needs root when stress-ng has to be installed.
#   test-under-load.sh [RUNS]     (default 3)
# KWINTESSA_STAGES is passed on to the test command (all stages when unset).
# Exits non-zero when any run failed.
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-3}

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

stress-ng --cpu 2 --timeout 0 --quiet &
STRESS=$!
echo "stress-ng --cpu 2 running (process $STRESS); $(nproc) processors"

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
    (cd "$WORK/clone" && bash scripts/test.sh) >"$WORK/run$run.log" 2>&1 || status=$?
    took=$((SECONDS - began))
    cp "$WORK/run$run.log" "/tmp/kwintessa-load-run$run.log"
    sed -n '/^== times of the stages/,$p' "$WORK/run$run.log"
    outcome=$([ "$status" -eq 0 ] && echo green || echo "RED (exit code $status)")
    [ "$status" -eq 0 ] || { failed=1; grep -E '^(FAIL|.*Failed|.*\*\*\*)' "$WORK/run$run.log" | tail -n 20 || true; }
    RESULTS+=("$(printf 'run %d: %s in %d min %02d s (log: /tmp/kwintessa-load-run%d.log)' \
        "$run" "$outcome" $((took / 60)) $((took % 60)) "$run")")
    echo "${RESULTS[-1]}"
done
echo "== beside stress-ng --cpu 2:"
printf '   %s\n' "${RESULTS[@]}"
exit "$failed"
