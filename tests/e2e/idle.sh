#!/bin/bash
# The game left alone under a real X server, once its greeting has gone,
# wakes up no more: no thread of it runs for a whole minute (counted in the
# kernel's context switches of each thread; a thread that ends or starts in
# that minute woke up too).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
    # The top-level windows mapped and unmapped, as the X server tells them.
    xev -root -event substructure >"$WORK/xev" 2>&1 &
    XEV_PID=$!
    QT_QPA_PLATFORM=xcb "$KWINTESSA_GAME" 2>/dev/null &
    GAME_PID=$!
    trap 'kill $GAME_PID $XEV_PID 2>/dev/null; wait $GAME_PID 2>/dev/null || true' EXIT
    MAIN=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kwintessa$' | head -n 1)
    MAIN_HEX=$(printf '0x%x' "$MAIN")
    # No window manager gives the new window the keyboard: the test does. Its
    # first activation shows the greeting, which closes by itself: the minute
    # is counted after that, once another top-level window than the main one
    # was mapped and unmapped again.
    xdotool windowfocus --sync "$MAIN"
    greeted() {
        awk -v main="$MAIN_HEX" '
            /^(Map|Unmap)Notify event/ { kind = $1; next }
            kind != "" && /window 0x/ {
                match($0, /window 0x[0-9a-f]+/); w = substr($0, RSTART + 7, RLENGTH - 7)
                if (w != main) { if (kind == "MapNotify") mapped[w] = 1; else if (mapped[w]) done = 1 }
                kind = "" }
            END { exit !done }' "$WORK/xev"
    }
    began=$SECONDS
    until greeted; do
        if [ $((SECONDS - began)) -ge 120 ]; then
            echo "FAIL: waited 120 s for the greeting to show and close"
            exit 1
        fi
        sleep 0.2
    done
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
need_tools xvfb-run dbus-run-session xdotool xev
sandbox "$GAME" $'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n'
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$HERE/idle.sh" --inside
