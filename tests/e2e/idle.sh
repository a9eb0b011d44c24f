#!/bin/bash
# The game left alone under a real X server, once its greeting has gone,
# wakes up no more: no thread of it runs for a whole minute (counted in the
# kernel's context switches of each thread; a thread that ends or starts in
# that minute woke up too).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
    QT_QPA_PLATFORM=xcb "$KWINTESSA_GAME" 2>/dev/null &
    GAME_PID=$!
    trap 'kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null || true' EXIT
    timeout 60 xdotool search --sync --onlyvisible --name '^Kwintessa$' >/dev/null
    # The greeting shows and closes by itself: the minute is counted after it.
    /usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1])
from splash import wait_for_greeting
def fail(what):
    print("FAIL: " + what)
    sys.exit(1)
wait_for_greeting(fail)' "$HERE"
    switches() {
        for task in /proc/$GAME_PID/task/*; do
            echo "$(basename "$task") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status")"
        done | LC_ALL=C sort
    }
    switches > "$WORK/before"
    sleep 60
    switches > "$WORK/after"
    # A thread missing on one side counts from nothing, or as one wake-up.
    LC_ALL=C join -a 1 -a 2 -e gone -o 0,1.2,2.2 "$WORK/before" "$WORK/after" > "$WORK/both"
    woken=$(awk '{ if ($2 == "gone") n += $3; else if ($3 == "gone") n += 1; else n += $3 - $2 }
                 END {print n + 0}' "$WORK/both")
    if [ "$woken" -eq 0 ]; then
        echo "PASS: no wake-up of the idle game in 60 s"
        exit 0
    fi
    echo "FAIL: the idle game woke up $woken times in 60 s (thread, before, after):"
    while read -r tid before after; do
        echo "  $(cat /proc/$GAME_PID/task/$tid/comm 2>/dev/null || echo ended) $tid $before $after"
    done < "$WORK/both"
    exit 1
fi

GAME=$1
source "$HERE/sandbox.sh"
need_tools xvfb-run dbus-run-session xdotool
sandbox "$GAME" $'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n'
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$HERE/idle.sh" --inside
