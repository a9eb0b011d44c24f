#!/bin/bash
# Measures, under Xvfb, the time from start to the mapped main window and the
# resident memory once idle, for the game and for a bare Qt window built in
# the same tree, and prints the ratios.
#
#   bench/startup/startup.sh [build folder] [runs]
#
# Needs xvfb-run and xdotool (installed by scripts/install-deps.sh).
set -euo pipefail
BUILD=${1:-build}
RUNS=${2:-5}
GAME=$BUILD/bin/kwintessa
BARE=$BUILD/bin/bare_window
for f in "$GAME" "$BARE"; do
    [ -x "$f" ] || { echo "missing $f: cmake --build $BUILD --target kwintessa bare_window"; exit 1; }
done
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$GAME" "$WORK/kwintessa"
# A hall of fame beside the program, so start-up asks nothing.
printf 'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n' > "$WORK/highscore.txt"

# One run: prints "<milliseconds to the mapped window> <idle RSS in KiB>".
measure() {
    local program=$1 title=$2
    local start end pid rss
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" >/dev/null
    end=$(date +%s%N)
    sleep 3 # idle
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

: > "$WORK/game.txt"
: > "$WORK/bare.txt"
for _ in $(seq "$RUNS"); do
    measure "$WORK/kwintessa" Kwintessa >> "$WORK/game.txt"
    measure "$BARE" BareWindow >> "$WORK/bare.txt"
done
game_ms=$(cut -d' ' -f1 "$WORK/game.txt" | median)
game_kb=$(cut -d' ' -f2 "$WORK/game.txt" | median)
bare_ms=$(cut -d' ' -f1 "$WORK/bare.txt" | median)
bare_kb=$(cut -d' ' -f2 "$WORK/bare.txt" | median)
echo "runs: $RUNS (medians)"
echo "time to mapped window: game ${game_ms} ms, bare Qt window ${bare_ms} ms, ratio $(awk "BEGIN {printf \"%.2f\", $game_ms / $bare_ms}")"
echo "idle resident memory:  game ${game_kb} KiB, bare Qt window ${bare_kb} KiB, ratio $(awk "BEGIN {printf \"%.2f\", $game_kb / $bare_kb}")"
