#!/bin/bash
# The game left alone under a real X server, once its greeting has gone,
# wakes up no more: over ten seconds no thread of it runs at all (counted in
# the kernel's context switches of each thread).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
    "$KWINTESSA_GAME" 2>/dev/null &
    GAME_PID=$!
    trap 'kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null || true' EXIT
    timeout 30 xdotool search --sync --onlyvisible --name '^Kwintessa$' >/dev/null
    sleep 8 # the splash screen closes five seconds after start-up
    switches() {
        for task in /proc/$GAME_PID/task/*; do
            echo "$(basename "$task") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status")"
        done | sort
    }
    switches > "$WORK/before"
    sleep 10
    switches > "$WORK/after"
    # Threads that ended meanwhile are not counted.
    woken=$(join "$WORK/before" "$WORK/after" | awk '{n += $3 - $2} END {print n + 0}')
    if [ "$woken" -ne 0 ]; then
        echo "FAIL: the idle game woke up $woken times in 10 s (thread, before, after):"
        join "$WORK/before" "$WORK/after" | while read -r tid a b; do
            echo "  $(cat /proc/$GAME_PID/task/$tid/comm 2>/dev/null) $tid $a $b"
        done
        exit 1
    fi
    echo "PASS: no wake-up of the idle game in 10 s"
    exit 0
fi

GAME=$1
for tool in xvfb-run dbus-run-session xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
# The game keeps its hall of fame beside the program: run a copy, with a home
# and runtime folder of its own.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/runtime"
cp "$GAME" "$WORK/kwintessa"
printf 'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n' > "$WORK/highscore.txt"
export WORK KWINTESSA_GAME="$WORK/kwintessa" HOME="$WORK" XDG_RUNTIME_DIR="$WORK/runtime"
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$HERE/idle.sh" --inside
