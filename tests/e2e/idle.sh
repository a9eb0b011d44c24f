#!/bin/bash
# The game left alone under a real X server, once its greeting has gone and
# its advisor has computed its table, wakes up no more: no thread of it runs
# (counted in the kernel's context switches of each thread). A timer that
# fires every few seconds wakes it in every span of ten seconds; Qt's own
# caches may tidy up once after the last painting, so of two consecutive
# spans one must be entirely quiet.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
    QT_QPA_PLATFORM=xcb "$KWINTESSA_GAME" 2>/dev/null &
    GAME_PID=$!
    trap 'kill $GAME_PID 2>/dev/null; wait $GAME_PID 2>/dev/null || true' EXIT
    timeout 60 xdotool search --sync --onlyvisible --name '^Kwintessa$' >/dev/null
    shown=$SECONDS
    # The advisor's threads carry the program's name; the main thread stays.
    threads_named_like_the_game() {
        grep -lx kwintessa /proc/$GAME_PID/task/*/comm 2>/dev/null | wc -l
    }
    while [ "$(threads_named_like_the_game)" -gt 1 ]; do
        if [ $((SECONDS - shown)) -gt 400 ]; then
            echo "FAIL: the advisor still computes after 400 s"
            exit 1
        fi
        sleep 0.5
    done
    # The splash screen closes five seconds after start-up.
    while [ $((SECONDS - shown)) -lt 8 ]; do sleep 0.5; done
    switches() {
        for task in /proc/$GAME_PID/task/*; do
            echo "$(basename "$task") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status")"
        done | sort
    }
    for span in 1 2; do
        switches > "$WORK/before"
        sleep 10
        switches > "$WORK/after"
        # Threads that ended meanwhile are not counted.
        join "$WORK/before" "$WORK/after" > "$WORK/both"
        woken=$(awk '{n += $3 - $2} END {print n + 0}' "$WORK/both")
        if [ "$woken" -eq 0 ]; then
            echo "PASS: no wake-up of the idle game in 10 s (span $span)"
            exit 0
        fi
        echo "span $span: the idle game woke up $woken times in 10 s (thread, before, after):"
        while read -r tid before after; do
            echo "  $(cat /proc/$GAME_PID/task/$tid/comm 2>/dev/null) $tid $before $after"
        done < "$WORK/both"
    done
    echo "FAIL: the idle game keeps waking up"
    exit 1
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
