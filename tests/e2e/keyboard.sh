#!/bin/bash
# Starts the game under Xvfb inside its own desktop bus and plays it with key
# events alone, hearing it through the accessibility tree; see keyboard.py.
# Usage: keyboard.sh <game> <artifacts folder> game|events|orca <Qt version>
set -euo pipefail
GAME=$1
ARTIFACTS=$2
SCENARIO=$3
export KWINTESSA_QT_VERSION=$4
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/sandbox.sh"
need_tools xvfb-run dbus-run-session xdotool
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "FAIL: python3-pyatspi is not installed (scripts/install-deps.sh installs it)"
    exit 1
fi
mkdir -p "$ARTIFACTS"
# Two places a game of a dozen points or more reaches.
sandbox "$GAME" $'Ada\r\n400\r\nBob\r\n300\r\nCleo\r\n200\r\nDan\r\n20\r\nEve\r\n10\r\n'
export KWINTESSA_ARTIFACTS="$ARTIFACTS" \
    KWINTESSA_TABLE_SCORES="400 300 200 20 10"
xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$HERE/keyboard.py" "$SCENARIO"
