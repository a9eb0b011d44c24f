#!/bin/bash
# Starts the game under Xvfb inside its own D-Bus session and plays a few
# moves with real input events; see smoke.py.
set -euo pipefail
GAME=$1
ARTIFACTS=$2
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run dbus-run-session xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
mkdir -p "$ARTIFACTS"
# The game keeps its hall of fame beside the program: play on a copy so the
# build's own folder is left alone.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$GAME" "$WORK/kwintessa"
printf 'Ada\r\n250\r\nBob\r\n200\r\nCleo\r\n150\r\nDan\r\n100\r\nEve\r\n50\r\n' > "$WORK/highscore.txt"
export KWINTESSA_GAME="$WORK/kwintessa" KWINTESSA_ARTIFACTS="$ARTIFACTS"
xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$HERE/smoke.py"
