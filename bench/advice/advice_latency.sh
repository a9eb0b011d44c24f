#!/bin/bash
# From F6 on a fresh start to the advice shown, through the real program
# under Xvfb (advice_latency.py: the key from xdotool, the advice read through
# the accessibility bus), on the machine as it is and beside two processes
# that keep both processors busy (stress-ng --cpu 2), as a compile or a
# shared build machine would:
#
#   bench/advice/advice_latency.sh [game] [runs]
#
# Defaults: build/bin/kwintessa, 5 runs each. The game runs from a copy in a
# temporary folder, beside a hall of fame of its own, with a home, runtime
# folder, X server and desktop bus of its own; all of it is removed at the
# end. Prints the machine's load before each series.
set -euo pipefail
GAME=$(realpath "${1:-build/bin/kwintessa}")
RUNS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run dbus-run-session xdotool stress-ng; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi"; exit 1; }
[ -x "$GAME" ] || { echo "missing $GAME: cmake --build build --target kwintessa"; exit 1; }

WORK=$(mktemp -d)
STRESS=
cleanup() {
    [ -n "$STRESS" ] && kill "$STRESS" 2>/dev/null && wait "$STRESS" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$WORK/program" "$WORK/home"
mkdir -m 700 "$WORK/runtime"
cp "$GAME" "$WORK/program/kwintessa"
printf 'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n' \
    >"$WORK/program/highscore.txt"
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" KWINTESSA_GAME="$WORK/program/kwintessa"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME

series() {
    echo "== $1; load $(cut -d' ' -f1-3 /proc/loadavg)"
    xvfb-run -a -s "-screen 0 1024x768x24" \
        dbus-run-session -- /usr/bin/python3 "$HERE/advice_latency.py" "$RUNS"
}
series "the machine as it is"
stress-ng --cpu 2 --timeout 3600s >/dev/null 2>&1 &
STRESS=$!
sleep 5 # the load average takes a few seconds to show the busy processes
series "beside two busy processes (stress-ng --cpu 2)"
