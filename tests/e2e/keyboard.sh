#!/bin/bash
# Starts the game under Xvfb inside its own desktop bus and plays it with key
# events alone, hearing it through the accessibility tree; see keyboard.py.
# Usage: keyboard.sh <game> <artifacts folder> game|events|orca
set -euo pipefail
GAME=$1
ARTIFACTS=$2
SCENARIO=$3
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run dbus-run-session xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed"
    exit 77
fi
mkdir -p "$ARTIFACTS"
# The game keeps its hall of fame beside the program: play on a copy, with a
# home and runtime folder of its own for it and its buses; all of it is
# removed at the end, whatever happens.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/program" "$WORK/home"
mkdir -m 700 "$WORK/runtime"
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
cp "$GAME" "$WORK/program/kwintessa"
# Two places a game of a dozen points or more reaches.
printf 'Ada\r\n400\r\nBob\r\n300\r\nCleo\r\n200\r\nDan\r\n20\r\nEve\r\n10\r\n' \
    >"$WORK/program/highscore.txt"
export KWINTESSA_GAME="$WORK/program/kwintessa" KWINTESSA_ARTIFACTS="$ARTIFACTS" \
    KWINTESSA_TABLE_SCORES="400 300 200 20 10"
xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$HERE/keyboard.py" "$SCENARIO"
