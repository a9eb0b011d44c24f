#!/bin/bash
# Starts the game under Xvfb inside its own D-Bus session and plays a few
# moves with real input events; see smoke.py.
set -euo pipefail
GAME=$1
ARTIFACTS=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/sandbox.sh"
need_tools xvfb-run dbus-run-session xdotool xprop import
mkdir -p "$ARTIFACTS"
sandbox "$GAME" $'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n'
export KWINTESSA_ARTIFACTS="$ARTIFACTS"
xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$HERE/smoke.py"
